/*
 * Ties text names to C++ types for the type registry. Names are chosen here, while a component's
 * base and fields come from its own static Describe function or, where it has none, from a small
 * lambda in the call.
 */
#include "game/presentation/ui/PresentationUiTypes.h"

#include "game/presentation/ui/AdjustSafeArea.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/presentation/ui/DestroyCaller.h"
#include "game/presentation/ui/ExtendedSlider.h"
#include "game/presentation/ui/SliderType.h"
#include "game/presentation/ui/UILanguagePanel.h"
#include "game/presentation/ui/UISettingDialog.h"
#include "game/presentation/ui/UISettingListItem.h"
#include "game/presentation/ui/UITips.h"

void RegisterPresentationUiTypes(engine::TypeRegistry& registry) {
  registry.Component<AnimatedButton>("AnimatedButton", &AnimatedButton::Describe);
  registry.Component<AdjustSafeArea>("AdjustSafeArea", &AdjustSafeArea::Describe);
  // Registered under the bare class name, without the namespaces of the C++ type.
  registry.Component<Functions::SliderExtend::ExtendedSlider>("ExtendedSlider",
                                                              &Functions::SliderExtend::ExtendedSlider::Describe);
  // The lambda names just the base: callbacks are added at run time and are not described as a
  // field.
  registry.Component<DestroyCaller>("DestroyCaller", [](auto& t) { t.template Base<engine::Behaviour>(); });
  // This template instance is described in place too, with Dialog<> as its base.
  registry.Component<Com::Qarn::Dialogs::Dialog<Tolvex::UITipsContext>>(
      "Dialog<UITipsContext>", [](auto& t) { t.template Base<Com::Qarn::Dialogs::Dialog<>>(); });
  registry.Component<Tolvex::UITips>("UITips", &Tolvex::UITips::Describe);
  registry.Enum<SliderType>("SliderType", {{"SoundFx", SliderType::SoundFx}, {"Music", SliderType::Music}});
  registry.Component<UISettingListItem>("UISettingListItem", &UISettingListItem::Describe);
  registry.Component<UILanguagePanel>("UILanguagePanel", &UILanguagePanel::Describe);
  registry.Component<UISettingDialog>("UISettingDialog", &UISettingDialog::Describe);
}
