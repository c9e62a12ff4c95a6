/*
 * Turns a type-erased message into one line of text. A static table maps the runtime type of each
 * known message class to its name and a writer, and the writer casts the pointer back to that
 * class and prints the members through the Text overloads. Those overloads settle how each kind of
 * value looks, and give names, coordinates or "none" where a pointer would otherwise show. A
 * message class gets its members printed by having an entry in the table; without one the line is
 * the type's own name.
 */
#include "apps/game/MessageText.h"

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/log/FloatText.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/battle/UnitView.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/BarracksEventAddNewUnit.h"
#include "game/shell/events/BarracksEventLineDownUnit.h"
#include "game/shell/events/BarracksEventLineUpUnit.h"
#include "game/shell/events/BarracksEventRemoveUnit.h"
#include "game/shell/events/BattleEventKillUnit.h"
#include "game/shell/events/CardToUnitModelEvent.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DisableDrayEvent.h"
#include "game/shell/events/DrayCardLineupEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"
#include "game/shell/events/ExpLvUpgradeEvent.h"
#include "game/shell/events/GameLevelChangeEvent.h"
#include "game/shell/events/LineControllerEvent_Add.h"
#include "game/shell/events/LineControllerEvent_Display.h"
#include "game/shell/events/LineControllerEvent_DisplayOneLine.h"
#include "game/shell/events/LineControllerEvent_Display_ByObj.h"
#include "game/shell/events/LineControllerEvent_Hide.h"
#include "game/shell/events/LineControllerEvent_HideLastOne.h"
#include "game/shell/events/LineControllerEvent_HideOne.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/LongClickUnitCreateCardEvent.h"
#include "game/shell/events/MergeCardEvent.h"
#include "game/shell/events/OnUIDialogCloseEvent.h"
#include "game/shell/events/OnUIDialogLoadedEvent.h"
#include "game/shell/events/OnUIDialogOpenEvent.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "game/shell/events/RecoverStaminaEvent.h"
#include "game/shell/events/RefreshArrowJumpEvent.h"
#include "game/shell/events/RefreshExpValueEvent.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/shell/events/StateEventQuitBattle.h"
#include "game/shell/events/StateEventSettlementFinish.h"
#include "game/shell/events/TaskEventNewTask.h"
#include "game/shell/events/TaskEventProgressChange.h"
#include "game/shell/events/TaskEventStateChange.h"
#include "game/shell/events/UIEventBattleBeginTotalHp.h"
#include "game/shell/events/UIEventBattleTotalHpChanged.h"
#include "game/shell/events/UIEventGameVictory.h"
#include "game/shell/events/UIEventLobbyBack.h"
#include "game/shell/events/UIEventLobbyClickBattle.h"
#include "game/shell/events/UIEventLobbyClickDispatch.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"
#include "game/shell/events/UnitLineDownEvent.h"
#include "game/shell/events/UnitTransformEvent.h"
#include "game/shell/events/UpdateDrayCardPointEvent.h"
#include "game/shell/events/UpdateUIGoldCountEvent.h"
#include "game/shell/events/UpdateUnitModelPointEvent.h"

namespace game_app {

namespace {

// The overload is picked by the member's static type. A raw pointer with no overload of its own
// would convert to bool and print "true" or "false", so a new pointer member needs an overload
// here.
std::string Text(int v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(float v) { return engine::FloatText(v); }
// The quotes keep an empty text visible as "" and show where a text with spaces ends.
std::string Text(const std::string& v) { return '"' + v + '"'; }
// "(a, b, ...)", appended piece by piece (g++ 12 at -O3 warns falsely, -Wrestrict, on "(" + s).
std::string Tuple(std::initializer_list<std::string> parts) {
  std::string out(1, '(');
  for (const std::string& p : parts) {
    // A size above 1 means that something already follows the bracket. For "1" and "2" the text
    // grows from "(" to "(1", then "(1, 2", and is closed as "(1, 2)".
    if (out.size() > 1) out.append(", ");
    out.append(p);
  }
  return out.append(1, ')');
}
std::string Text(const engine::Vector2& v) { return Tuple({Text(v.x), Text(v.y)}); }
std::string Text(const engine::Vector3& v) { return Tuple({Text(v.x), Text(v.y), Text(v.z)}); }
// Enums print as their number, so an enumerator with the value 2 gives "2". The constraint keeps
// this template from being chosen for other types, which it would otherwise match better than an
// overload that needs a conversion.
template <class E>
  requires std::is_enum_v<E>
std::string Text(E v) {
  return std::to_string(static_cast<int>(v));
}
// An empty reference prints as "none", which keeps the member in the line.
std::string Text(const engine::Ref<engine::SceneObject>& o) { return o ? o->Name() : std::string("none"); }
// Null is tested first, then whether the view still lives; the scene object is asked for its name
// only when both hold. A dead view reads the same as a missing one.
std::string Text(const EasyBattleSystem::UnitView* v) {
  return v && v->IsAlive() ? v->GetSceneObject().Name() : std::string("none");
}
// A cell is told by its grid coordinates, for example "(3, 4)", under the same null and alive
// tests as a unit view.
std::string Text(const MapGridView* v) {
  return v && v->IsAlive() ? Tuple({Text(v->HexPos.x), Text(v->HexPos.y)}) : std::string("none");
}
// Gives the object's name, an "@" and the point hit. A hit without a transform still prints its
// point, as "none@(x, y, z)".
std::string Text(const engine::RaycastHit& h) {
  return (h.transform ? h.transform->GetSceneObject().Name() : std::string("none")) + "@" + Text(h.point);
}

using Writer = std::function<void(std::ostream&, const void*)>;
using Table = std::unordered_map<std::type_index, std::pair<std::string_view, Writer>>;

// Builds one table row and hides the message class behind a const void pointer. The key and the
// cast come from the same T, so a writer found by its key casts to the right class. T has to be
// named by the caller, because it can't be deduced from a lambda. The name is kept as a view, so
// it must outlive the table, as a string literal does.
template <class T>
std::pair<const std::type_index, std::pair<std::string_view, Writer>> Entry(void (*write)(std::ostream&, const T&),
                                                                            std::string_view name) {
  return {std::type_index(typeid(T)),
          {name, [write](std::ostream& os, const void* m) { write(os, *static_cast<const T*>(m)); }}};
}
// The lambda captures nothing, which lets it convert to the plain function pointer that Entry
// takes. The body may be empty, for a message whose name says it all; the two void casts then keep
// the parameters from counting as unused. A comma in the body must stand inside parentheses, or
// the preprocessor takes it as the start of another argument. The stringized T is the name
// printed.
#define HEX_MESSAGE(T, body) Entry<T>([](std::ostream& os, const T& m) { (void)m; (void)os; body; }, #T)

// The table is built on the first call and shared by later ones. A class should have one row: the
// map keeps a single entry for a key. Each member is written as a space, its name, "=" and its
// text, so rows can be joined to the class name without further separators. Members pass through
// Text before they reach the stream, so the stream's number formatting has no effect on them.
const Table& Messages() {
  static const Table table = {
      HEX_MESSAGE(AfterMergeUnitInfoEvent, os << " unitView=" << Text(m.unitView)),
      HEX_MESSAGE(BarracksEventAddNewUnit, os << " UnitUniqueID=" << Text(m.UnitUniqueID) << " BaseID=" << Text(m.BaseID) << " Lv=" << Text(m.Lv)),
      HEX_MESSAGE(BarracksEventLineDownUnit, os << " UnitUniqueID=" << Text(m.UnitUniqueID)),
      HEX_MESSAGE(BarracksEventLineUpUnit, os << " UnitUniqueID=" << Text(m.UnitUniqueID)),
      HEX_MESSAGE(BarracksEventRemoveUnit, os << " UnitUniqueID=" << Text(m.UnitUniqueID)),
      HEX_MESSAGE(BattleEventKillUnit, os << " BaseID=" << Text(m.BaseID) << " Lv=" << Text(m.Lv)),
      HEX_MESSAGE(CardToUnitModelEvent, os << " isToUnitModel=" << Text(m.isToUnitModel)),
      HEX_MESSAGE(ClearProvisionalDataEvent, os << " isClear=" << Text(m.isClear) << " isLastUnit=" << Text(m.isLastUnit)),
      HEX_MESSAGE(DisableDrayEvent, os << " allowDrag=" << Text(m.allowDrag)),
      HEX_MESSAGE(DrayCardLineupEvent, os << " mapGridView=" << Text(m.mapGridView) << " inDrayScope=" << Text(m.inDrayScope)),
      HEX_MESSAGE(DrayUnitDisableBtnEvent, os << " isDisable=" << Text(m.isDisable)),
      HEX_MESSAGE(EnemyTotalCombatAbility, os << " totalCombatAbility=" << Text(m.totalCombatAbility)),
      HEX_MESSAGE(ExpLvUpgradeEvent, os << " ExpLV=" << Text(m.ExpLV)),
      HEX_MESSAGE(GameLevelChangeEvent, os << " Level=" << Text(m.Level)),
      HEX_MESSAGE(LineControllerEvent_Add, os << " leader=" << Text(m.leader) << " enemy=" << Text(m.enemy) << " isCamp=" << Text(m.isCamp)),
      HEX_MESSAGE(LineControllerEvent_Display, os << " leader=" << Text(m.leader)),
      HEX_MESSAGE(LineControllerEvent_DisplayOneLine, os << " leader=" << Text(m.leader) << " isHideBefore=" << Text(m.isHideBefore)),
      HEX_MESSAGE(LineControllerEvent_Display_ByObj, os << " obj=" << Text(m.obj)),
      HEX_MESSAGE(LineControllerEvent_Hide, ),
      HEX_MESSAGE(LineControllerEvent_HideLastOne, os << " obj=" << Text(m.obj)),
      HEX_MESSAGE(LineControllerEvent_HideOne, os << " obj=" << Text(m.obj)),
      HEX_MESSAGE(LobbyDisableDrayEvent, os << " allowDrag=" << Text(m.allowDrag)),
      HEX_MESSAGE(LobbyDrayUnitEvent, os << " isLobbyDrayUnit=" << Text(m.isLobbyDrayUnit)),
      HEX_MESSAGE(LongClickUnitCreateCardEvent, os << " unitView=" << Text(m.unitView) << " point=" << Text(m.point)),
      HEX_MESSAGE(MergeCardEvent, ),
      HEX_MESSAGE(OnUIDialogCloseEvent, os << " UIName=" << Text(m.UIName)),
      HEX_MESSAGE(OnUIDialogLoadedEvent, os << " UIName=" << Text(m.UIName)),
      HEX_MESSAGE(OnUIDialogOpenEvent, os << " UIName=" << Text(m.UIName)),
      HEX_MESSAGE(PlayerTotalCombatAbility, os << " totalCombatAbility=" << Text(m.totalCombatAbility)),
      HEX_MESSAGE(RecoverStaminaEvent, ),
      HEX_MESSAGE(RefreshArrowJumpEvent, ),
      HEX_MESSAGE(RefreshExpValueEvent, ),
      HEX_MESSAGE(ResGoodsChangeEvent, os << " GoodsID=" << Text(m.GoodsID) << " GoodsNum=" << Text(m.GoodsNum) << " ChangeNum=" << Text(m.ChangeNum)),
      HEX_MESSAGE(StateEventBattleBegin, ),
      HEX_MESSAGE(StateEventBattleOver, os << " IsBattleWin=" << Text(m.IsBattleWin)),
      HEX_MESSAGE(StateEventBattleSplite, os << " duration=" << Text(m.duration) << " isStart=" << Text(m.isStart)),
      HEX_MESSAGE(StateEventLevelReady, ),
      HEX_MESSAGE(StateEventQuitBattle, ),
      HEX_MESSAGE(StateEventSettlementFinish, ),
      HEX_MESSAGE(TaskEventNewTask, os << " TaskID=" << Text(m.TaskID)),
      HEX_MESSAGE(TaskEventProgressChange, os << " TaskID=" << Text(m.TaskID) << " Progress=" << Text(m.Progress)),
      HEX_MESSAGE(TaskEventStateChange, os << " TaskID=" << Text(m.TaskID) << " State=" << Text(m.State)),
      HEX_MESSAGE(UIEventBattleBeginTotalHp, os << " FriendTotalHp=" << Text(m.FriendTotalHp) << " EnemyTotalHp=" << Text(m.EnemyTotalHp)),
      HEX_MESSAGE(UIEventBattleTotalHpChanged, os << " CampType=" << Text(m.CampType) << " CampTotalHp=" << Text(m.CampTotalHp)),
      HEX_MESSAGE(UIEventGameVictory, os << " count=" << Text(m.count)),
      HEX_MESSAGE(UIEventLobbyBack, ),
      HEX_MESSAGE(UIEventLobbyClickBattle, ),
      HEX_MESSAGE(UIEventLobbyClickDispatch, ),
      HEX_MESSAGE(UIEventLobbyClickLineup, ),
      HEX_MESSAGE(UnitLineDownEvent, os << " unitView=" << Text(m.unitView)),
      HEX_MESSAGE(UnitTransformEvent, os << " inDrayScope=" << Text(m.inDrayScope)),
      HEX_MESSAGE(UpdateDrayCardPointEvent, os << " point=" << Text(m.point)),
      HEX_MESSAGE(UpdateUIGoldCountEvent, os << " originPos=" << Text(m.originPos) << " count=" << Text(m.count)),
      HEX_MESSAGE(UpdateUnitModelPointEvent, os << " hit=" << Text(m.hit) << " inDrayScope=" << Text(m.inDrayScope)),
  };
  return table;
}

}  // namespace

// The message must point to an object of exactly the class that type describes, since the writer
// casts it without a check of its own.
std::string MessageText(const std::type_info& type, const void* message) {
  const Table& table = Messages();
  const auto it = table.find(std::type_index(type));
  // The message is not touched here, as its layout is unknown. The name returned is the
  // implementation's own spelling, which with g++ is the mangled one.
  if (it == table.end()) return type.name();
  std::ostringstream os;
  os << it->second.first;
  // The writer adds its members after the name: an ExpLvUpgradeEvent with level 5 gives
  // "ExpLvUpgradeEvent ExpLV=5".
  it->second.second(os, message);
  return os.str();
}

}  // namespace game_app
