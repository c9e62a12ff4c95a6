#pragma once
// Connects the input layer to the UI event system: this frame's pointers as UI samples, and the
// over-UI test of fingers that go down.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/PointerSample.h"

namespace engine {

// Every touch by finger id with the left button; with no touch, the mouse as id -1, one sample
// per button it uses (the left one always, carrying hover and the wheel).
void CollectPointerSamples(std::vector<ui::PointerSample>& out);

// Whether a screen point lies on a UI graphic that takes raycasts.
bool IsScreenPointOverUi(const Vector2& screen);

}  // namespace engine
