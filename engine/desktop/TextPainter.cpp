/*
 * Lays out text as lines of single characters and draws them as glyph masks into a framebuffer.
 * Both Draw overloads fill lines_ first, from plain text through TextGenerator or from styled runs
 * through AddRichLines, and then hand over to DrawLines, which measures, aligns and paints. Line
 * heights stay in canvas units until DrawLines turns them into pixels with the placement's
 * vectors. Since lines_ is shared working storage, each Draw must clear it before filling it.
 */
#include "engine/desktop/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/Raster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

namespace engine::desktop {

namespace {
constexpr float kLineHeightPerSize = 1.2f;

// The anchors are numbered row by row, three to a row: 5 gives column 2 and row 1, middle right.
int Column(ui::TextAnchor a) {
  return static_cast<int>(a) % 3;  // left, centre, right
}
int Row(ui::TextAnchor a) {
  return static_cast<int>(a) / 3;  // upper, middle, lower
}
// Rounds to whole pixels and caps at the largest size of the font cache. Very small text can come
// out as 0.
int PixelSize(float units, float pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::lround(units * pixelsPerUnit)), 0, FontCache::kMaxSize);
}
}  // namespace

int TextPainter::Draw(Framebuffer& fb, const ui::Text& text, const RectPlacement& at, const Color& tint,
                      const PixelRect& clip) {
  lines_.clear();
  if (text.text.empty() || text.fontSize < 1) return 0;
  const float spacing = text.lineSpacing;
  const bool wrap = text.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
  if (text.supportRichText && text.text.find('<') != std::string::npos) {
    auto runs = ui::RichText::RunsOf(text.text, static_cast<float>(text.fontSize), true);
    std::size_t visible = 0;
    for (const auto& r : runs) visible += r.text.size();
    // Compares the characters left after parsing with those of the raw text. "<b>hi</b>" leaves 2
    // of 9, so tags were read; if the counts match, the '<' was ordinary text and the plain path
    // below takes over.
    if (visible != ui::TextGenerator::Decode(text.text).size()) {  // tags were read
      for (auto& r : runs)
        if (text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic) r.bold = true;
      // A width of 0 asks for no wrapping.
      AddRichLines(runs, wrap ? at.size.x : 0.0f, spacing, static_cast<float>(text.fontSize));
      return DrawLines(fb, text.alignment, wrap, at, tint, clip);
    }
  }
  ui::TextGenerator generator;
  if (!generator.Populate(text.text, text.GetGenerationSettings(at.size))) return 0;
  const std::vector<char32_t> cps = ui::TextGenerator::Decode(text.text);
  const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
  const float height = kLineHeightPerSize * static_cast<float>(text.fontSize) * spacing;
  for (const auto& l : generator.Lines()) {
    Line line;
    line.height = height;
    // Line ranges index code points, not bytes, hence the decoded copy. Newlines have done their
    // work by now and would only be drawn as glyphs. White leaves the colour to the tint.
    for (std::size_t i = l.start; i < l.start + l.length && i < cps.size(); ++i)
      if (cps[i] != U'\n') line.items.push_back({cps[i], static_cast<float>(text.fontSize), Color::White(), bold});
    lines_.push_back(std::move(line));
  }
  return DrawLines(fb, text.alignment, wrap, at, tint, clip);
}

int TextPainter::Draw(Framebuffer& fb, const ui::RichText& text, const RectPlacement& at, const Color& tint,
                      const PixelRect& clip) {
  lines_.clear();
  const auto runs = text.Runs();
  AddRichLines(runs, text.enableWordWrapping ? at.size.x : 0.0f, 1.0f, text.fontSize);
  return DrawLines(fb, text.alignment, text.enableWordWrapping, at, tint, clip);
}

// Flattens the runs into one list, because LinesOf gives its ranges as positions across all runs
// together.
void TextPainter::AddRichLines(const std::vector<ui::RichText::Run>& runs, float maxWidth, float lineSpacing,
                               float emptySize) {
  std::vector<Item> all;
  for (const auto& r : runs)
    for (char32_t c : r.text) all.push_back({c, r.size, r.color, r.bold});
  if (all.empty()) return;
  for (const auto& [b, e] : ui::RichText::LinesOf(runs, std::max(maxWidth, 0.0f))) {
    Line line;
    // The tallest character sets the line's height: sizes 20 and 30 at spacing 1 give 36. An empty
    // line has none to measure, so emptySize keeps its gap open.
    float size = b < e ? 0.0f : emptySize;
    for (std::size_t i = b; i < e && i < all.size(); ++i) {
      size = std::max(size, all[i].size);
      line.items.push_back(all[i]);
    }
    line.height = kLineHeightPerSize * size * lineSpacing;
    lines_.push_back(std::move(line));
  }
}

int TextPainter::DrawLines(Framebuffer& fb, ui::TextAnchor anchor, bool shrinkToFit, const RectPlacement& at,
                           const Color& tint, const PixelRect& clip) {
  // The length of the up vector is the number of pixels per canvas unit.
  const float perUnit = at.up.Magnitude();
  if (lines_.empty() || !fonts_.Available() || !(perUnit > 1e-4f) || tint.a <= 0.0f) return 0;
  const float boxWidth = at.right.Magnitude() * std::max(at.size.x, 0.0f);

  // Pixel widths of the lines at a scale; the widest.
  std::vector<float> widths(lines_.size());
  float shrink = 1.0f;
  // Glyph sizes are whole pixels, so widths do not shrink exactly in proportion and are measured
  // again, up to three times. A widest line of 125 pixels in a box of 100 multiplies the scale by
  // 0.8.
  for (int pass = 0; pass < 3; ++pass) {
    float widest = 0.0f;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      float w = 0.0f;
      for (const Item& it : lines_[i].items)
        if (const auto* g = fonts_.Get(it.cp, PixelSize(it.size, perUnit * shrink), it.bold))
          w += static_cast<float>(g->advance);
      widths[i] = w;
      widest = std::max(widest, w);
    }
    if (!shrinkToFit || widest <= boxWidth + 0.5f || boxWidth <= 0.0f) break;
    shrink *= boxWidth / widest;
  }

  float total = 0.0f;
  for (const Line& l : lines_) total += l.height;
  // With a box 100 high and lines totalling 40, the first line's top is at 100 for upper, 70 for
  // middle and 40 for lower.
  float top = at.size.y;  // canvas units from the rectangle's bottom
  if (Row(anchor) == 1) top = 0.5f * (at.size.y + total);
  if (Row(anchor) == 2) top = total;

  int drawn = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const float bottom = top - line.height;
    const Vector2 topLeft = at.At(0.0f, top);
    const float boxPixels = at.At(0.0f, bottom).y - topLeft.y;
    float x = topLeft.x;
    if (Column(anchor) == 1) x += 0.5f * (boxWidth - widths[i]);
    if (Column(anchor) == 2) x += boxWidth - widths[i];
    // The largest height and ascent among the line's sizes give one baseline for all its
    // characters.
    int height = 0, ascent = 0;
    for (const Item& it : line.items) {
      const auto m = fonts_.Metrics(PixelSize(it.size, perUnit * shrink), it.bold);
      height = std::max(height, m.height);
      ascent = std::max(ascent, m.ascent);
    }
    // Centres the glyph height in the line: 24 pixels of line, height 20 and ascent 15 put the
    // baseline 17 below the top.
    const float baseline = topLeft.y + 0.5f * (boxPixels - static_cast<float>(height)) + static_cast<float>(ascent);
    for (const Item& it : line.items) {
      const int size = PixelSize(it.size, perUnit * shrink);
      const FontCache::Glyph* g = fonts_.Get(it.cp, size, it.bold);
      if (!g) continue;
      // Glyphs without pixels, such as spaces, draw nothing but still move x on.
      if (!g->alpha.empty()) {
        const int gx = static_cast<int>(std::lround(x));
        // Uses the ascent of the glyph's own size, so small characters stand on the same baseline
        // as large ones.
        const int gy = static_cast<int>(std::lround(baseline)) - fonts_.Metrics(size, it.bold).ascent;
        DrawMask(fb, gx, gy, g->width, g->height, g->alpha.data(), g->width, tint * it.color, clip);
        ++drawn;
      }
      x += static_cast<float>(g->advance);
    }
    top = bottom;
  }
  // Counts the glyphs passed to DrawMask, including those the clip rectangle may cut off.
  return drawn;
}

}  // namespace engine::desktop
