#pragma once
// The card of one drawn unit: its icon, name and occupation tag, revealed by PlayBoard; the
// receive button shrinks it away, hands its unit to the star flight and lets the lobby drag units
// again.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"

class BattleDrawCardItem : public engine::Behaviour {
 public:
  // (unique id, target point, a cell was reserved, the star's transform).
  using EndAction = std::function<void(int, engine::Vector3, bool, engine::Ref<engine::Transform>)>;

  static constexpr float kShrinkSeconds = 0.35f;

  engine::Ref<engine::ui::Image> cardBack;
  engine::Ref<engine::ui::Image> card;
  engine::Ref<engine::ui::Image> frame;
  engine::Ref<engine::ui::Image> nameBg;
  // Its Localize shows "army_name_{key}".
  engine::Ref<engine::ui::Text> nameText;
  // Its first child holds the occupation image.
  engine::Ref<engine::SceneObject> raceTag;
  engine::Ref<AnimatedButton> receiveBtn;
  engine::Ref<engine::SceneObject> boardEffect;

  EndAction actionOnEnd;
  int UnitID = 0;
  int Level = 0;
  int UniqueId = 0;
  bool IsEmpty = false;
  engine::Vector3 Target;
  engine::Ref<engine::Transform> star_dialog;

  // Stores the unit and the flight, fills icon, name and tag, binds the receive button and hides
  // the frame, the name, the tag and the button.
  void InitCard(int unitId, int level, int uniqueId, engine::Vector3 target, bool isempty,
                engine::Ref<engine::Transform> _star, EndAction action);
  // The occupation sprite of the kind: "Warrior", "Archer", "Tank", "Assassin", "Mage" for 1 to 5,
  // the empty name otherwise.
  engine::Ref<engine::Sprite> GetRaceImg(int unitId);
  static std::string RaceSpriteName(int occupation);
  // Shows the frame, the name, the tag, the receive button and the board effect.
  void PlayBoard();
  void OnClickReceiveBtn();

  static void Describe(engine::TypeBuilder<BattleDrawCardItem>& t);
};
