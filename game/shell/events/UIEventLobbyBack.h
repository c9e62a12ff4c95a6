#pragma once
// The lineup editor's back button was pressed.

class UIEventLobbyBack {
 public:
  UIEventLobbyBack() = default;
};
