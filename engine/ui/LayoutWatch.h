#pragma once
// What a layout pass reads beyond the transforms: the settings of the controllers, scroll views
// and layout elements taking part. The UI system compares a fingerprint of them at each pass; with
// the hierarchy and every UI rectangle unchanged too, the pass would find nothing to do.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class ILayoutController;
class ILayoutElement;
class ScrollRect;

class LayoutWatch {
 public:
  // Finds what to watch (the hierarchy changed since the last call).
  void Rebuild(const std::vector<Ref<ILayoutController>>& controllers, const std::vector<Ref<ScrollRect>>& scrolls);
  // The watch list was made for the hierarchy as it is now.
  bool IsCurrent() const;
  // A controller of a kind whose settings cannot be watched takes part: every pass runs.
  bool HasUnknownController() const { return unknownController_; }
  // Writes the fingerprint of the watched settings into `out` (reused, no allocation once grown).
  void Fingerprint(std::string& out) const;

 private:
  enum class Kind : std::uint8_t { LayoutGroup, HorizontalOrVertical, Grid, Fitter, Scroll, Text, RichText, Image,
                                   Element, LayoutElementSettings };
  struct Entry {
    Kind kind;
    const void* target;
    Ref<Object> life;
  };
  void AddElementsOf(const SceneObject& object);
  void Add(Kind kind, const void* target, Object& life);

  std::vector<Entry> entries_;
  std::uint64_t version_ = ~std::uint64_t{0};
  bool unknownController_ = false;
};

}  // namespace engine::ui
