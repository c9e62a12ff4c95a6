/*
 * Counts recorded events and turns them into text lines that tests can compare. Trace runs Line
 * over the events in the order they arrived, and Line picks the fields that matter for the event's
 * kind.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/log/FloatText.h"

namespace engine {

std::size_t AudioRecorder::Count(AudioEventKind kind, std::string_view clip) const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    // An empty clip name matches events of that kind for any clip.
    return e.kind == kind && (clip.empty() || e.clip == clip);
  }));
}

std::vector<std::string> AudioRecorder::Trace() const {
  std::vector<std::string> lines;
  lines.reserve(events_.size());
  for (const AudioEvent& e : events_) lines.push_back(Line(e));
  return lines;
}

std::string_view AudioRecorder::KindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "Play";
    case AudioEventKind::PlayOneShot:
      return "PlayOneShot";
    case AudioEventKind::Stop:
      return "Stop";
    case AudioEventKind::End:
      return "End";
    case AudioEventKind::Change:
      return "Change";
    case AudioEventKind::ListenerVolume:
      return "ListenerVolume";
    case AudioEventKind::ListenerPause:
      return "ListenerPause";
  }
  // Reached only by a value outside the enum, as every enumerator returns above.
  return "?";
}

std::string AudioRecorder::Line(const AudioEvent& e) {
  std::string line = std::to_string(e.frame) + " " + std::string(KindName(e.kind));
  switch (e.kind) {
    case AudioEventKind::ListenerVolume:
      return line + " " + FloatText(e.value);
    case AudioEventKind::ListenerPause:
      // Gives for example "4 ListenerPause on"; any value but 0 counts as paused.
      return line + (e.value != 0.0f ? " on" : " off");
    case AudioEventKind::Stop:
    case AudioEventKind::End:
      // Volume, pitch and pan are left out, since the voice is over: "9 Stop Music 'Theme'".
      return line + " " + e.object + " '" + e.clip + "'";
    case AudioEventKind::Play:
    case AudioEventKind::PlayOneShot:
    case AudioEventKind::Change:
      // These kinds go on to the full line with the settings below.
      break;
  }
  line += " " + e.object + " '" + e.clip + "' volume=" + FloatText(e.volume) + " pitch=" + FloatText(e.pitch) +
          " pan=" + FloatText(e.pan);
  // Flags appear only when set, in a fixed order, so a muted loop ends in "pan=0 loop mute".
  if (e.loop) line += " loop";
  if (e.mute) line += " mute";
  return line;
}

}  // namespace engine
