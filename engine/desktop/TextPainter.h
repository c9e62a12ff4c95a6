#pragma once
// Draws UI labels: the lines the engine's text layout breaks (the headless metrics that sizes and
// layout groups use), each glyph drawn with its real face, a line placed by its real width as
// its alignment says; a label whose lines come out wider than their box is drawn smaller to fit
// (unless it may overflow). Glyphs stand upright; rich-text runs keep their colours, sizes and
// weight.

#include <vector>

#include "engine/desktop/FontCache.h"
#include "engine/desktop/Framebuffer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine::desktop {

// Where a UI rectangle lies in the picture (pixel space, y down): its bottom-left corner and the
// pixels of one canvas unit along its x and y axes; its size in canvas units.
struct RectPlacement {
  Vector2 origin;
  Vector2 right;
  Vector2 up;
  Vector2 size;

  Vector2 At(float x, float y) const { return origin + right * x + up * y; }
};

class TextPainter {
 public:
  explicit TextPainter(FontCache& fonts) : fonts_(fonts) {}

  // Each returns the glyphs drawn. `tint` is the graphic's colour with the groups' alpha.
  int Draw(Framebuffer& fb, const ui::Text& text, const RectPlacement& at, const Color& tint, const PixelRect& clip);
  int Draw(Framebuffer& fb, const ui::RichText& text, const RectPlacement& at, const Color& tint,
           const PixelRect& clip);

 private:
  struct Item {
    char32_t cp = 0;
    float size = 0.0f;  // canvas units
    Color color = Color::White();
    bool bold = false;
  };
  struct Line {
    std::vector<Item> items;
    float height = 0.0f;  // canvas units
  };

  void AddRichLines(const std::vector<ui::RichText::Run>& runs, float maxWidth, float lineSpacing, float emptySize);
  int DrawLines(Framebuffer& fb, ui::TextAnchor anchor, bool shrinkToFit, const RectPlacement& at, const Color& tint,
                const PixelRect& clip);

  FontCache& fonts_;
  std::vector<Line> lines_;
};

}  // namespace engine::desktop
