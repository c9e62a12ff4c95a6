#pragma once
// One headless run of the game: the engine on the virtual clock with scripted input, the start
// scene booted, the game states entered so far, and an optional trace file. The process-wide
// state of the game is reset when a host is made and when it ends, so hosts can follow each
// other in one process (tests, benchmarks).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/loop/Engine.h"

namespace engine::input {
class ScriptedInput;
}

namespace game_app {

class GameTrace;

struct HostOptions {
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;
  std::filesystem::path saveDir;  // absolute
  // Every frame's messages, analytics events, cues and game states, when set.
  std::filesystem::path trace;
  std::vector<std::string> commandLineArgs;
  bool logToStderr = false;
};

// A game state entered: the state's class name, the frame and the game time (scaled µs).
struct StateEntry {
  std::string name;
  std::int64_t frame = 0;
  std::int64_t micros = 0;
};

// What lives in the engine at one moment; two lobbies at rest hold the same.
struct Census {
  std::size_t objects = 0;        // scene objects
  std::size_t machines = 0;       // state machines
  std::size_t tweens = 0;         // running tweens
  std::size_t waits = 0;          // pending task waits and scheduled calls
  std::size_t pooledInUse = 0;    // pooled objects handed out
  std::size_t pooledIdle = 0;
  friend bool operator==(const Census&, const Census&) = default;
};
std::string ToString(const Census& c);

class GameHost {
 public:
  explicit GameHost(HostOptions options);
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;
  ~GameHost();

  // Whether the start scene booted.
  bool Booted() const { return booted_; }
  engine::Engine& Engine() { return *engine_; }
  engine::input::ScriptedInput& Input() { return *input_; }
  // The warnings, errors and exceptions logged since the host was made (what a run prints).
  const engine::CaptureSink& Logs() const { return *logs_; }
  const HostOptions& Options() const { return options_; }

  void Step(int frames = 1);
  // Steps until `done` holds (checked before each frame) or `budget` frames ran; whether it held.
  bool StepUntil(const std::function<bool()>& done, int budget);

  Census TakeCensus() const;

  // The class name of the current state of "GameMainFsm"; empty before it runs.
  std::string CurrentState() const;
  // Every state entered, in order.
  const std::vector<StateEntry>& States() const { return states_; }
  // Called with each state entered (after it is recorded).
  std::function<void(const StateEntry&)> onStateEntered;
  // Called at the end of each frame (after the destroy pass).
  std::function<void()> onFrameEnd;
  // Hears every message published on the event bus (after the trace). The callbacks are
  // dropped before the engine is torn down.
  using MessageListener = std::function<void(const std::type_info& type, const void* message)>;
  // Returns the listener's id for RemoveMessageListener.
  int AddMessageListener(MessageListener listener) {
    messageListeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
  }
  void RemoveMessageListener(int id) {
    std::erase_if(messageListeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void Message(const std::type_info& type, const void* message);

  // A state of "GameMainFsm" entered (from the machines' observer).
  void RecordState(std::string state);

 private:
  HostOptions options_;
  std::shared_ptr<engine::CaptureSink> logs_;
  std::unique_ptr<GameTrace> trace_;
  std::unique_ptr<engine::Engine> engine_;
  engine::input::ScriptedInput* input_ = nullptr;
  std::vector<StateEntry> states_;
  std::vector<std::pair<int, MessageListener>> messageListeners_;
  int lastListener_ = 0;
  bool booted_ = false;
};

}  // namespace game_app
