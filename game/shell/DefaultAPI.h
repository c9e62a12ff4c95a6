#pragma once
// Fixed test answers of the platform services for running without Android. Nothing installs it.

#include <functional>
#include <string>
#include <vector>

#include "game/shell/IPlatformAPI.h"

namespace AppSdk::PlatformAPI {

class DefaultAPI final : public IPlatformAPI {
 public:
  static constexpr int DefaultVersion = 9999;
  static constexpr const char* deviceIdKey = "DeviceIdKey";
  static constexpr const char* TestDeviceModel = "TestDevice-Model";
  static constexpr const char* TestUid = "1f6a4c5e-93b2-4d7a-8e01-5c2b9d3f7a10";
  static constexpr const char* TestGaid = "7c3e9b1d-2a4f-4e86-b5d0-91f2c6a8e347";

  struct NetworkInterface {
    std::string description;
    std::string hardwareAddress;
  };
  // The device's network interfaces, for the test device id; none unless set.
  static std::function<std::vector<NetworkInterface>()> NetworkInterfaces;

  // Empty until the test device id is first asked for.
  static std::string DefaultTestDeviceId;
  // The held id, else the stored preference "DeviceIdKey", else a new one (held and stored).
  static const std::string& TestDeviceId();
  // "-0000-0000-0000-000" + the hash of the hardware address text, at least 9 digits.
  static std::string GenerateDeviceId(const std::vector<NetworkInterface>& interfaces);
  // The absolute value of the text's 32-bit FNV-1a hash.
  static std::int64_t StringHash(const std::string& text);

  void Initialize() override {}
  std::string GetHttpHeader() override;
  std::string GetHttpPowerByHeader() override;
  std::string GetSocketHeader() override;
  // {"deviceId":"<test device id>"}
  std::string GetDeviceId() override;
  std::string GetAppId() override { return "261"; }
  std::int64_t GetInstallTime() override { return 0; }
  std::string GetVersionName() override;
  int GetVersionCode() override { return DefaultVersion; }
  void PerformHapticFeedback() override {}
  void ContactUs() override;
  void RateUs() override {}
  bool IsAppInstalled(const std::string&) override { return false; }
  bool OpenInMarket(const std::string&) override { return false; }
  void PrintLog(const std::string& msg) override;
  void Vibrate(int) override {}
  void FollowSocialPlatform(const std::string&) override {}
  void SetLanguage(const std::string&) override {}
  void CopyToClipboard(const std::string& input) override;
  void ReportEvent(const std::string& category, const std::optional<std::string>& action,
                   const std::optional<std::string>& label) override;
  void ReportRealTimeEvent(const std::string& category, const std::optional<std::string>& action,
                           const std::string& label) override;
  void ReportBasicAnalytics(const std::string& type) override;
  void ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) override;
  void RecordFbAppEvent(const std::string&) override {}
  void RecordFbAppEvent(const std::string&, const std::string&, const std::string&) override {}
  void RecordPurchaseSuccess(const std::string&, const std::string&) override {}
  void SaveUserId(const std::string&) override {}
  void SaveUserInfo(const std::string&, const std::string&) override {}
  void HidePlatformSplash() override {}
  void RestartShowSplash() override {}
  void EndPreLoadingAnim() override {}
  bool GetNotifyPermissionState() override { return true; }
  void CheckPermissionNotify() override {}
  void UploadOfflineNotifyToken() override {}
  std::string GetOfflineNotifyToken() override { return {}; }
  std::string GetNotifyData() override { return {}; }
  void ClearNotifyData() override {}
  void LoginGameCenter() override {}

  // Outside the interface; nothing calls them.
  std::string GetPushToken() { return "Token is false"; }
  bool IsNotificationOn() { return false; }
  void SetIsNotificationOn(bool) {}
  void RequestNotification() {}
  void RecordOfflineRewardsStatus(int, int, int) {}
  void RecordDailyTaskStatus(bool, bool) {}
  void RecordChestStatus(bool, bool, int) {}
  void RecordMaxPassedLevel(int) {}
  void RecordPVPHistoryRecordLastShowTime(int) {}
  void RecordUserToken(const std::string&) {}
  bool IsLaunchFromNotification() { return false; }
  bool IsFromPVPAtkNotification() { return false; }
  int GetUpdateState() { return 0; }

  static std::string Base64(const std::string& bytes);
};

}  // namespace AppSdk::PlatformAPI
