#pragma once

namespace Com::Qarn::Dialogs {

// A widget of a dialog template that the default pipeline shows when the dialog opens.
class IDialogOpenWidget {
 public:
  virtual ~IDialogOpenWidget() = default;
  virtual void Show() = 0;
};

}  // namespace Com::Qarn::Dialogs
