#pragma once
// A dialog closed; `UIName` is its object's name.

#include <string>
#include <utility>

class OnUIDialogCloseEvent {
 public:
  explicit OnUIDialogCloseEvent(std::string uiName) : UIName(std::move(uiName)) {}

  std::string UIName;
};
