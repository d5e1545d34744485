#include "backends/sdl/line_breaks.h"

#include "engine/log.h"

#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::sdl {

namespace {

bool isThai(char32_t c) {
  return c >= 0x0E00 && c <= 0x0E7F;
}

// Small kana and the prolonged sound mark (the algorithm's class CJ). The library takes the
// "normal" rules, which let a line start with one; the game takes the strict ones, as Japanese
// typesetting does.
bool isSmallKana(char32_t c) {
  constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー";
  return kSmall.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF67 && c <= 0xFF70);
}

const char* languageTag(BreakLanguage language) {
  switch (language) {
    case BreakLanguage::Chinese:
      return "zh";
    case BreakLanguage::Japanese:
      return "ja";
    case BreakLanguage::Korean:
      return "ko";
    case BreakLanguage::Other:
      break;
  }
  return "en";
}

// libthai's word breaker with its dictionary, read once; none (said once) without it.
struct ThaiBreaker {
  ThaiBreaker() : brk(th_brk_new(nullptr), &th_brk_delete) {
    if (!brk)
      log::warning("libthai's dictionary could not be read: Thai lines break only at spaces");
  }
  std::mutex mutex;
  std::unique_ptr<ThBrk, decltype(&th_brk_delete)> brk;
};

ThaiBreaker& thaiBreaker() {
  static ThaiBreaker breaker;
  return breaker;
}

// Marks the word boundaries inside the run of Thai [first, end).
void addThaiWordBreaks(std::u32string_view text, std::size_t first, std::size_t end,
                       std::vector<bool>& starts) {
  ThaiBreaker& breaker = thaiBreaker();
  if (!breaker.brk) return;
  std::wstring run(text.begin() + static_cast<std::ptrdiff_t>(first),
                   text.begin() + static_cast<std::ptrdiff_t>(end));
  std::vector<int> positions(run.size() + 1);
  std::lock_guard lock(breaker.mutex);  // a breaker keeps state between calls
  const int found =
      th_brk_wc_find_breaks(breaker.brk.get(), run.c_str(), positions.data(), positions.size());
  for (int i = 0; i < found; ++i) {
    const auto at = static_cast<std::size_t>(positions[static_cast<std::size_t>(i)]);
    if (at > 0 && at < run.size()) starts[first + at] = true;
  }
}

}  // namespace

std::vector<bool> lineStarts(std::u32string_view text, BreakLanguage language) {
  std::vector<bool> starts(text.size(), false);
  if (text.empty()) return starts;
  static std::once_flag initialised;
  std::call_once(initialised, [] { init_linebreak(); });
  static_assert(sizeof(utf32_t) == sizeof(char32_t));
  std::string breaks(text.size(), LINEBREAK_NOBREAK);
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(),
                       languageTag(language), breaks.data());
  // breaks[i] is about the place after character i.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    starts[i + 1] = breaks[i] == LINEBREAK_ALLOWBREAK && !isSmallKana(text[i + 1]);
  }
  // The algorithm leaves Thai to a dictionary: no break inside a run of it.
  for (std::size_t i = 0; i < text.size();) {
    if (!isThai(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isThai(text[end])) ++end;
    addThaiWordBreaks(text, i, end, starts);
    i = end;
  }
  return starts;
}

}  // namespace engine::sdl
