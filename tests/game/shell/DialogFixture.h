/*
 * Sets up what a ShowDialog call needs and gathers two kinds of messages into one ordered vector:
 * hook calls written by the dialogs and bus events written by a subscribed recorder. Because both
 * append to the same log, a test can check exactly how they interleave. The dialogs reach it
 * through static pointers, since their instances come from templates and no test can hand them a
 * pointer beforehand. The fixture constructor sets those pointers and the destructor clears them.
 * Types are registered before any template is shown, and the camera and UI root exist before the
 * pipeline built from them.
 */
#pragma once
// A test engine with the game's dialog pipeline: in-memory dialog templates, a UI camera and UI
// root, the event bus, and dialogs that write every hook call into one log beside the pipeline's
// bus messages ("loaded:DialogA", "open:DialogA(Clone)", "close:DialogA(Clone)").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"
#include "game/shell/Dialog.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/UIDialogPipeLine.h"
#include "game/shell/events/OnUIDialogCloseEvent.h"
#include "game/shell/events/OnUIDialogLoadedEvent.h"
#include "game/shell/events/OnUIDialogOpenEvent.h"

namespace dialogtest {

using Com::Qarn::Dialogs::Dialog;
using Com::Qarn::Dialogs::DialogContext;
using Com::Qarn::Dialogs::DialogShowOption;
using Com::Qarn::Dialogs::DialogUtil;

// Writes "<class>.<hook>" for every hook, then does what the base does.
class RecordingDialog : public Dialog<> {
 public:
  // While this is null, Note does nothing, so dialogs may also run under fixtures that keep no
  // log.
  static inline std::vector<std::string>* log = nullptr;
  bool closable = true;

  void Show() override { Note("Show"); }
  void LoseFocus() override { Note("LoseFocus"); }
  void RestoreFocus() override { Note("RestoreFocus"); }
  void OnHide() override {
    Note("OnHide");
    Dialog<>::OnHide();
  }
  void OnRestore() override {
    Note("OnRestore");
    Dialog<>::OnRestore();
  }
  void Open() override {
    Note("Open");
    Dialog<>::Open();
  }
  // The note precedes the base call, so whatever the base Close triggers, such as restoring
  // another dialog, is logged after it.
  void Close() override {
    Note("Close");
    Dialog<>::Close();
  }
  bool Closable() override { return closable; }

 protected:
  // typeid(*this) yields the runtime class, so a DialogB running this inherited code logs
  // "DialogB.Close".
  void Note(const std::string& hook) const {
    if (log) log->push_back(DialogUtil::ClassName(typeid(*this)) + "." + hook);
  }
};

// These add no behaviour; distinct types are enough for ShowDialog, the registry and the log to
// tell them apart.
class DialogA : public RecordingDialog {};
class DialogB : public RecordingDialog {};
class DialogC : public RecordingDialog {};
// Its template carries a DialogB.
class Imposter : public RecordingDialog {};
// No template has its name.
class Unlisted : public RecordingDialog {};

class CountingContext : public DialogContext {
 public:
  int value = 0;
};
// A sibling of CountingContext, so a TypedDialog cannot hold it as its context.
class OtherContext : public DialogContext {};

// It does not derive from RecordingDialog, hence its own log pointer. Show is its one recorded
// hook, so closing it adds no "TypedDialog.Close" line.
class TypedDialog : public Dialog<CountingContext> {
 public:
  static inline std::vector<std::string>* log = nullptr;
  void Show() override {
    if (log)
      log->push_back(dialogContext ? "TypedDialog.Show(" + std::to_string(dialogContext->value) + ")"
                                   : std::string("TypedDialog.Show(none)"));
  }
};

// Records the pipeline's bus messages.
class BusRecorder : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void OnLoaded(const OnUIDialogLoadedEvent& e) { log->push_back("loaded:" + e.UIName); }
  void OnOpen(const OnUIDialogOpenEvent& e) { log->push_back("open:" + e.UIName); }
  void OnClose(const OnUIDialogCloseEvent& e) { log->push_back("close:" + e.UIName); }
};

// A dialog template: a camera-mode canvas with a scaler and the dialog component `type`.
inline std::string DialogPrefab(const std::string& rootName, const std::string& type) {
  // Both names are pasted in unescaped, so they must not contain quotes or backslashes. Keeping
  // them separate lets a template's name differ from its dialog class.
  return R"({"format": 1, "root": {"name": ")" + rootName +
         R"(", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "components": [{"type": "Canvas", "fields": {"renderMode": "Camera"}}, {"type": "CanvasScaler"},
                   {"type": ")" +
         type + R"("}]}})";
}

inline void RegisterTestDialogs() {
  // The registry is shared by the whole process while fixtures are built per test, so the static
  // initialiser registers once.
  static const bool registered = [] {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    auto base = [](auto& t) { t.template Base<Dialog<>>(); };
    r.Component<RecordingDialog>("RecordingDialog", base);
    auto recording = [](auto& t) { t.template Base<RecordingDialog>(); };
    r.Component<DialogA>("DialogA", recording);
    r.Component<DialogB>("DialogB", recording);
    r.Component<DialogC>("DialogC", recording);
    r.Component<Imposter>("Imposter", recording);
    r.Component<Unlisted>("Unlisted", recording);
    r.Component<Dialog<CountingContext>>("Dialog<CountingContext>", base);
    r.Component<TypedDialog>("TypedDialog", [](auto& t) { t.template Base<Dialog<CountingContext>>(); });
    return true;
  }();
  (void)registered;
}

class DialogFixture : public ::testing::Test {
 protected:
  explicit DialogFixture(engine::test::Options options = {}) : engine(options) {
    RegisterTestDialogs();
    for (const char* name : {"DialogA", "DialogB", "DialogC", "TypedDialog"}) {
      engine.Assets().AddPrefab(name, DialogPrefab(name, name));
    }
    // Looking up the name succeeds, but the instance holds a DialogB and no Imposter component.
    engine.Assets().AddPrefab("Imposter", DialogPrefab("Imposter", "DialogB"));

    engine::Ref<engine::SceneObject> cameraObject = engine.Create("UICamera");
    uiCamera = engine::MakeRef(cameraObject->AddComponent<engine::Camera>());
    uiRoot = engine::SceneObject::Create("UIRoot", {}, true);

    engine::Ref<engine::SceneObject> busObject = engine.Create("Event");
    EventBusObj& holder = busObject->AddComponent<EventBusObj>();
    holder.MyEventBus = engine::MakeRef(busObject->AddComponent<SceneEventBus>());
    BusRecorder& recorder = busObject->AddComponent<BusRecorder>();
    // The handlers use this pointer unchecked, so it is set before they are subscribed.
    recorder.log = &log;
    holder.MyEventBus->Subscribe(&recorder, &BusRecorder::OnLoaded);
    holder.MyEventBus->Subscribe(&recorder, &BusRecorder::OnOpen);
    holder.MyEventBus->Subscribe(&recorder, &BusRecorder::OnClose);

    DialogUtil::pipeline =
        std::make_shared<UIDialogPipeLine>(uiCamera, engine::Ref<engine::Transform>(&uiRoot->GetTransform()));
    RecordingDialog::log = &log;
    TypedDialog::log = &log;
  }
  // Members die in reverse order, log before engine. Clearing the pointers first keeps hooks that
  // run during engine teardown from writing to a destroyed vector.
  ~DialogFixture() override {
    RecordingDialog::log = nullptr;
    TypedDialog::log = nullptr;
  }

  // Class names of the stack, bottom first ("-" for a dead entry).
  static std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (const auto& d : DialogUtil::dialogQueue) names.push_back(d ? DialogUtil::ClassName(typeid(*d.Get())) : "-");
    return names;
  }
  // Reads each dialog's own flag, so hiding its container does not change the result; a dead entry
  // counts as false.
  static std::vector<bool> StackActive() {
    std::vector<bool> active;
    for (const auto& d : DialogUtil::dialogQueue) active.push_back(d && d->GetSceneObject().ActiveSelf());
    return active;
  }
  // Empties the log as it returns it, so each check sees just what happened since the previous
  // call.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  engine::test::TestEngine engine;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::SceneObject> uiRoot;
  std::vector<std::string> log;
};

}  // namespace dialogtest
