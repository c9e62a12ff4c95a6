/*
 * Supplies the animator tests with a controller, objects that play it and a log of the events they
 * receive. The fixture builds an engine with fixed 0.1 s frames, registers the receiver type and
 * parses the controller; Model then creates an object whose animator calls the receiver's methods
 * by name. Each call appends a line with the frame number to a shared log, which Take hands over
 * and empties, so a test steps the engine and compares the lines since its last look.
 */
#pragma once
// A unit-model-like animator: clips Idle (looping), Attack (hit frame), Skill1 (audio event and
// "Casting"), Victory (no exit), on objects carrying an event receiver.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/test/TestEngine.h"

namespace enginetest {

// Receives animation events by name, as the model's event relay does.
class EventReceiver : public engine::Behaviour {
 public:
  using Reaction = std::function<void(EventReceiver&, const std::string&)>;

  EventReceiver() = default;
  // The log is borrowed, not owned, so it must still exist whenever an event arrives. A
  // default-built receiver has neither log nor reaction and ignores its events.
  EventReceiver(std::vector<std::string>* log, std::string tagText, Reaction react = {})
      : tag(std::move(tagText)), log_(log), react_(std::move(react)) {}

  void AnimationCallBack(std::string args) { Record("anim", args); }
  void AudioCallBack(std::string args) { Record("audio", args); }
  void TakesInt(int value) { Record("int", std::to_string(value)); }

  std::string tag;

 private:
  // The line is written before the reaction runs, so an event whose reaction throws or disables
  // the animator still shows in the log. A line reads like "4 Unit anim Attack".
  void Record(const char* kind, const std::string& args) {
    if (log_) log_->push_back(std::to_string(engine::Time::FrameCount()) + " " + tag + " " + kind + " " + args);
    if (react_) react_(*this, args);
  }

  std::vector<std::string>* log_ = nullptr;
  Reaction react_;
};

// The fixture calls this for each test, but the registry is one shared instance, so the
// function-local static lets the registration run a single time per process.
inline void RegisterEventReceiver() {
  static const bool registered = [] {
    engine::TypeRegistry::Instance().Component<EventReceiver>(
        "AnimatorTestEventReceiver", [](engine::TypeBuilder<EventReceiver>& t) {
          t.Base<engine::Behaviour>();
          // These strings are what a clip event's "function" is matched against; a method left out
          // here could not be reached by an event.
          t.Method("AnimationCallBack", &EventReceiver::AnimationCallBack);
          t.Method("AudioCallBack", &EventReceiver::AudioCallBack);
          t.Method("TakesInt", &EventReceiver::TakesInt);
        });
    return true;
  }();
  (void)registered;
}

// Attack lists its events out of time order on purpose, and Victory has its event exactly at the
// clip's end. Changing a time or the transition order moves the frame numbers expected in the
// tests.
inline constexpr const char* kUnitController = R"({
  "parameters": [{"name": "Attack"}, {"name": "Skill1"}, {"name": "Reset"}, {"name": "Victory"},
                 {"name": "Run"}, {"name": "Moving", "type": "Bool"}],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [
      {"time": 0, "function": "AnimationCallBack", "string": "IdleStart"},
      {"time": 0.5, "function": "AnimationCallBack", "string": "IdleHalf"}]},
    {"name": "Run", "length": 0.4, "loop": true},
    {"name": "Attack", "length": 0.5, "events": [
      {"time": 0.5, "function": "AnimationCallBack", "string": "End"},
      {"time": 0.25, "function": "AnimationCallBack", "string": "Attack"}]},
    {"name": "Skill1", "length": 1.2, "events": [
      {"time": 0.1, "function": "AudioCallBack", "string": "SFX_Harald_Skill1_Charge"},
      {"time": 0.6, "function": "AnimationCallBack", "string": "Casting"}]},
    {"name": "Victory", "length": 0.3, "events": [
      {"time": 0.3, "function": "AnimationCallBack", "string": "Cheer"}]}],
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Run", "clip": "Run"},
    {"name": "Attack", "clip": "Attack", "exitTo": "Idle"},
    {"name": "Skill", "clip": "Skill1", "exitTo": "Idle"},
    {"name": "Victory", "clip": "Victory"}],
  "transitions": [
    {"from": "Any", "to": "Attack", "trigger": "Attack"},
    {"from": "Any", "to": "Skill", "trigger": "Skill1"},
    {"from": "Any", "to": "Idle", "trigger": "Reset"},
    {"from": "Any", "to": "Victory", "trigger": "Victory"},
    {"from": "Idle", "to": "Run", "trigger": "Run"}],
  "defaultState": "Idle"})";

// Frames of 0.1 s: frame k ends at k × 0.1 s of state time for a state entered before frame 1.
class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() : engine(Tenths()) {
    RegisterEventReceiver();
    controller = Controller(kUnitController);
  }

  static engine::test::Options Tenths() {
    engine::test::Options options;
    options.frameDelta = 0.1f;
    return options;
  }

  // EXPECT is used because a fatal assertion returns void and would not compile in a function with
  // a result; on failure the test goes on with null.
  static std::unique_ptr<engine::AnimatorController> Controller(const char* json) {
    auto c = engine::AnimatorController::FromText(json, "Unit.controller");
    EXPECT_NE(c, nullptr);
    return c;
  }

  // An object named `name` with a receiver tagged `name` and an animator playing `c`.
  engine::Animator& Model(const std::string& name, engine::AnimatorController* c = nullptr,
                          EventReceiver::Reaction react = {}) {
    engine::Ref<engine::SceneObject> o = engine.Create(name);
    o->AddComponent<EventReceiver>(&log, name, std::move(react));
    engine::Animator& a = o->AddComponent<engine::Animator>();
    // The controller stays owned by the fixture or by the caller's unique_ptr, which has to
    // outlive the frames being stepped.
    a.SetController(engine::Ref<engine::AnimatorController>(c ? c : controller.get()));
    return a;
  }

  // Leaves the log empty, so the next call returns just the newer lines.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  engine::test::TestEngine engine;
  std::unique_ptr<engine::AnimatorController> controller;
  std::vector<std::string> log;
};

}  // namespace enginetest
