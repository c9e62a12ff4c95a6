/*
 * Describes the particle types to the type registry by name, so that their settings can be reached
 * without compile-time knowledge of the classes. Both enums and the nested structs are registered
 * before the component whose fields use them. A member added to one of these structs stays unknown
 * to the registry until it gets a Field line here.
 */
#include "engine/particles/ParticlesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticlesTypes(TypeRegistry& registry) {
  using PS = ParticleSystem;
  // Each name is paired with its enumerator explicitly, so reordering the enum does not change
  // which value a name gives.
  registry.Enum<ParticleSystemStopAction>("ParticleSystemStopAction", {{"None", ParticleSystemStopAction::None},
                                                                       {"Disable", ParticleSystemStopAction::Disable},
                                                                       {"Destroy", ParticleSystemStopAction::Destroy},
                                                                       {"Callback", ParticleSystemStopAction::Callback}});
  registry.Enum<ParticleSystemStopBehavior>(
      "ParticleSystemStopBehavior", {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
                                     {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});
  registry.Struct<PS::MainModule>("ParticleSystem.MainModule", [](TypeBuilder<PS::MainModule>& t) {
    t.Field("duration", &PS::MainModule::duration);
    t.Field("loop", &PS::MainModule::loop);
    t.Field("startDelay", &PS::MainModule::startDelay);
    t.Field("startLifetime", &PS::MainModule::startLifetime);
    t.Field("startSpeed", &PS::MainModule::startSpeed);
    t.Field("startSize", &PS::MainModule::startSize);
    t.Field("startColor", &PS::MainModule::startColor);
    t.Field("maxParticles", &PS::MainModule::maxParticles);
    t.Field("playOnAwake", &PS::MainModule::playOnAwake);
  });
  // Comes ahead of EmissionModule, whose bursts field is a vector of this type.
  registry.Struct<PS::Burst>("ParticleSystem.Burst", [](TypeBuilder<PS::Burst>& t) {
    t.Field("time", &PS::Burst::time);
    t.Field("count", &PS::Burst::count);
    t.Field("countMultiplier", &PS::Burst::countMultiplier);
    t.Field("cycleCount", &PS::Burst::cycleCount);
    t.Field("repeatInterval", &PS::Burst::repeatInterval);
  });
  registry.Struct<PS::EmissionModule>("ParticleSystem.EmissionModule", [](TypeBuilder<PS::EmissionModule>& t) {
    t.Field("enabled", &PS::EmissionModule::enabled);
    t.Field("rateOverTime", &PS::EmissionModule::rateOverTime);
    t.Field("rateOverTimeMultiplier", &PS::EmissionModule::rateOverTimeMultiplier);
    t.Field("bursts", &PS::EmissionModule::bursts);
  });
  // Only the settings are listed. The live particles, the clock and the playing flags are private
  // run-time state, and the Stopped event is not registered either, so none of these can be
  // reached as registered fields.
  registry.Component<PS>("ParticleSystem", [](TypeBuilder<PS>& t) {
    t.Base<Component>();
    t.Field("main", &PS::main);
    t.Field("emission", &PS::emission);
    t.Field("stopAction", &PS::stopAction);
  });
}

}  // namespace engine
