/*
 * Writes a run as text, grouped by frame. States, messages, analytics events and audio cues each
 * become one line of text, and all pass through Line, which adds the frame headers.
 */
#include "apps/game/GameTrace.h"

#include "apps/game/MessageText.h"
#include "engine/log/FloatText.h"
#include "engine/time/Time.h"

namespace game_app {

namespace {

// Holds a reference, so the trace must outlive each backend made from it.
class CueWriter final : public engine::AudioBackend {
 public:
  explicit CueWriter(GameTrace& trace) : trace_(trace) {}
  void Submit(const engine::AudioEvent& event) override { trace_.Cue(event); }

 private:
  GameTrace& trace_;
};

}  // namespace

GameTrace::GameTrace(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {}

GameTrace::~GameTrace() { out_.flush(); }

void GameTrace::Line(const std::string& text) {
  const std::int64_t frame = engine::Time::FrameCount();
  // The header is written with the first entry of a frame, so a frame without entries leaves
  // nothing in the file. Two messages in frame 12 give one "frame 12" line and two indented lines.
  if (frame != frame_) {
    frame_ = frame;
    out_ << "frame " << frame << ' ' << engine::Time::NowMicros() << '\n';
  }
  out_ << "  " << text << '\n';
}

void GameTrace::State(const std::string& name) { Line("state " + name); }

void GameTrace::Message(const std::type_info& type, const void* message) { Line("msg " + MessageText(type, message)); }

void GameTrace::Analytics(const std::string& name, const std::string& params) {
  Line("analytics " + name + " " + params);
}

void GameTrace::Cue(const engine::AudioEvent& event) {
  const char* kind = nullptr;
  switch (event.kind) {
    case engine::AudioEventKind::Play:
      kind = "play";
      break;
    case engine::AudioEventKind::PlayOneShot:
      kind = "one-shot";
      break;
    case engine::AudioEventKind::Stop:
      kind = "stop";
      break;
    default:
      return;  // ends, volume changes and the listener are not cues
  }
  // Only the three kinds named above get here, so kind is never null.
  Line(std::string("cue ") + kind + " " + event.clip + " on " + event.object + " volume " +
       engine::FloatText(event.volume) + (event.loop ? " loop" : ""));
}

std::shared_ptr<engine::AudioBackend> GameTrace::CueBackend() { return std::make_shared<CueWriter>(*this); }

}  // namespace game_app
