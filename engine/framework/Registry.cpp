/*
 * Keeps one process-wide list of component references, each stored with its dynamic type. Register
 * prunes dead entries before comparing types, so a destroyed component no longer blocks a
 * successor of its type. Appending keeps the registration order that the fallback search in Get
 * relies on.
 */
#include "engine/framework/Registry.h"

#include <algorithm>

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/FsmBase.h"
#include "engine/log/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {

std::vector<Registry::Entry>& Registry::Entries() {
  static std::vector<Entry> entries;
  // A static initialiser, so the reset hook is added once, however often Entries() runs.
  static const bool resetHooked = Lifecycle::OnReset([] { entries.clear(); });
  (void)resetHooked;
  return entries;
}

bool Registry::Register(FrameworkComponent& component) {
  if (!component.IsAlive()) return false;
  std::vector<Entry>& entries = Entries();
  // Entries of destroyed components are dropped.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.component.IsAlive(); }),
                entries.end());
  // typeid on the reference yields the most derived type, not FrameworkComponent.
  const std::type_index type(typeid(component));
  for (const Entry& e : entries) {
    if (e.type != type) continue;
    if (e.component.Get() == &component) return true;
    Debug::LogError("Framework component " + fsm::detail::TypeName(type) + " is already registered; '" +
                    component.Name() + "' is ignored");
    return false;
  }
  entries.push_back({type, Ref<FrameworkComponent>(&component)});
  return true;
}

void Registry::Clear() { Entries().clear(); }

}  // namespace engine
