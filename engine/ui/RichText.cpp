/*
 * Turns tagged text into styled runs and estimates the space it takes. The source is decoded,
 * TagReader splits it into runs of equal color, weight and size, Glyphs flattens these to
 * characters with sizes, and Lines breaks them into index ranges that the preferred width and
 * height add up. No result is kept: each measuring call parses the text again. Widths come from a
 * fixed ratio, not from a font.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

namespace {

struct Glyph {
  char32_t cp;
  float size;
};

// Changes ASCII letters only, which is enough to make tag names and values case-insensitive.
std::u32string Lower(std::u32string_view s) {
  std::u32string out(s);
  for (char32_t& c : out)
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  return out;
}

std::string Ascii(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    // One character outside ASCII empties the whole result, which Apply then rejects like an empty
    // tag.
    if (c > 0x7F) return {};
    out += static_cast<char>(c);
  }
  return out;
}

std::optional<Color> NamedColor(std::string_view name) {
  if (name == "white") return Color::White();
  if (name == "black") return Color::Black();
  if (name == "red") return Color::Red();
  if (name == "green") return Color::Green();
  if (name == "blue") return Color::Blue();
  if (name == "yellow") return Color::Yellow();
  if (name == "grey" || name == "gray") return Color::Gray();
  return std::nullopt;
}

std::optional<float> Number(std::string_view s) {
  float v = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be a finite number: "12px", "inf" and an empty string all fail. A
  // leading '+' fails as well, so Apply strips the sign of relative sizes itself.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Reads the tags of a text into runs of visible characters.
class TagReader {
 public:
  // The open tags are member state that Read doesn't reset, so each text needs a new reader, as
  // RunsOf makes.
  TagReader(float baseSize, bool tags) : base_(baseSize), tags_(tags) {}

  std::vector<RichText::Run> Read(std::u32string_view cps) {
    std::vector<RichText::Run> runs;
    std::size_t i = 0;
    while (i < cps.size()) {
      if (tags_ && cps[i] == U'<') {
        const std::size_t close = cps.find(U'>', i + 1);
        // An unknown tag, or a '<' without '>', is shown as text. Only the '<' is consumed then,
        // so in "<<b>" the first '<' is visible and "<b>" still applies.
        if (close != std::u32string_view::npos && Apply(cps.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      const Color color = colors_.empty() ? Color::White() : colors_.back();
      const float size = sizes_.empty() ? base_ : sizes_.back();
      const bool bold = bold_ > 0;
      // A run starts only when the style differs from the last one, so "a<b>b</b>c" gives three
      // runs, while tags that change nothing split none.
      if (runs.empty() || runs.back().color != color || runs.back().bold != bold || runs.back().size != size)
        runs.push_back({{}, color, bold, size});
      runs.back().text += cps[i];
      ++i;
    }
    return runs;
  }

 private:
  // Applies one tag's body (between '<' and '>'); false when it is no tag this reader knows.
  bool Apply(std::u32string_view body) {
    const std::string tag = Ascii(Lower(body));
    if (tag.empty()) return false;
    if (tag == "b") {
      // Bold is counted, so in "<b><b>x</b>y" the y is still bold. Color and size use stacks,
      // where closing returns to the enclosing value. The three are independent and may overlap
      // without nesting; a surplus closing tag is swallowed without effect.
      ++bold_;
      return true;
    }
    if (tag == "/b") {
      if (bold_ > 0) --bold_;
      return true;
    }
    if (tag == "/color") {
      if (!colors_.empty()) colors_.pop_back();
      return true;
    }
    if (tag == "/size") {
      if (!sizes_.empty()) sizes_.pop_back();
      return true;
    }
    if (tag.rfind("color=", 0) == 0) {
      std::string value = tag.substr(6);
      // Quotes are removed only as a pair; the length check keeps a lone quote from counting as
      // both.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      std::optional<Color> c = value.rfind('#', 0) == 0 ? Color::FromHtml(value) : NamedColor(value);
      if (!c) return false;
      colors_.push_back(*c);
      return true;
    }
    if (tag.rfind("size=", 0) == 0) {
      std::string_view value = std::string_view(tag).substr(5);
      const float current = sizes_.empty() ? base_ : sizes_.back();
      std::optional<float> size;
      if (!value.empty() && value.back() == '%') {
        // A percentage refers to the base size, a signed value to the current one. With base 20
        // inside a size of 30, "50%" gives 10 and "+5" gives 35. The percent sign is tested first,
        // so "-5%" is a negative percentage and is rejected below.
        if (auto p = Number(value.substr(0, value.size() - 1))) size = base_ * *p / 100.0f;
      } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        if (auto d = Number(value.substr(1))) size = current + (value.front() == '+' ? *d : -*d);
      } else {
        size = Number(value);
      }
      if (!size || *size < 0.0f) return false;
      sizes_.push_back(*size);
      return true;
    }
    return false;
  }

  float base_;
  bool tags_;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  int bold_ = 0;
};

std::vector<Glyph> Glyphs(const std::vector<RichText::Run>& runs) {
  std::vector<Glyph> glyphs;
  // Indices into the result count characters across all runs in order; color and weight are
  // dropped, as they don't affect measuring.
  for (const auto& r : runs)
    for (char32_t c : r.text) glyphs.push_back({c, r.size});
  return glyphs;
}

float Advance(const Glyph& g) {
  // Every character is taken as half its size wide: 10 units at size 20.
  return 0.5f * g.size;
}

// Lines as [begin, end) ranges of glyphs, broken at '\n' and, when maxWidth > 0, wrapped at the
// last space that fits (a word wider than the line is cut).
std::vector<std::pair<std::size_t, std::size_t>> Lines(const std::vector<Glyph>& g, float maxWidth) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    float width = 0.0f;
    std::size_t lastSpace = std::string::npos;
    while (end < g.size() && g[end].cp != U'\n') {
      const float w = Advance(g[end]);
      // The end > start test puts at least one glyph on each line, so the loop advances even when
      // a glyph is wider than maxWidth. The small tolerance keeps rounding from wrapping a line
      // that fits exactly.
      if (maxWidth > 0.0f && width + w > maxWidth + 1e-4f && end > start) {
        // With advances of 10 and maxWidth 40, "ab cd" overflows at the d and breaks at the space:
        // [0, 2) and [3, 5), the space in neither. A space at the very start is no break point,
        // since it would leave an empty line.
        if (lastSpace != std::string::npos && lastSpace > start) {
          lines.emplace_back(start, lastSpace);
          start = lastSpace + 1;
        } else {
          lines.emplace_back(start, end);
          start = end;
        }
        end = start;
        width = 0.0f;
        lastSpace = std::string::npos;
        continue;
      }
      if (g[end].cp == U' ') lastSpace = end;
      width += w;
      ++end;
    }
    // Also reached with no glyphs left, so empty text gives one empty line and a final '\n' adds
    // one. The '\n' itself belongs to no range.
    lines.emplace_back(start, end);
    if (end >= g.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<RichText::Run> RichText::RunsOf(std::string_view source, float size, bool tags) {
  bool valid = false;
  const std::vector<char32_t> cps = TextGenerator::Decode(source, &valid);
  // Text that fails to decode gives no runs at all, not the part before the error.
  if (!valid) return {};
  return TagReader(size, tags).Read(std::u32string_view(cps.data(), cps.size()));
}

std::vector<std::pair<std::size_t, std::size_t>> RichText::LinesOf(const std::vector<Run>& runs, float maxWidth) {
  // The ranges index the characters of all runs joined together, not those of a single run.
  return Lines(Glyphs(runs), maxWidth);
}

std::vector<RichText::Run> RichText::Runs() const {
  return RunsOf(text, fontSize, richText);
}

std::string RichText::VisibleText() const {
  std::string out;
  for (const Run& r : Runs())
    for (char32_t c : r.text) TextGenerator::AppendUtf8(c, out);
  return out;
}

int RichText::VisibleCharacterCount() const {
  std::size_t n = 0;
  // Counts code points, with spaces and line breaks included and applied tags left out.
  for (const Run& r : Runs()) n += r.text.size();
  return static_cast<int>(n);
}

float RichText::PreferredWidth() const {
  const std::vector<Glyph> g = Glyphs(Runs());
  float longest = 0.0f;
  // A limit of 0 turns wrapping off, so only '\n' ends a line here.
  for (const auto& [b, e] : Lines(g, 0.0f)) {
    float w = 0.0f;
    for (std::size_t i = b; i < e; ++i) w += Advance(g[i]);
    longest = std::max(longest, w);
  }
  return longest;
}

float RichText::PreferredHeight() const {
  const std::vector<Glyph> g = Glyphs(Runs());
  // Needed because Lines reports one empty line for empty text, which would otherwise count as a
  // full line's height.
  if (g.empty()) return 0.0f;
  float maxWidth = 0.0f;
  if (enableWordWrapping)
    if (const RectTransform* rect = GetRectTransform()) maxWidth = std::max(rect->Size().x, 0.0f);
  float height = 0.0f;
  for (const auto& [b, e] : Lines(g, maxWidth)) {
    // A line is as tall as its largest glyph: sizes 20 and 30 together give 1.2 * 30 = 36. A blank
    // line has no glyph to measure and uses fontSize, whatever size tag surrounds it.
    float size = b < e ? 0.0f : fontSize;
    for (std::size_t i = b; i < e; ++i) size = std::max(size, g[i].size);
    height += 1.2f * size;
  }
  return height;
}

void RichText::Describe(TypeBuilder<RichText>& t) {
  t.Base<Graphic>();
  t.Field("text", &RichText::text);
  t.Field("fontSize", &RichText::fontSize);
  t.Field("alignment", &RichText::alignment);
  t.Field("richText", &RichText::richText);
  t.Field("enableWordWrapping", &RichText::enableWordWrapping);
}

}  // namespace engine::ui
