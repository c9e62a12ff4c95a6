#pragma once
// A dialog opened; `UIName` is its object's name.

#include <string>
#include <utility>

class OnUIDialogOpenEvent {
 public:
  explicit OnUIDialogOpenEvent(std::string uiName) : UIName(std::move(uiName)) {}

  std::string UIName;
};
