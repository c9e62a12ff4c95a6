/*
 * Logs the first refusal of each facility and stays silent on repeats until a lifecycle reset
 * empties the list.
 */
#include "engine/core/NoEngine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"

namespace engine {

void RefuseWithoutEngine(std::string_view facility, std::string_view what, std::string_view consequence) {
  static std::vector<std::string> reported;
  static const bool hooked = Lifecycle::OnReset([] { reported.clear(); });
  (void)hooked;
  // Only `facility` is compared: a repeat with another `what` is not logged either.
  if (std::find(reported.begin(), reported.end(), facility) != reported.end()) return;
  reported.emplace_back(facility);
  Debug::LogError(std::string(what) + ": no engine is running; " + std::string(consequence));
}

}  // namespace engine
