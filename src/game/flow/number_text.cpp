/*
 * Builds the clock and accuracy texts with a point first and swaps in the device language's
 * separator as the last step.
 */
#include "game/flow/number_text.h"

#include "engine/platform.h"

#include <cmath>
#include <cstdlib>

namespace {

char decimalSeparator() {
  using engine::SystemLanguage;
  switch (engine::platform::systemLanguage()) {
    case SystemLanguage::French:
    case SystemLanguage::Spanish:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Russian:
    case SystemLanguage::German:
    case SystemLanguage::Indonesian:
    case SystemLanguage::Vietnamese:
      return ',';
    default:
      return '.';
  }
}

std::string withSeparator(std::string s) {
  char sep = decimalSeparator();
  for (char& c : s) {
    if (c == '.') c = sep;
  }
  return s;
}

}  // namespace

std::string CountdownText(float seconds) {
  // Written as a negation so that NaN also ends here instead of reaching the integer casts.
  if (!(seconds > 0)) return "0";
  const double tenths = std::ceil(static_cast<double>(seconds) * 10);
  // The rounded tenths are tested, not the seconds: 9.95 rounds up to 100 tenths and shows 10,
  // where a test on the seconds would let it through as 10.0.
  if (tenths >= 100) return std::to_string(static_cast<long long>(std::ceil(seconds)));
  const auto t = static_cast<long long>(tenths);
  return withSeparator(std::to_string(t / 10) + "." + std::to_string(t % 10));
}

std::string ElapsedText(float seconds) {
  if (!(seconds > 0)) return "0";
  return std::to_string(static_cast<long long>(seconds));
}

std::string AccuracyText(int right, int counted) {
  // Exact decimal arithmetic: hundredths = round(100 * right / counted), halves away from zero.
  long long num = 100LL * right, den = counted;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Adding half the divisor rounds to nearest: 2 of 3 gives (400 + 3) / 6 = 67. Working on the
  // absolute value and restoring the sign afterwards sends negative halves away from zero too.
  long long q = (2 * std::llabs(num) + den) / (2 * den);
  if (num < 0) q = -q;
  return withSeparator(std::to_string(q) + ".00%");
}
