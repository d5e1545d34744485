#pragma once

// Makes every component type of the game known to scene files: the run flow, the puzzle
// modes, adverts and analytics, localized texts and the framework's small managers.
void registerGameTypes();
