/*
 * Formats a float or a ratio with a point first, then swaps the point for the device language's
 * separator as the last step. The swap replaces every point, which works because neither text uses
 * one for anything else.
 */
#include "game/flow/number_text.h"

#include "engine/platform.h"

#include <cstdio>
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

std::string GeneralNumberText(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  std::string s = buf;
  // The exponent is written with a sign and at least two digits, as "1E-05".
  if (auto e = s.find('E'); e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    int exponent = std::atoi(s.c_str() + e + 1);
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    s = mantissa + buf;
  }
  return withSeparator(s);
}

std::string AccuracyText(int right, int counted) {
  // Exact decimal arithmetic: hundredths = round(100 * right / counted), halves away from zero.
  long long num = 100LL * right, den = counted;
  // Moves the sign to the numerator, since the rounding below needs a positive divisor.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Adding half the divisor before dividing rounds halves up: 1 of 8 gives (200 + 8) / 16 = 13,
  // from 12.5. The sign returns afterwards, so -12.5 becomes -13.
  long long q = (2 * std::llabs(num) + den) / (2 * den);
  if (num < 0) q = -q;
  return withSeparator(std::to_string(q) + ".00%");
}
