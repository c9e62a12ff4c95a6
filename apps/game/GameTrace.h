#pragma once
// The trace of a headless run: for every frame in which something happens, a header line
// "frame <n> <game µs>" and then, in the order they happen, the game states entered, every
// message published on the event bus with its members, every analytics event and every sound
// cue. Nothing in it depends on the wall clock or on addresses: one seed, one trace.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/audio/AudioBackend.h"

namespace game_app {

class GameTrace {
 public:
  // Opens (truncates) the file; Ok() tells whether it could.
  explicit GameTrace(const std::filesystem::path& file);
  GameTrace(const GameTrace&) = delete;
  GameTrace& operator=(const GameTrace&) = delete;
  ~GameTrace();

  bool Ok() const { return static_cast<bool>(out_); }

  void State(const std::string& name);
  void Message(const std::type_info& type, const void* message);
  void Analytics(const std::string& name, const std::string& params);
  void Cue(const engine::AudioEvent& event);

  // The backend that writes the cues here.
  std::shared_ptr<engine::AudioBackend> CueBackend();

 private:
  void Line(const std::string& text);

  std::ofstream out_;
  std::int64_t frame_ = -1;
};

}  // namespace game_app
