#pragma once

// Which volume a settings row controls.
enum class SliderType : int { SoundFx = 0, Music = 1 };
