/*
 * Holds layout sizes as plain stored numbers and returns them through the ILayoutElement getters.
 * Layout merges them with the answers of other elements on the same object, while LayoutGroup
 * reads the ignore switch directly. The setters store values unchecked and trigger no layout
 * themselves.
 */
#pragma once
// LayoutElement: sizes set by hand for the layout, priority 1 by default; ignoreLayout takes
// the object out of its parent's layout group.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  // Counts only while this component is active and enabled; the sizes below are still reported
  // when it is set.
  bool ignoreLayout = false;

  float MinWidth() const override { return minWidth_; }
  virtual void SetMinWidth(float v) { minWidth_ = v; }
  float PreferredWidth() const override { return preferredWidth_; }
  virtual void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float FlexibleWidth() const override { return flexibleWidth_; }
  virtual void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float MinHeight() const override { return minHeight_; }
  virtual void SetMinHeight(float v) { minHeight_ = v; }
  float PreferredHeight() const override { return preferredHeight_; }
  virtual void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float FlexibleHeight() const override { return flexibleHeight_; }
  virtual void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  int LayoutPriority() const override { return layoutPriority_; }
  virtual void SetLayoutPriority(int v) { layoutPriority_ = v; }

  static void Describe(TypeBuilder<LayoutElement>& t);

 private:
  // A negative size means no opinion: Layout skips it, so an untouched field leaves that size to
  // the object's other elements.
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  // A negative priority would drop all of this element's sizes from the Layout queries.
  int layoutPriority_ = 1;
};

}  // namespace engine::ui
