/*
 * Looks up and erases a machine's named values; the map's transparent comparator lets a
 * string_view search without building a std::string.
 */
#include "engine/framework/FsmData.h"

namespace engine::fsm {

const FsmValue* FsmData::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool FsmData::Remove(std::string_view name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace engine::fsm
