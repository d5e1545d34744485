#pragma once
// Numbers as the results panel and the clock show them, with the device language's decimal
// separator (a comma in French, Spanish, Portuguese, Russian, German, Indonesian and
// Vietnamese; a point elsewhere).

#include <string>

// The general format with at most seven significant digits: 59.98333, 7.5, -0.0123, 1E-05.
std::string GeneralNumberText(float value);
// rightcount / clickCount, rounded to whole hundredths halves away from zero, as a percentage
// with two decimals: 2 of 3 gives "67.00%", 3 of 2 gives "150.00%".
std::string AccuracyText(int right, int counted);
