#pragma once
// Base of the argument records handed to a dialog when it is shown.

#include <functional>

namespace Com::Qarn::Dialogs {

class DialogContext {
 public:
  DialogContext() = default;
  explicit DialogContext(std::function<void()> closeAction) : onCloseAction(std::move(closeAction)) {}
  virtual ~DialogContext() = default;

  // Run once after a typed dialog closed; may be empty.
  std::function<void()> onCloseAction;
};

}  // namespace Com::Qarn::Dialogs
