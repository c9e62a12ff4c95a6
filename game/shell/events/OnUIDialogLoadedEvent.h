#pragma once
// A dialog was loaded; `UIName` is its type name.

#include <string>
#include <utility>

class OnUIDialogLoadedEvent {
 public:
  explicit OnUIDialogLoadedEvent(std::string uiName) : UIName(std::move(uiName)) {}

  std::string UIName;
};
