/*
 * Exercises two bridges between the engine and Android classes: one answers calls through
 * registered functions, the other returns scripted results and keeps a record of what was asked.
 * In both, a class name is first looked up to get a handle, and a static call then takes that
 * handle, a method name and a list of values. The last test covers the current bridge, which is
 * set while an engine that has one is alive and is null otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/HostBridge.h"
#include "engine/android/IBridge.h"
#include "engine/android/RecordingBridge.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/test/TestEngine.h"

namespace {

using engine::android::BridgeError;
using engine::android::Bytes;
using engine::android::ClassHandle;
using engine::android::HostBridge;
using engine::android::IBridge;
using engine::android::RecordingBridge;
using engine::android::Value;

constexpr const char* kUtil = "com.example.util.Utility";

TEST(HostBridgeTest, CallsTheRegisteredStandIns) {
  HostBridge bridge;
  std::vector<std::string> seen;
  bridge.Register(kUtil, "getDeviceId", [](const std::vector<Value>&) { return Value(std::string("dev-7")); });
  bridge.Register(kUtil, "echo", [&seen](const std::vector<Value>& args) {
    for (const Value& a : args) seen.push_back(engine::android::Describe(a));
    return Value(std::int32_t{3});
  });
  const ClassHandle util = bridge.FindClass(kUtil);
  EXPECT_EQ(util.Name(), kUtil);
  EXPECT_EQ(bridge.CallStatic<std::string>(util, "getDeviceId"), "dev-7");
  // The five arguments cover a text, a long, a flag, a byte array and an empty value, each with
  // its own form from Describe: the long 5 becomes "5L" and the two bytes become "bytes[2]".
  EXPECT_EQ(bridge.CallStatic<std::int64_t>(util, "echo", {std::string("a"), std::int64_t{5}, true, Bytes{1, 2}, {}}), 3)
      << "an int result widens to long";
  EXPECT_EQ(seen, (std::vector<std::string>{"\"a\"", "5L", "true", "bytes[2]", "none"}));
}

TEST(HostBridgeTest, MissingClassesMethodsAndKindsRaise) {
  HostBridge bridge;
  bridge.DefineClass(kUtil);
  bridge.Register(kUtil, "getName", [](const std::vector<Value>&) { return Value(std::string("x")); });
  // The return type is spelled out because a lambda that only throws would otherwise be deduced as
  // returning void.
  bridge.Register(kUtil, "fails", [](const std::vector<Value>&) -> Value { throw std::runtime_error("host failure"); });
  EXPECT_THROW(bridge.FindClass("com.example.Missing"), BridgeError);
  const ClassHandle util = bridge.FindClass(kUtil);
  EXPECT_THROW(bridge.CallStatic(util, "notThere"), BridgeError);
  EXPECT_THROW(bridge.CallStatic<bool>(util, "getName"), BridgeError) << "a text is not a flag";
  // A handle can be made without FindClass, so the call itself has to reject an unknown or empty
  // one.
  EXPECT_THROW(bridge.CallStatic(ClassHandle("com.example.Missing"), "getName"), BridgeError);
  EXPECT_THROW(bridge.CallStatic(ClassHandle(), "getName"), BridgeError);
  EXPECT_THROW(bridge.CallStatic(util, "fails"), std::runtime_error) << "host errors propagate";
  bridge.RemoveClass(kUtil);
  EXPECT_FALSE(bridge.HasClass(kUtil));
  // The handle was obtained while the class existed; removing the class must make later calls
  // through it fail.
  EXPECT_THROW(bridge.CallStatic(util, "getName"), BridgeError);
}

TEST(RecordingBridgeTest, RecordsLookupsCallsAndSwitches) {
  RecordingBridge bridge;
  bridge.DefineClass(kUtil);
  // The value does not fit in 32 bits, so a narrowing anywhere on the way back would show.
  bridge.SetResult(kUtil, "getInstallTime", std::int64_t{1'700'000'000'999});
  bridge.SetDebugOutput(false);
  const ClassHandle util = bridge.FindClass(kUtil);
  EXPECT_THROW(bridge.FindClass("com.example.Gone"), BridgeError);
  EXPECT_EQ(bridge.CallStatic<std::int64_t>(util, "getInstallTime"), 1'700'000'000'999);
  EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>(util, "unscripted", {std::string("id")}), std::nullopt)
      << "a defined class answers unscripted methods with none";
  // The failed lookup is recorded too, in the order asked.
  EXPECT_EQ(bridge.Lookups(), (std::vector<std::string>{kUtil, "com.example.Gone"}));
  EXPECT_EQ(bridge.CallTexts(), (std::vector<std::string>{std::string(kUtil) + ".getInstallTime()",
                                                          std::string(kUtil) + ".unscripted(\"id\")"}));
  EXPECT_EQ(bridge.DebugSwitches(), std::vector<bool>{false});
  bridge.ClearRecord();
  EXPECT_TRUE(bridge.Calls().empty());
}

TEST(EngineBridgeTest, TheEnginesBridgeIsCurrentWhileItRuns) {
  EXPECT_EQ(IBridge::Current(), nullptr);
  {
    engine::test::TestEngine te;
    EXPECT_EQ(IBridge::Current(), &te.Android());
    EXPECT_EQ(&IBridge::Require(), &te.Android());
  }
  EXPECT_EQ(IBridge::Current(), nullptr);
  // Without a bridge in its options an engine leaves the current one null, and Require then throws
  // instead of returning a reference to nothing.
  engine::EngineOptions options;
  options.logToStderr = false;
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  engine::Engine withoutBridge(std::move(options));
  EXPECT_EQ(withoutBridge.GetAndroid(), nullptr);
  EXPECT_THROW(IBridge::Require(), BridgeError);
}

}  // namespace
