#pragma once
// A dialog without behaviour of its own; nothing opens it.

#include "game/shell/Dialog.h"

class CardDialog : public Com::Qarn::Dialogs::Dialog<> {};
