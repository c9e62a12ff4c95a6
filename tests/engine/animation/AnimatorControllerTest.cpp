// Animator controller data: the documented form read in full, and each kind of fault refused
// with a logged error.
#include <gtest/gtest.h>

#include <string>

#include "engine/test/TestEngine.h"
#include "tests/engine/animation/AnimatorFixture.h"

namespace enginetest {
namespace {

using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::LogLevel;

// Reads the shared controller text and checks both the values it gives and the defaults for what
// it omits: a parameter without a type is a trigger, a clip without "loop" does not loop, and a
// state without a speed runs at 1.
TEST(AnimatorControllerTest, ReadsParametersClipsStatesTransitionsAndDefault) {
  engine::test::TestEngine engine;
  auto c = AnimatorController::FromText(kUnitController, "Unit.controller");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name(), "Unit.controller");
  ASSERT_EQ(c->parameters.size(), 6u);
  EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Trigger);
  EXPECT_EQ(c->FindParameter("Moving")->type, AnimatorParameterType::Bool);
  const auto* attack = c->FindClip("Attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->length, 0.5f);
  EXPECT_FALSE(attack->loop);
  // The text lists the event at 0.5 s before the one at 0.25 s, so finding "Attack" at index 0
  // shows that loading reorders them.
  ASSERT_EQ(attack->events.size(), 2u);  // sorted by time
  EXPECT_EQ(attack->events[0].argument.text, "Attack");
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.25f);
  EXPECT_EQ(attack->events[1].function, "AnimationCallBack");
  EXPECT_TRUE(c->FindClip("Idle")->loop);
  EXPECT_EQ(c->FindState("Attack")->exitTo, "Idle");
  EXPECT_FLOAT_EQ(c->FindState("Idle")->speed, 1.0f);
  // Transitions keep their file order, which matters because the first match wins when several
  // triggers are set. Index 4 is the Idle to Run entry, the last one listed.
  ASSERT_EQ(c->transitions.size(), 5u);
  EXPECT_EQ(c->transitions[4].from, "Idle");
  EXPECT_EQ(c->defaultState, "Idle");
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
}

TEST(AnimatorControllerTest, DefaultStateIsTheFirstWhenNotGiven) {
  engine::test::TestEngine engine;
  // "B" stands before "A" so that file order and alphabetical order would give different defaults.
  // Neither state names a clip, which is accepted and leaves the clip name empty.
  auto c = AnimatorController::FromText(R"({"states": [{"name": "B"}, {"name": "A"}]})", "x");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->defaultState, "B");
  EXPECT_TRUE(c->FindState("B")->clip.empty());
}

// One faulty document and the message it must produce. The name also becomes the test's suffix, so
// it has to be unique and made of letters and digits.
struct BadController {
  const char* name;
  const char* json;
  const char* logPart;  // the text after "is malformed: "
};
// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerFaultTest : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerFaultTest, IsRefusedWithALoggedError) {
  // The engine is built before the text is read, so that its log is there to receive the error.
  engine::test::TestEngine engine;
  EXPECT_EQ(AnimatorController::FromText(GetParam().json, "Bad.controller"), nullptr);
  // Unreadable JSON is checked up to the colon, since the rest of that message is the parser's own
  // wording. The other cases compare the text that follows "is malformed: " as well.
  if (std::string(GetParam().name) == "NotJson") {
    EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "Animator controller 'Bad.controller' is not readable JSON: "));
  } else {
    EXPECT_TRUE(engine.Logs().Contains(
        LogLevel::Error, std::string("Animator controller 'Bad.controller' is malformed: ") + GetParam().logPart))
        << engine.Logs().Entries().back().text;
  }
}

// The messages begin with the path of the faulty element, counted from zero: in DuplicateState the
// second "S" is the one reported, as states[1]. Names are resolved while loading, so an unknown
// clip, state or trigger is refused here and not when the animator first needs it. IntTooLarge
// uses 3000000000, which is above the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFaultTest,
    ::testing::Values(
        BadController{"NotJson", R"({"states": [)", "not readable JSON"},
        BadController{"NotAnObject", R"([1, 2])", "the document must be an object"},
        BadController{"ListOfWrongKind", R"({"clips": {"name": "A"}})", "\"clips\" must be a list"},
        BadController{"UnknownClip", R"({"states": [{"name": "S", "clip": "Nope"}]})", "states[0]: unknown clip 'Nope'"},
        BadController{"UnknownExit", R"({"states": [{"name": "S", "exitTo": "Gone"}]})", "states[0].exitTo: unknown state 'Gone'"},
        BadController{"DuplicateState", R"({"states": [{"name": "S"}, {"name": "S"}]})", "states[1]: state 'S' twice"},
        BadController{"AnyAsState", R"({"states": [{"name": "Any"}]})", "states[0]: \"Any\" is not a state name"},
        BadController{"NegativeLength", R"({"clips": [{"name": "C", "length": -1}]})", "clips[0].length: out of range"},
        BadController{"LengthAsText", R"({"clips": [{"name": "C", "length": "1"}]})", "clips[0].length: must be a number"},
        BadController{"EventWithoutFunction", R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0}]}]})",
                      "clips[0].events[0]: needs \"function\""},
        BadController{"TwoArguments",
                      R"({"clips": [{"name": "C", "events": [{"function": "F", "string": "a", "int": 1}]}]})",
                      "clips[0].events[0]: takes one of \"string\", \"int\" and \"float\""},
        BadController{"IntTooLarge", R"({"clips": [{"name": "C", "events": [{"function": "F", "int": 3000000000}]}]})",
                      "clips[0].events[0].int: must be a 32-bit integer"},
        BadController{"TransitionToUnknown",
                      R"({"parameters": [{"name": "T"}], "states": [{"name": "S"}],
                          "transitions": [{"from": "Any", "to": "X", "trigger": "T"}]})",
                      "transitions[0]: unknown state 'X'"},
        BadController{"TriggerOfWrongKind",
                      R"({"parameters": [{"name": "T", "type": "Bool"}], "states": [{"name": "S"}],
                          "transitions": [{"from": "S", "to": "S", "trigger": "T"}]})",
                      "transitions[0]: 'T' is not a trigger parameter"},
        BadController{"UnknownParameterType", R"({"parameters": [{"name": "T", "type": "Vector"}]})",
                      "parameters[0].type: unknown parameter type 'Vector'"},
        BadController{"UnknownDefault", R"({"states": [{"name": "S"}], "defaultState": "T"})", "defaultState: unknown state 'T'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace enginetest
