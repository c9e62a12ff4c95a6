#pragma once
// The platform services through static methods of the host's Android classes, named by the
// application identifier and a suffix. A class that is missing leaves its handle none: its
// operations then do nothing or give their fallback.

#include <string>
#include <string_view>
#include <vector>

#include "engine/android/ClassHandle.h"
#include "engine/android/IBridge.h"
#include "game/shell/IPlatformAPI.h"

namespace AppSdk::PlatformAPI {

class AndroidAPI final : public IPlatformAPI {
 public:
  engine::android::ClassHandle activityClass;
  engine::android::ClassHandle androidUtility;
  engine::android::ClassHandle bridgeClass;
  engine::android::ClassHandle analyticsHelperClass;
  engine::android::ClassHandle notificationUtil;
  engine::android::ClassHandle firebaseAnalyticsHelperClass;

  // "<application identifier>.<className>".
  static std::string GetJavaClassName(std::string_view className);

  // Debug output off, then the six handles in order; the first that cannot be made logs
  // "API initialize failed!" and leaves itself and the later ones none.
  void Initialize() override;
  std::string GetHttpHeader() override;
  std::string GetHttpPowerByHeader() override;
  std::string GetSocketHeader() override;
  std::string GetDeviceId() override;
  std::string GetAppId() override;
  std::int64_t GetInstallTime() override;
  std::string GetVersionName() override;
  int GetVersionCode() override;
  void PerformHapticFeedback() override;
  void ContactUs() override;
  void RateUs() override;
  bool IsAppInstalled(const std::string& appStoreId) override;
  bool OpenInMarket(const std::string& appStoreId) override;
  void PrintLog(const std::string& msg) override;
  void Vibrate(int vibrateTime) override;
  void FollowSocialPlatform(const std::string& url) override;
  void SetLanguage(const std::string& language) override;
  void CopyToClipboard(const std::string& input) override;
  void ReportEvent(const std::string& category, const std::optional<std::string>& action,
                   const std::optional<std::string>& label) override;
  void ReportRealTimeEvent(const std::string& category, const std::optional<std::string>& action,
                           const std::string& label) override;
  void ReportBasicAnalytics(const std::string& type) override;
  void ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) override;
  void RecordFbAppEvent(const std::string& name) override;
  void RecordFbAppEvent(const std::string& name, const std::string& valueToSumString,
                        const std::string& paramsString) override;
  void RecordPurchaseSuccess(const std::string& valueToSumString, const std::string& paramsString) override;
  // Only when running on the device.
  void SaveUserId(const std::string& userId) override;
  void SaveUserInfo(const std::string& userId, const std::string& token) override;
  void HidePlatformSplash() override;
  void RestartShowSplash() override;
  void EndPreLoadingAnim() override;
  bool GetNotifyPermissionState() override;
  void CheckPermissionNotify() override;
  void UploadOfflineNotifyToken() override;
  std::string GetOfflineNotifyToken() override;
  std::string GetNotifyData() override;
  void ClearNotifyData() override;
  void LoginGameCenter() override;

 private:
  using Args = std::vector<engine::android::Value>;
  static void Call(const engine::android::ClassHandle& handle, std::string_view method, const Args& args = {});
  // The text result; "" when the handle is none or the host gives none.
  static std::string Text(const engine::android::ClassHandle& handle, std::string_view method, const Args& args = {});
};

}  // namespace AppSdk::PlatformAPI
