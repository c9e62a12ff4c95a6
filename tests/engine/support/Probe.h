#pragma once
// A behaviour that writes each of its hooks into a trace ("tag.Hook@frame") and can run an
// action from any hook.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

struct Trace {
  std::vector<std::string> lines;

  void Add(std::string line) { lines.push_back(std::move(line)); }
  // The lines recorded since the last Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  bool Has(std::string_view line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // The lines that contain `part`, in order.
  std::vector<std::string> With(std::string_view part) const {
    std::vector<std::string> found;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
  }
};

class Probe : public engine::Behaviour {
 public:
  using Action = std::function<void(Probe&, std::string_view hook)>;

  // Probes made by the type registry (clones) write into this trace.
  inline static Trace* cloneTrace = nullptr;

  Probe() : trace_(cloneTrace) {}
  Probe(Trace* trace, std::string tagText, int order = 0, Action action = {})
      : tag(std::move(tagText)), trace_(trace), order_(order), action_(std::move(action)) {}

  void SetAction(Action action) { action_ = std::move(action); }

  // Copied by clones.
  std::string tag;
  int value = 0;
  engine::Ref<engine::Transform> target;
  engine::Ref<Probe> buddy;
  std::vector<engine::Ref<engine::SceneObject>> objects;
  // Set by the registered method "Poke".
  std::string poked;
  void Poke(std::string s) { poked = s.empty() ? "poked" : s; }
  void Bump() { ++value; }

 protected:
  void Wake() override { Record("Wake"); }
  void OnEnabled() override { Record("OnEnabled"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisabled() override { Record("OnDisabled"); }
  void OnDestroyed() override { Record("OnDestroyed"); }
  int ExecutionOrder() const override { return order_; }

 private:
  void Record(std::string_view hook) {
    if (trace_) trace_->Add(tag + "." + std::string(hook) + "@" + std::to_string(engine::Time::FrameCount()));
    if (action_) action_(*this, hook);
  }

  Trace* trace_ = nullptr;
  int order_ = 0;
  Action action_;
};

// Registers Probe with the process-wide registry (idempotent).
inline void RegisterProbe() {
  engine::TypeRegistry::Instance().Component<Probe>("Probe", [](engine::TypeBuilder<Probe>& t) {
    t.Base<engine::Behaviour>();
    t.Field("tag", &Probe::tag);
    t.Field("value", &Probe::value);
    t.Field("target", &Probe::target);
    t.Field("buddy", &Probe::buddy);
    t.Field("objects", &Probe::objects);
    t.Method("Poke", &Probe::Poke);
    t.Method("Bump", &Probe::Bump);
  });
}

}  // namespace enginetest
