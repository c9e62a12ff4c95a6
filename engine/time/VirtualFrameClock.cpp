/*
 * Moves the virtual clock on by hand; advances of zero or less are ignored, so its reading does
 * not run backwards.
 */
#include "engine/time/VirtualFrameClock.h"

#include "engine/tasks/DurationToMicros.h"

namespace engine {

void VirtualFrameClock::Advance(float seconds) {
  AdvanceMicros(DurationToMicros(seconds));
}

void VirtualFrameClock::AdvanceMicros(std::int64_t micros) {
  if (micros > 0) nowMicros_ = SaturatingAddMicros(nowMicros_, micros);
}

void VirtualFrameClock::SetFrameDelta(float seconds) {
  frameMicros_ = DurationToMicros(seconds);
}

}  // namespace engine
