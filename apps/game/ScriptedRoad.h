#pragma once
// The scripted road through the game, played on a headless host through presses at the screen
// centres of the UI elements a player would touch: lobby ready, a card draw (paid, shown,
// received, star landed), the lineup editor (an unplaced unit lined up by a tap on its card,
// then back), a battle (stage title, splice, fight to its end), the settlement (result dialog,
// continue) and the lobby again with the coins flown in. Each step has a frame budget; a step
// that does not happen within it is printed by name and ends the road.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace engine {
class Component;
}

namespace game_app {

class GameHost;

// A unit of the army: its id, kind, level and cell (none while it is not lined up).
struct ArmyUnit {
  int id = 0;
  int kind = 0;
  int level = 0;
  std::optional<engine::Vector2Int> cell;
  friend bool operator==(const ArmyUnit&, const ArmyUnit&) = default;
};

struct DrawOutcome {
  int id = 0, kind = 0, level = 0;
  int goldBefore = 0, goldAfter = 0;
  // The cell the star landed on; none when it flew to the lineup button.
  std::optional<engine::Vector2Int> cell;
};

struct BattleOutcome {
  int level = 0;
  bool quit = false;
  bool win = false;
  // From the battle's begin to its end.
  std::int64_t frames = 0;
  std::int64_t micros = 0;
  // StateEventBattleOver messages while the battle state was current.
  int overMessages = 0;
  // Coins the settlement paid (UIEventGameVictory), and the gold before the battle and after the
  // coins flew in.
  int coinsPaid = 0;
  int goldBefore = 0, goldAfter = 0;
  int levelAfter = 0;
};

class ScriptedRoad {
 public:
  // Prints one line per step to `out`.
  ScriptedRoad(GameHost& host, std::ostream& out);
  // Stops listening to the host.
  ~ScriptedRoad();
  ScriptedRoad(const ScriptedRoad&) = delete;
  ScriptedRoad& operator=(const ScriptedRoad&) = delete;

  // The whole road; false at the first step missed (printed).
  bool Run();

  // The steps, for scripts of their own. Each returns false (printed) when it misses a step.
  bool LobbyReady();
  bool DrawCard();
  // Opens the editor, lines up an unplaced unit by a tap on its card (the drawn one when it is
  // unplaced), goes back to the lobby.
  bool EditLineup();
  // A battle from the lobby to the lobby again. With `quit`, the quit button and its confirmation
  // end it once it has begun.
  bool Battle(bool quit = false);

  const std::optional<DrawOutcome>& Draw() const { return draw_; }
  const std::vector<BattleOutcome>& Battles() const { return battles_; }
  // The unit the editor lined up, and the one it took off the board first (when every unit
  // stood on it, or the island was full).
  std::optional<int> LinedUpInEditor() const { return linedUp_; }
  std::optional<int> TakenOffInEditor() const { return takenOff_; }
  // The name of the step missed; empty while none was.
  const std::string& Missed() const { return missed_; }

  // Called at the end of each frame in which a battle is on (after its begin, until its end).
  std::function<void()> onBattleFrame;
  // Called when a battle begins and when it is over (its first StateEventBattleOver).
  std::function<void()> onBattleBegin;
  std::function<void(bool win)> onBattleOver;

  // The army as the barracks hold it, in id order.
  static std::vector<ArmyUnit> Army();
  static int Gold();
  static int Level();

 private:
  bool Await(const std::string& step, int budget, const std::function<bool()>& done);
  bool Fail(const std::string& step, int budget);
  void OnMessage(const std::type_info& type, const void* message);
  // Lines the unit down by a tap on its cell (the editor).
  bool TakeOff(const ArmyUnit& unit);
  // A tap where a press reaches the element (see PressPoint).
  void Tap(const engine::Component* element);

  GameHost& host_;
  std::ostream& out_;
  int listener_ = 0;
  std::function<void()> previousFrameEnd_;
  std::optional<DrawOutcome> draw_;
  std::vector<BattleOutcome> battles_;
  std::optional<int> linedUp_, takenOff_;
  std::string missed_;

  // What the bus said.
  std::vector<int> linedUpIds_;
  std::vector<int> linedDownIds_;
  std::optional<int> addedId_, addedKind_, addedLevel_;
  int paid_ = 0;
  bool battleOn_ = false;
  int overMessages_ = 0;
  std::optional<bool> overWin_;
  std::optional<int> victoryCoins_;
  std::int64_t beginFrame_ = 0, beginMicros_ = 0, endFrame_ = 0, endMicros_ = 0;
};

}  // namespace game_app
