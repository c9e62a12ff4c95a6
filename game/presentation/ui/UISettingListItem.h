#pragma once
// One volume row of the settings dialog: the slider stores the sound-effect or music volume in
// the profile while it moves (the music follows at once) and again when a drag stops, and the
// muted or sounding icon shows whether the value is exactly 0.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "game/presentation/ui/ExtendedSlider.h"
#include "game/presentation/ui/SliderType.h"

class UISettingListItem : public engine::Behaviour {
 public:
  engine::Ref<Functions::SliderExtend::ExtendedSlider> soundFxSlider;
  // Shown while muted.
  engine::Ref<engine::ui::Image> offImg;
  // Shown while sounding.
  engine::Ref<engine::ui::Image> onImg;
  SliderType sliderType = SliderType::SoundFx;
  // The value is exactly 0.
  bool isOn = false;

  // Listens to the slider's changes and drag stops, then shows the stored volume.
  void Init();
  void UnInit();
  // The slider to the stored volume of this row's kind; the icons follow the stored volume.
  void SetInitialValue();
  void SlicerValueChange(float value);
  void SetIsOn(float value);
  // Stores the volume (clamped by the profile); the music row also sets both music channels.
  void SetSoundValue(float value);
  // Stores the volume; the music row then puts both music channels on the stored volume.
  void SaveVolumeValue(float value);

  static void Describe(engine::TypeBuilder<UISettingListItem>& t);

 private:
  bool listening_ = false;
  bool noProfileReported_ = false;
};
