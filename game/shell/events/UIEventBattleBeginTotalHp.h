#pragma once
// Total HP of both camps at battle begin.

class UIEventBattleBeginTotalHp {
 public:
  UIEventBattleBeginTotalHp(int friendTotalHp, int enemyTotalHp)
      : FriendTotalHp(friendTotalHp), EnemyTotalHp(enemyTotalHp) {}

  int FriendTotalHp = 0;
  int EnemyTotalHp = 0;
};
