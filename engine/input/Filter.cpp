/*
 * Selects the tracked fingers one gesture may use; both methods apply the same test and must
 * change together.
 */
#include "engine/input/Filter.h"

#include "engine/input/Fingers.h"

namespace engine::input {

std::vector<Finger> Filter::GetFingers() const {
  std::vector<Finger> picked;
  for (const Finger& f : Fingers::All()) {
    if (ignoreStartedOverGui && f.startedOverGui) continue;
    picked.push_back(f);
  }
  // With a count of 2 and three passing fingers the result is empty, not the first two.
  if (count > 0 && static_cast<int>(picked.size()) != count) picked.clear();
  return picked;
}

int Filter::FingerCount() const {
  int passing = 0;
  for (const Finger& f : Fingers::All()) {
    if (!(ignoreStartedOverGui && f.startedOverGui)) ++passing;
  }
  return count > 0 && passing != count ? 0 : passing;
}

}  // namespace engine::input
