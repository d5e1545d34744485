#include "backends/sdl/text_layout.h"

namespace engine::sdl {

namespace {

class LineBreaker {
 public:
  LineBreaker(const SegmentedText& text, std::span<const int> fonts, int maxWidth,
              const MeasureRun& measure)
      : text_(text), fonts_(fonts), maxWidth_(maxWidth), measure_(measure) {}

  std::vector<TextLine> run() {
    const std::size_t count = text_.clusters.size();
    for (std::size_t first = 0; first < count;) {
      std::size_t end = first + 1;
      while (end < count && !text_.clusters[end].breakBefore) ++end;
      place(first, end);
      if (text_.clusters[end - 1].newline) finishLine(end);
      first = end;
    }
    finishLine(count);
    return std::move(lines_);
  }

 private:
  bool drawn(std::size_t c) const { return !text_.clusters[c].newline && fonts_[c] >= 0; }

  // Where [first, end) ends once the spaces and line break at its end are dropped.
  std::size_t trimmedEnd(std::size_t first, std::size_t end) const {
    while (end > first && (text_.clusters[end - 1].space || text_.clusters[end - 1].newline)) --end;
    return end;
  }

  std::vector<TextLine::Run> runs(std::size_t first, std::size_t end) const {
    std::vector<TextLine::Run> out;
    for (std::size_t c = first; c < end; ++c) {
      if (!drawn(c)) continue;
      if (out.empty() || out.back().font != fonts_[c]) out.push_back({fonts_[c], {}, 0});
      out.back().utf8 += text_.utf8(text_.clusters[c]);
    }
    for (auto& r : out) r.width = measure_(r.font, r.utf8);
    return out;
  }

  int width(std::size_t first, std::size_t end) const {
    int w = 0;
    for (const auto& r : runs(first, end)) w += r.width;
    return w;
  }

  bool fits(int w) const { return maxWidth_ <= 0 || w <= maxWidth_; }

  // Adds the piece [first, end) (one break opportunity to the next) to the current line, or
  // starts a new line with it.
  void place(std::size_t first, std::size_t end) {
    const int trimmed = width(first, trimmedEnd(first, end));
    if (lineEnd_ > lineStart_ && !fits(lineWidth_ + trimmed)) finishLine(first);
    if (lineEnd_ == lineStart_ && !fits(trimmed)) {
      cut(first, trimmedEnd(first, end));
      lineWidth_ += width(lineEnd_, end);
      lineEnd_ = end;
      return;
    }
    lineWidth_ += width(first, end);
    lineEnd_ = end;
  }

  // A piece wider than a whole line goes on as many lines as it needs, cut between clusters.
  void cut(std::size_t first, std::size_t end) {
    for (std::size_t c = first; c < end; ++c) {
      const int w = width(c, c + 1);
      if (lineEnd_ > lineStart_ && !fits(lineWidth_ + w)) finishLine(c);
      lineWidth_ += w;
      lineEnd_ = c + 1;
    }
  }

  // Ends the current line; the next one starts at `next`.
  void finishLine(std::size_t next) {
    TextLine line;
    line.runs = runs(lineStart_, trimmedEnd(lineStart_, lineEnd_));
    for (const auto& r : line.runs) line.width += r.width;
    lines_.push_back(std::move(line));
    lineStart_ = lineEnd_ = next;
    lineWidth_ = 0;
  }

  const SegmentedText& text_;
  std::span<const int> fonts_;
  int maxWidth_;
  const MeasureRun& measure_;
  std::vector<TextLine> lines_;
  std::size_t lineStart_ = 0, lineEnd_ = 0;
  int lineWidth_ = 0;
};

}  // namespace

std::vector<TextLine> layoutLines(const SegmentedText& text, std::span<const int> fonts,
                                  int maxWidth, const MeasureRun& measure) {
  return LineBreaker(text, fonts, maxWidth, measure).run();
}

}  // namespace engine::sdl
