/*
 * Connects AnalyticsUtil to the profile, the clock and the platform, and forwards the game's
 * events to it. Initialization installs the callbacks first and then settles the account id. User
 * and Account read the profile afresh through GameClient on each call and throw MissingObjectError
 * while it or the module is absent.
 */
#include "game/shell/BIComponent.h"

#include "engine/core/MissingObjectError.h"
#include "engine/log/Format.h"
#include "game/config/ConstGoodsID.h"
#include "game/shell/AnalyticsUtil.h"
#include "game/shell/DatetimeHelper.h"
#include "game/shell/GameClient.h"
#include "game/shell/PlatformAPI.h"
#include "game/storage/UserComponent.h"

using AppSdk::PlatformAPI::PlatformAPI;
using Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil;

namespace {

UserComponent& Profile() {
  engine::Ref<UserComponent> user = GameClient::User();
  if (!user) throw engine::MissingObjectError("GameClient.User is not set");
  return *user;
}

}  // namespace

LocalStorage::StorageUserInfo& BIComponent::User() const {
  UserComponent& user = Profile();
  if (!user.UserInfo) throw engine::MissingObjectError("UserComponent.UserInfo is not loaded");
  return *user.UserInfo;
}

LocalStorage::StorageAccountInfo& BIComponent::Account() const {
  UserComponent& user = Profile();
  if (!user.AccountInfo) throw engine::MissingObjectError("UserComponent.AccountInfo is not loaded");
  return *user.AccountInfo;
}

void BIComponent::Initialization() {
  // The getters keep this reference and test it on each call. Once the component is gone they give
  // empty information and the plain clock time instead of reaching into a dead object.
  const engine::Ref<BIComponent> self = engine::MakeRef(*this);
  AnalyticsUtil::SetBasicInfoGetter([self] { return self ? self->GetBasicInfo() : std::string(); });
  AnalyticsUtil::SetServerTimeGetter(
      [self] { return self ? self->GetServerTime() : static_cast<std::int64_t>(DatetimeHelper::GetCurrentTimeUnixSeconds()); });
  AnalyticsUtil::SetEventSender([](const std::string& eventName, const std::string& paramsJson) {
    PlatformAPI::API()->ReportEventByFireBase(eventName, paramsJson);
  });

  // This throws when the profile is not loaded, and by then the callbacks above are already
  // installed.
  LocalStorage::StorageAccountInfo& account = Account();
  if (!account.AccountID().empty()) return;
  // A device without an id is asked again at the next start; nothing is saved meanwhile.
  const std::string id = PlatformAPI::API()->GetDeviceId();
  if (id.empty()) return;
  // The platform is told before the id is stored, because a stored id makes later starts return
  // early and never reach this call.
  PlatformAPI::API()->SaveUserId(id);
  account.SetAccountID(id);
}

std::string BIComponent::GetBasicInfo() const {
  LocalStorage::StorageUserInfo& user = User();
  // Level 12 on map 3 with 500 coins gives "12@3@500". The profile is read at call time, so the
  // values are those of that moment.
  return engine::Format("{0}@{1}@{2}", user.level(), user.mapId(), Profile().GetGoodsCount(ConstGoodsID::Coin));
}

std::int64_t BIComponent::GetServerTime() const {
  return static_cast<std::int64_t>(DatetimeHelper::GetCurrentTimeUnixSeconds());
}

void BIComponent::SendEvent(std::string_view eventName, std::string_view args) {
  AnalyticsUtil::SendEventBasicInfo(eventName, args);
}

void BIComponent::SimpleSendEvent(std::string_view eventName, std::string_view args) {
  AnalyticsUtil::SendEvent(eventName, args, {});
}
