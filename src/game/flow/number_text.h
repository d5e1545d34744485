#pragma once
// Numbers as the results panel and the clock show them, with the device language's decimal
// separator (a comma in French, Spanish, Portuguese, Russian, German, Indonesian and
// Vietnamese; a point elsewhere).

#include <string>

// A clock counting down, as a player reads it: whole seconds from ten up (108.33 shows 109),
// tenths below ten (7.42 shows 7.5), rounded up so that it reads 0 only when the time is up,
// and never below 0.
std::string CountdownText(float seconds);
// A clock counting up: the whole seconds passed (12.9 shows 12).
std::string ElapsedText(float seconds);
// rightcount / clickCount, rounded to whole hundredths halves away from zero, as a percentage
// with two decimals: 2 of 3 gives "67.00%", 3 of 2 gives "150.00%".
std::string AccuracyText(int right, int counted);
