/*
 * Plays the game as a player would: it waits for the lobby, draws a card, lines a unit up in the
 * editor and fights a battle, pressing real screen points through the host's scripted input. Each
 * step taps and then steps the host until a condition holds or a frame budget runs out. The
 * conditions come from two sources: the live UI and game state, looked up afresh, and the fields
 * that OnMessage fills from the event bus while frames run. A step clears the fields it waits on
 * before its tap, and ends in a state from which the next can start.
 */
#include "apps/game/ScriptedRoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "apps/game/GameHost.h"
#include "engine/framework/FsmComponent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UIUnitCard.h"
#include "game/battle/UIBattleDialog.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIQuitBattle.h"
#include "game/config/ConfLevels.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "engine/physics/Collider.h"
#include "game/shell/LevelComponent.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/ParticleTargetMove.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/lobby/UIMainDialog.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/GameClient.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameState_EditLineup.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/events/BarracksEventAddNewUnit.h"
#include "game/shell/events/BarracksEventLineDownUnit.h"
#include "game/shell/events/BarracksEventLineUpUnit.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "game/storage/UserComponent.h"

namespace game_app {

namespace {

constexpr int kCoin = 101;
constexpr int kSecond = 60;  // frames of the virtual clock

// Returns the first active canvas whose object carries a T, or null when there is none. The
// pointer is raw and owns nothing, so the waits below search again on each check instead of
// keeping it across frames.
template <class T>
T* FindDialog() {
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
  if (!ui) return nullptr;
  for (const engine::Ref<engine::ui::Canvas>& canvas : ui->CanvasList()) {
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    if (engine::Ref<T> dialog = canvas->GetSceneObject().GetComponent<T>()) return dialog.Get();
  }
  return nullptr;
}

// The front-most UI element at the screen point is the component's object or lies under it.
bool FrontMost(const engine::Component& c, const engine::Vector2& point) {
  // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 is inside and x = 1080 is
  // not.
  if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(engine::platform::Screen::Width()) ||
      point.y >= static_cast<float>(engine::platform::Screen::Height()))
    return false;
  const engine::Ref<engine::ui::EventSystem> events = engine::ui::EventSystem::Current();
  if (!events) return false;
  const std::vector<engine::ui::RaycastResult> hits = events->RaycastAll(point);
  // Only the first hit counts, so an element covered by another dialog is not front-most even
  // though the ray also passes through it.
  if (hits.empty() || !hits.front().gameObject) return false;
  // Climbs from the hit object to the root. A hit on a label inside a button therefore counts as a
  // hit on the button.
  for (engine::Ref<engine::Transform> t = engine::MakeRef(hits.front().gameObject->GetTransform()); t; t = t->Parent())
    if (t.Get() == &c.GetTransform()) return true;
  return false;
}

// Where a press reaches the element: its screen centre, when the element is active, on the
// screen and front-most there.
std::optional<engine::Vector2> PressPoint(const engine::Component* c) {
  if (!c || !c->IsAlive() || !c->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
  // Only an element with a RectTransform has a rectangle to take the centre of; others get no
  // press point.
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&c->GetTransform());
  if (!rect) return std::nullopt;
  const auto centre = engine::input::ScriptedInput::ScreenPointOfRect(*rect);
  if (!centre || !FrontMost(*c, *centre)) return std::nullopt;
  return centre;
}

bool Reachable(const engine::Component* c) { return PressPoint(c).has_value(); }

// A tap would click it: no click of any button blocks input now, and a press reaches it.
bool Ready(const AnimatedButton* button) {
  // The order matters: null is ruled out before the button is used, and the raycast, the costliest
  // test, comes last.
  return button && !AnimatedButton::blockInput && button->Interactable() && Reachable(button);
}

// A null dialog, an unknown path and an object without a button all give null, which Ready takes
// as not ready. A wait can therefore call this before the dialog exists.
AnimatedButton* ButtonAt(const engine::Component* dialog, std::string_view path) {
  if (!dialog) return nullptr;
  const engine::Ref<engine::Transform> t = dialog->GetTransform().Find(path);
  return t ? t->GetSceneObject().GetComponent<AnimatedButton>().Get() : nullptr;
}

// Gives null while the component or the machine is absent, and the callers treat that as not being
// in the state they ask about.
engine::fsm::Fsm<GamePlay>* Machine() {
  const engine::Ref<engine::FsmComponent> fsm = GameClient::Fsm();
  return fsm ? fsm->GetFsm<GamePlay>("GameMainFsm").Get() : nullptr;
}

// Being the current state is not enough: the lobby must also have flagged its level as ready.
bool InLobby() {
  engine::fsm::Fsm<GamePlay>* m = Machine();
  const GameState_Lobby* lobby = m ? m->GetState<GameState_Lobby>() : nullptr;
  return lobby && m->CurrentState() == lobby && lobby->isLevelMgrReady;
}

bool InEditor() {
  engine::fsm::Fsm<GamePlay>* m = Machine();
  return m && m->CurrentState() == m->GetState<GameState_EditLineup>();
}

std::string When() {
  return fmt::format("frame {}, {:.3f} s", engine::Time::FrameCount(),
                     static_cast<double>(engine::Time::NowMicros()) / 1e6);
}

std::string Cell(const engine::Vector2Int& c) { return fmt::format("({}, {})", c.x, c.y); }

GameMapController* MapController() {
  LevelComponent* level = GameClient::Level().Get();
  GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module ? module->MapMgr().Get() : nullptr;
}

// The player's island has a cell a card can be lined up on.
bool FreeCell() {
  GameMapController* map = MapController();
  return map && map->GetFreeGridView();
}

// The top centre of a cell's tile, where a tap picks what stands on it.
std::optional<engine::Vector3> CellTop(const engine::Vector2Int& cell) {
  GameMapController* map = MapController();
  const engine::Ref<MapGridView>* view = map ? map->mapGridViews.Find(cell) : nullptr;
  if (!view || !*view) return std::nullopt;
  const engine::Ref<engine::Collider> collider = (*view)->GetSceneObject().GetComponentInChildren<engine::Collider>();
  if (!collider) return std::nullopt;
  const engine::Bounds b = collider->Bounds();
  // Takes the middle in x and z but the upper face in y. For a box centred at (2, 1, 4) and 2
  // high, that is (2, 2, 4).
  return engine::Vector3(b.center.x, b.Max().y, b.center.z);
}

// Units print as id, kind and level, with the cell when there is one: "#7 12.2 at (3, 4), #8
// 12.1".
std::string ArmyText(const std::vector<ArmyUnit>& army) {
  std::string text;
  for (const ArmyUnit& u : army) {
    if (!text.empty()) text += ", ";
    text += fmt::format("#{} {}.{}", u.id, u.kind, u.level);
    if (u.cell) text += " at " + Cell(*u.cell);
  }
  return text.empty() ? "none" : text;
}

// The lobby at rest: its level ready, the three buttons free and the gold counter caught up.
bool LobbyAtRest() {
  if (!InLobby()) return false;
  const UIMainDialog* main = FindDialog<UIMainDialog>();
  if (!main || main->isClickStartBattle) return false;
  if (!Ready(main->battleStartBtn.Get()) || !Ready(main->lineupEditBtn.Get()) || !Ready(main->drawCardsBtn.Get()))
    return false;
  if (main->GetSceneObject().GetComponentInChildren<ParticleTargetMove>()) return false;  // coins still fly
  const engine::ui::Text* gold = main->goldCountText.Get();
  // The counter is compared as text, formatted the way the dialog formats it, so the wait lasts
  // until the shown gold equals the stored gold. A dialog without a counter passes.
  return !gold || gold->text == UIMainDialog::GoldText(ScriptedRoad::Gold());
}

}  // namespace

// Hooks the road into the host. Both hooks hold this object's address, so it must stay in place
// until the destructor takes them off.
ScriptedRoad::ScriptedRoad(GameHost& host, std::ostream& out)
    : host_(host), out_(out), previousFrameEnd_(host.onFrameEnd) {
  listener_ =
      host_.AddMessageListener([this](const std::type_info& type, const void* message) { OnMessage(type, message); });
  // The callback found here is kept and run first, so a hook set before the road goes on working.
  // The battle callback is added after it, and only while a battle is on.
  host_.onFrameEnd = [this] {
    if (previousFrameEnd_) previousFrameEnd_();
    if (battleOn_ && onBattleFrame) onBattleFrame();
  };
}

// Undoes both hooks; left in the host, they would call into a destroyed object. The frame callback
// goes back to the one found at construction, so one set in the meantime is lost.
ScriptedRoad::~ScriptedRoad() {
  host_.RemoveMessageListener(listener_);
  host_.onFrameEnd = previousFrameEnd_;
}

// Runs for messages the host passes on while frames are stepped, and just records what they say;
// the waits read the records afterwards. The exact type is compared before each cast, because the
// pointer itself carries no type.
void ScriptedRoad::OnMessage(const std::type_info& type, const void* message) {
  if (type == typeid(BarracksEventAddNewUnit)) {
    const auto& m = *static_cast<const BarracksEventAddNewUnit*>(message);
    addedId_ = m.UnitUniqueID;
    addedKind_ = m.BaseID;
    addedLevel_ = m.Lv;
  } else if (type == typeid(BarracksEventLineUpUnit)) {
    // Ids are collected, not overwritten, so a wait can find its own unit even when others are
    // lined up in the same frames.
    linedUpIds_.push_back(static_cast<const BarracksEventLineUpUnit*>(message)->UnitUniqueID);
  } else if (type == typeid(BarracksEventLineDownUnit)) {
    linedDownIds_.push_back(static_cast<const BarracksEventLineDownUnit*>(message)->UnitUniqueID);
  } else if (type == typeid(ResGoodsChangeEvent)) {
    const auto& m = *static_cast<const ResGoodsChangeEvent*>(message);
    // Spending arrives as a negative change, and subtracting it adds to the sum: changes of -50
    // and -20 make 70. Gains are left out.
    if (m.GoodsID == kCoin && m.ChangeNum < 0) paid_ -= m.ChangeNum;
  } else if (type == typeid(StateEventBattleBegin)) {
    battleOn_ = true;
    // The start is taken when the message is published, not when a wait notices it, so the
    // measured length doesn't depend on the waits.
    beginFrame_ = engine::Time::FrameCount();
    beginMicros_ = engine::Time::NowMicros();
    if (onBattleBegin) onBattleBegin();
  } else if (type == typeid(StateEventBattleOver)) {
    // The level's teardown may report a wiped-out camp once more; the battle state is gone then.
    if (host_.CurrentState() != "GameState_Battle") return;
    // Repeats are counted, but only the first message sets the result and the end time and calls
    // the callback.
    ++overMessages_;
    if (!overWin_) {
      overWin_ = static_cast<const StateEventBattleOver*>(message)->IsBattleWin;
      endFrame_ = engine::Time::FrameCount();
      endMicros_ = engine::Time::NowMicros();
      if (onBattleOver) onBattleOver(*overWin_);
    }
    battleOn_ = false;
  } else if (type == typeid(UIEventGameVictory)) {
    victoryCoins_ = static_cast<const UIEventGameVictory*>(message)->count;
  }
}

// Joins the units owned with the lineup by id. A unit missing from the lineup, or with an empty
// entry there, is returned without a cell, which is how the steps tell an idle unit from a placed
// one.
std::vector<ArmyUnit> ScriptedRoad::Army() {
  std::vector<ArmyUnit> army;
  const BarracksManager& barracks = BarracksManager::Instance();
  for (const auto& [id, unit] : barracks.UnitsDic()) {
    if (!unit) continue;
    ArmyUnit a{id, unit->BaseID, unit->Lv, std::nullopt};
    if (const auto lined = barracks.LineupDic().find(id); lined != barracks.LineupDic().end() && lined->second)
      a.cell = lined->second->GridPos;
    army.push_back(a);
  }
  return army;
}

// Without a user component the answer is 0, the same as for an empty purse.
int ScriptedRoad::Gold() {
  UserComponent* user = GameClient::User().Get();
  return user ? user->GetGoodsCount(kCoin) : 0;
}

int ScriptedRoad::Level() {
  UserComponent* user = GameClient::User().Get();
  return user && user->UserInfo ? user->UserInfo->level() : 0;
}

// Does nothing when no press would reach the element, and doesn't report it. The steps therefore
// check Ready first and afterwards wait for the effect of the tap.
void ScriptedRoad::Tap(const engine::Component* element) {
  if (const auto point = PressPoint(element)) host_.Input().Tap(*point);
}

// Always returns false, so a step can record the miss and leave in one statement. A budget of 0
// marks a condition that was checked at once, without waiting.
bool ScriptedRoad::Fail(const std::string& step, int budget) {
  missed_ = step;
  out_ << "missed: " << step << " did not happen within " << budget << " frames (" << When() << ")\n";
  return false;
}

// The host steps frames until the condition holds. Fail runs only when the budget is used up, so a
// true result means that the condition was met.
bool ScriptedRoad::Await(const std::string& step, int budget, const std::function<bool()>& done) {
  return host_.StepUntil(done, budget) || Fail(step, budget);
}

bool ScriptedRoad::Run() {
  // The order is fixed by what each step needs: drawing and editing end with the lobby at rest,
  // which is where the next step finds its button. The first miss stops the road.
  if (!LobbyReady() || !DrawCard() || !EditLineup() || !Battle()) return false;
  out_ << "army: " << ArmyText(Army()) << "\n";
  return true;
}

bool ScriptedRoad::LobbyReady() {
  if (!Await("lobby ready", 20 * kSecond, LobbyAtRest)) return false;
  const std::vector<ArmyUnit> army = Army();
  const auto lined = std::count_if(army.begin(), army.end(), [](const ArmyUnit& u) { return u.cell.has_value(); });
  out_ << fmt::format("lobby ready ({}): gold {}, level {}, army {} units, {} lined up\n", When(), Gold(), Level(),
                      army.size(), lined);
  return true;
}

bool ScriptedRoad::DrawCard() {
  UIMainDialog* main = FindDialog<UIMainDialog>();
  if (!main || !Ready(main->drawCardsBtn.Get())) return Fail("draw button ready", 0);
  DrawOutcome draw;
  draw.goldBefore = Gold();
  // Cleared before the tap, so that the wait can't be met by an earlier draw.
  addedId_.reset();
  paid_ = 0;
  Tap(main->drawCardsBtn.Get());
  // Waits for both messages, the new unit and the payment, in whichever order they come.
  if (!Await("draw paid", 2 * kSecond, [this] { return addedId_ && paid_ > 0; })) return false;
  draw.id = *addedId_;
  draw.kind = addedKind_.value_or(0);
  draw.level = addedLevel_.value_or(0);
  draw.goldAfter = Gold();
  for (const ArmyUnit& u : Army())
    if (u.id == draw.id) draw.cell = u.cell;
  out_ << fmt::format("draw paid ({}): {} gold ({} -> {}), unit #{} kind {} level {}\n", When(), paid_,
                      draw.goldBefore, draw.goldAfter, draw.id, draw.kind, draw.level);

  // Searches from the dialog down on each call, since the card is created and removed while frames
  // run. Null at any level means not ready yet.
  const auto receive = [] {
    const UIMainDialog* m = FindDialog<UIMainDialog>();
    const BattleDrawCardItem* card = m ? m->singleCard.Get() : nullptr;
    return card ? card->receiveBtn.Get() : nullptr;
  };
  if (!Await("card shown", 10 * kSecond, [&] { return Ready(receive()); })) return false;
  out_ << "card shown (" << When() << ")\n";
  Tap(receive());
  if (!Await("card received", 3 * kSecond, [] {
        const UIMainDialog* m = FindDialog<UIMainDialog>();
        return m && !m->singleCard;
      }))
    return false;
  out_ << "card received (" << When() << ")\n";

  const int id = draw.id;
  // The cell read just after the payment decides what the star is expected to do: a unit already
  // given a cell must send its line-up message, while one without a cell must light the red point
  // of the lineup button.
  const bool placed = draw.cell.has_value();
  // The list of ids is not cleared in this step, so a line-up message that came during the card
  // waits above still counts.
  if (!Await("star landed", 10 * kSecond, [this, id, placed] {
        if (placed) return std::find(linedUpIds_.begin(), linedUpIds_.end(), id) != linedUpIds_.end();
        const UIMainDialog* m = FindDialog<UIMainDialog>();
        return m && m->lineUpRedPoint && m->lineUpRedPoint->ActiveSelf();
      }))
    return false;
  out_ << "star landed (" << When() << ") "
       << (placed ? "on cell " + Cell(*draw.cell) : std::string("at the lineup button: no free cell")) << "\n";
  // Kept for EditLineup, which prefers the unit drawn here.
  draw_ = draw;
  return LobbyReady();
}

bool ScriptedRoad::TakeOff(const ArmyUnit& unit) {
  const auto point = unit.cell ? CellTop(*unit.cell) : std::nullopt;
  // Fails at once when the unit has no cell, or when the cell has no view or collider to aim at.
  if (!point) return Fail("the cell of unit #" + std::to_string(unit.id), 0);
  const int down = unit.id;
  // Emptied first, so an earlier removal of the same unit can't pass for this one.
  linedDownIds_.clear();
  host_.Input().TapWorld(*point);
  if (!Await(fmt::format("unit #{} taken off the board", down), 3 * kSecond, [this, down] {
        return std::find(linedDownIds_.begin(), linedDownIds_.end(), down) != linedDownIds_.end();
      }))
    return false;
  out_ << fmt::format("unit #{} taken off cell {} by a tap ({})\n", down, Cell(*unit.cell), When());
  takenOff_ = down;
  return true;
}

bool ScriptedRoad::EditLineup() {
  UIMainDialog* main = FindDialog<UIMainDialog>();
  if (!main || !Ready(main->lineupEditBtn.Get())) return Fail("lineup button ready", 0);
  Tap(main->lineupEditBtn.Get());
  // Needs the editor state, its dialog and a back button that can be pressed, so a dialog still
  // covered by something does not count as open.
  if (!Await("lineup editor open", 10 * kSecond, [] {
        const UILineupEditDialog* editor = FindDialog<UILineupEditDialog>();
        return InEditor() && editor && Ready(ButtonAt(editor, "TopBar/BackBtn"));
      }))
    return false;
  out_ << "lineup editor open (" << When() << ")\n";

  // The drawn unit when it is not lined up, else the first unit that is not.
  std::optional<int> target;
  const std::vector<ArmyUnit> army = Army();
  if (draw_)
    for (const ArmyUnit& u : army)
      if (u.id == draw_->id && !u.cell) target = u.id;
  // Runs through the army only to fill a target that is still empty, so the drawn unit keeps its
  // precedence and otherwise the first match in army order stays. Units of kind 1016 are passed
  // over.
  for (const ArmyUnit& u : army)
    if (!target && !u.cell && u.kind != 1016) target = u.id;
  // Every unit stands on the board: a tap on the drawn one (else the last one lined up) takes it
  // off, back into the strip as a card. A full island gets a cell free the same way.
  if (!target || !FreeCell()) {
    std::optional<ArmyUnit> onBoard;
    // With units 3, 5 and 8 on the board in this order: after a draw of 5, unit 3 is taken first
    // and then replaced by 5; after a draw that is not on the board, 3 stays; with no draw each
    // replaces the one before, which leaves 8.
    for (const ArmyUnit& u : army)
      if (u.cell && u.kind != 1016 && (!onBoard || !draw_ || u.id == draw_->id)) onBoard = u;
    if (!onBoard) return Fail("a unit to line up", 0);
    if (!TakeOff(*onBoard)) return false;
    // On a full island the idle target is kept, and the removal has only made room for it. With no
    // idle unit, the one just taken off becomes the target and is lined up again.
    if (!target) target = onBoard->id;
  }
  const int id = *target;
  // Finds the card by unit id on each call, because the cards can change while frames run. The
  // casts on nullptr give the returns one type, which the lambda's deduced return type requires.
  const auto button = [id] {
    const UILineupEditDialog* editor = FindDialog<UILineupEditDialog>();
    if (!editor) return static_cast<AnimatedButton*>(nullptr);
    for (const engine::Ref<UIUnitCard>& card : editor->unitCards)
      if (card && card->uniqueId == id) return card->GetSceneObject().GetComponentInChildren<AnimatedButton>().Get();
    return static_cast<AnimatedButton*>(nullptr);
  };
  if (!Await(fmt::format("card of unit #{} ready", id), 5 * kSecond, [&] { return Ready(button()); })) return false;
  // The unit may have been lined up before, by the draw or earlier in this step; without this the
  // wait would be met before the tap took effect.
  linedUpIds_.clear();
  Tap(button());
  if (!Await(fmt::format("unit #{} lined up", id), 3 * kSecond,
             [this, id] { return std::find(linedUpIds_.begin(), linedUpIds_.end(), id) != linedUpIds_.end(); }))
    return false;
  linedUp_ = id;
  // The tap doesn't name a cell, so the one the game chose is read back from the lineup.
  std::optional<engine::Vector2Int> cell;
  for (const ArmyUnit& u : Army())
    if (u.id == id) cell = u.cell;
  out_ << fmt::format("unit #{} lined up by a tap on its card ({}){}\n", id, When(),
                      cell ? " on cell " + Cell(*cell) : std::string());

  const auto back = [] { return ButtonAt(FindDialog<UILineupEditDialog>(), "TopBar/BackBtn"); };
  if (!Await("back button ready", 5 * kSecond, [&] { return Ready(back()); })) return false;
  Tap(back());
  // Waits for the lobby to come to rest again, which leaves the battle button free for the next
  // step.
  return LobbyReady();
}

bool ScriptedRoad::Battle(bool quit) {
  UIMainDialog* main = FindDialog<UIMainDialog>();
  if (!main || !Ready(main->battleStartBtn.Get())) return Fail("battle button ready", 0);
  BattleOutcome b;
  b.level = Level();
  b.quit = quit;
  b.goldBefore = Gold();
  // The results of a former battle are cleared before the tap, or the waits below would be met at
  // once.
  overWin_.reset();
  overMessages_ = 0;
  victoryCoins_.reset();
  battleOn_ = false;
  Tap(main->battleStartBtn.Get());
  if (!Await("stage title", kSecond, [] {
        const UIMainDialog* m = FindDialog<UIMainDialog>();
        return m && m->GetSceneObject().GetComponentInChildren<PlayStageTitle>();
      }))
    return false;
  out_ << "stage title (" << When() << ")\n";
  // A battle that begins and ends between two checks has battleOn_ false again, so a recorded
  // result counts as a beginning too.
  if (!Await("battle begin", 20 * kSecond, [this] { return battleOn_ || overWin_.has_value(); })) return false;
  out_ << "splice done, battle begins (" << When() << ")\n";

  if (quit) {
    const auto quitButton = [] {
      const UIBattleDialog* d = FindDialog<UIBattleDialog>();
      return d ? d->btnQuit.Get() : nullptr;
    };
    // The battle may end by itself while the button is awaited. A result therefore ends this wait
    // and the next one, and the remaining taps are skipped.
    if (!Await("quit button ready", 5 * kSecond, [&] { return overWin_ || Ready(quitButton()); })) return false;
    if (!overWin_) {
      Tap(quitButton());
      const auto ok = [] {
        const UIQuitBattle* d = FindDialog<UIQuitBattle>();
        return d ? d->btnOk.Get() : nullptr;
      };
      if (!Await("quit dialog", 5 * kSecond, [&] { return overWin_ || Ready(ok()); })) return false;
      if (!overWin_) Tap(ok());
    }
  }

  const auto* row = CsvConfigeData::ConfLevels::Get(b.level).get();
  // The level's time limit is rounded up to whole seconds and given 30 more: 90.5 becomes 91, then
  // 121 seconds, or 7260 frames. Without a row for the level, 300 is used, which makes 330
  // seconds.
  const int limit = static_cast<int>(std::ceil(row ? row->LimitTime : 300.f)) + 30;
  if (!Await("battle over", limit * kSecond, [this] { return overWin_.has_value(); })) return false;
  b.win = *overWin_;
  // Both ends were recorded by OnMessage, so frames spent in the waits after the end are not
  // included.
  b.frames = endFrame_ - beginFrame_;
  b.micros = endMicros_ - beginMicros_;
  out_ << fmt::format("battle over ({}): level {} {} after {:.3f} s ({} frames)\n", When(), b.level,
                      quit ? "quit" : (b.win ? "won" : "lost"), static_cast<double>(b.micros) / 1e6, b.frames);

  // After a quit no result dialog is awaited and coinsPaid is not set here; the road goes straight
  // on to the lobby.
  if (!quit) {
    const auto cont = [] { return ButtonAt(FindDialog<UIContinue>(), "Continue"); };
    if (!Await("result dialog", 10 * kSecond, [&] { return Ready(cont()); })) return false;
    const UIContinue* result = FindDialog<UIContinue>();
    const engine::ui::Text* title = result ? result->txtTitle.Get() : nullptr;
    out_ << "result dialog (" << When() << "): " << (title ? title->text : std::string("no title")) << "\n";
    Tap(cont());
    // The tap counts once the victory message has brought the number of coins.
    if (!Await("continue", 3 * kSecond, [this] { return victoryCoins_.has_value(); })) return false;
    b.coinsPaid = *victoryCoins_;
    out_ << "continue (" << When() << "): " << b.coinsPaid << " coins paid\n";
  }
  if (!Await("lobby after the battle", 30 * kSecond, LobbyAtRest)) return false;
  // Read only after the lobby is back, so repeated messages that came after the first one are
  // counted as well. The gold is final by now too, since LobbyAtRest waits for the flying coins
  // and the counter.
  b.overMessages = overMessages_;
  b.goldAfter = Gold();
  b.levelAfter = Level();
  out_ << fmt::format("lobby again ({}): coins flown in, gold {} -> {}, level {} -> {}\n", When(), b.goldBefore,
                      b.goldAfter, b.level, b.levelAfter);
  battles_.push_back(b);
  return true;
}

}  // namespace game_app
