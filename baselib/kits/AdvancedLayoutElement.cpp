/*
 * Caps the preferred size that a UI object reports to the layout system. With a cap on, a getter
 * goes through Capped, which asks the layout system for the object's size while a flag lowers this
 * element's own priority to -1. With it off, the base class answers unchanged.
 */
#include "baselib/kits/AdvancedLayoutElement.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Com::Qarn::AppBase {

namespace {

// Sets the flag for its lifetime and puts the earlier value back, also when a query throws.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), earlier_(flag) { flag_ = true; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = earlier_; }

 private:
  bool& flag_;
  // Restoring the earlier value rather than false keeps the flag set when it was already on before
  // this scope.
  bool earlier_;
};

}  // namespace

float AdvancedLayoutElement::Capped(int axis, float cap) const {
  const float stored = axis == 0 ? LayoutElement::PreferredWidth() : LayoutElement::PreferredHeight();
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform());
  // Not a UI object: nothing else to ask, the stored value is capped.
  if (rect == nullptr) return std::min(stored, cap);
  // Without the flag the query below could consult this element again and re-enter the same
  // getter.
  FlagScope ignoring(ignoreOnGettingPreferredSize);
  // With a cap of 300, a preferred size of 500 gives 300 and one of 200 stays 200.
  return std::min(engine::ui::Layout::PreferredSize(*rect, axis), cap);
}

float AdvancedLayoutElement::PreferredWidth() const {
  // The maximum starts at 0, so switching the cap on without setting it limits the width to 0.
  if (!useMaxWidth) return LayoutElement::PreferredWidth();
  return Capped(0, maxWidth);
}

float AdvancedLayoutElement::PreferredHeight() const {
  if (!useMaxHeight) return LayoutElement::PreferredHeight();
  return Capped(1, maxHeight);
}

int AdvancedLayoutElement::LayoutPriority() const {
  return ignoreOnGettingPreferredSize ? -1 : LayoutElement::LayoutPriority();
}

void AdvancedLayoutElement::Describe(engine::TypeBuilder<AdvancedLayoutElement>& t) {
  t.Base<engine::ui::LayoutElement>();
  t.Field("maxWidth", &AdvancedLayoutElement::maxWidth);
  t.Field("maxHeight", &AdvancedLayoutElement::maxHeight);
  t.Field("useMaxWidth", &AdvancedLayoutElement::useMaxWidth);
  t.Field("useMaxHeight", &AdvancedLayoutElement::useMaxHeight);
  t.Field("ignoreOnGettingPreferredSize", &AdvancedLayoutElement::ignoreOnGettingPreferredSize);
}

}  // namespace Com::Qarn::AppBase
