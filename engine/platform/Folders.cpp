/*
 * Forwards each folder query to the platform in use at the time of the call, so a returned
 * reference points into that Platform and shows later changes to its folder.
 */
#include "engine/platform/Folders.h"

#include "engine/platform/Platform.h"

namespace engine::platform {

const std::filesystem::path& Folders::DataPath() { return Platform::InUse().DataPath(); }
const std::filesystem::path& Folders::StreamingAssetsPath() { return Platform::InUse().StreamingAssetsPath(); }
const std::filesystem::path& Folders::PersistentDataPath() { return Platform::InUse().PersistentDataPath(); }
const std::filesystem::path& Folders::TemporaryCachePath() { return Platform::InUse().TemporaryCachePath(); }

}  // namespace engine::platform
