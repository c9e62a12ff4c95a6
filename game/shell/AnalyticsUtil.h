#pragma once
// Turns an analytics event into its parameter record, compact JSON with text values in the key
// order "info", "local_time", "app_runtime", "ext", and hands name and JSON to the sender.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Qarn::Framework::FireBaseBundles::Basic {

class AnalyticsUtil {
 public:
  using BasicInfoFunc = std::function<std::string()>;
  using ServerTimeFunc = std::function<std::int64_t()>;
  using EventSenderFunc = std::function<void(const std::string& eventName, const std::string& paramsJson)>;

  static const BasicInfoFunc& BasicInfoGetter();
  static void SetBasicInfoGetter(BasicInfoFunc getter);
  static const ServerTimeFunc& ServerTimeGetter();
  static void SetServerTimeGetter(ServerTimeFunc getter);
  static const EventSenderFunc& EventSender();
  static void SetEventSender(EventSenderFunc sender);

  // Without a sender: logs "EventSender is null, please set it first!" and drops the event.
  // An empty `ext` leaves the "ext" key out; an empty `info` is sent as "".
  static void SendEvent(std::string_view eventName, std::string_view ext, std::string_view info);
  // SendEvent with the basic-info provider's text (logged and sent as "" without a provider).
  static void SendEventBasicInfo(std::string_view eventName, std::string_view str);

  // The parameter record of one event.
  static std::string BuildParams(std::string_view ext, std::string_view info);
};

}  // namespace Qarn::Framework::FireBaseBundles::Basic
