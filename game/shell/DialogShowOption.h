#pragma once

namespace Com::Qarn::Dialogs {

// What a newly shown dialog does to the top of the dialog stack.
enum class DialogShowOption {
  kStack = 0,           // hides it
  kReplaceCurrent = 1,  // closes it
  kToast = 2,           // leaves it visible
  ignoreQueue = 3,      // leaves it; the new dialog never enters the stack
};

}  // namespace Com::Qarn::Dialogs
