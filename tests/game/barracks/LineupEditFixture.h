#pragma once
// The lineup editor on the scripted-pointer island (frames of 0.1 s), opened from its shipped
// template through the game's dialog pipeline: an event system for the UI, the player level
// manager totalling the lineup's combat ability after every line-up and line-down, the main
// camera moved so that the island stands left of the card panel, and the drag manager polled as
// the editor's game state polls it. Helpers find cards and their screen points, press and drag
// cards and units, and describe the strip.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/battle/BattleBus.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GamePlayerController.h"
#include "game/presentation/ui/UITips.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/UIDialogPipeLine.h"
#include "game/shell/events/BarracksEvent.h"
#include "game/shell/events/DisableDrayEvent.h"
#include "game/shell/events/UIEventLobbyBack.h"
#include "tests/game/IslandPointerFixture.h"

namespace lineuptest {

using islandtest::DragPoller;
using islandtest::IslandPointerFixture;
using islandtest::SmallIsland;
using Strings = std::vector<std::string>;
using Com::Qarn::Dialogs::DialogShowOption;
using Com::Qarn::Dialogs::DialogUtil;


class LineupEditFixture : public IslandPointerFixture {
 public:
  // The main camera moves this far along x so that the island stands left of the card panel.
  static constexpr float kCameraShift = 1.2f;
  // An empty point of the card panel, below the cards.
  static engine::Vector2 EmptyStripPoint() { return {850.f, 420.f}; }

  void TearDown() override {
    DialogUtil::Destroy();
    IslandPointerFixture::TearDown();
  }

  // Both islands, the army's followers, the UI, the player level manager; the pipeline that
  // loads the shipped dialog templates.
  void Scene(std::vector<UserUnitGridData> island = SmallIsland()) {
    Island(std::move(island));
    mainCamera->GetTransform().SetPosition(mainCamera->GetTransform().Position() + engine::Vector3{kCameraShift, 0, 0});
    te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    dialogRoot = engine::SceneObject::Create("DialogRoot", {}, true);
    DialogUtil::pipeline =
        std::make_shared<UIDialogPipeLine>(uiCamera, engine::Ref<engine::Transform>(&dialogRoot->GetTransform()));

    player = engine::MakeRef(te.Create("PlayerController")->AddComponent<GamePlayerController>());
    GameClient::Level()->LevelModule()->SetPlayerCtrl(player);
    // The player level manager totals the lineup after the units followed it.
    SceneEventBus& bus = *EventBusObj::Instance()->MyEventBus;
    bus.Subscribe<BarracksEventLineUpUnit>(EventBus::EventHandler<BarracksEventLineUpUnit>::FromCallable(
        [this](const BarracksEventLineUpUnit&) { player->RefreshCombatAbility(); }));
    bus.Subscribe<BarracksEventLineDownUnit>(EventBus::EventHandler<BarracksEventLineDownUnit>::FromCallable(
        [this](const BarracksEventLineDownUnit&) { player->RefreshCombatAbility(); }));
  }

  // A named card (an owned unit not lined up); its id.
  int NamedCard(std::string name, int baseId, int lv) {
    const int id = Card(baseId, lv);
    names[id] = std::move(name);
    return id;
  }

  // Shows the editor as the lobby does and lets its panel slide in; drags are polled.
  UILineupEditDialog& Open() {
    dialog = DialogUtil::ShowDialog<UILineupEditDialog>(DialogShowOption::kStack);
    if (!dialog) throw std::logic_error("the lineup editor did not open");
    poller->mode = DragPoller::Mode::Editor;
    te.Step();
    return *dialog;
  }

  // ---- The strip.

  // "A 1" per card (its unit's name and level), in strip order.
  Strings Strip() const {
    Strings out;
    for (const engine::Ref<UIUnitCard>& card : dialog->unitCards)
      out.push_back(card ? Name(card->uniqueId) + " " + std::to_string(card->unitLv) : "dead");
    return out;
  }
  UIUnitCard& CardOf(const std::string& name) const {
    for (const engine::Ref<UIUnitCard>& card : dialog->unitCards)
      if (card && Name(card->uniqueId) == name) return *card;
    throw std::out_of_range("no card " + name);
  }
  // Names of the cards whose upgrade arrow shows.
  Strings Arrows() const {
    Strings out;
    for (const engine::Ref<UIUnitCard>& card : dialog->unitCards)
      if (card && card->upgradesArrowImgTran->GetSceneObject().ActiveSelf()) out.push_back(Name(card->uniqueId));
    return out;
  }
  // Names of the cards whose merge hint shows.
  Strings Hinted() const {
    Strings out;
    for (const engine::Ref<UIUnitCard>& card : dialog->unitCards)
      if (card && card->upgradeEffect->ActiveSelf()) out.push_back(Name(card->uniqueId));
    return out;
  }
  // Names of the greyed cards.
  Strings Grey() const {
    Strings out;
    for (const engine::Ref<UIUnitCard>& card : dialog->unitCards)
      if (card && card->unitImg->material) out.push_back(Name(card->uniqueId));
    return out;
  }

  using IslandPointerFixture::ScreenOf;
  // The screen point of a UI rectangle's centre.
  engine::Vector2 ScreenOf(const engine::ui::RectTransform& rect) const {
    const auto corners = rect.WorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector3 screen = uiCamera->WorldToScreen(centre);
    return {screen.x, screen.y};
  }
  engine::Vector2 ScreenOf(const engine::Component& c) const {
    return ScreenOf(static_cast<const engine::ui::RectTransform&>(c.GetTransform()));
  }
  engine::Vector2 CardPoint(const std::string& name) const { return ScreenOf(CardOf(name)); }

  // Taps a button of the dialog and lets the click's block pass (0.3 s of real time).
  void TapButton(const engine::Ref<AnimatedButton>& button) {
    te.Input().Tap(ScreenOf(*button));
    te.Step(4);
  }

  // ---- Gestures (frames counted from the press, the first).

  // Pressed on the card until its long click made the floating card (frame 5); then at `to`
  // from frame 6, released in frame 7 and one frame more.
  void DragCard(const std::string& name, engine::Vector2 to) {
    const int finger = Press(CardPoint(name));
    Move(finger, to, 5);
    Release(finger, 6);
    te.Step(8);
  }
  // A long press on a lined-up unit at `from` until it is dragged (frame 5), at `to` from
  // frame 6, released in frame 7 and one frame more.
  void DragUnit(engine::Vector2 from, engine::Vector2 to) {
    const int finger = Press(from);
    Move(finger, to, 5);
    Release(finger, 6);
    te.Step(8);
  }

  // Every warning, error and exception logged since the last call, one per line.
  std::string TakeProblems() {
    std::string text;
    for (const engine::LogEntry& e : te.Logs().Entries())
      if (e.level != engine::LogLevel::Info) text += e.text + "\n";
    te.Logs().Clear();
    return text;
  }

  engine::Ref<engine::SceneObject> dialogRoot;
  engine::Ref<GamePlayerController> player;
  engine::Ref<UILineupEditDialog> dialog;
};

}  // namespace lineuptest
