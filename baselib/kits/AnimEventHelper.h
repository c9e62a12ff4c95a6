#pragma once
// Maps animation event names to actions: the object's clips call InvokeEvent with the name as
// the event's text.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class AnimEventHelper : public engine::Behaviour {
 public:
  // Stores the action under the key, replacing an earlier one.
  void RegisterEvent(const std::string& key, std::function<void()> action) { actionDict[key] = std::move(action); }
  void UnregisterEvent(const std::string& key) { actionDict.erase(key); }
  // Calls the key's action when there is one.
  void InvokeEvent(std::string key) {
    auto it = actionDict.find(key);
    if (it == actionDict.end() || !it->second) return;
    auto action = it->second;  // the action may unregister itself
    action();
  }

 private:
  std::unordered_map<std::string, std::function<void()>> actionDict;
};

}  // namespace Com::Qarn::AppBase
