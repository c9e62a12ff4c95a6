// The platform bridge: the six class handles, the fallbacks of the operations on a missing
// class, the conversions of results, and the fixed answers of the desktop stand-in API.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/RecordingBridge.h"
#include "engine/json/Json.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/test/TestEngine.h"
#include "game/shell/AndroidAPI.h"
#include "game/shell/DefaultAPI.h"
#include "game/shell/PlatformAPI.h"

namespace {

using AppSdk::PlatformAPI::AndroidAPI;
using AppSdk::PlatformAPI::DefaultAPI;
using AppSdk::PlatformAPI::PlatformAPI;
using engine::android::Value;

const std::string kApp = "com.qarn.hexmerge";
// The order is the order in which Initialize looks the classes up, and Cls indexes this list, so a
// change here needs the same change in the enum and in Handles.
const std::vector<std::string> kClasses = {kApp + ".AppActivity",
                                           kApp + ".util.Utility",
                                           kApp + ".appInterface.AppBridge",
                                           kApp + ".analytics.AnalyticsHelper",
                                           kApp + ".notification.NotificationUtil",
                                           kApp + ".analytics.FirebaseAnalyticsHelper"};
enum Cls { Activity, Utility, Bridge, Analytics, Notification, Firebase };

// Pairs the API with a recording bridge that keeps class lookups and host calls as texts, so that
// tests can compare them exactly.
class PlatformFixture : public ::testing::Test {
 protected:
  // Defines every class but `missing` (-1: none missing) and initialises the API.
  void Init(int missing = -1) {
    for (int i = 0; i < 6; ++i) {
      if (i == missing) {
        te.Android().RemoveClass(kClasses[static_cast<std::size_t>(i)]);
      } else {
        te.Android().DefineClass(kClasses[static_cast<std::size_t>(i)]);
      }
    }
    // The handles are made in this call, so the classes have to be defined or removed before it.
    api.Initialize();
  }
  // A handle that was never made gives an empty name, which shows where Initialize stopped.
  std::vector<std::string> Handles() const {
    return {api.activityClass.Name(), api.androidUtility.Name(), api.bridgeClass.Name(),
            api.analyticsHelperClass.Name(), api.notificationUtil.Name(), api.firebaseAnalyticsHelperClass.Name()};
  }

  engine::test::TestEngine te;
  AndroidAPI api;
};

TEST_F(PlatformFixture, InitializeMakesTheSixHandlesInOrder) {
  Init();
  EXPECT_EQ(te.Android().DebugSwitches(), std::vector<bool>{false}) << "debug output off first";
  EXPECT_EQ(te.Android().Lookups(), kClasses);
  EXPECT_EQ(Handles(), kClasses);
  EXPECT_FALSE(te.Logs().Contains(engine::LogLevel::Info, "API initialize failed!"));
}

TEST_F(PlatformFixture, AMissingClassStopsTheHandlesThere) {
  // Bridge is index 2, so the lookups are the first three names, the failing one included, and
  // only the first two handles are filled.
  Init(Bridge);
  EXPECT_EQ(te.Android().Lookups(), (std::vector<std::string>(kClasses.begin(), kClasses.begin() + 3)));
  EXPECT_EQ(Handles(), (std::vector<std::string>{kClasses[0], kClasses[1], "", "", "", ""}));
  int failures = 0;
  // Each match adds 1, whatever its level, so the message must appear once in the whole log. The
  // line after the count checks that it is at Info level.
  for (const auto& e : te.Logs().Entries()) failures += e.text == "API initialize failed!";
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "API initialize failed!"));
}

// Builds a plain engine, because the test engine comes with a recording bridge. The sink is added
// before Initialize so that its message is caught.
TEST(PlatformAPINoBridgeTest, InitializeWithoutABridgeFailsOnce) {
  engine::EngineOptions options;
  options.logToStderr = false;
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  engine::Engine e(std::move(options));
  auto logs = std::make_shared<engine::CaptureSink>();
  e.GetLogger().AddSink(logs);
  AndroidAPI api;
  api.Initialize();
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Info, "API initialize failed!"));
  EXPECT_FALSE(api.activityClass);
  EXPECT_EQ(api.GetDeviceId(), "") << "no device id";
  // Operations without a result must simply do nothing when there is no bridge, without throwing.
  api.ReportEventByFireBase("x", "{}");
  api.HidePlatformSplash();
}

// One operation: the host call it makes when its class is there, and what it gives either way.
struct OperationCase {
  const char* name;
  // The class whose handle the operation uses. One test defines it and the other removes it.
  Cls cls;
  std::function<std::string(AndroidAPI&)> run;  // the result as text ("" for none)
  // Serves twice: as the expected end of the recorded call, and as the source of the method name
  // for which the host result is set.
  std::string call;                              // after the class name
  // An empty value stands for a host method that returns nothing.
  Value hostResult;
  std::string result;
  // What the operation gives when its class handle is empty; the host must then not be called.
  std::string fallback;
};

std::ostream& operator<<(std::ostream& os, const OperationCase& c) { return os << c.name; }

// Turns a truth value into text, so that operations of every result type fit the one table.
std::string B(bool v) { return v ? "true" : "false"; }

const std::vector<OperationCase>& Operations() {
  // Most rows pass the host's answer on unchanged. GetInstallTime divides milliseconds by 1000 and
  // drops the rest: 1700000000999 gives 1700000000. GetVersionName adds a dash and the build
  // number, which is empty here, even to its fallback. GetNotifyPermissionState turns the integer
  // 1 into true. An absent optional argument is recorded as none, without quotes.
  static const std::vector<OperationCase> ops = {
      {"GetHttpHeader", Utility, [](AndroidAPI& a) { return a.GetHttpHeader(); }, ".getHttpHeader()",
       std::string("h1"), "h1", ""},
      {"GetHttpPowerByHeader", Utility, [](AndroidAPI& a) { return a.GetHttpPowerByHeader(); },
       ".getHttpPowerByHeader()", std::string("h2"), "h2", ""},
      {"GetSocketHeader", Utility, [](AndroidAPI& a) { return a.GetSocketHeader(); }, ".getSocketHeader()",
       std::string("h3"), "h3", ""},
      {"GetDeviceId", Utility, [](AndroidAPI& a) { return a.GetDeviceId(); }, ".getDeviceId()", std::string("dev"),
       "dev", ""},
      {"GetAppId", Utility, [](AndroidAPI& a) { return a.GetAppId(); }, ".getAppId()", std::string("42"), "42", "0"},
      {"GetInstallTime", Utility, [](AndroidAPI& a) { return std::to_string(a.GetInstallTime()); },
       ".getInstallTime()", std::int64_t{1'700'000'000'999}, "1700000000", "0"},
      {"GetVersionName", Activity, [](AndroidAPI& a) { return a.GetVersionName(); }, ".getVersionName()",
       std::string("1.2.0"), "1.2.0-", "1.0.0-"},
      {"GetVersionCode", Utility, [](AndroidAPI& a) { return std::to_string(a.GetVersionCode()); },
       ".getVersionCode()", std::int32_t{31}, "31", "0"},
      {"PerformHapticFeedback", Activity, [](AndroidAPI& a) { a.PerformHapticFeedback(); return std::string(); },
       ".performHapticFeedback()", {}, "", ""},
      {"ContactUs", Bridge, [](AndroidAPI& a) { a.ContactUs(); return std::string(); }, ".sendFeedback()", {}, "", ""},
      {"RateUs", Activity, [](AndroidAPI& a) { a.RateUs(); return std::string(); }, ".rateUs()", {}, "", ""},
      {"IsAppInstalled", Utility, [](AndroidAPI& a) { return B(a.IsAppInstalled("store.id")); },
       ".isAppInstalled(\"store.id\")", true, "true", "false"},
      {"OpenInMarket", Utility, [](AndroidAPI& a) { return B(a.OpenInMarket("store.id")); },
       ".openInMarket(\"store.id\")", true, "true", "false"},
      {"PrintLog", Activity, [](AndroidAPI& a) { a.PrintLog("hello"); return std::string(); }, ".logMsg(\"hello\")",
       {}, "", ""},
      {"Vibrate", Activity, [](AndroidAPI& a) { a.Vibrate(40); return std::string(); }, ".vibrate(40)", {}, "", ""},
      {"FollowSocialPlatform", Activity, [](AndroidAPI& a) { a.FollowSocialPlatform("u"); return std::string(); },
       ".followSocialPlatform(\"u\")", {}, "", ""},
      {"SetLanguage", Activity, [](AndroidAPI& a) { a.SetLanguage("en"); return std::string(); },
       ".setLanguage(\"en\")", {}, "", ""},
      {"CopyToClipboard", Utility, [](AndroidAPI& a) { a.CopyToClipboard("t"); return std::string(); },
       ".copyToClipboard(\"t\")", {}, "", ""},
      {"ReportEvent", Analytics, [](AndroidAPI& a) { a.ReportEvent("c", "7", std::nullopt); return std::string(); },
       ".sendEvents(\"c\", \"7\", none)", {}, "", ""},
      {"ReportRealTimeEvent", Analytics,
       [](AndroidAPI& a) { a.ReportRealTimeEvent("c", std::nullopt, "l"); return std::string(); },
       ".sendRealTimeEvents(\"c\", none, \"l\")", {}, "", ""},
      {"ReportBasicAnalytics", Analytics, [](AndroidAPI& a) { a.ReportBasicAnalytics("t"); return std::string(); },
       ".sendBasicEvents(\"t\")", {}, "", ""},
      {"ReportEventByFireBase", Firebase,
       [](AndroidAPI& a) { a.ReportEventByFireBase("LevelEnd", "{}"); return std::string(); },
       ".sendEvent(\"LevelEnd\", \"{}\")", {}, "", ""},
      {"RecordFbAppEvent", Activity, [](AndroidAPI& a) { a.RecordFbAppEvent("n"); return std::string(); },
       ".logEvent(\"n\")", {}, "", ""},
      {"RecordFbAppEventWithValues", Activity,
       [](AndroidAPI& a) { a.RecordFbAppEvent("n", "1", "p"); return std::string(); },
       ".logEvent(\"n\", \"1\", \"p\")", {}, "", ""},
      {"RecordPurchaseSuccess", Activity, [](AndroidAPI& a) { a.RecordPurchaseSuccess("1", "p"); return std::string(); },
       ".purchaseSuccess(\"1\", \"p\")", {}, "", ""},
      {"HidePlatformSplash", Activity, [](AndroidAPI& a) { a.HidePlatformSplash(); return std::string(); },
       ".hideAndroidSplash()", {}, "", ""},
      {"RestartShowSplash", Activity, [](AndroidAPI& a) { a.RestartShowSplash(); return std::string(); },
       ".restartShowSplash()", {}, "", ""},
      {"EndPreLoadingAnim", Activity, [](AndroidAPI& a) { a.EndPreLoadingAnim(); return std::string(); },
       ".endPreLoadingAnim()", {}, "", ""},
      {"GetNotifyPermissionState", Notification, [](AndroidAPI& a) { return B(a.GetNotifyPermissionState()); },
       ".getNotifyPermissionState()", std::int32_t{1}, "true", "false"},
      {"CheckPermissionNotify", Notification, [](AndroidAPI& a) { a.CheckPermissionNotify(); return std::string(); },
       ".checkPermissionToNotify()", {}, "", ""},
      {"UploadOfflineNotifyToken", Notification,
       [](AndroidAPI& a) { a.UploadOfflineNotifyToken(); return std::string(); }, ".uploadOfflineNotifyToken()", {}, "",
       ""},
      {"GetOfflineNotifyToken", Notification, [](AndroidAPI& a) { return a.GetOfflineNotifyToken(); },
       ".getOfflineNotifyToken()", std::string("tok"), "tok", ""},
      {"GetNotifyData", Notification, [](AndroidAPI& a) { return a.GetNotifyData(); }, ".getOfflineNotifyData()",
       std::string("data"), "data", ""},
      {"ClearNotifyData", Notification, [](AndroidAPI& a) { a.ClearNotifyData(); return std::string(); },
       ".clearNotifyData()", {}, "", ""},
  };
  return ops;
}

class OperationTest : public PlatformFixture, public ::testing::WithParamInterface<OperationCase> {
 protected:
  void SetUp() override {
    const OperationCase& c = GetParam();
    // Cuts the method name out of the call text: in ".getAppId()" the bracket is at index 9, so 8
    // characters from index 1 give getAppId.
    const std::string method = c.call.substr(1, c.call.find('(') - 1);
    // Runs before the test body calls Init, so in the fallback test the class is removed after its
    // result was set.
    te.Android().SetResult(kClasses[c.cls], method, c.hostResult);
  }
};

// The whole list of calls is compared, so an operation has to make exactly one host call, on its
// own class and with its arguments in order.
TEST_P(OperationTest, CallsItsClassWhenPresent) {
  const OperationCase& c = GetParam();
  Init();
  EXPECT_EQ(c.run(api), c.result);
  EXPECT_EQ(te.Android().CallTexts(), std::vector<std::string>{kClasses[c.cls] + c.call});
}

// A result is waiting at the host for this method, so a wrong call would show in the result as
// well as in the call list.
TEST_P(OperationTest, GivesItsFallbackWhenTheClassIsMissing) {
  const OperationCase& c = GetParam();
  Init(c.cls);
  EXPECT_EQ(c.run(api), c.fallback);
  EXPECT_TRUE(te.Android().CallTexts().empty()) << "no host call";
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationTest, ::testing::ValuesIn(Operations()),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Notification and Firebase are defined at the host here, yet their operations fall back too,
// because the handles after the failing lookup were never made. Activity and Utility come before
// it and go on working.
TEST_F(PlatformFixture, WithTheThirdClassMissingOnlyItsLaterClassesFallBack) {
  te.Android().SetResult(kClasses[Utility], "getInstallTime", std::int64_t{1'700'000'000'999});
  te.Android().SetResult(kClasses[Activity], "getVersionName", std::string("1.2.0"));
  Init(Bridge);
  EXPECT_EQ(api.GetInstallTime(), 1'700'000'000) << "milliseconds to whole seconds";
  EXPECT_EQ(api.GetVersionName(), "1.2.0-") << "a trailing dash with an empty build number";
  api.ContactUs();
  api.ReportEventByFireBase("e", "{}");
  EXPECT_FALSE(api.GetNotifyPermissionState());
  EXPECT_EQ(te.Android().CallTexts(), (std::vector<std::string>{kClasses[Utility] + ".getInstallTime()",
                                                                kClasses[Activity] + ".getVersionName()"}));
  // The build number is kept on PlatformAPI rather than on the object and is read at each call, so
  // the same api gives a new version name without another Initialize.
  PlatformAPI::SetBuildNo("88");
  EXPECT_EQ(api.GetVersionName(), "1.2.0-88");
}

TEST_F(PlatformFixture, NotifyPermissionIsTrueOnlyForOne) {
  Init();
  // Only 1 counts as granted. A plain test for non-zero would wrongly accept 2 and -1.
  for (const auto& [value, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    te.Android().SetResult(kClasses[Notification], "getNotifyPermissionState", std::int32_t{value});
    EXPECT_EQ(api.GetNotifyPermissionState(), expected) << value;
  }
}

// These two operations also look at the mobile flag, so a present class is not enough. The flag is
// read at each call: once it is switched on, the same api reaches the host.
TEST_F(PlatformFixture, SaveUserIdOnlyOnTheDevice) {
  Init();
  api.SaveUserId("u1");
  api.SaveUserInfo("u1", "t");
  EXPECT_TRUE(te.Android().CallTexts().empty()) << "not running on the device";
  engine::platform::Platform::Current()->application.isMobile = true;
  api.SaveUserId("u1");
  api.SaveUserInfo("u1", "t");
  EXPECT_EQ(te.Android().CallTexts(), (std::vector<std::string>{kClasses[Activity] + ".saveUserId(\"u1\")",
                                                                kClasses[Activity] + ".saveUserInfo(\"u1\", \"t\")"}));
}

// Fallbacks cover a missing class only. If the class is there, an error thrown by the host method
// reaches the caller, and a text where a number is expected raises a BridgeError instead of
// becoming 0.
TEST_F(PlatformFixture, HostErrorsPropagate) {
  te.Android().Register(kClasses[Utility], "getDeviceId",
                        [](const std::vector<Value>&) -> Value { throw std::runtime_error("SecurityException"); });
  te.Android().SetResult(kClasses[Utility], "getVersionCode", std::string("not a number"));
  Init();
  EXPECT_THROW(api.GetDeviceId(), std::runtime_error);
  EXPECT_THROW(api.GetVersionCode(), engine::android::BridgeError);
}

// The slot holds the Android implementation even in a desktop test run, and repeated reads give
// the same object. Without a SetBuildNo call the build number is empty.
TEST(PlatformAPISlotTest, HoldsAnAndroidAPI) {
  engine::test::TestEngine te;
  ASSERT_NE(PlatformAPI::API(), nullptr);
  EXPECT_NE(dynamic_cast<AndroidAPI*>(PlatformAPI::API()), nullptr);
  EXPECT_EQ(PlatformAPI::API(), PlatformAPI::API());
  EXPECT_EQ(PlatformAPI::BuildNo(), "");
}

// A separate decoder for the tests, so that the encoder is not checked against itself. It expects
// only alphabet characters and padding.
std::string DecodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    // Each character adds 6 bits, and a byte is taken as soon as 8 are there. For "Zg==", Z is 25
    // and g is 32: 25 * 64 + 32 is 1632 with 12 bits, and shifting by 4 gives 102, the letter f.
    // The 4 bits left over are dropped at the padding.
    acc = acc << 6 | static_cast<std::uint32_t>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // acc is never cleared. Bytes already taken lie above the wanted one, so the mask cuts them
      // off, and the unsigned shift lets the oldest bits fall out.
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(DefaultAPITest, Base64OfKnownTexts) {
  // The texts cover each remainder of the length by 3, and so two, one and no padding signs. The
  // bytes ff and fe have the top bit set, so an encoder that treated char as signed would give a
  // wrong text for them.
  for (const auto& [text, encoded] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}}) {
    EXPECT_EQ(DefaultAPI::Base64(text), encoded) << text;
    EXPECT_EQ(DecodeBase64(encoded), text);
  }
}

TEST(DefaultAPITest, HeadersAndFixedAnswers) {
  engine::test::TestEngine te;
  DefaultAPI api;
  const auto header = engine::json::Parse(DecodeBase64(api.GetHttpHeader()));
  std::vector<std::string> keys;
  for (const auto& [k, v] : header.items()) keys.push_back(k);
  // The expected keys are not in alphabetical order, so this checks that both the header and the
  // parser keep the order in which they were written.
  EXPECT_EQ(keys, (std::vector<std::string>{"svc", "cvc", "device", "uid", "chan", "adid", "gaid", "network", "lang"}));
  EXPECT_EQ(header["svc"], 25);
  EXPECT_EQ(header["cvc"], 9999);
  // The channel is a text, while svc and cvc are numbers; a change of type would break the
  // comparison.
  EXPECT_EQ(header["chan"], "10001");
  const auto power = engine::json::Parse(DecodeBase64(api.GetHttpPowerByHeader()));
  EXPECT_EQ(power.begin().key(), "svc");
  EXPECT_EQ(std::next(power.begin(), 2).key(), "userid") << "after cvc";
  // Unlike the two HTTP headers, the socket header is plain JSON and is parsed without decoding.
  const auto socket = engine::json::Parse(api.GetSocketHeader());
  keys.clear();
  for (const auto& [k, v] : socket.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"gaid", "cvc", "device", "simcode", "network", "lang", "platform",
                                            "systemver"}));
  EXPECT_EQ(api.GetAppId(), "261");
  EXPECT_EQ(api.GetVersionCode(), 9999);
  EXPECT_EQ(api.GetVersionName(), "1.0.0-");
  EXPECT_TRUE(api.GetNotifyPermissionState());
  EXPECT_EQ(api.GetOfflineNotifyToken(), "");
  api.CopyToClipboard("copied");
  EXPECT_EQ(engine::platform::Device::Clipboard(), "copied");

  // Five calls from here on lead to four log entries, because the empty text is skipped. The
  // socket text is logged at Error level and the plain one at Info. An absent action leaves an
  // empty place between its commas.
  api.PrintLog("");
  api.PrintLog("plain");
  api.PrintLog("x === socket === y");
  api.ReportEventByFireBase("LevelEnd", "{}");
  api.ReportEvent("c", std::nullopt, "l");
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "plain"));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "x === socket === y"));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "=========>LevelEnd     {}"));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "ReportEvent,c,,l"));
  // Counts all entries since the engine was made, so the header and clipboard calls above must not
  // log anything either.
  EXPECT_EQ(te.Logs().Entries().size(), 4u) << "an empty log text prints nothing";
}

TEST(DefaultAPITest, TheTestDeviceIdIsGeneratedOnceAndStored) {
  engine::test::TestEngine te;
  // Replaces the list of network interfaces, so the id does not depend on the machine running the
  // test. lo comes first but has no address, and eth0 is the one used.
  DefaultAPI::NetworkInterfaces = [] {
    return std::vector<DefaultAPI::NetworkInterface>{{"lo", ""}, {"eth0", "02:42:ac:11:00:02"}};
  };
  // Pads the hash with zeros on the left to nine digits: 12345 becomes 000012345. Longer numbers
  // stay whole. The size is compared before subtracting because the unsigned difference would wrap
  // round for ten digits.
  const auto digits = [](const std::string& address) {
    std::string d = std::to_string(DefaultAPI::StringHash(address));
    return std::string(d.size() < 9 ? 9 - d.size() : 0, '0') + d;
  };
  const std::string expected = "-0000-0000-0000-000" + digits("02:42:ac:11:00:02");
  EXPECT_EQ(DefaultAPI::TestDeviceId(), expected);
  // The first call also writes the new id to the preferences, from where a later run can take it.
  EXPECT_EQ(te.Prefs().GetString("DeviceIdKey"), expected);
  // The API does not give the bare id but a small JSON object around it.
  EXPECT_EQ(DefaultAPI().GetDeviceId(), "{\"deviceId\":\"" + expected + "\"}");

  // A stored id wins over a new one.
  DefaultAPI::DefaultTestDeviceId.clear();
  te.Prefs().SetString("DeviceIdKey", "stored-id");
  // The id held in memory was emptied just before, so this call has to go back to the preferences.
  // The interfaces still offer an address, which must not win over the stored id.
  EXPECT_EQ(DefaultAPI::TestDeviceId(), "stored-id");
  // No interface: the hash of the empty text, padded to nine digits.
  EXPECT_EQ(DefaultAPI::GenerateDeviceId({}), "-0000-0000-0000-000" + digits(""));
  // As a signed 32-bit number, 2166136261 is 2166136261 - 4294967296 = -2128831035, and the sign
  // is dropped. The result has ten digits, so the id made from it needs no padding.
  EXPECT_EQ(DefaultAPI::StringHash(""), 2128831035) << "|int32(2166136261)|";
  // en0 is chosen by its name, so its empty address is hashed and aa on eth1 is ignored. The id is
  // therefore the same as with no interface at all.
  EXPECT_EQ(DefaultAPI::GenerateDeviceId({{"en0", ""}, {"eth1", "aa"}}),
            DefaultAPI::GenerateDeviceId({})) << "en0 is taken even without an address";
  EXPECT_GE(DefaultAPI::StringHash("any text"), 0);
}

}  // namespace
