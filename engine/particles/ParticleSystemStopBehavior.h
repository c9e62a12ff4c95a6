#pragma once

namespace engine {

// How Stop treats the particles already alive: clear them at once, or let them live on.
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

}  // namespace engine
