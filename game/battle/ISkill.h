#pragma once
// A castable skill.

namespace EasyBattleSystem {

class ISkill {
 public:
  virtual ~ISkill() = default;
  virtual void ActivateSkill() = 0;
};

}  // namespace EasyBattleSystem
