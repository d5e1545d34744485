#pragma once

// Makes the puzzle modes' component types known to scene and template files.
void registerModeTypes();
