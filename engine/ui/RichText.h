#pragma once
// RichText: a label whose text may carry style tags, beside the plain Text. With `richText` on it
// reads <color=#RRGGBB[AA]> or <color=name> ... </color>, <b> ... </b> and <size=N>, <size=N%>,
// <size=+N>/<size=-N> ... </size>; a tag it cannot read stays as text. Only the visible
// characters are measured, each 0.5 x its size wide, lines 1.2 x their largest size apart.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RichText : public Graphic, public ILayoutElement {
 public:
  struct Run {
    std::u32string text;  // visible characters, '\n' included
    Color color;
    bool bold = false;
    float size = 0.0f;
  };

  std::string text;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool enableWordWrapping = true;

  // The visible characters in runs of one style (colour white when no tag sets one, tinted by
  // nothing: the graphic's colour applies on top). Invalid UTF-8 gives no runs.
  std::vector<Run> Runs() const;
  // The runs of any text read as this component reads its own (tags only when `tags` is set).
  static std::vector<Run> RunsOf(std::string_view text, float fontSize, bool tags);
  // Lines of the runs' characters (counted across the runs) as [begin, end) ranges, broken at
  // '\n' and, when maxWidth > 0, wrapped as PreferredHeight wraps them.
  static std::vector<std::pair<std::size_t, std::size_t>> LinesOf(const std::vector<Run>& runs, float maxWidth);
  // The text without its tags (UTF-8).
  std::string VisibleText() const;
  // Code points of VisibleText.
  int VisibleCharacterCount() const;

  float MinWidth() const override { return 0.0f; }
  // The longest line without wrapping.
  float PreferredWidth() const override;
  float MinHeight() const override { return 0.0f; }
  // Every line after wrapping to the rectangle's width (when wrapping is on).
  float PreferredHeight() const override;

  static void Describe(TypeBuilder<RichText>& t);
};

}  // namespace engine::ui
