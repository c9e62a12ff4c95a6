#pragma once
// An empty behaviour of the island objects.

#include "engine/scene/Behaviour.h"

class IslandShake : public engine::Behaviour {};
