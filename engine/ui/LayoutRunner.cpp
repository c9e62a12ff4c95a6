/*
 * Sorts the usable controllers once and calls them in two sweeps over the same list. Depth and
 * order are captured before the first call, so changes made by a step do not reorder the running
 * pass.
 */
#include "engine/ui/LayoutRunner.h"

#include <algorithm>

#include "engine/core/GuardedCall.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ILayoutController.h"

namespace engine::ui {

namespace {
struct Entry {
  ILayoutController* controller;
  int depth;
  int order;
};

// Counts the parents, so a root has depth 0.
int Depth(const Transform& t) {
  int depth = 0;
  for (Ref<Transform> p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}
}  // namespace

bool LayoutRunner::Run(const std::vector<ILayoutController*>& controllers) {
  std::vector<Entry> entries;
  entries.reserve(controllers.size());
  for (ILayoutController* c : controllers) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    // Controllers that are null or not Behaviours are dropped here too.
    if (!b || !b->IsActiveAndEnabled()) continue;
    entries.push_back({c, Depth(b->GetTransform()), c->LayoutOrder()});
  }
  // The stable sort keeps the given order for equal depth and LayoutOrder.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  // Tested again before each call because an earlier step may have switched a controller off.
  const auto alive = [](const Entry& e) {
    const auto* b = dynamic_cast<const Behaviour*>(e.controller);
    return b && b->IsActiveAndEnabled();
  };
  bool called = false;
  for (const Entry& e : entries) {
    if (!alive(e)) continue;
    called = true;
    GuardedCall([&] { e.controller->SetLayoutHorizontal(); });
  }
  // Starts only after the whole horizontal sweep, so heights that depend on widths see the final
  // ones.
  for (const Entry& e : entries) {
    if (!alive(e)) continue;
    called = true;
    GuardedCall([&] { e.controller->SetLayoutVertical(); });
  }
  return called;
}

}  // namespace engine::ui
