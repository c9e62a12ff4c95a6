/*
 * Records which components feed a layout pass and turns their current settings into a byte string.
 * Rebuild makes the list from the controllers and scroll views and stamps it with the hierarchy
 * version; Fingerprint then reads the listed components without searching the hierarchy again. Two
 * fingerprints are comparable only when made from the same list, so IsCurrent has to hold, or
 * Rebuild run, before one is taken. Transforms are left out here and must be compared separately.
 */
#include "engine/ui/LayoutWatch.h"

#include <cstring>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Copies the raw bytes, so T must be trivially copyable. Equality is therefore bitwise: 0.0 and
// -0.0 count as different, while an unchanged NaN counts as equal.
template <class T>
void Put(std::string& out, const T& value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

// The length goes first so that neighbouring data cannot blur: "ab" before "c" and "a" before "bc"
// would otherwise give the same bytes.
void PutText(std::string& out, const std::string& text) {
  Put(out, text.size());
  out.append(text);
}

void PutLayoutGroup(std::string& out, const LayoutGroup& g) {
  Put(out, g.padding.left);
  Put(out, g.padding.right);
  Put(out, g.padding.top);
  Put(out, g.padding.bottom);
  Put(out, g.childAlignment);
}
}  // namespace

bool LayoutWatch::IsCurrent() const {
  return version_ == Transform::HierarchyVersion();
}

// The target loses its type here, so it must be passed as exactly the pointer type that
// Fingerprint casts back to for this kind.
void LayoutWatch::Add(Kind kind, const void* target, Object& life) {
  entries_.push_back({kind, target, Ref<Object>(&life)});
}

// The first matching branch wins, so the concrete types come before the general ILayoutElement
// test. An Image, for example, is also an ILayoutElement, but is watched through its sprite
// instead of its computed sizes.
void LayoutWatch::AddElementsOf(const SceneObject& object) {
  for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (!c) continue;
    if (auto* e = dynamic_cast<const LayoutElement*>(c)) {
      Add(Kind::LayoutElementSettings, e, *c);
      // With several base classes the ILayoutElement part may lie at another address than the
      // object, so the cast has to happen before the pointer becomes void. The second entry is
      // needed because ignoreLayout is not among the values the interface reports.
      Add(Kind::Element, static_cast<const ILayoutElement*>(e), *c);
    } else if (auto* t = dynamic_cast<const Text*>(c)) {
      Add(Kind::Text, t, *c);
    } else if (auto* r = dynamic_cast<const RichText*>(c)) {
      Add(Kind::RichText, r, *c);
    } else if (auto* im = dynamic_cast<const Image*>(c)) {
      Add(Kind::Image, im, *c);
    } else if (auto* g = dynamic_cast<const LayoutGroup*>(c)) {
      // Its sizes follow its children, watched as the children of a controller; its settings
      // are watched with the controller.
      (void)g;
    } else if (auto* other = dynamic_cast<const ILayoutElement*>(c)) {
      Add(Kind::Element, other, *c);
    }
  }
}

void LayoutWatch::Rebuild(const std::vector<Ref<ILayoutController>>& controllers,
                          const std::vector<Ref<ScrollRect>>& scrolls) {
  entries_.clear();
  unknownController_ = false;
  // Marks the list as belonging to this hierarchy; a later change of version makes IsCurrent
  // false.
  version_ = Transform::HierarchyVersion();
  for (const Ref<ILayoutController>& ref : controllers) {
    ILayoutController* c = ref.Get();
    auto* behaviour = dynamic_cast<Behaviour*>(c);
    if (!behaviour) continue;
    const SceneObject& object = behaviour->GetSceneObject();
    if (auto* hv = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(c)) {
      Add(Kind::HorizontalOrVertical, hv, *behaviour);
    } else if (auto* grid = dynamic_cast<const GridLayoutGroup*>(c)) {
      Add(Kind::Grid, grid, *behaviour);
    } else if (auto* fitter = dynamic_cast<const ContentSizeFitter*>(c)) {
      Add(Kind::Fitter, fitter, *behaviour);
    } else {
      // Its settings cannot be read, so a matching fingerprint would prove nothing about it.
      unknownController_ = true;
    }
    if (auto* group = dynamic_cast<const LayoutGroup*>(c)) {
      // Comes in addition to the entry for the concrete kind, since padding and alignment live in
      // the base class.
      Add(Kind::LayoutGroup, group, *behaviour);
      const Transform& t = object.GetTransform();
      // Inactive and ignored children are listed too, so that clearing ignoreLayout on one changes
      // the fingerprint.
      for (int i = 0; i < t.ChildCount(); ++i) AddElementsOf(t.GetChild(i).GetSceneObject());
    }
    // A controller may depend on elements beside it. An object that is also a child of a listed
    // group is entered twice, which only repeats its bytes.
    AddElementsOf(object);
  }
  for (const Ref<ScrollRect>& ref : scrolls)
    if (ScrollRect* s = ref.Get()) Add(Kind::Scroll, s, *s);
}

void LayoutWatch::Fingerprint(std::string& out) const {
  out.clear();
  for (const Entry& e : entries_) {
    const bool alive = e.life.IsAlive();
    // The flag is written even for a dead entry, so a component's destruction changes the
    // fingerprint; its target is then not touched.
    Put(out, alive);
    if (!alive) continue;
    switch (e.kind) {
      case Kind::LayoutGroup:
        PutLayoutGroup(out, *static_cast<const LayoutGroup*>(e.target));
        break;
      case Kind::HorizontalOrVertical: {
        const auto& g = *static_cast<const HorizontalOrVerticalLayoutGroup*>(e.target);
        Put(out, g.spacing);
        Put(out, g.childForceExpandWidth);
        Put(out, g.childForceExpandHeight);
        Put(out, g.childControlWidth);
        Put(out, g.childControlHeight);
        break;
      }
      case Kind::Grid: {
        const auto& g = *static_cast<const GridLayoutGroup*>(e.target);
        Put(out, g.cellSize);
        Put(out, g.spacing);
        Put(out, g.startCorner);
        Put(out, g.startAxis);
        Put(out, g.constraint);
        Put(out, g.constraintCount);
        break;
      }
      case Kind::Fitter: {
        const auto& f = *static_cast<const ContentSizeFitter*>(e.target);
        Put(out, f.horizontalFit);
        Put(out, f.verticalFit);
        break;
      }
      case Kind::Scroll: {
        const auto& s = *static_cast<const ScrollRect*>(e.target);
        // References are compared by address, so swapping the content or viewport object is
        // noticed, but not changes inside it.
        Put(out, s.content.Get());
        Put(out, s.viewport.Get());
        Put(out, s.horizontal);
        Put(out, s.vertical);
        Put(out, s.IsDragging());
        break;
      }
      case Kind::Text: {
        const auto& t = *static_cast<const Text*>(e.target);
        PutText(out, t.text);
        Put(out, t.font.Get());
        Put(out, t.fontSize);
        Put(out, t.fontStyle);
        Put(out, t.lineSpacing);
        Put(out, t.alignment);
        Put(out, t.horizontalOverflow);
        Put(out, t.verticalOverflow);
        Put(out, t.supportRichText);
        break;
      }
      case Kind::RichText: {
        const auto& t = *static_cast<const RichText*>(e.target);
        PutText(out, t.text);
        Put(out, t.fontSize);
        Put(out, t.alignment);
        Put(out, t.richText);
        Put(out, t.enableWordWrapping);
        break;
      }
      case Kind::Image: {
        const auto& im = *static_cast<const Image*>(e.target);
        const Sprite* s = im.sprite.Get();
        Put(out, s);
        // The address alone would miss a sprite edited in place; these two values are what
        // Image::NativeSize reads. Fill and image type do not affect the preferred size and are
        // left out.
        if (s) {
          Put(out, s->rect);
          Put(out, s->pixelsPerUnit);
        }
        break;
      }
      case Kind::LayoutElementSettings:
        Put(out, static_cast<const LayoutElement*>(e.target)->ignoreLayout);
        break;
      case Kind::Element: {
        // These getters run at each fingerprint, so an element that computes its sizes does that
        // work here.
        const auto& el = *static_cast<const ILayoutElement*>(e.target);
        Put(out, el.MinWidth());
        Put(out, el.PreferredWidth());
        Put(out, el.FlexibleWidth());
        Put(out, el.MinHeight());
        Put(out, el.PreferredHeight());
        Put(out, el.FlexibleHeight());
        Put(out, el.LayoutPriority());
        break;
      }
    }
  }
}

}  // namespace engine::ui
