/*
 * Copies the label's style fields into TextGenerationSettings and leaves all measuring to
 * TextGenerator, so its preferred sizes are computed anew on each call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
  TextGenerationSettings s;
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.textAnchor = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.generationExtents = extents;
  return s;
}

float Text::PreferredWidth() const {
  // Empty extents do no harm, because the width is measured over unwrapped lines.
  return TextGenerator::PreferredWidth(text, GetGenerationSettings({}));
}

float Text::PreferredHeight() const {
  const RectTransform* rect = GetRectTransform();
  const Vector2 extents = rect ? rect->Size() : Vector2{};
  // Only the width affects the line count. Without a rectangle it is 0, which under wrapping
  // leaves one character per line.
  return TextGenerator::PreferredHeight(text, GetGenerationSettings({extents.x, 0.0f}));
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Field("text", &Text::text);
  t.Field("font", &Text::font);
  t.Field("fontSize", &Text::fontSize);
  t.Field("fontStyle", &Text::fontStyle);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("alignment", &Text::alignment);
  t.Field("horizontalOverflow", &Text::horizontalOverflow);
  t.Field("verticalOverflow", &Text::verticalOverflow);
  t.Field("supportRichText", &Text::supportRichText);
}

}  // namespace engine::ui
