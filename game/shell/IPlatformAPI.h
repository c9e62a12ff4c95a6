/*
 * Callers see host services only through this abstract class, so they depend on no host code, and
 * a concrete implementation has to supply the whole set. Values cross as strings, integers and
 * booleans, with structured data already turned into text by the caller. The void calls give no
 * result, so a caller can't tell from them whether the host acted.
 */
#pragma once
// The services of the host application (device identity, splash, analytics, haptics, store
// pages, clipboard, notifications), reached through PlatformAPI::API(). A text result that the
// host does not give is "".

#include <cstdint>
#include <optional>
#include <string>

namespace AppSdk::PlatformAPI {

class IPlatformAPI {
 public:
  // Virtual because PlatformAPI.cpp owns the AndroidAPI through a unique_ptr to this base and
  // destroys it that way.
  virtual ~IPlatformAPI() = default;

  // ProcedureLaunch calls this from OnInit under a guard, so a failure here does not stop the
  // start-up.
  virtual void Initialize() = 0;
  virtual std::string GetHttpHeader() = 0;
  virtual std::string GetHttpPowerByHeader() = 0;
  virtual std::string GetSocketHeader() = 0;
  // Test for "" before using the id as a key, since an id the host does not give comes back empty.
  virtual std::string GetDeviceId() = 0;
  virtual std::string GetAppId() = 0;
  // Seconds.
  virtual std::int64_t GetInstallTime() = 0;
  // The host's version name + "-" + BuildNo.
  virtual std::string GetVersionName() = 0;
  virtual int GetVersionCode() = 0;
  virtual void PerformHapticFeedback() = 0;
  virtual void ContactUs() = 0;
  virtual void RateUs() = 0;
  virtual bool IsAppInstalled(const std::string& appStoreId) = 0;
  virtual bool OpenInMarket(const std::string& appStoreId) = 0;
  virtual void PrintLog(const std::string& msg) = 0;
  virtual void Vibrate(int vibrateTime) = 0;
  virtual void FollowSocialPlatform(const std::string& url) = 0;
  virtual void SetLanguage(const std::string& language) = 0;
  virtual void CopyToClipboard(const std::string& input) = 0;
  // `action` and `label` as texts; none stays none.
  virtual void ReportEvent(const std::string& category, const std::optional<std::string>& action,
                           const std::optional<std::string>& label) = 0;
  // Unlike in ReportEvent, the label is required here; only the action may be none.
  virtual void ReportRealTimeEvent(const std::string& category, const std::optional<std::string>& action,
                                   const std::string& label) = 0;
  virtual void ReportBasicAnalytics(const std::string& type) = 0;
  virtual void ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) = 0;
  virtual void RecordFbAppEvent(const std::string& name) = 0;
  // The amount and the parameters travel as text, so the caller formats them.
  virtual void RecordFbAppEvent(const std::string& name, const std::string& valueToSumString,
                                const std::string& paramsString) = 0;
  virtual void RecordPurchaseSuccess(const std::string& valueToSumString, const std::string& paramsString) = 0;
  virtual void SaveUserId(const std::string& userId) = 0;
  virtual void SaveUserInfo(const std::string& userId, const std::string& token) = 0;
  virtual void HidePlatformSplash() = 0;
  virtual void RestartShowSplash() = 0;
  virtual void EndPreLoadingAnim() = 0;
  // CheckPermissionNotify returns nothing, so the permission state has to be read here.
  virtual bool GetNotifyPermissionState() = 0;
  virtual void CheckPermissionNotify() = 0;
  virtual void UploadOfflineNotifyToken() = 0;
  virtual std::string GetOfflineNotifyToken() = 0;
  virtual std::string GetNotifyData() = 0;
  virtual void ClearNotifyData() = 0;
  virtual void LoginGameCenter() = 0;
};

}  // namespace AppSdk::PlatformAPI
