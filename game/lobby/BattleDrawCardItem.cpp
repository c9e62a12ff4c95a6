/*
 * Runs a drawn unit card from filling to removal. InitCard stores the data, loads the pictures and
 * hides the details; PlayBoard shows them along with the receive button. A click then shrinks the
 * card, and when that ends the stored action runs, the card is destroyed and an event is
 * published. InitCard has to come first, since the click uses the values and the action it stored.
 */
#include "game/lobby/BattleDrawCardItem.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/tween/TransformTweens.h"
#include "game/battle/BattleBus.h"
#include "game/config/ConfUnitBasic.h"
#include "game/lobby/LobbyKit.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"

namespace {

using UIGeneralModule::Util::UIUtil;

// Turns a failed table load into a logged null, so a caller handles it in the same way as a
// missing row.
std::shared_ptr<CsvConfigeData::ConfUnitBasic> KindRow(int unitId) {
  try {
    return CsvConfigeData::ConfUnitBasic::Get(unitId);
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("BattleDrawCardItem: ") + error.what());
    return nullptr;
  }
}

}  // namespace

void BattleDrawCardItem::InitCard(int unitId, int level, int uniqueId, engine::Vector3 target, bool isempty,
                                  engine::Ref<engine::Transform> _star, EndAction action) {
  UnitID = unitId;
  Level = level;
  UniqueId = uniqueId;
  Target = target;
  IsEmpty = isempty;
  star_dialog = std::move(_star);
  actionOnEnd = std::move(action);
  // Unit 12 at level 3 gives 1203, used for both "UnitIcon_1203" and "army_name_1203". Widening
  // before the multiplication keeps large ids from overflowing.
  const std::int64_t key = static_cast<std::int64_t>(unitId) * 100 + level;
  if (engine::ui::Image* icon = card.Get()) icon->sprite = AssetUtils::LoadSprite(engine::Format("UnitIcon_{0}", key));
  LobbyKit::SetTerm(nameText, engine::Format("army_name_{0}", key));
  // The picture belongs to the tag's first child, not to the tag itself; a tag without children is
  // left unchanged.
  if (engine::SceneObject* tag = raceTag.Get(); tag && tag->GetTransform().ChildCount() > 0) {
    if (engine::Ref<engine::ui::Image> image = tag->GetTransform().GetChild(0).GetComponent<engine::ui::Image>()) {
      image->sprite = GetRaceImg(unitId);
    }
  }
  if (AnimatedButton* button = receiveBtn.Get()) {
    button->onClick().Add(engine::Delegate<void()>(this, &BattleDrawCardItem::OnClickReceiveBtn));
  }
  UIUtil::SetUiActive(frame, false);
  UIUtil::SetUiActive(nameBg, false);
  UIUtil::SetUiActive(raceTag, false);
  UIUtil::SetUiActive(receiveBtn, false);
}

std::string BattleDrawCardItem::RaceSpriteName(int occupation) {
  switch (occupation) {
    case 1:
      return "Warrior";
    case 2:
      return "Archer";
    case 3:
      return "Tank";
    case 4:
      return "Assassin";
    case 5:
      return "Mage";
    default:
      return "";
  }
}

engine::Ref<engine::Sprite> BattleDrawCardItem::GetRaceImg(int unitId) {
  const std::shared_ptr<CsvConfigeData::ConfUnitBasic> row = KindRow(unitId);
  // A missing row counts as occupation 0, which falls to the default case of RaceSpriteName.
  return AssetUtils::LoadSprite(RaceSpriteName(row ? row->Occupation : 0));
}

void BattleDrawCardItem::PlayBoard() {
  UIUtil::SetUiActive(frame, true);
  UIUtil::SetUiActive(nameBg, true);
  UIUtil::SetUiActive(raceTag, true);
  UIUtil::SetUiActive(receiveBtn, true);
  UIUtil::SetUiActive(boardEffect, true);
}

void BattleDrawCardItem::OnClickReceiveBtn() {
  if (AnimatedButton* button = receiveBtn.Get()) {
    // Taken off before the shrink starts, so a second click during the animation cannot run the
    // end action twice. The delegate must name the same object and method as the one added in
    // InitCard.
    button->onClick().Remove(engine::Delegate<void()>(this, &BattleDrawCardItem::OnClickReceiveBtn));
  }
  if (engine::Transform* star = star_dialog.Get()) star->GetSceneObject().SetActive(true);
  engine::tween::Scale(GetTransform(), 0.0f, kShrinkSeconds)
      .Ease(engine::tween::Ease::InBack)
      .LinkTo(*this)
      .OnComplete([this] {
        if (actionOnEnd) {
          // Called through a copy, so the function stays alive while it runs even if it replaces
          // or clears `actionOnEnd`.
          const EndAction end = actionOnEnd;
          end(UniqueId, Target, IsEmpty, star_dialog);
        }
        // Comes after the action, which still needs the card's stored values, and runs even when
        // no action was given.
        engine::Destroy(GetSceneObject());
        EasyBattleSystem::detail::Publish(LobbyDisableDrayEvent(true));
      });
}

void BattleDrawCardItem::Describe(engine::TypeBuilder<BattleDrawCardItem>& t) {
  t.Base<engine::Behaviour>();
  t.Field("cardBack", &BattleDrawCardItem::cardBack);
  t.Field("card", &BattleDrawCardItem::card);
  t.Field("frame", &BattleDrawCardItem::frame);
  t.Field("nameBg", &BattleDrawCardItem::nameBg);
  t.Field("nameText", &BattleDrawCardItem::nameText);
  t.Field("raceTag", &BattleDrawCardItem::raceTag);
  t.Field("receiveBtn", &BattleDrawCardItem::receiveBtn);
  t.Field("boardEffect", &BattleDrawCardItem::boardEffect);
  // The click handler is described by name as well as being added in code by InitCard, so renaming
  // it means changing both places.
  t.Method("OnClickReceiveBtn", &BattleDrawCardItem::OnClickReceiveBtn);
}
