#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/log/Debug.h"

namespace engine {

namespace {

class ControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json::Json& List(const json::Json& doc, const char* key) {
  static const json::Json empty = json::Json::array();
  if (!doc.contains(key)) return empty;
  if (!doc[key].is_array()) throw ControllerError(std::string("\"") + key + "\" must be a list");
  return doc[key];
}

std::string Text(const json::Json& o, const char* key, const std::string& where, bool required) {
  if (!o.contains(key)) {
    if (required) throw ControllerError(where + ": needs \"" + key + "\"");
    return {};
  }
  if (!o[key].is_string()) throw ControllerError(where + "." + key + ": must be a text");
  const std::string v = o[key].get<std::string>();
  if (required && v.empty()) throw ControllerError(where + "." + key + ": must not be empty");
  return v;
}

float Seconds(const json::Json& o, const char* key, const std::string& where, float fallback, bool allowNegative) {
  if (!o.contains(key)) return fallback;
  const auto& v = o[key];
  if (!v.is_number()) throw ControllerError(where + "." + key + ": must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e9 || (!allowNegative && d < 0))
    throw ControllerError(where + "." + key + ": out of range");
  return static_cast<float>(d);
}

bool Flag(const json::Json& o, const char* key, const std::string& where) {
  if (!o.contains(key)) return false;
  if (!o[key].is_boolean()) throw ControllerError(where + "." + key + ": must be true or false");
  return o[key].get<bool>();
}

const json::Json& Entry(const json::Json& e, const std::string& where) {
  if (!e.is_object()) throw ControllerError(where + ": must be an object");
  return e;
}

}  // namespace

const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}
const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

std::unique_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string_view address) {
  try {
    return FromData(json::Parse(text), address);
  } catch (const json::Error& e) {
    Debug::LogError("Animator controller '" + std::string(address) + "' is not readable JSON: " + e.what());
    return nullptr;
  }
}

std::unique_ptr<AnimatorController> AnimatorController::FromData(const json::Json& doc, std::string_view address) {
  auto c = std::make_unique<AnimatorController>(std::string(address));
  try {
    if (!doc.is_object()) throw ControllerError("the document must be an object");
    std::size_t i = 0;
    for (const auto& p : List(doc, "parameters")) {
      const std::string where = "parameters[" + std::to_string(i++) + "]";
      Entry(p, where);
      AnimatorParameter param{Text(p, "name", where, true), AnimatorParameterType::Trigger};
      const std::string type = Text(p, "type", where, false);
      static const std::pair<std::string_view, AnimatorParameterType> types[] = {
          {"Trigger", AnimatorParameterType::Trigger}, {"Bool", AnimatorParameterType::Bool},
          {"Int", AnimatorParameterType::Int}, {"Float", AnimatorParameterType::Float}};
      if (!type.empty()) {
        const auto t = std::find_if(std::begin(types), std::end(types), [&](const auto& x) { return x.first == type; });
        if (t == std::end(types)) throw ControllerError(where + ".type: unknown parameter type '" + type + "'");
        param.type = t->second;
      }
      if (c->FindParameter(param.name)) throw ControllerError(where + ": parameter '" + param.name + "' twice");
      c->parameters.push_back(std::move(param));
    }
    i = 0;
    for (const auto& cl : List(doc, "clips")) {
      const std::string where = "clips[" + std::to_string(i++) + "]";
      Entry(cl, where);
      AnimationClipData clip;
      clip.name = Text(cl, "name", where, true);
      clip.length = Seconds(cl, "length", where, 0, false);
      clip.loop = Flag(cl, "loop", where);
      std::size_t k = 0;
      for (const auto& ev : List(cl, "events")) {
        const std::string at = where + ".events[" + std::to_string(k++) + "]";
        Entry(ev, at);
        AnimationEventData event;
        event.time = Seconds(ev, "time", at, 0, false);
        event.function = Text(ev, "function", at, true);
        int args = 0;
        if (ev.contains("string")) {
          event.argument = InvokeArg(Text(ev, "string", at, false));
          ++args;
        }
        if (ev.contains("int")) {
          const auto& v = ev["int"];
          if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
              v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
              (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max()))
            throw ControllerError(at + ".int: must be a 32-bit integer");
          event.argument = InvokeArg(static_cast<int>(v.get<std::int64_t>()));
          ++args;
        }
        if (ev.contains("float")) {
          event.argument = InvokeArg(Seconds(ev, "float", at, 0, true));
          ++args;
        }
        if (args > 1) throw ControllerError(at + ": takes one of \"string\", \"int\" and \"float\"");
        clip.events.push_back(std::move(event));
      }
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
      if (c->FindClip(clip.name)) throw ControllerError(where + ": clip '" + clip.name + "' twice");
      c->clips.push_back(std::move(clip));
    }
    i = 0;
    for (const auto& st : List(doc, "states")) {
      const std::string where = "states[" + std::to_string(i++) + "]";
      Entry(st, where);
      AnimatorStateData state{Text(st, "name", where, true), Text(st, "clip", where, false),
                              Seconds(st, "speed", where, 1, true), Text(st, "exitTo", where, false)};
      if (state.name == kAnyState) throw ControllerError(where + ": \"Any\" is not a state name");
      if (!state.clip.empty() && !c->FindClip(state.clip))
        throw ControllerError(where + ": unknown clip '" + state.clip + "'");
      if (c->FindState(state.name)) throw ControllerError(where + ": state '" + state.name + "' twice");
      c->states.push_back(std::move(state));
    }
    for (std::size_t s = 0; s < c->states.size(); ++s)
      if (!c->states[s].exitTo.empty() && !c->FindState(c->states[s].exitTo))
        throw ControllerError("states[" + std::to_string(s) + "].exitTo: unknown state '" + c->states[s].exitTo + "'");
    i = 0;
    for (const auto& tr : List(doc, "transitions")) {
      const std::string where = "transitions[" + std::to_string(i++) + "]";
      Entry(tr, where);
      AnimatorTransitionData t{Text(tr, "from", where, true), Text(tr, "to", where, true), Text(tr, "trigger", where, true)};
      if (t.from != kAnyState && !c->FindState(t.from)) throw ControllerError(where + ": unknown state '" + t.from + "'");
      if (!c->FindState(t.to)) throw ControllerError(where + ": unknown state '" + t.to + "'");
      const AnimatorParameter* p = c->FindParameter(t.trigger);
      if (!p || p->type != AnimatorParameterType::Trigger)
        throw ControllerError(where + ": '" + t.trigger + "' is not a trigger parameter");
      c->transitions.push_back(std::move(t));
    }
    c->defaultState = Text(doc, "defaultState", "document", false);
    if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
    if (!c->defaultState.empty() && !c->FindState(c->defaultState))
      throw ControllerError("defaultState: unknown state '" + c->defaultState + "'");
  } catch (const ControllerError& e) {
    Debug::LogError("Animator controller '" + std::string(address) + "' is malformed: " + e.what());
    return nullptr;
  }
  return c;
}

}  // namespace engine
