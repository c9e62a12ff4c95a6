#pragma once
// An audio backend that records every event, for tests.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioRecorder final : public AudioBackend {
 public:
  void Submit(const AudioEvent& event) override { events_.push_back(event); }

  const std::vector<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }
  // Events of that kind (and, when given, of that clip).
  std::size_t Count(AudioEventKind kind, std::string_view clip = {}) const;

  // One line per event, e.g. "3 Play Music 'Theme' volume=0.5 pitch=1 pan=0 loop",
  // "9 End Music 'Theme'", "4 ListenerVolume 0.5".
  std::vector<std::string> Trace() const;
  static std::string Line(const AudioEvent& event);
  static std::string_view KindName(AudioEventKind kind);

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine
