#pragma once
// The battle's life cycle of a unit.

namespace EasyBattleSystem {

class IBattleLifeCycle {
 public:
  virtual ~IBattleLifeCycle() = default;
  virtual void StartBattle() = 0;
  virtual void OnUpdate() = 0;
  virtual void EndBattle(bool isWin) = 0;
  virtual void OnDestroy() = 0;
};

}  // namespace EasyBattleSystem
