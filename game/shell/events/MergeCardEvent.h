#pragma once
// A dragged card was merged.

class MergeCardEvent {
 public:
  MergeCardEvent() = default;
};
