#pragma once
// A unit card of the lineup editor's strip: the unit's icon and level, a grey look, a selection
// frame and an upgrade arrow that bobs while the unit could merge. A tap and a press on its button
// call back with the card's unique id.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"

class UIUnitCard : public engine::Behaviour {
 public:
  // The card icon of a unit key.
  static constexpr const char* IconAddress = "NormalUnitIcon_{0}";
  // The arrow bobs this far above its rest height, each way in ArrowJumpDuration seconds.
  static constexpr float ArrowJumpHeight = 5.f;
  static constexpr float ArrowJumpDuration = 0.2f;
  // Units above this level cannot merge: no arrow.
  static constexpr int ArrowMaxLv = 4;

  // The merge hint frame.
  engine::Ref<engine::SceneObject> upgradeEffect;
  engine::Ref<AnimatedButton> unitCardBtn;
  engine::Ref<engine::Material> grayMaterial;
  engine::Ref<engine::ui::Image> unitImg;
  // The upgrade arrow.
  engine::Ref<engine::ui::RectTransform> upgradesArrowImgTran;
  engine::Ref<engine::ui::Text> leveText;
  engine::Ref<engine::SceneObject> selectBoard;
  int uniqueId = 0;
  int baseId = 0;
  int unitLv = 0;
  std::string unitName;
  std::function<void(int)> onClickAction;
  std::function<void(int)> onPointDownAction;
  engine::Ref<engine::SceneObject> itemObj;
  bool selectState = false;
  // The arrow's running tween; none while the arrow rests.
  std::optional<engine::tween::Tween> imageJumpEffect;

  // Stores the callbacks, shows the data and listens to the button's click and press.
  void Init(int id, int kind, int lv, std::function<void(int)> clickAction, std::string name,
            std::function<void(int)> pointDownAction);
  // The values, the icon of the unit key and the level text.
  void RefreshData(int id, int kind, int lv, std::string name);
  void OnClickUnitCardBtn();
  void OnPointDownUnitCardBtn();
  // The icon in the grey material, or in the default look.
  void IsGrayImg(bool flag);
  void ChangeSelectState(bool isActive);
  bool effectIsClose() const { return !imageJumpEffect.has_value(); }
  // Shows the arrow bobbing 5 up and down from its height now; nothing above level 4 or while
  // the arrow shows.
  void ArrowJumpTween();
  // Stops the arrow, puts it back at the height it rested at and hides it.
  void KillJumpTween();
  // Stops the arrow, drops the button's click listeners and destroys the card.
  void UnInit();

  static void Describe(engine::TypeBuilder<UIUnitCard>& t);

 private:
  bool ArrowShows() const;

  // The arrow's anchored y when its tween started.
  float arrowRestY_ = 0.f;
};
