#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

// A cost entry of the exploration views; it has no fields and does nothing.
class NewCostItem : public engine::Behaviour {};
