/*
 * Ties one slider to one stored volume. Init subscribes to the slider and shows the stored value;
 * from then on each change passes through SlicerValueChange to the icons and to SetSoundValue, and
 * the end of a drag passes through SaveVolumeValue. The sliderType field decides which volume is
 * read and written, and only the music kind also drives MusicListener.
 */
#include "game/presentation/ui/UISettingListItem.h"

#include "engine/log/Debug.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/GameClient.h"
#include "game/storage/UserComponent.h"

namespace {

using UIGeneralModule::Util::UIUtil;

UserComponent* Profile() {
  UserComponent* user = GameClient::User().Get();
  return user && user->AccountInfo ? user : nullptr;
}

}  // namespace

// May be called again without UnInit: the listeners are added once, while the shown value is
// refreshed each time.
void UISettingListItem::Init() {
  Functions::SliderExtend::ExtendedSlider* slider = soundFxSlider.Get();
  if (!slider) {
    engine::Debug::LogError("UISettingListItem: '" + GetSceneObject().Name() + "' has no slider");
    return;
  }
  if (!listening_) {
    slider->onValueChanged.Add({this, &UISettingListItem::SlicerValueChange});
    slider->DragStop.Add({this, &UISettingListItem::SaveVolumeValue});
    listening_ = true;
  }
  SetInitialValue();
}

// The flag is cleared even when the slider is already gone, so a later Init can subscribe again.
void UISettingListItem::UnInit() {
  if (!listening_) return;
  listening_ = false;
  if (Functions::SliderExtend::ExtendedSlider* slider = soundFxSlider.Get()) {
    slider->onValueChanged.Remove({this, &UISettingListItem::SlicerValueChange});
    slider->DragStop.Remove({this, &UISettingListItem::SaveVolumeValue});
  }
}

// Because Init subscribes first, a SetValue that changes the slider also runs SlicerValueChange,
// which writes the value back to the profile. Without a profile the slider and icons stay as they
// are.
void UISettingListItem::SetInitialValue() {
  Functions::SliderExtend::ExtendedSlider* slider = soundFxSlider.Get();
  const UserComponent* user = Profile();
  if (!slider || !user) return;
  slider->SetValue(sliderType == SliderType::Music ? user->MusicVolume() : user->SoundVolume());
  // The slider is silent when it already showed the stored value.
  SetIsOn(slider->Value());
}

void UISettingListItem::SlicerValueChange(float value) {
  SetIsOn(value);
  SetSoundValue(value);
}

// The test is exact: 0.0 shows the muted icon, while 0.01 already shows the sounding one. Despite
// its name, isOn is true when muted.
void UISettingListItem::SetIsOn(float value) {
  isOn = value == 0.0f;
  UIUtil::SetUiActive(offImg, isOn);
  UIUtil::SetUiActive(onImg, !isOn);
}

void UISettingListItem::SetSoundValue(float value) {
  if (UserComponent* user = Profile()) {
    if (sliderType == SliderType::Music) {
      user->SetMusicVolume(value);
    } else {
      user->SetSoundVolume(value);
    }
  } else if (!noProfileReported_) {
    noProfileReported_ = true;
    engine::Debug::LogWarning("UISettingListItem: no player profile; the volume is not stored");
  }
  // Outside the profile check, so the music still follows the slider when nothing can be stored.
  if (sliderType == SliderType::Music) MusicListener::ChangeBackGroundVolum(value);
}

// The value is stored before the -1 call, since that call makes the music channels take the stored
// volume.
void UISettingListItem::SaveVolumeValue(float value) {
  SetSoundValue(value);
  if (sliderType == SliderType::Music) MusicListener::ChangeBackGroundVolum(-1.0f);
}

void UISettingListItem::Describe(engine::TypeBuilder<UISettingListItem>& t) {
  t.Base<engine::Behaviour>();
  t.Field("soundFxSlider", &UISettingListItem::soundFxSlider);
  t.Field("offImg", &UISettingListItem::offImg);
  t.Field("onImg", &UISettingListItem::onImg);
  t.Field("sliderType", &UISettingListItem::sliderType);
  t.Field("isOn", &UISettingListItem::isOn);
}
