#pragma once
// The result dialog's context: whether the battle was won.

#include "game/shell/DialogContext.h"

class UIContinueParam : public Com::Qarn::Dialogs::DialogContext {
 public:
  UIContinueParam() = default;
  explicit UIContinueParam(bool isWin) : IsWin(isWin) {}

  bool IsWin = false;
};
