#pragma once
// The lobby asks for the dispatch screen.

class UIEventLobbyClickDispatch {
 public:
  UIEventLobbyClickDispatch() = default;
};
