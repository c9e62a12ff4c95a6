#pragma once
// A pooled-object component without behaviour of its own.

#include "game/shell/MonoReferenceObject.h"

class FlyEffect : public MonoReferenceObject {};
