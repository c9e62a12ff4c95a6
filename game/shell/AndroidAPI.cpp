/*
 * Forwards app requests to static Java methods through the Android bridge. Initialize looks up six
 * Java classes and keeps their handles, and the other methods each use one of them, through Call
 * for requests without an answer, through Text for strings, or directly for numbers and flags.
 * While a handle is empty its requests are dropped and its queries give a fixed fallback, so
 * Initialize has to run first for anything to reach Java. Only Initialize catches exceptions;
 * later bridge errors pass on to the caller.
 */
#include "game/shell/AndroidAPI.h"

#include <exception>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/platform/Application.h"
#include "game/shell/PlatformAPI.h"

namespace AppSdk::PlatformAPI {

namespace {

using engine::android::IBridge;
using engine::android::Value;

// Keeps an absent text apart from an empty one: no text becomes an empty Value, while "" is passed
// as a string.
Value TextOrNone(const std::optional<std::string>& text) {
  return text ? Value(*text) : Value();
}

}  // namespace

// The Java classes must sit under the application's identifier: "com.example.game" and
// "util.Utility" give "com.example.game.util.Utility".
std::string AndroidAPI::GetJavaClassName(std::string_view className) {
  return engine::Format("{0}.{1}", engine::platform::Application::Identifier(), className);
}

// The two arrays are matched by index, and the loop runs over the suffixes, so a new class needs
// an entry at the same place in both.
void AndroidAPI::Initialize() {
  engine::android::ClassHandle* const handles[] = {&activityClass,        &androidUtility,   &bridgeClass,
                                                   &analyticsHelperClass, &notificationUtil, &firebaseAnalyticsHelperClass};
  static constexpr const char* suffixes[] = {"AppActivity",
                                             "util.Utility",
                                             "appInterface.AppBridge",
                                             "analytics.AnalyticsHelper",
                                             "notification.NotificationUtil",
                                             "analytics.FirebaseAnalyticsHelper"};
  // A throw ends the loop but not the app. If the fourth lookup fails, the first three handles are
  // set and the last three keep what they had, so part of the API can work while the rest falls
  // back.
  try {
    IBridge& bridge = IBridge::Require();
    bridge.SetDebugOutput(false);
    for (std::size_t i = 0; i < std::size(suffixes); ++i) *handles[i] = bridge.FindClass(GetJavaClassName(suffixes[i]));
  } catch (const std::exception&) {
    engine::Debug::Log("API initialize failed!");
  }
}

// The handle is tested before the bridge is required, so a call with an empty handle never touches
// the bridge.
void AndroidAPI::Call(const engine::android::ClassHandle& handle, std::string_view method, const Args& args) {
  if (!handle) return;
  IBridge::Require().CallStatic<void>(handle, method, args);
}

// An empty handle and a missing Java answer both come back as "", so callers cannot tell them
// apart.
std::string AndroidAPI::Text(const engine::android::ClassHandle& handle, std::string_view method, const Args& args) {
  if (!handle) return {};
  return IBridge::Require().CallStatic<std::optional<std::string>>(handle, method, args).value_or(std::string());
}

std::string AndroidAPI::GetHttpHeader() { return Text(androidUtility, "getHttpHeader"); }
std::string AndroidAPI::GetHttpPowerByHeader() { return Text(androidUtility, "getHttpPowerByHeader"); }
std::string AndroidAPI::GetSocketHeader() { return Text(androidUtility, "getSocketHeader"); }
std::string AndroidAPI::GetDeviceId() { return Text(androidUtility, "getDeviceId"); }

std::string AndroidAPI::GetAppId() {
  // The fallback here is "0" and not Text's "", but a missing Java answer still gives "".
  if (!androidUtility) return "0";
  return Text(androidUtility, "getAppId");
}

std::int64_t AndroidAPI::GetInstallTime() {
  if (!androidUtility) return 0;
  // Whole-number division drops the remainder: 1700000000999 from Java becomes 1700000000.
  return IBridge::Require().CallStatic<std::int64_t>(androidUtility, "getInstallTime") / 1000;
}

// Joins the version and the build number, so "1.4.0" and "37" give "1.4.0-37". Without the
// activity class the engine's own version takes the place of the Java one, and the build number is
// added either way.
std::string AndroidAPI::GetVersionName() {
  const std::string name =
      activityClass ? Text(activityClass, "getVersionName") : engine::platform::Application::Version();
  return name + "-" + PlatformAPI::BuildNo();
}

int AndroidAPI::GetVersionCode() {
  // A result of 0 can mean that the utility class was not found.
  if (!androidUtility) return 0;
  return IBridge::Require().CallStatic<std::int32_t>(androidUtility, "getVersionCode");
}

void AndroidAPI::PerformHapticFeedback() { Call(activityClass, "performHapticFeedback"); }
void AndroidAPI::ContactUs() { Call(bridgeClass, "sendFeedback"); }
void AndroidAPI::RateUs() { Call(activityClass, "rateUs"); }

// False also covers the case where the utility class is not available, so it does not prove that
// the app is absent.
bool AndroidAPI::IsAppInstalled(const std::string& appStoreId) {
  if (!androidUtility) return false;
  return IBridge::Require().CallStatic<bool>(androidUtility, "isAppInstalled", {appStoreId});
}

bool AndroidAPI::OpenInMarket(const std::string& appStoreId) {
  if (!androidUtility) return false;
  return IBridge::Require().CallStatic<bool>(androidUtility, "openInMarket", {appStoreId});
}

void AndroidAPI::PrintLog(const std::string& msg) { Call(activityClass, "logMsg", {msg}); }
void AndroidAPI::Vibrate(int vibrateTime) { Call(activityClass, "vibrate", {static_cast<std::int32_t>(vibrateTime)}); }
void AndroidAPI::FollowSocialPlatform(const std::string& url) { Call(activityClass, "followSocialPlatform", {url}); }
void AndroidAPI::SetLanguage(const std::string& language) { Call(activityClass, "setLanguage", {language}); }
void AndroidAPI::CopyToClipboard(const std::string& input) { Call(androidUtility, "copyToClipboard", {input}); }

// Action and label are optional and are always sent as three arguments, so an absent action does
// not shift the label into its place.
void AndroidAPI::ReportEvent(const std::string& category, const std::optional<std::string>& action,
                             const std::optional<std::string>& label) {
  Call(analyticsHelperClass, "sendEvents", {category, TextOrNone(action), TextOrNone(label)});
}

// Unlike ReportEvent, the label is required here and only the action may be absent.
void AndroidAPI::ReportRealTimeEvent(const std::string& category, const std::optional<std::string>& action,
                                     const std::string& label) {
  Call(analyticsHelperClass, "sendRealTimeEvents", {category, TextOrNone(action), label});
}

void AndroidAPI::ReportBasicAnalytics(const std::string& type) { Call(analyticsHelperClass, "sendBasicEvents", {type}); }

// Takes an event name and a JSON text, the same pair that AnalyticsUtil hands to its sender.
void AndroidAPI::ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) {
  Call(firebaseAnalyticsHelperClass, "sendEvent", {eventName, paramsJson});
}

void AndroidAPI::RecordFbAppEvent(const std::string& name) { Call(activityClass, "logEvent", {name}); }

// Uses the same Java method name as the overload above; the argument list, three texts instead of
// one, tells the two apart.
void AndroidAPI::RecordFbAppEvent(const std::string& name, const std::string& valueToSumString,
                                  const std::string& paramsString) {
  Call(activityClass, "logEvent", {name, valueToSumString, paramsString});
}

void AndroidAPI::RecordPurchaseSuccess(const std::string& valueToSumString, const std::string& paramsString) {
  Call(activityClass, "purchaseSuccess", {valueToSumString, paramsString});
}

void AndroidAPI::SaveUserId(const std::string& userId) {
  // Off mobile platforms nothing is sent, even if the activity class was found. SaveUserInfo has
  // the same check.
  if (!engine::platform::Application::IsMobile()) return;
  Call(activityClass, "saveUserId", {userId});
}

void AndroidAPI::SaveUserInfo(const std::string& userId, const std::string& token) {
  if (!engine::platform::Application::IsMobile()) return;
  Call(activityClass, "saveUserInfo", {userId, token});
}

void AndroidAPI::HidePlatformSplash() { Call(activityClass, "hideAndroidSplash"); }
void AndroidAPI::RestartShowSplash() { Call(activityClass, "restartShowSplash"); }
void AndroidAPI::EndPreLoadingAnim() { Call(activityClass, "endPreLoadingAnim"); }

// Java answers with a number, and only 1 counts as granted; any other number, or a missing
// notification class, gives false.
bool AndroidAPI::GetNotifyPermissionState() {
  if (!notificationUtil) return false;
  return IBridge::Require().CallStatic<std::int32_t>(notificationUtil, "getNotifyPermissionState") == 1;
}

// These notification calls share one handle, so if its lookup failed the requests do nothing and
// the two text queries return "".
void AndroidAPI::CheckPermissionNotify() { Call(notificationUtil, "checkPermissionToNotify"); }
void AndroidAPI::UploadOfflineNotifyToken() { Call(notificationUtil, "uploadOfflineNotifyToken"); }
std::string AndroidAPI::GetOfflineNotifyToken() { return Text(notificationUtil, "getOfflineNotifyToken"); }
std::string AndroidAPI::GetNotifyData() { return Text(notificationUtil, "getOfflineNotifyData"); }
void AndroidAPI::ClearNotifyData() { Call(notificationUtil, "clearNotifyData"); }
void AndroidAPI::LoginGameCenter() {}

}  // namespace AppSdk::PlatformAPI
