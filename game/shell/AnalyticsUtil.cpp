/*
 * Builds analytics events from three replaceable callbacks: one supplies basic info, one the
 * server time and one does the sending. SendEventBasicInfo fetches the info and passes it to
 * SendEvent, which has BuildParams make the JSON and hands it to the sender. The callbacks live in
 * one shared holder that an engine reset empties, so they must be set again after a reset.
 */
#include "game/shell/AnalyticsUtil.h"

#include "engine/core/Lifecycle.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/log/FloatText.h"
#include "engine/time/Time.h"
#include "game/shell/FireBaseParamsName.h"

namespace Qarn::Framework::FireBaseBundles::Basic {

namespace {

// An empty function means that callback has not been set.
struct Providers {
  AnalyticsUtil::BasicInfoFunc basicInfo;
  AnalyticsUtil::ServerTimeFunc serverTime;
  AnalyticsUtil::EventSenderFunc sender;
};

// The holder is created on first use, and that first use also registers the reset hook exactly
// once.
Providers& TheProviders() {
  static Providers providers;
  static const bool resetRegistered = [] {
    engine::Lifecycle::OnReset([] { TheProviders() = Providers{}; });
    return true;
  }();
  (void)resetRegistered;
  return providers;
}

}  // namespace

// The getters return references into the shared holder, so a later set or reset changes what they
// refer to. Passing an empty function to a setter removes the callback.
const AnalyticsUtil::BasicInfoFunc& AnalyticsUtil::BasicInfoGetter() { return TheProviders().basicInfo; }
void AnalyticsUtil::SetBasicInfoGetter(BasicInfoFunc getter) { TheProviders().basicInfo = std::move(getter); }
const AnalyticsUtil::ServerTimeFunc& AnalyticsUtil::ServerTimeGetter() { return TheProviders().serverTime; }
void AnalyticsUtil::SetServerTimeGetter(ServerTimeFunc getter) { TheProviders().serverTime = std::move(getter); }
const AnalyticsUtil::EventSenderFunc& AnalyticsUtil::EventSender() { return TheProviders().sender; }
void AnalyticsUtil::SetEventSender(EventSenderFunc sender) { TheProviders().sender = std::move(sender); }

std::string AnalyticsUtil::BuildParams(std::string_view ext, std::string_view info) {
  engine::json::Json record = engine::json::Json::object();
  record[FireBaseParamsName::PARAMS_INFO] = std::string(info);
  const ServerTimeFunc& time = ServerTimeGetter();
  record[FireBaseParamsName::LOCAL_TIME] = time ? std::to_string(time()) : std::string("0");
  record[FireBaseParamsName::APP_RUNTIME] = engine::FloatText(engine::Time::RealSinceStartup());
  if (!ext.empty()) record[FireBaseParamsName::PARAMS_EXT] = std::string(ext);
  return engine::json::WriteCompact(record);
}

void AnalyticsUtil::SendEvent(std::string_view eventName, std::string_view ext, std::string_view info) {
  // Copied: the sender may replace itself while it runs.
  const EventSenderFunc sender = EventSender();
  // Checked before BuildParams, so a dropped event does not call the time callback.
  if (!sender) {
    engine::Debug::LogError("EventSender is null, please set it first!");
    return;
  }
  sender(std::string(eventName), BuildParams(ext, info));
}

void AnalyticsUtil::SendEventBasicInfo(std::string_view eventName, std::string_view str) {
  // A copy, so the callback stays valid if it replaces itself while it runs.
  const BasicInfoFunc getter = BasicInfoGetter();
  if (!getter) {
    engine::Debug::LogError("BasicInfoGetter is null, please set it first!");
    // Missing basic info does not hold the event back. If the sender is missing as well, two
    // errors are logged.
    SendEvent(eventName, str, {});
    return;
  }
  SendEvent(eventName, str, getter());
}

}  // namespace Qarn::Framework::FireBaseBundles::Basic
