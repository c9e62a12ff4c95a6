#include "engine/platform/Folders.h"

#include "engine/platform/Platform.h"

namespace engine::platform {

const std::filesystem::path& Folders::DataPath() { return Platform::Current().DataPath(); }
const std::filesystem::path& Folders::StreamingAssetsPath() { return Platform::Current().StreamingAssetsPath(); }
const std::filesystem::path& Folders::PersistentDataPath() { return Platform::Current().PersistentDataPath(); }
const std::filesystem::path& Folders::TemporaryCachePath() { return Platform::Current().TemporaryCachePath(); }

}  // namespace engine::platform
