/*
 * Declares the components and structs that the tests fill from data, and registers them under
 * string names with the type registry. RegisterTestTypes hands each field over as a name and a
 * member pointer, so a data file can reach a field by that name. Every plain field starts with a
 * recognisable default, which lets a test tell a field that was set from one that was left alone.
 * Panel also counts its wakes and clicks and keeps the last string passed to it.
 */
#pragma once
// Components and structs registered for the prefab and settings tests.

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace assettest {

// The value 1 is skipped, so an enumerator's value is not its position in the list given to
// r.Enum.
enum class Mode { Overlay = 0, Camera = 2 };

struct Padding {
  int left = 1;
  float scale = 2.f;
  std::vector<std::string> tags;
};

class Label : public engine::Behaviour {
 public:
  int fontSize = 14;
  std::string text = "none";
  engine::Color color{1, 1, 1, 1};
  engine::Vector3 offset;
  Mode mode = Mode::Overlay;
  // The braces make a list of one element, 7, not seven zeros.
  std::vector<int> counts{7};
  Padding padding;
  bool flag = false;
  std::uint8_t small = 3;
};

class Panel : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rectRoot;
  engine::Ref<Label> tipText;
  engine::Ref<engine::SceneObject> item;
  engine::Ref<engine::Component> anyLabel;
  std::vector<engine::Ref<Label>> labels;
  engine::Ref<engine::AudioClip> clip;
  engine::SerializedEvent<> onClick;
  int clicks = 0;
  std::string lastArgument;
  // What Wake saw: the fields are bound before any wake runs.
  int fontSizeAtWake = -1;
  bool itemSetAtWake = false;
  int wakes = 0;

  void OnClickContinue() { ++clicks; }
  void Note(std::string s) { lastArgument = std::move(s); }

 protected:
  void Wake() override {
    ++wakes;
    // -2 means Wake ran without a tipText, while the initial -1 means Wake has not run.
    fontSizeAtWake = tipText ? tipText->fontSize : -2;
    itemSetAtWake = static_cast<bool>(item);
  }
};

struct GameSettings {
  float duration = 2.f;
  int level = 3;
  std::string url = "default";
  std::vector<std::string> cells{"0,0"};
  Padding padding;
};

inline void RegisterTestTypes() {
  // A static local is initialised once per process, so every test's SetUp can call this without
  // registering twice.
  static const bool done = [] {
    auto& r = engine::TypeRegistry::Instance();
    r.Enum<Mode>("TestMode", {{"Overlay", Mode::Overlay}, {"Camera", Mode::Camera}});
    r.Struct<Padding>("TestPadding", [](auto& t) {
      t.Field("left", &Padding::left).Field("scale", &Padding::scale).Field("tags", &Padding::tags);
    });
    r.Component<Label>("TestLabel", [](auto& t) {
      t.Field("fontSize", &Label::fontSize).Field("text", &Label::text).Field("color", &Label::color);
      t.Field("offset", &Label::offset).Field("mode", &Label::mode).Field("counts", &Label::counts);
      t.Field("padding", &Label::padding).Field("flag", &Label::flag).Field("small", &Label::small);
    });
    r.Component<Panel>("TestPanel", [](auto& t) {
      t.Field("rectRoot", &Panel::rectRoot).Field("tipText", &Panel::tipText).Field("item", &Panel::item);
      t.Field("anyLabel", &Panel::anyLabel).Field("labels", &Panel::labels).Field("clip", &Panel::clip);
      // lastArgument and the values recorded in Wake are not registered, so data cannot preset
      // what the tests read back.
      t.Field("onClick", &Panel::onClick).Field("clicks", &Panel::clicks);
      t.Method("OnClickContinue", &Panel::OnClickContinue).Method("Note", &Panel::Note);
    });
    r.Struct<GameSettings>("TestGameSettings", [](auto& t) {
      t.Field("duration", &GameSettings::duration).Field("level", &GameSettings::level).Field("url", &GameSettings::url);
      t.Field("cells", &GameSettings::cells).Field("padding", &GameSettings::padding);
    });
    return true;
  }();
  (void)done;
}

}  // namespace assettest
