/*
 * Describes the input types to a type registry under text names: enumerations as pairs of name and
 * value, structs as named member pointers, and a component by its base class. The registry is
 * filled only through this one call.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Filter.h"
#include "engine/input/ScreenDepth.h"
#include "engine/input/TapSelectable.h"
#include "engine/input/TouchPhase.h"
#include "engine/scene/Transform.h"

namespace engine {

// The lists are kept by hand: a new enumerator or field stays unknown to the registry until it is
// added here.
void RegisterInputTypes(TypeRegistry& registry) {
  registry.Enum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                           {"Moved", TouchPhase::Moved},
                                           {"Stationary", TouchPhase::Stationary},
                                           {"Ended", TouchPhase::Ended},
                                           {"Canceled", TouchPhase::Canceled}});
  using Conversion = input::ScreenDepth::ConversionType;
  // The registered name differs from the C++ name, ScreenDepth::ConversionType.
  registry.Enum<Conversion>("ScreenDepthConversion", {{"HeightIntercept", Conversion::HeightIntercept},
                                                      {"PlaneIntercept", Conversion::PlaneIntercept}});
  // The strings are independent of the members, so renaming a member in C++ leaves its registered
  // name as it was.
  registry.Struct<input::ScreenDepth>("ScreenDepth", [](TypeBuilder<input::ScreenDepth>& t) {
    t.Field("conversion", &input::ScreenDepth::conversion);
    t.Field("distance", &input::ScreenDepth::distance);
    t.Field("layers", &input::ScreenDepth::layers);
    t.Field("reference", &input::ScreenDepth::reference);
  });
  registry.Struct<input::Filter>("Filter", [](TypeBuilder<input::Filter>& t) {
    t.Field("count", &input::Filter::count);
    t.Field("ignoreStartedOverGui", &input::Filter::ignoreStartedOverGui);
  });
  // Only the base is declared; the component registers no fields of its own.
  registry.Component<input::TapSelectable>("TapSelectable",
                                           [](TypeBuilder<input::TapSelectable>& t) { t.Base<Behaviour>(); });
}

}  // namespace engine
