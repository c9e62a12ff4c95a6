#pragma once
// Animator controller data ("<name>.controller.json"):
//   {"parameters": [{"name": "Attack", "type": "Trigger" | "Bool" | "Int" | "Float"}],
//    "clips": [{"name": "Attack", "length": 0.5, "loop": false,
//               "events": [{"time": 0.25, "function": "AnimationCallBack", "string": "Attack"}]}],
//    "states": [{"name": "Attack", "clip": "Attack", "speed": 1, "exitTo": "Idle"}],
//    "transitions": [{"from": "Any", "to": "Attack", "trigger": "Attack"}],
//    "defaultState": "Idle"}
// An event argument is "string", "int" or "float" (at most one). The default state is the first
// state when not given.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InvokeArg.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
};

struct AnimationEventData {
  float time = 0;        // seconds into the clip
  std::string function;  // registered method called on the animator's object
  InvokeArg argument;
};

struct AnimationClipData {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationEventData> events;  // by time, file order for equal times
};

struct AnimatorStateData {
  std::string name;
  std::string clip;    // empty: a state without clip (length 0)
  float speed = 1;
  std::string exitTo;  // empty: stays at its end
};

struct AnimatorTransitionData {
  std::string from;  // a state or "Any"
  std::string to;
  std::string trigger;
};

class AnimatorController final : public Object {
 public:
  static constexpr std::string_view kAnyState = "Any";

  explicit AnimatorController(std::string name) { SetName(std::move(name)); }

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClipData> clips;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  std::string defaultState;

  const AnimationClipData* FindClip(std::string_view name) const;
  const AnimatorStateData* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // Reads and checks the data: names unique, states naming known clips and states, transitions
  // naming known states and trigger parameters. Any fault is logged and gives none.
  static std::unique_ptr<AnimatorController> FromData(const json::Json& document, std::string_view address);
  static std::unique_ptr<AnimatorController> FromText(std::string_view text, std::string_view address);
};

}  // namespace engine
