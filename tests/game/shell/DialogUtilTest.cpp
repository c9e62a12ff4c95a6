// The dialog stack: what each show option does to the top, what closing restores, the refusal of
// a template of another class, dialogs outside the stack, the canvas fit, containers, context
// close actions and the library's remaining operations.
#include "game/shell/DialogUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/physics/Layers.h"
#include "engine/platform/Platform.h"
#include "game/shell/DefaultDialogPipeline.h"
#include "game/shell/IDialogOpenWidget.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/game/shell/DialogFixture.h"

namespace dialogtest {
namespace {

using Names = std::vector<std::string>;
using Flags = std::vector<bool>;

// One ShowDialog call as data; ShowByName turns the class name back into a type.
struct Shown {
  std::string cls;
  DialogShowOption option;
};

// One row of the stack table. The shows in before are setup, shown is the call under test, and
// closed optionally names a dialog to close afterwards. When closed is empty the test stops after
// the show, and the three fields behind it are not read.
struct StackCase {
  // Also becomes the test's name suffix, so it must be unique in the suite and use only letters,
  // digits and underscores.
  std::string name;
  std::vector<Shown> before;
  Shown shown;
  bool returned;
  Names stack;   // after the show, bottom first
  Flags active;  // of each stack entry
  // In the table every log starts with "loaded:", even for Unlisted, which has no template. The
  // two refused rows end there, which shows that the old top was neither unfocused, hidden nor
  // closed.
  Names showLog;
  std::string closed = {};  // the class closed next; empty: none
  Names stackAfterClose = {};
  Flags activeAfterClose = {};
  // The remaining top is restored before the "close:" message goes out. It gets OnRestore even if
  // it was never hidden: closing the queue-ignoring DialogB still restores DialogA.
  Names closeLog = {};
};

// Lets the test library print the row's name in failure output instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const StackCase& c) { return os << c.name; }

// ShowDialog takes the class as a template argument, so a table row cannot pass it directly. The
// map holds one instantiation per class, each converted to the common Dialog<> reference.
engine::Ref<Dialog<>> ShowByName(const std::string& cls, DialogShowOption option) {
  static const std::map<std::string, std::function<engine::Ref<Dialog<>>(DialogShowOption)>> shows = {
      {"DialogA", [](DialogShowOption o) { return engine::Ref<Dialog<>>(DialogUtil::ShowDialog<DialogA>(o)); }},
      {"DialogB", [](DialogShowOption o) { return engine::Ref<Dialog<>>(DialogUtil::ShowDialog<DialogB>(o)); }},
      {"DialogC", [](DialogShowOption o) { return engine::Ref<Dialog<>>(DialogUtil::ShowDialog<DialogC>(o)); }},
      {"Imposter", [](DialogShowOption o) { return engine::Ref<Dialog<>>(DialogUtil::ShowDialog<Imposter>(o)); }},
      {"Unlisted", [](DialogShowOption o) { return engine::Ref<Dialog<>>(DialogUtil::ShowDialog<Unlisted>(o)); }},
  };
  // A class missing from the map makes at() throw, so a mistyped row fails at once.
  return shows.at(cls)(option);
}

class DialogStackTest : public DialogFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(DialogStackTest, ShowThenClose) {
  const StackCase& c = GetParam();
  std::map<std::string, engine::Ref<Dialog<>>> instances;
  // Instances are keyed by class, so a row that showed one class twice could close only the later
  // instance.
  for (const Shown& s : c.before) instances[s.cls] = ShowByName(s.cls, s.option);
  // Drops the setup messages, so that showLog covers the call under test alone.
  TakeLog();

  engine::Ref<Dialog<>> shown = ShowByName(c.shown.cls, c.shown.option);
  EXPECT_EQ(static_cast<bool>(shown), c.returned);
  if (shown) instances[c.shown.cls] = shown;
  EXPECT_EQ(TakeLog(), c.showLog);
  EXPECT_EQ(StackNames(), c.stack);
  EXPECT_EQ(StackActive(), c.active);
  if (c.closed.empty()) return;

  // Indexing with a class that was never shown inserts an empty reference; this stops the test
  // before it is dereferenced.
  ASSERT_TRUE(instances[c.closed]);
  instances[c.closed]->Close();
  EXPECT_EQ(TakeLog(), c.closeLog);
  EXPECT_EQ(StackNames(), c.stackAfterClose);
  EXPECT_EQ(StackActive(), c.activeAfterClose);
  // Destruction takes effect during a frame, so one step must run before the reference is expected
  // to be dead.
  engine.Step();
  EXPECT_FALSE(instances[c.closed]) << "the pipeline destroys a closed dialog";
}

// As the table shows, kStack hides the current top, kReplaceCurrent closes it, kToast takes its
// focus but leaves it active, and ignoreQueue leaves the stack untouched.
constexpr auto kStack = DialogShowOption::kStack;
constexpr auto kReplace = DialogShowOption::kReplaceCurrent;
constexpr auto kToast = DialogShowOption::kToast;
constexpr auto kIgnore = DialogShowOption::ignoreQueue;

INSTANTIATE_TEST_SUITE_P(
    Options, DialogStackTest,
    ::testing::Values(
        StackCase{.name = "StackHidesOnlyTheTopAndClosingRestoresIt",
                  .before = {{"DialogA", kToast}, {"DialogB", kToast}},
                  .shown = {"DialogC", kStack},
                  .returned = true,
                  .stack = {"DialogA", "DialogB", "DialogC"},
                  .active = {true, false, true},
                  .showLog = {"loaded:DialogC", "DialogB.LoseFocus", "DialogB.OnHide", "DialogC.Open",
                              "open:DialogC(Clone)", "DialogC.RestoreFocus", "DialogC.Show"},
                  .closed = "DialogC",
                  .stackAfterClose = {"DialogA", "DialogB"},
                  .activeAfterClose = {true, true},
                  .closeLog = {"DialogC.Close", "DialogB.OnRestore", "DialogB.RestoreFocus", "close:DialogC(Clone)"}},
        StackCase{.name = "ReplaceClosesTheTopAndRestoresTheOneBelow",
                  .before = {{"DialogA", kToast}, {"DialogB", kToast}},
                  .shown = {"DialogC", kReplace},
                  .returned = true,
                  .stack = {"DialogA", "DialogC"},
                  .active = {true, true},
                  .showLog = {"loaded:DialogC", "DialogB.LoseFocus", "DialogB.Close", "DialogA.OnRestore",
                              "DialogA.RestoreFocus", "close:DialogB(Clone)", "DialogC.Open", "open:DialogC(Clone)",
                              "DialogC.RestoreFocus", "DialogC.Show"},
                  .closed = "DialogC",
                  .stackAfterClose = {"DialogA"},
                  .activeAfterClose = {true},
                  .closeLog = {"DialogC.Close", "DialogA.OnRestore", "DialogA.RestoreFocus", "close:DialogC(Clone)"}},
        StackCase{.name = "ToastLeavesTheTopVisible",
                  .before = {{"DialogA", kToast}},
                  .shown = {"DialogB", kToast},
                  .returned = true,
                  .stack = {"DialogA", "DialogB"},
                  .active = {true, true},
                  .showLog = {"loaded:DialogB", "DialogA.LoseFocus", "DialogB.Open", "open:DialogB(Clone)",
                              "DialogB.RestoreFocus", "DialogB.Show"},
                  .closed = "DialogB",
                  .stackAfterClose = {"DialogA"},
                  .activeAfterClose = {true},
                  .closeLog = {"DialogB.Close", "DialogA.OnRestore", "DialogA.RestoreFocus", "close:DialogB(Clone)"}},
        StackCase{.name = "IgnoreQueueIsShownButNeverStackedNorOpened",
                  .before = {{"DialogA", kToast}},
                  .shown = {"DialogB", kIgnore},
                  .returned = true,
                  .stack = {"DialogA"},
                  .active = {true},
                  .showLog = {"loaded:DialogB", "DialogB.Show"},
                  .closed = "DialogB",
                  .stackAfterClose = {"DialogA"},
                  .activeAfterClose = {true},
                  .closeLog = {"DialogB.Close", "DialogA.OnRestore", "DialogA.RestoreFocus", "close:DialogB(Clone)"}},
        StackCase{.name = "ClosingADialogBelowTheTopStillRestoresTheTop",
                  .before = {{"DialogA", kToast}},
                  .shown = {"DialogB", kStack},
                  .returned = true,
                  .stack = {"DialogA", "DialogB"},
                  .active = {false, true},
                  .showLog = {"loaded:DialogB", "DialogA.LoseFocus", "DialogA.OnHide", "DialogB.Open",
                              "open:DialogB(Clone)", "DialogB.RestoreFocus", "DialogB.Show"},
                  .closed = "DialogA",
                  .stackAfterClose = {"DialogB"},
                  .activeAfterClose = {true},
                  .closeLog = {"DialogA.Close", "DialogB.OnRestore", "DialogB.RestoreFocus", "close:DialogA(Clone)"}},
        StackCase{.name = "TemplateOfAnotherClassIsRefusedBeforeStacking",
                  .before = {{"DialogA", kToast}},
                  .shown = {"Imposter", kStack},
                  .returned = false,
                  .stack = {"DialogA"},
                  .active = {true},
                  .showLog = {"loaded:Imposter"}},
        StackCase{.name = "MissingTemplateLeavesTheStack",
                  .before = {{"DialogA", kToast}},
                  .shown = {"Unlisted", kReplace},
                  .returned = false,
                  .stack = {"DialogA"},
                  .active = {true},
                  .showLog = {"loaded:Unlisted"}}),
    [](const auto& p) { return p.param.name; });

class DialogUtilTest : public DialogFixture {};

TEST_F(DialogUtilTest, RefusedAndMissingDialogsAreLoggedAndLeaveNoObjectBehind) {
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogA>(kToast));
  EXPECT_FALSE(DialogUtil::ShowDialog<Imposter>(kStack));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "app log -> no find dialog => Imposter"));
  // Contains compares whole messages: the longer text found above includes this one, yet this one
  // must be absent. The short message is logged when no template exists, as for Unlisted below,
  // and not when the template holds another class.
  EXPECT_FALSE(engine.Logs().Contains(engine::LogLevel::Error, "no find dialog => Imposter"));
  // The refused template does carry a DialogB, so this checks that the instance was not stacked
  // under its real class.
  EXPECT_FALSE(DialogUtil::IsDialogShowing<DialogB>());

  EXPECT_FALSE(DialogUtil::ShowDialog<Unlisted>(kToast));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "no find dialog => Unlisted"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "app log -> no find dialog => Unlisted"));

  engine.Step();
  EXPECT_FALSE(engine::SceneObject::Find("Imposter(Clone)")) << "the refused instance is destroyed";
  EXPECT_EQ(StackNames(), Names{"DialogA"});
  // kStack would have hidden DialogA; it is still active because the refusal came before the top
  // was touched.
  EXPECT_TRUE(DialogUtil::GetTopMostDialog()->GetSceneObject().ActiveInHierarchy());
}

TEST_F(DialogUtilTest, StackedDialogsLiveInAKeptContainerAndQueueIgnoringOnesUnderTheUiRoot) {
  // The scene's callback creates nothing, so a dialog found after the load must have survived it.
  engine::Scenes::Register("Lobby", 1, [] {});
  engine::Ref<DialogA> stacked = DialogUtil::ShowDialog<DialogA>(kToast);
  engine::Ref<DialogB> outside = DialogUtil::ShowDialog<DialogB>(kIgnore);
  ASSERT_TRUE(stacked && outside);

  engine::Ref<engine::Transform> container = stacked->GetTransform().Parent();
  ASSERT_TRUE(container);
  EXPECT_EQ(container->GetSceneObject().Name(), "DialogContainer()");
  EXPECT_EQ(DialogUtil::containers.at("").Get(), &container->GetSceneObject());
  // Queue-ignoring dialogs hang directly under the UI root, so they belong to no container and
  // HidePrevious does not reach them.
  EXPECT_EQ(outside->GetTransform().Parent().Get(), &uiRoot->GetTransform());
  EXPECT_TRUE(DialogUtil::IsDialogShowing<DialogA>());
  EXPECT_FALSE(DialogUtil::IsDialogShowing<DialogB>()) << "outside the stack";

  // Both canvases render through the pipeline's camera.
  EXPECT_EQ(stacked->GetComponent<engine::ui::Canvas>()->worldCamera.Get(), uiCamera.Get());
  EXPECT_EQ(outside->GetComponent<engine::ui::Canvas>()->worldCamera.Get(), uiCamera.Get());

  engine.LoadSceneNow("Lobby");
  EXPECT_TRUE(stacked) << "kept across scene loads with its container";
  EXPECT_TRUE(DialogUtil::IsDialogShowing<DialogA>());
}

TEST_F(DialogUtilTest, ADialogShownAgainStacksASecondInstance) {
  engine::Ref<DialogA> first = DialogUtil::ShowDialog<DialogA>(kToast);
  engine::Ref<DialogA> second = DialogUtil::ShowDialog<DialogA>(kToast);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(StackNames(), (Names{"DialogA", "DialogA"}));
  // Both entries match the class. Closing the second leaves the first on top; a search from the
  // bottom would leave the second and fail the check below.
  DialogUtil::CloseDialog<DialogA>();
  EXPECT_EQ(DialogUtil::GetTopMostDialog().Get(), first.Get()) << "the one nearest the top closes";
}

// match is the scaler's blend between the two sides: 0 follows the width, 1 follows the height.
struct MatchCase {
  std::string name;
  int width;
  int height;
  float match;
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }

class DialogCanvasMatchTest : public DialogFixture, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(DialogCanvasMatchTest, ScalerMatchesTheSideTheScreenKitChooses) {
  const MatchCase& c = GetParam();
  // The size is set before the first show because the scaler is fitted while a dialog is being
  // shown.
  engine.GetEngine().GetPlatform().screen.width = c.width;
  engine.GetEngine().GetPlatform().screen.height = c.height;
  // The two options put the dialog under different parents, the container and the UI root, and
  // both paths must fit the canvas.
  for (DialogShowOption option : {kToast, kIgnore}) {
    engine::Ref<DialogA> dialog = DialogUtil::ShowDialog<DialogA>(option);
    ASSERT_TRUE(dialog);
    // Exact comparison works here because 0 and 1 are represented exactly as floats.
    EXPECT_EQ(dialog->GetComponent<engine::ui::CanvasScaler>()->match, c.match);
  }
}

// Width divided by height decides these rows: 1080/1920 is 0.5625 and 1080/2340 about 0.46, and
// both give 0. 1080/1800 is 0.6 and 1536/2048 is 0.75, and both give 1. The first two rows sit
// close to either side of the switch.
INSTANTIATE_TEST_SUITE_P(Screens, DialogCanvasMatchTest,
                         ::testing::Values(MatchCase{"DesignPortraitMatchesWidth", 1080, 1920, 0.0f},
                                           MatchCase{"WiderThanDesignMatchesHeight", 1080, 1800, 1.0f},
                                           MatchCase{"TallPhoneMatchesWidth", 1080, 2340, 0.0f},
                                           MatchCase{"TabletMatchesHeight", 1536, 2048, 1.0f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(DialogUtilTest, ContextCloseActionRunsOncePerCloseAfterThePipelineClosed) {
  auto context = std::make_shared<CountingContext>();
  context->value = 7;
  // The action writes to the fixture's log, so its place relative to the bus messages can be
  // checked.
  context->onCloseAction = [this] { log.push_back("action"); };
  engine::Ref<TypedDialog> dialog = DialogUtil::ShowDialog<TypedDialog>(context, kToast);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->dialogContext, context);
  TakeLog();
  dialog->Close();
  // The action comes last and appears once, so it may rely on the pipeline having already
  // announced the close.
  EXPECT_EQ(TakeLog(), (Names{"close:TypedDialog(Clone)", "action"}));

  // Another kind of context is stored as none and runs nothing.
  auto other = std::make_shared<OtherContext>();
  other->onCloseAction = [this] { log.push_back("other action"); };
  engine::Ref<TypedDialog> second = DialogUtil::ShowDialog<TypedDialog>(other, kToast);
  ASSERT_TRUE(second);
  // A context of the wrong type does not block the show; the dialog simply runs without one.
  EXPECT_EQ(second->dialogContext, nullptr);
  second->Close();
  // The log was not emptied between show and close, so this list covers both, and the absence of
  // "other action" proves that it never ran.
  EXPECT_EQ(TakeLog(), (Names{"loaded:TypedDialog", "open:TypedDialog(Clone)", "TypedDialog.Show(none)",
                              "close:TypedDialog(Clone)"}));
}

TEST_F(DialogUtilTest, EntriesDestroyedByOtherMeansAreIgnoredAndDroppedByTheNextSearch) {
  engine::Ref<DialogA> a = DialogUtil::ShowDialog<DialogA>(kToast);
  ASSERT_TRUE(a);
  // Destroying the object directly bypasses Close, so the stack is not told and keeps its entry.
  engine::Destroy(a->GetSceneObject());
  engine.Step();
  EXPECT_FALSE(DialogUtil::IsDialogShowing<DialogA>());
  EXPECT_FALSE(DialogUtil::HasVisibleDialog());
  // The two queries above skipped the dead entry without removing it, so it still shows as "-".
  EXPECT_EQ(StackNames(), Names{"-"});
  TakeLog();

  // kStack would normally unfocus and hide the top. With a dead top there is nothing to call, and
  // the entry is removed before DialogB is added.
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogB>(kStack));
  EXPECT_EQ(TakeLog(), (Names{"loaded:DialogB", "DialogB.Open", "open:DialogB(Clone)", "DialogB.RestoreFocus",
                              "DialogB.Show"}))
      << "no hook reaches the dead top";
  EXPECT_EQ(StackNames(), Names{"DialogB"});
}

TEST_F(DialogUtilTest, CloseAllClosesFromTheTopDownAndDestroyForgetsWithoutClosing) {
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogA>(kToast));
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogB>(kStack));
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogC>(kToast));
  // Held from before the close, because CloseAll empties the map and the container could not be
  // looked up afterwards.
  engine::Ref<engine::SceneObject> container = DialogUtil::containers.at("");
  TakeLog();
  DialogUtil::CloseAll();
  // Keeps only the Close hooks, since restores happen between them. Bus messages such as
  // "close:DialogC(Clone)" do not match, having a lower-case c and no dot.
  const Names closes = [&] {
    Names c;
    for (const std::string& line : TakeLog())
      if (line.find(".Close") != std::string::npos) c.push_back(line);
    return c;
  }();
  EXPECT_EQ(closes, (Names{"DialogC.Close", "DialogB.Close", "DialogA.Close"}));
  EXPECT_TRUE(DialogUtil::dialogQueue.empty());
  EXPECT_TRUE(DialogUtil::containers.empty());
  engine.Step();
  EXPECT_FALSE(container);

  engine::Ref<DialogA> kept = DialogUtil::ShowDialog<DialogA>(kToast);
  // Containers are kept per active scene, so the next dialog gets one of its own and the map holds
  // two.
  DialogUtil::SetActiveScene("Battle");
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogB>(kToast));
  EXPECT_EQ(DialogUtil::containers.size(), 2u);
  TakeLog();
  DialogUtil::Destroy();
  // The whole log is empty, so neither hooks nor bus messages were sent; code that relies on a
  // close notification hears nothing from Destroy.
  EXPECT_EQ(TakeLog(), Names{}) << "nothing is closed";
  EXPECT_TRUE(DialogUtil::dialogQueue.empty());
  EXPECT_TRUE(DialogUtil::containers.empty());
  // The scene name is reset too, so later dialogs do not land in a "Battle" container.
  EXPECT_EQ(DialogUtil::activeScene, "");
  engine.Step();
  EXPECT_FALSE(kept) << "the containers took their dialogs with them";
}

TEST_F(DialogUtilTest, EscapeClosesOnlyAClosableTop) {
  // With nothing on the stack the request is reported as not handled.
  EXPECT_FALSE(DialogUtil::ProcessEscapeRequest());
  engine::Ref<DialogA> a = DialogUtil::ShowDialog<DialogA>(kToast);
  engine::Ref<DialogB> b = DialogUtil::ShowDialog<DialogB>(kStack);
  ASSERT_TRUE(a && b);
  b->closable = false;
  // A top that refuses to close still consumes the request. It returns true and is not passed down
  // to DialogA, although that one could close.
  EXPECT_TRUE(DialogUtil::ProcessEscapeRequest());
  EXPECT_EQ(StackNames(), (Names{"DialogA", "DialogB"}));
  b->closable = true;
  EXPECT_TRUE(DialogUtil::ProcessEscapeRequest());
  EXPECT_EQ(StackNames(), Names{"DialogA"});
  // DialogA was hidden when DialogB was stacked, so being active again shows that the escape went
  // through the normal close and restore path.
  EXPECT_TRUE(a->GetSceneObject().ActiveSelf());
}

TEST_F(DialogUtilTest, StackListenersAndTheClosedEventSeeEveryChange) {
  std::vector<std::string> seen;
  // Kept in a variable because the same handler must be given again to unregister it.
  auto onStack = DialogUtil::StackHandler::FromCallable([&seen](Dialog<>& d, bool added) {
    seen.push_back(DialogUtil::ClassName(typeid(d)) + (added ? "+" : "-"));
  });
  DialogUtil::RegisterEventDialogStackOperation(onStack);
  Dialog<>::onDialogClosed.Add(engine::Delegate<void(Dialog<>&)>::FromCallable(
      [&seen](Dialog<>& d) { seen.push_back("closed " + DialogUtil::ClassName(typeid(d))); }));
  engine::Ref<DialogA> a = DialogUtil::ShowDialog<DialogA>(kToast);
  DialogUtil::ShowDialog<DialogB>(kReplace);
  // From here on only the closed event is heard, so closing DialogB adds "closed DialogB" without
  // a "DialogB-".
  DialogUtil::UnregisterEventDialogStackOperation(onStack);
  DialogUtil::CloseDialog<DialogB>();
  // Replacing DialogA reports its closed event first, then its removal from the stack, and only
  // then the addition of DialogB. A listener that counts entries therefore drops to zero in
  // between.
  EXPECT_EQ(seen, (Names{"DialogA+", "closed DialogA", "DialogA-", "DialogB+", "closed DialogB"}));
}

TEST_F(DialogUtilTest, HidingAndShowingTheActiveContainer) {
  engine::Ref<DialogA> a = DialogUtil::ShowDialog<DialogA>(kToast);
  ASSERT_TRUE(a);
  DialogUtil::HidePrevious();
  // The container is switched off, not the dialog, so the check has to look at the whole hierarchy
  // and not at the dialog's own flag.
  EXPECT_FALSE(a->GetSceneObject().ActiveInHierarchy());
  TakeLog();
  DialogUtil::ShowPreviousDialog();
  EXPECT_TRUE(a->GetSceneObject().ActiveInHierarchy());
  // Showing the container again also restores the top dialog, with the same two hooks that closing
  // a dialog above it would cause.
  EXPECT_EQ(TakeLog(), (Names{"DialogA.OnRestore", "DialogA.RestoreFocus"}));
  // Initialising clears what was shown before, so DialogA no longer counts as visible.
  DialogUtil::OnInitialize();
  EXPECT_FALSE(DialogUtil::HasVisibleDialog());
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

class OpenWidget : public engine::Behaviour, public Com::Qarn::Dialogs::IDialogOpenWidget {
 public:
  // Static because the widget is created from the template and the test holds no reference to it.
  static inline int shown = 0;
  void Show() override { ++shown; }
};

// The library's own pipeline: templates from the built-in resources under "Dialog/".
class DefaultDialogPipelineTest : public ::testing::Test {
 protected:
  DefaultDialogPipelineTest() {
    RegisterTestDialogs();
    // The comma expression registers the type and then yields true, so registration happens once
    // per process.
    static const bool registered = (engine::TypeRegistry::Instance().Component<OpenWidget>(
                                        "OpenWidget", [](auto& t) { t.template Base<engine::Behaviour>(); }),
                                    true);
    (void)registered;
    // The counter outlives each test and would otherwise carry over.
    OpenWidget::shown = 0;
    std::filesystem::create_directories(root / "Dialog");
    std::string prefab = DialogPrefab("DialogA", "DialogA");
    // The last "]}}" closes the component list, so the replacement adds a widget as its final
    // entry. This depends on how DialogPrefab ends its text: without a match, replace would throw.
    prefab.replace(prefab.rfind("]}}"), 3, R"(, {"type": "OpenWidget"}]}})");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the resources root is set.
    std::ofstream(root / "Dialog" / "DialogA.prefab.json") << prefab;
    engine.Resources().SetRoot(root);
  }
  ~DefaultDialogPipelineTest() override {
    // Passing an error code keeps a failed removal from throwing, which would end the process
    // inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The process id keeps test processes running at the same time out of each other's folder. Being
  // a member, the path is ready before the constructor body writes to it.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("hex-default-dialog-pipeline-" + std::to_string(::getpid()));
  engine::test::TestEngine engine;
};

TEST_F(DefaultDialogPipelineTest, LoadsFromTheResourcesRendersWithTheUiCameraAndDestroysOnClose) {
  // This fixture installs no pipeline, so the one found here must be the library's own.
  ASSERT_NE(std::dynamic_pointer_cast<Com::Qarn::Dialogs::DefaultDialogPipeline>(DialogUtil::pipeline), nullptr);
  // A second camera outside the UI layer, so the canvas check below proves that the pipeline chose
  // between them.
  engine.Create("MainCamera")->AddComponent<engine::Camera>();
  engine::Ref<engine::SceneObject> uiCameraObject = engine.Create("UICamera");
  uiCameraObject->SetLayer(engine::Layers::FromName("UI"));
  engine::Camera& uiCamera = uiCameraObject->AddComponent<engine::Camera>();

  engine::Ref<DialogA> dialog = DialogUtil::ShowDialog<DialogA>(DialogShowOption::kToast);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(OpenWidget::shown, 1) << "opening shows the template's widget";
  EXPECT_EQ(dialog->GetComponent<engine::ui::Canvas>()->worldCamera.Get(), &uiCamera);
  // DialogB is registered as a type but has no file under the resources root, so the lookup fails.
  EXPECT_FALSE(DialogUtil::ShowDialog<DialogB>(DialogShowOption::kToast));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "no find dialog => DialogB"));

  dialog->Close();
  engine.Step();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(DialogUtil::HasVisibleDialog());

  auto pipeline = std::make_shared<Com::Qarn::Dialogs::DefaultDialogPipeline>();
  engine::Ref<engine::Camera> chosen = engine::MakeRef(engine.Create("Chosen")->AddComponent<engine::Camera>());
  // The UI-layer camera still exists, so getting this one back shows that the callback takes
  // precedence over the search.
  pipeline->GetUICameraFunc = [chosen] { return chosen; };
  DialogUtil::Startup(pipeline);
  EXPECT_EQ(DialogUtil::pipeline->GetRenderCamera(), chosen);
}

}  // namespace
}  // namespace dialogtest
