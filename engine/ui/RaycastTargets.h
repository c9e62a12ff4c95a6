#pragma once
// The raycast targets of one root canvas in walking order, kept until its subtree changes:
// graphics with their draw index, the raycast-blocking groups and the clipping masks above each.

#include <cstdint>
#include <vector>

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

struct RaycastTargets {
  struct Group {
    const CanvasGroup* group;
    int parent;  // -1 at the top
  };
  struct Clip {
    const RectTransform* rect;
    int parent;
  };
  struct Target {
    const Graphic* graphic;
    const RectTransform* rect;
    int group;
    int clip;
    int drawIndex;
  };

  std::uint64_t version = ~std::uint64_t{0};  // the canvas's subtree version at the walk
  std::uint64_t keyVersion = ~std::uint64_t{0};  // the hierarchy version at hierarchyKey's making
  std::vector<int> hierarchyKey;
  std::vector<Group> groups;
  std::vector<Clip> clips;
  std::vector<Target> targets;
  std::vector<unsigned char> blocked;  // per group, filled at each raycast
};

}  // namespace engine::ui
