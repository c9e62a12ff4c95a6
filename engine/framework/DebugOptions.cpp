/*
 * Keeps option containers in registration order and answers queries by walking them linearly.
 * Register cleans the metadata once, so the stepping and clamping code can rely on a positive
 * finite step and an ordered range. Queries hand out raw pointers into the stored options, which
 * stay owned by the registry and must not be kept past the removal of their container.
 */
#include "engine/framework/DebugOptions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {

DebugOptions& DebugOptions::Instance() {
  static DebugOptions instance;
  // The static initialiser hooks the reset once, on the first call, however often Instance is
  // called later.
  static const bool resetHooked = Lifecycle::OnReset([] { instance.Clear(); });
  (void)resetHooked;
  return instance;
}

bool DebugOptions::Initialize() {
  if (initialized_) return false;
  initialized_ = true;
  return true;
}

bool DebugOptions::Register(std::string container, std::vector<DebugOption> options) {
  if (IsRegistered(container)) {
    Debug::LogError("Debug options '" + container + "' are already registered");
    return false;
  }
  // The name is moved away here, so the messages below read it from c.
  Container c{std::move(container), {}};
  for (DebugOption& o : options) {
    if (o.member_.empty()) {
      Debug::LogError("Debug options '" + c.name + "': a member without a name is skipped");
      continue;
    }
    // Compares with the members accepted so far, so the first of a repeated name wins.
    bool repeated = std::any_of(c.options.begin(), c.options.end(),
                                [&](const DebugOption& k) { return k.member_ == o.member_; });
    if (repeated) {
      Debug::LogError("Debug options '" + c.name + "': member '" + o.member_ + "' repeated; skipped");
      continue;
    }
    if (o.info_.min && o.info_.max && *o.info_.min > *o.info_.max) {
      Debug::LogError("Debug options '" + c.name + "': member '" + o.member_ + "' has min > max; range dropped");
      o.info_.min.reset();
      o.info_.max.reset();
    }
    // The negated test also catches NaN, which would fail a plain step <= 0 check.
    if (!(o.info_.step > 0.0) || std::isinf(o.info_.step)) {
      // Flags and actions have no use for a step, so theirs is reset silently.
      if (o.IsNumber())
        Debug::LogError("Debug options '" + c.name + "': member '" + o.member_ + "' step must be positive; 1 used");
      o.info_.step = 1.0;
    }
    c.options.push_back(std::move(o));
  }
  // Reached even when no member was accepted; the container's name is then taken all the same.
  containers_.push_back(std::move(c));
  return true;
}

bool DebugOptions::Unregister(std::string_view container) {
  auto it = std::find_if(containers_.begin(), containers_.end(), [&](const Container& c) { return c.name == container; });
  if (it == containers_.end()) return false;
  containers_.erase(it);
  return true;
}

bool DebugOptions::IsRegistered(std::string_view container) const {
  return std::any_of(containers_.begin(), containers_.end(), [&](const Container& c) { return c.name == container; });
}

std::vector<std::string> DebugOptions::Categories() const {
  std::vector<std::string> out;
  for (const Container& c : containers_)
    for (const DebugOption& o : c.options)
      if (std::find(out.begin(), out.end(), o.Category()) == out.end()) out.push_back(o.Category());
  return out;
}

std::vector<DebugOption*> DebugOptions::Options(std::string_view category) {
  std::vector<DebugOption*> out;
  for (Container& c : containers_)
    for (DebugOption& o : c.options)
      if (o.Category() == category) out.push_back(&o);
  // Stability keeps declaration order among equal priorities: A, B, C with sorts 1, 0, 1 come out
  // as B, A, C.
  std::stable_sort(out.begin(), out.end(), [](const DebugOption* a, const DebugOption* b) { return a->Sort() < b->Sort(); });
  return out;
}

std::vector<DebugOption*> DebugOptions::Options() {
  std::vector<DebugOption*> out;
  // An empty category name counts as a category, so options without one are listed too.
  for (const std::string& category : Categories()) {
    std::vector<DebugOption*> part = Options(category);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

DebugOption* DebugOptions::Find(std::string_view member) {
  for (Container& c : containers_)
    for (DebugOption& o : c.options)
      if (o.member_ == member) return &o;
  return nullptr;
}

DebugOption* DebugOptions::Find(std::string_view container, std::string_view member) {
  for (Container& c : containers_) {
    if (c.name != container) continue;
    for (DebugOption& o : c.options)
      if (o.member_ == member) return &o;
  }
  return nullptr;
}

// After this Initialize succeeds again, and pointers from earlier queries dangle.
void DebugOptions::Clear() {
  containers_.clear();
  initialized_ = false;
}

}  // namespace engine
