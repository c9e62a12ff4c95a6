#pragma once

#include <string>
#include <utility>

#include "game/shell/DialogContext.h"

namespace Tolvex {

// The toast's context: the localisation term it shows.
class UITipsContext : public Com::Qarn::Dialogs::DialogContext {
 public:
  explicit UITipsContext(std::string term) : tipContext(std::move(term)) {}

  std::string tipContext;
};

}  // namespace Tolvex
