/*
 * Registers the hand-set sizes, the ignore switch and the priority by name on top of Behaviour's
 * fields; they are bound as data members, so the virtual setters take no part.
 */
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Base<Behaviour>();
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  t.Field("minWidth", &LayoutElement::minWidth_);
  t.Field("minHeight", &LayoutElement::minHeight_);
  t.Field("preferredWidth", &LayoutElement::preferredWidth_);
  t.Field("preferredHeight", &LayoutElement::preferredHeight_);
  t.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
  t.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
  t.Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace engine::ui
