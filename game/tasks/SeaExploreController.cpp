/*
 * Keeps the sea exploration pack in Data, read from JSON text in the profile by Initialization and
 * written back by Save. Changes to Data reach the profile when Save runs. Text that fails to parse
 * is backed up before an empty pack replaces it, so a later Save cannot destroy the only copy.
 */
#include "game/tasks/SeaExploreController.h"

#include "engine/log/Debug.h"
#include "game/config/JsonTextSerializer.h"
#include "game/storage/StorageComponent.h"
#include "game/tasks/TaskContext.h"

namespace {

// A stored pack text: JSON null reads as no pack.
struct StoredPack {
  std::optional<SeaExploreInfPack> pack;
};

void from_json(const engine::json::Json& j, StoredPack& stored) {
  if (j.is_null())
    stored.pack.reset();
  else
    stored.pack = j.get<SeaExploreInfPack>();
}

}  // namespace

void SeaExploreController::Initialization() {
  UserComponent& user = TaskContext::User();
  try {
    std::optional<SeaExploreInfPack> pack = ReadPack(user.UserInfo->seaExpInfPack());
    Data = pack ? std::move(*pack) : SeaExploreInfPack();
  } catch (const engine::json::Error& e) {
    const char* module = LocalStorage::StorageUserInfo::StorageModukeKey;
    LocalStorage::StorageComponent* storage = user.StorageComponent();
    // Without storage no backup can be made, so loading stops before an empty pack is put in
    // place.
    if (!storage) throw engine::MissingObjectError("UserComponent has no open storage");
    const std::string backupKey = storage->KeepUnreadableText(module);
    engine::Debug::LogError(std::string("The sea exploration pack m_seaExpInfPack in ") + module +
                            " cannot be read (" + e.what() + "); its stored text is kept under " + backupKey +
                            " and an empty pack is used");
    Data = SeaExploreInfPack();
  }
}

void SeaExploreController::Save() {
  TaskContext::User().UserInfo->SetseaExpInfPack(PackText(Data));
}

std::optional<SeaExploreInfPack> SeaExploreController::ReadPack(std::string_view text) {
  std::optional<StoredPack> stored = JsonTextSerializer::LoadJsonText<StoredPack>(text);
  // No pack has two forms: no loaded value at all, or a loaded JSON null with an empty inner
  // optional. Both return nullopt, and Initialization then starts with an empty pack.
  if (!stored) return std::nullopt;
  return std::move(stored->pack);
}

std::string SeaExploreController::PackText(const SeaExploreInfPack& pack) {
  return JsonTextSerializer::ConvertToJson(pack, true);
}
