#pragma once

// Makes the game's windows and their parts known to scene and template files.
void registerWindowTypes();
