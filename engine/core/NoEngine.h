#pragma once
// A facility reached while no engine runs (nothing installed its Current()): the call is refused,
// and the first refusal of each facility since the last lifecycle reset logs an error, so that a
// write nothing keeps or a tween nothing updates is never taken silently.

#include <string_view>

namespace engine {

// Logs "<what>: no engine is running; <consequence>" as an error, once per facility.
void RefuseWithoutEngine(std::string_view facility, std::string_view what, std::string_view consequence);

}  // namespace engine
