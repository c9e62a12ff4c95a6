/*
 * Turns controller JSON into a checked AnimatorController and looks its entries up by name.
 * FromText parses and hands over to FromData, which reads parameters, clips, states and
 * transitions in that order, because later lists are checked against names from earlier ones. The
 * helpers above it read one value each and throw Malformed with the path to the fault. FromData
 * catches that, logs it and returns null, so a caller gets a complete controller or none.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// A fault in the document; `what` says where.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string At(const std::string& where, std::string_view key) {
  return where + "." + std::string(key);
}

// A missing key reads as an empty list, so each section of a document may be left out. The result
// refers into `object` or to the shared empty array; `object` must outlive it.
const json::Json& ListOf(const json::Json& object, const char* key) {
  static const json::Json kEmpty = json::Json::array();
  const auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) throw Malformed("\"" + std::string(key) + "\" must be a list");
  return *it;
}

// Hands back the reference it was given, so a check and the use of its result fit in one
// expression.
const json::Json& ObjectAt(const json::Json& value, const std::string& where) {
  if (!value.is_object()) throw Malformed(where + (where == "the document" ? " must be an object" : ": must be an object"));
  return value;
}

// An absent optional text reads as empty, so callers can't tell it from "". With `required`, both
// are refused.
std::string TextOf(const json::Json& object, const char* key, const std::string& where, bool required) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) throw Malformed(where + ": needs \"" + key + "\"");
    return {};
  }
  if (!it->is_string()) throw Malformed(At(where, key) + ": must be a text");
  std::string text = it->get<std::string>();
  if (required && text.empty()) throw Malformed(At(where, key) + ": must not be empty");
  return text;
}

// A finite number within ±1e9; negative only when allowed.
float NumberOf(const json::Json& object, const char* key, const std::string& where, float fallback,
               bool negativeAllowed) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) throw Malformed(At(where, key) + ": must be a number");
  const double value = it->get<double>();
  // The range is checked on the double, before narrowing. With negatives disallowed, 0 still
  // passes and -0.1 is refused.
  if (!std::isfinite(value) || std::fabs(value) > 1e9 || (!negativeAllowed && value < 0))
    throw Malformed(At(where, key) + ": out of range");
  return static_cast<float>(value);
}

bool FlagOf(const json::Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) throw Malformed(At(where, key) + ": must be true or false");
  return it->get<bool>();
}

AnimatorParameterType ParameterTypeOf(const std::string& text, const std::string& where) {
  static const std::pair<std::string_view, AnimatorParameterType> kTypes[] = {
      {"Trigger", AnimatorParameterType::Trigger},
      {"Bool", AnimatorParameterType::Bool},
      {"Int", AnimatorParameterType::Int},
      {"Float", AnimatorParameterType::Float}};
  // TextOf gives an empty text for a missing "type", so a parameter without one is a trigger.
  // Other texts must match exactly: "trigger" in lower case is refused.
  if (text.empty()) return AnimatorParameterType::Trigger;
  for (const auto& [name, type] : kTypes)
    if (name == text) return type;
  throw Malformed(where + ".type: unknown parameter type '" + text + "'");
}

// Each key present overwrites the argument and raises `given`; the overwriting does no harm
// because more than one key throws at the end. With none, the argument stays as
// default-constructed.
InvokeArg ArgumentOf(const json::Json& event, const std::string& where) {
  InvokeArg argument;
  int given = 0;
  if (event.contains("string")) {
    argument = InvokeArg(TextOf(event, "string", where, false));
    ++given;
  }
  if (const auto it = event.find("int"); it != event.end()) {
    // Signed and unsigned numbers are compared in their own 64-bit type before the cast to int. So
    // 3000000000 is refused as above 2147483647 instead of wrapping to a negative value, and 1.0
    // is refused because it isn't an integer.
    const bool fits = it->is_number_integer() &&
                      (it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                      it->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) throw Malformed(where + ".int: must be a 32-bit integer");
    argument = InvokeArg(static_cast<int>(it->get<std::int64_t>()));
    ++given;
  }
  if (event.contains("float")) {
    argument = InvokeArg(NumberOf(event, "float", where, 0, true));
    ++given;
  }
  if (given > 1) throw Malformed(where + ": takes one of \"string\", \"int\" and \"float\"");
  return argument;
}

// Builds the path shown in messages: the first event of the third clip becomes
// "clips[2].events[0]".
std::string Indexed(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

}  // namespace

// The pointer goes into the vector, so adding or removing clips can invalidate it. The same holds
// for the two lookups below.
const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
  for (const auto& state : states)
    if (state.name == name) return &state;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& parameter : parameters)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

// Only the parse is guarded here; faults in the content are logged by FromData with their own
// message.
std::unique_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string_view address) {
  json::Json document;
  try {
    document = json::Parse(text);
  } catch (const json::Error& e) {
    Debug::LogError("Animator controller '" + std::string(address) + "' is not readable JSON: " + e.what());
    return nullptr;
  }
  return FromData(document, address);
}

std::unique_ptr<AnimatorController> AnimatorController::FromData(const json::Json& document,
                                                                 std::string_view address) {
  auto controller = std::make_unique<AnimatorController>(std::string(address));
  AnimatorController& c = *controller;
  try {
    // Must come before the first ListOf, which looks up keys and so needs an object; a document
    // such as [] stops here.
    ObjectAt(document, "the document");

    const json::Json& parameters = ListOf(document, "parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const std::string where = Indexed("parameters", i);
      const json::Json& p = ObjectAt(parameters[i], where);
      AnimatorParameter parameter{TextOf(p, "name", where, true), ParameterTypeOf(TextOf(p, "type", where, false), where)};
      // Looked up before the push, or the parameter would find itself. The type plays no part: a
      // Bool and a Trigger can't share a name.
      if (c.FindParameter(parameter.name)) throw Malformed(where + ": parameter '" + parameter.name + "' twice");
      c.parameters.push_back(std::move(parameter));
    }

    const json::Json& clips = ListOf(document, "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const std::string where = Indexed("clips", i);
      const json::Json& entry = ObjectAt(clips[i], where);
      AnimationClipData clip;
      clip.name = TextOf(entry, "name", where, true);
      clip.length = NumberOf(entry, "length", where, 0, false);
      clip.loop = FlagOf(entry, "loop", where);
      const json::Json& events = ListOf(entry, "events");
      for (std::size_t k = 0; k < events.size(); ++k) {
        const std::string at = where + "." + Indexed("events", k);
        const json::Json& e = ObjectAt(events[k], at);
        AnimationEventData event;
        event.time = NumberOf(e, "time", at, 0, false);
        event.function = TextOf(e, "function", at, true);
        event.argument = ArgumentOf(e, at);
        clip.events.push_back(std::move(event));
      }
      // The file may list events in any order. Times 0.5 (A), 0.25 (B), 0.5 (C) become B, A, C;
      // the stable sort keeps A before C.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
      if (c.FindClip(clip.name)) throw Malformed(where + ": clip '" + clip.name + "' twice");
      c.clips.push_back(std::move(clip));
    }

    const json::Json& states = ListOf(document, "states");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string where = Indexed("states", i);
      const json::Json& entry = ObjectAt(states[i], where);
      AnimatorStateData state;
      state.name = TextOf(entry, "name", where, true);
      state.clip = TextOf(entry, "clip", where, false);
      state.speed = NumberOf(entry, "speed", where, 1, true);
      state.exitTo = TextOf(entry, "exitTo", where, false);
      // A transition's "from" uses this word for every state, so a state of that name could not be
      // told apart from it.
      if (state.name == kAnyState) throw Malformed(where + ": \"Any\" is not a state name");
      // Relies on all clips having been read already. A state without a clip is allowed.
      if (!state.clip.empty() && !c.FindClip(state.clip)) throw Malformed(where + ": unknown clip '" + state.clip + "'");
      if (c.FindState(state.name)) throw Malformed(where + ": state '" + state.name + "' twice");
      c.states.push_back(std::move(state));
    }
    // Exit states need a second pass because a state may name one listed after it, such as
    // "Attack" at index 0 exiting to "Idle" at index 1. Indices here match the document's, since
    // any faulty entry has already ended the read.
    for (std::size_t i = 0; i < c.states.size(); ++i) {
      const std::string& exit = c.states[i].exitTo;
      if (!exit.empty() && !c.FindState(exit)) throw Malformed(Indexed("states", i) + ".exitTo: unknown state '" + exit + "'");
    }

    const json::Json& transitions = ListOf(document, "transitions");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::string where = Indexed("transitions", i);
      const json::Json& entry = ObjectAt(transitions[i], where);
      AnimatorTransitionData t{TextOf(entry, "from", where, true), TextOf(entry, "to", where, true),
                               TextOf(entry, "trigger", where, true)};
      if (t.from != kAnyState && !c.FindState(t.from)) throw Malformed(where + ": unknown state '" + t.from + "'");
      // No exception for "Any" here: since no state can have that name, it is refused as a target.
      if (!c.FindState(t.to)) throw Malformed(where + ": unknown state '" + t.to + "'");
      const AnimatorParameter* trigger = c.FindParameter(t.trigger);
      // A parameter that doesn't exist and one of another type give the same message. The null
      // test must come first.
      if (!trigger || trigger->type != AnimatorParameterType::Trigger)
        throw Malformed(where + ": '" + t.trigger + "' is not a trigger parameter");
      // File order is kept, and it matters: the animator takes the first transition whose trigger
      // is set.
      c.transitions.push_back(std::move(t));
    }

    c.defaultState = TextOf(document, "defaultState", "document", false);
    // Without states the default stays empty and the controller still loads. A default that is
    // named must exist, so naming one with no states is refused.
    if (c.defaultState.empty() && !c.states.empty()) c.defaultState = c.states.front().name;
    if (!c.defaultState.empty() && !c.FindState(c.defaultState))
      throw Malformed("defaultState: unknown state '" + c.defaultState + "'");
  } catch (const Malformed& e) {
    // The first fault ends the read, so one error is logged per document. The partly filled
    // controller is freed on return; exceptions of other types pass through to the caller.
    Debug::LogError("Animator controller '" + std::string(address) + "' is malformed: " + e.what());
    return nullptr;
  }
  return controller;
}

}  // namespace engine
