#pragma once
// Text: a label in a UI rectangle, measured with the headless metrics of TextGenerator. As a
// layout element its preferred width is the longest unwrapped line and its preferred height the
// lines wrapped to its current width.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerationSettings.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  Ref<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool supportRichText = true;

  // The settings for laying the text out in a box of that size.
  TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;

  float MinWidth() const override { return 0.0f; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0.0f; }
  float PreferredHeight() const override;

  static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine::ui
