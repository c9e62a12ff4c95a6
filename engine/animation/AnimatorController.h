#pragma once
// Animator controller data ("<name>.controller.json"):
//   {"parameters": [{"name": "Attack", "type": "Trigger" | "Bool" | "Int" | "Float"}],
//    "clips": [{"name": "Attack", "length": 0.5, "loop": false,
//               "events": [{"time": 0.25, "function": "AnimationCallBack", "string": "Attack"}]}],
//    "states": [{"name": "Attack", "clip": "Attack", "speed": 1, "exitTo": "Idle"}],
//    "transitions": [{"from": "Any", "to": "Attack", "trigger": "Attack"}],
//    "defaultState": "Idle"}
// An event passes at most one of "string", "int" and "float" to its function. Without
// "defaultState" the first state is the default.

#include <memory>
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
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationEventData> events;  // by time; equal times keep their file order
};

struct AnimatorStateData {
  std::string name;
  std::string clip;  // empty: no clip (length 0)
  float speed = 1;
  std::string exitTo;  // empty: a finished state stays at its end
};

struct AnimatorTransitionData {
  std::string from;  // a state name or "Any"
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

  // First entry of that exact name; nullptr when none.
  const AnimationClipData* FindClip(std::string_view name) const;
  const AnimatorStateData* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // Reads and checks a controller: unique names, states naming known clips and exit states,
  // transitions naming known states and trigger parameters, finite non-negative times. Any
  // fault is logged ("Animator controller '<address>' is malformed: ...") and gives none.
  static std::unique_ptr<AnimatorController> FromData(const json::Json& document, std::string_view address);
  // The same from the file text; text that is not JSON is logged and gives none.
  static std::unique_ptr<AnimatorController> FromText(std::string_view text, std::string_view address);
};

}  // namespace engine
