#pragma once
// The best result of every level won in a timed run, as one to three stars from its accuracy,
// kept in the stored settings (the save file's format holds the level only). The level list
// shows them.

// The stars a won run earns: three from 90 % of right answers, two from 70 %, else one.
int StarsForRun(int right, int answers);

// Keeps `stars` for `level` when they are more than the level had.
void RecordLevelStars(int level, int stars);

// The most stars `level` has earned; 0 when it was never won.
int LevelStars(int level);
