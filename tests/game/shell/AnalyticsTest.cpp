// Analytics: the parameter record byte for byte, the missing sender, and BIComponent's wiring,
// basic information and device-id rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfigTypes.h"
#include "game/shell/AnalyticsUtil.h"
#include "game/shell/BIComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/PlatformAPI.h"
#include "game/storage/UserComponent.h"

namespace {

using AppSdk::PlatformAPI::PlatformAPI;
using Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil;

// One event as the sender receives it. The defaulted comparison covers name and text, so comparing
// whole vectors also checks the number of events and their order.
struct Sent {
  std::string name;
  std::string json;
  bool operator==(const Sent&) const = default;
};

class AnalyticsFixture : public ::testing::Test {
 protected:
  // Half a second is exact in binary floating point, so the run time adds up without rounding and
  // its text can be compared literally: 3 frames give "1.5" and 25 give "12.5".
  static engine::test::Options HalfSecondFrames() {
    engine::test::Options o;
    o.frameDelta = 0.5f;
    return o;
  }
  AnalyticsFixture() : te(HalfSecondFrames()) {}

  // The sender captures this fixture, so it may only be called while the fixture lives. Installing
  // it is left to each test, because one of them needs to start without a sender.
  void Record() {
    AnalyticsUtil::SetEventSender([this](const std::string& n, const std::string& j) { sent.push_back({n, j}); });
  }

  engine::test::TestEngine te;
  std::vector<Sent> sent;
};

TEST_F(AnalyticsFixture, TheRecordIsCompactJsonWithTextValuesInKeyOrder) {
  Record();
  // A fixed time makes local_time a constant text in the expected records.
  AnalyticsUtil::SetServerTimeGetter([] { return std::int64_t{1'700'000'000}; });
  te.Step(25);  // 12.5 s since start-up
  AnalyticsUtil::SendEvent("LevelEnd", "2", "3@1@250");
  // Two empty values behave differently in the record: an empty second argument leaves the "ext"
  // key out, while an empty third argument still writes "info" as an empty text.
  AnalyticsUtil::SendEvent("EnterLevel", "", "");
  // The quotes inside the value must come out escaped, or the record would no longer be valid
  // JSON.
  AnalyticsUtil::SendEvent("GetRes", "level:3 coin:\"40\"", "");
  // The arguments and the record run in opposite order: the second argument ends up last as "ext"
  // and the third comes first as "info". For "LevelEnd" that puts "2" at the end and "3@1@250" at
  // the front.
  EXPECT_EQ(sent, (std::vector<Sent>{
                      {"LevelEnd", R"({"info":"3@1@250","local_time":"1700000000","app_runtime":"12.5","ext":"2"})"},
                      {"EnterLevel", R"({"info":"","local_time":"1700000000","app_runtime":"12.5"})"},
                      {"GetRes",
                       R"({"info":"","local_time":"1700000000","app_runtime":"12.5","ext":"level:3 coin:\"40\""})"},
                  }));
}

TEST_F(AnalyticsFixture, WithoutATimeProviderTheTimeIsZero) {
  Record();
  te.Step(3);
  // Three frames of 0.5 s have passed, hence "1.5"; no time getter was set, hence local_time "0".
  AnalyticsUtil::SendEvent("EnterLevel", "7", "");
  EXPECT_EQ(sent, (std::vector<Sent>{{"EnterLevel", R"({"info":"","local_time":"0","app_runtime":"1.5","ext":"7"})"}}));
}

TEST_F(AnalyticsFixture, WithoutASenderTheEventIsDroppedWithAnError) {
  // Record() has deliberately not been called yet, so this event meets no sender.
  AnalyticsUtil::SendEvent("LevelEnd", "0", "");
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "EventSender is null, please set it first!"));
  Record();
  // Now there is a sender but no getter for the basic information. That is logged as an error too,
  // yet the event still goes out with an empty "info".
  AnalyticsUtil::SendEventBasicInfo("LevelEnd", "1");
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "BasicInfoGetter is null, please set it first!"));
  // Exactly one event also proves that the one dropped earlier was not kept and delivered once a
  // sender appeared.
  ASSERT_EQ(sent.size(), 1u) << "sent without the basic information";
  EXPECT_EQ(sent[0].json, R"({"info":"","local_time":"0","app_runtime":"0","ext":"1"})");
}

// The profile a first start falls back on. Its level 3 and its 250 of goods 101 reappear in the
// basic information "3@1@250" that the tests expect, so a change here must be carried over there.
constexpr const char* kUserDefaults = R"({
  "level": 3, "mapId": 1, "expLevel": 1, "DefaultGoods": "101:250", "UserName": "Captain",
  "UserID": 7, "Exp": 0, "SoundVolume": 1, "Vibration": true, "LanguageType": "En"
})";

// Full class names, used both to script results and to spell the expected call texts, which have
// the form class.method(arguments).
const std::string kUtility = "com.qarn.hexmerge.util.Utility";
const std::string kActivity = "com.qarn.hexmerge.AppActivity";
const std::string kFirebase = "com.qarn.hexmerge.analytics.FirebaseAnalyticsHelper";

// Runs the real BIComponent against the simulated Android platform. Record() is not used here, so
// events take the route that the component itself sets up and are observed as platform calls.
class BIFixture : public AnalyticsFixture {
 protected:
  void SetUp() override {
    RegisterConfigTypes(engine::TypeRegistry::Instance());
    // The tables are reached through static functions, so they are reset before and after each
    // test; otherwise rows read by one test could show up in the next.
    CsvConfigeData::ConfMap::ResetForTests();
    CsvConfigeData::ConfExpLevel::ResetForTests();
    te.Resources().AddText("Settings/UserDefaultConfig", kUserDefaults);
    te.Assets().AddText("ConfMap", "ID,UnlockExpLv,Size,Icon\n1,1,3,a\n");
    te.Assets().AddText("ConfExpLevel", "ID,Exp\n1,10\n");
    // Every platform class is defined up front, and a test that needs one missing removes it again
    // before calling Start().
    for (const char* suffix : {"AppActivity", "util.Utility", "appInterface.AppBridge", "analytics.AnalyticsHelper",
                               "notification.NotificationUtil", "analytics.FirebaseAnalyticsHelper"})
      te.Android().DefineClass("com.qarn.hexmerge." + std::string(suffix));
    engine::platform::Platform::Current()->application.isMobile = true;
  }
  void TearDown() override {
    CsvConfigeData::ConfMap::ResetForTests();
    CsvConfigeData::ConfExpLevel::ResetForTests();
  }

  // One start of the game: the platform, the profile, then analytics.
  BIComponent& Start() {
    // A second start first destroys the previous client at once, so that two sets of components
    // never exist side by side. What the profile has stored outlives it, which the device-id tests
    // depend on.
    if (client) engine::DestroyImmediate(*client);
    client = te.Create("GameClient");
    PlatformAPI::API()->Initialize();
    UserComponent& user = client->AddComponent<UserComponent>();
    // The user is made known to GameClient before its own initialization, and analytics comes last
    // because its basic information is taken from the loaded profile.
    GameClient::SetUser(engine::MakeRef(user));
    user.Initialization();
    BIComponent& bi = client->AddComponent<BIComponent>();
    bi.Initialization();
    return bi;
  }

  // Picks the calls about the device id and the saved user id out of the record, in call order, so
  // that other calls made during a start do not disturb the comparison.
  std::vector<std::string> DeviceCalls() {
    std::vector<std::string> out;
    for (const std::string& c : te.Android().CallTexts())
      if (c.find("DeviceId") != std::string::npos || c.find("saveUserId") != std::string::npos) out.push_back(c);
    return out;
  }

  engine::Ref<engine::SceneObject> client;
};

TEST_F(BIFixture, EveryGameEventCarriesTheBasicInformationToThePlatform) {
  BIComponent& bi = Start();
  EXPECT_EQ(bi.GetBasicInfo(), "3@1@250");
  te.Step(1);
  // Drops the calls made by the start itself, since the comparison below covers the complete list
  // of calls.
  te.Android().ClearRecord();
  bi.SendEvent("LevelEnd", "2");
  // The simple form leaves "info" empty, while SendEvent fills it with the basic information.
  bi.SimpleSendEvent("ClickCards", "1");
  // No frame runs between the sends and this reading, so it gives the same second that the records
  // carry.
  const std::string time = std::to_string(bi.GetServerTime());
  EXPECT_EQ(te.Android().CallTexts(),
            (std::vector<std::string>{
                kFirebase + R"(.sendEvent("LevelEnd", "{"info":"3@1@250","local_time":")" + time +
                    R"(","app_runtime":"0.5","ext":"2"}"))",
                kFirebase + R"(.sendEvent("ClickCards", "{"info":"","local_time":")" + time +
                    R"(","app_runtime":"0.5","ext":"1"}"))"}));
  EXPECT_EQ(bi.GetServerTime(), 1735689600 + 0) << "the engine clock: 2025-01-01Z plus 0.5 s";
}

// One start with a given stored id and a given platform answer. An empty storedId means no earlier
// start takes place, and no deviceId means getDeviceId has no scripted result.
struct DeviceIdCase {
  const char* name;
  std::string storedId;                      // before the start
  std::optional<std::string> deviceId;       // what the platform gives
  std::vector<std::string> calls;            // the device-id calls of the start
  std::string storedAfter;
};
// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const DeviceIdCase& c, std::ostream* os) { *os << c.name; }

class DeviceIdTest : public BIFixture, public ::testing::WithParamInterface<DeviceIdCase> {};

TEST_P(DeviceIdTest, TheDeviceIdIsAskedOnlyWhileNoAccountIdIsStored) {
  const DeviceIdCase& c = GetParam();
  // An id can only be stored through a running game, so this case needs a complete earlier start.
  // It comes before the device result is scripted and before the record is cleared, so neither is
  // affected by it.
  if (!c.storedId.empty()) Start().Account().SetAccountID(c.storedId);
  if (c.deviceId) te.Android().SetResult(kUtility, "getDeviceId", *c.deviceId);
  te.Android().ClearRecord();
  BIComponent& bi = Start();
  EXPECT_EQ(DeviceCalls(), c.calls);
  EXPECT_EQ(bi.Account().AccountID(), c.storedAfter);

  // The next start asks again only when nothing was stored.
  te.Android().ClearRecord();
  Start();
  // With "acc-1" or "dev-9" stored the list must be empty; with nothing stored it must hold a new
  // request. Both sides are compared as booleans so that one line serves all cases.
  EXPECT_EQ(DeviceCalls().empty(), !c.storedAfter.empty());
}

// In the first case the device could give "dev-9", yet no call is expected, because the stored id
// wins. In the second the id is requested and then also passed to saveUserId.
INSTANTIATE_TEST_SUITE_P(
    Starts, DeviceIdTest,
    ::testing::Values(
        DeviceIdCase{"StoredIdKept", "acc-1", std::string("dev-9"), {}, "acc-1"},
        DeviceIdCase{"EmptyIdFilledFromTheDevice", "", std::string("dev-9"),
                     {kUtility + ".getDeviceId()", kActivity + ".saveUserId(\"dev-9\")"}, "dev-9"},
        DeviceIdCase{"NoDeviceIdRetriedNextStart", "", std::nullopt, {kUtility + ".getDeviceId()"}, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BIFixture, AMissingPlatformClassNeverStopsTheStart) {
  te.Android().RemoveClass(kUtility);
  BIComponent& bi = Start();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "API initialize failed!"));
  EXPECT_EQ(bi.Account().AccountID(), "");
  // The record was never cleared here, so the empty list below covers the whole start as well as
  // this event.
  bi.SendEvent("EnterLevel", "3");
  EXPECT_TRUE(te.Android().CallTexts().empty()) << "analytics is dropped quietly";
}

}  // namespace
