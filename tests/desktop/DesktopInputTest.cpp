// The window's input handed to the engine a frame at a time: the left button as touch 0, presses
// and releases never merged into one frame, moves coalesced, buttons, wheel and keys.
#include "engine/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::desktop::DesktopInput;
using engine::input::InputFrame;

// What one poll shows, in short: "-" no touch, else "<phase>@x,y"; then the extras.
std::string Show(const InputFrame& f) {
  // Turns a frame into one line so that a whole sequence of polls can be compared at once. Button
  // 0 isn't printed; ThePointerIsTouchZeroAndNeverTheMouseButton checks it.
  std::string s;
  if (f.touches.empty()) {
    s = "-";
  } else {
    const auto& t = f.touches.front();
    // Indexed by the number of the phase, so the names must keep the order of TouchPhase; a phase
    // added to the enum needs a name here, or the lookup runs past the array.
    static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    s = std::string(kPhases[static_cast<int>(t.phase)]) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
        std::to_string(static_cast<int>(t.position.y));
    // Shown only when it isn't 0, so a touch with another id makes any of the expected strings
    // fail.
    if (t.id != 0) s += " id" + std::to_string(t.id);
  }
  if (f.mouseButtons[1]) s += " right";
  if (f.mouseButtons[2]) s += " middle";
  if (f.scrollNotches != 0.0f) s += " wheel" + std::to_string(static_cast<int>(f.scrollNotches));
  for (KeyCode k : f.keysHeld) s += " key" + std::to_string(static_cast<int>(k));
  return s;
}

struct PollCase {
  const char* name;
  // Everything here happens before the first poll, as if the window had reported it all within one
  // frame.
  std::function<void(DesktopInput&)> events;  // what the window reported before the first poll
  // Its length also sets how many times the test polls, so it must be long enough to use up the
  // queued events. A closing "-" shows that nothing lingers.
  std::vector<std::string> polls;             // what each poll shows
};
void PrintTo(const PollCase& c, std::ostream* os) {
  *os << c.name;
}
class PollTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollTest, HandsEventsOverOneFrameAtATime) {
  DesktopInput input;
  GetParam().events(input);
  std::vector<std::string> got;
  for (std::size_t i = 0; i < GetParam().polls.size(); ++i) got.push_back(Show(input.Poll()));
  EXPECT_EQ(got, GetParam().polls);
  // Catches events that would still come out after the listed polls.
  EXPECT_EQ(input.Pending(), 0u);
}

// Show prints keys as numbers, so the expected strings are built from the number too.
const int kA = static_cast<int>(KeyCode::A);

INSTANTIATE_TEST_SUITE_P(
    Events, PollTest,
    ::testing::Values(PollCase{"Nothing", [](DesktopInput&) {}, {"-", "-"}},
                      PollCase{"PressHoldsAsStationary",
                               [](DesktopInput& i) {
                                 // One press is enough to keep the touch alive: with no further
                                 // events, later polls repeat it as Stationary.
                                 i.PressPointer({10, 20});
                               },
                               {"Began@10,20", "Stationary@10,20", "Stationary@10,20"}},
                      PollCase{"QuickClickStillTakesTwoFrames",
                               [](DesktopInput& i) {
                                 i.PressPointer({10, 20});
                                 // Both events wait before the first poll, yet the release is held
                                 // back for the second. In a single frame the touch would never be
                                 // seen as down.
                                 i.ReleasePointer({10, 20});
                               },
                               {"Began@10,20", "Ended@10,20", "-"}},
                      PollCase{"PressSeenWhereItHappenedBeforeMoves",
                               [](DesktopInput& i) {
                                 i.PressPointer({10, 20});
                                 // The two moves fold into one, so 30 is never shown, but they
                                 // aren't folded into the press, which keeps its own position.
                                 i.MovePointer({30, 20});
                                 i.MovePointer({50, 20});
                               },
                               {"Began@10,20", "Moved@50,20", "Stationary@50,20"}},
                      PollCase{"MovesBeforePressOnlyMoveTheMouse",
                               [](DesktopInput& i) {
                                 // With no touch down this takes no frame of its own: the first
                                 // poll already shows the press.
                                 i.MovePointer({5, 5});
                                 i.PressPointer({10, 20});
                               },
                               {"Began@10,20", "Stationary@10,20"}},
                      PollCase{"ReleaseEndsWhereThePointerLeft",
                               [](DesktopInput& i) {
                                 i.PressPointer({0, 0});
                                 i.MovePointer({40, 0});
                                 // The move to 40 and the release share a frame, which reports
                                 // only Ended, at the release's position.
                                 i.ReleasePointer({60, 0});
                               },
                               {"Began@0,0", "Ended@60,0", "-"}},
                      PollCase{"DoubleClickKeepsEveryChange",
                               [](DesktopInput& i) {
                                 i.PressPointer({1, 1});
                                 i.ReleasePointer({1, 1});
                                 // Four changes take four polls. Merging the first release with
                                 // this press would turn two clicks into one.
                                 i.PressPointer({2, 2});
                                 i.ReleasePointer({2, 2});
                               },
                               {"Began@1,1", "Ended@1,1", "Began@2,2", "Ended@2,2", "-"}},
                      PollCase{"CancelWhileDown",
                               [](DesktopInput& i) {
                                 i.PressPointer({3, 4});
                                 // Takes no position, so the touch ends where it was last seen, at
                                 // (3, 4).
                                 i.CancelPointer();
                               },
                               {"Began@3,4", "Canceled@3,4", "-"}},
                      PollCase{"CancelWithoutPressIsNothing", [](DesktopInput& i) { i.CancelPointer(); }, {"-"}},
                      PollCase{"RightAndMiddleButtons",
                               [](DesktopInput& i) {
                                 i.SetButton(1, true);
                                 i.SetButton(2, true);
                                 // The two presses concern different buttons and share the first
                                 // frame. Letting go of button 1 has to wait for the second, or
                                 // its press would be lost.
                                 i.SetButton(1, false);
                               },
                               {"- right middle", "- middle"}},
                      PollCase{"WheelNotchesAddUp",
                               [](DesktopInput& i) {
                                 i.Wheel(1);
                                 // Notches between two polls are summed, 1 + 2 = 3, and handed
                                 // over once; the next poll starts from zero.
                                 i.Wheel(2);
                               },
                               {"- wheel3", "-"}},
                      PollCase{"KeyTapTakesTwoFrames",
                               [](DesktopInput& i) {
                                 i.SetKey(KeyCode::A, true);
                                 // As with a quick click, the key is held for one frame before its
                                 // release counts.
                                 i.SetKey(KeyCode::A, false);
                               },
                               {"- key" + std::to_string(kA), "-"}},
                      PollCase{"FocusLossReleasesKeys",
                               [](DesktopInput& i) {
                                 i.SetKey(KeyCode::A, true);
                                 // Queues behind the press like an ordinary release, so the key
                                 // still shows for one frame.
                                 i.ReleaseAllKeys();
                               },
                               {"- key" + std::to_string(kA), "-"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(DesktopInputTest, ThePointerIsTouchZeroAndNeverTheMouseButton) {
  DesktopInput input;
  input.PressPointer({7, 8});
  const InputFrame f = input.Poll();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].id, DesktopInput::kPointerTouchId);
  // The left button arrives as a touch only, so game code that reads both touches and buttons
  // doesn't see one press twice.
  EXPECT_FALSE(f.mouseButtons[0]);
  EXPECT_EQ(f.mousePosition, Vector2(7, 8));
  EXPECT_TRUE(input.PointerDown());
}

TEST(DesktopInputTest, AFloodOfMovesStaysOneEvent) {
  DesktopInput input;
  input.PressPointer({0, 0});
  for (int i = 0; i < 100000; ++i) input.MovePointer({static_cast<float>(i), 0});
  // The press and a single move: each new move replaces the one waiting, so the queue doesn't grow
  // with the number of moves.
  EXPECT_EQ(input.Pending(), 2u);
  input.Poll();
  // The poll before this took the press. This one must show the last position, 99999, not the
  // first of the merged moves.
  EXPECT_EQ(input.Poll().touches.at(0).position, Vector2(99999, 0));
}

}  // namespace
}  // namespace desktoptest
