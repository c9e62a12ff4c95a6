#pragma once
// The triggers of a unit model's animator; a value is set as the trigger of its name.

#include <string_view>

enum class EmAnimatorParameters : int { Idle = 0, Run = 1, Attack = 2, Die = 3, Victory = 4, Reset = 5 };

// "Idle", "Run", ...; empty for a value outside the enumeration.
constexpr std::string_view EmAnimatorParametersName(EmAnimatorParameters value) {
  switch (value) {
    case EmAnimatorParameters::Idle:
      return "Idle";
    case EmAnimatorParameters::Run:
      return "Run";
    case EmAnimatorParameters::Attack:
      return "Attack";
    case EmAnimatorParameters::Die:
      return "Die";
    case EmAnimatorParameters::Victory:
      return "Victory";
    case EmAnimatorParameters::Reset:
      return "Reset";
  }
  return {};
}

namespace EasyBattleSystem {
using ::EmAnimatorParameters;
using ::EmAnimatorParametersName;
}  // namespace EasyBattleSystem
