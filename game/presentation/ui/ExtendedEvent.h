#pragma once

#include "engine/core/SerializedEvent.h"

namespace Functions::SliderExtend {

// A slider event carrying the slider's value; listeners come from code or the template.
using ExtendedEvent = engine::SerializedEvent<float>;

}  // namespace Functions::SliderExtend
