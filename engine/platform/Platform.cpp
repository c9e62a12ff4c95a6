/*
 * Keeps the four folder paths of a platform absolute and in one normal form, and picks the
 * platform that the facades talk to. The constructor and the setters store paths through Assign,
 * so defaults and later changes obey the same rule. InUse() prefers the installed platform and
 * otherwise gives a lazily built fallback.
 */
#include "engine/platform/Platform.h"

#include <system_error>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"

namespace engine::platform {
namespace {
// The error_code overload does not throw when the folder cannot be read; "/" then still gives
// Assign an absolute base.
std::filesystem::path WorkingDirectory() {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path("/") : cwd;
}

std::filesystem::path TemporaryDirectory() {
  std::error_code ec;
  auto tmp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : tmp;
}

bool Assign(std::filesystem::path& slot, const std::filesystem::path& path, const char* what) {
  if (path.empty()) {
    Debug::LogErrorFormat("Platform: empty {0} ignored", what);
    return false;
  }
  // From "/home/u", the path "../x/./y/" becomes "/home/x/y/" and then, below, "/home/x/y". The
  // work is on the text alone: links are not followed and the folder need not exist.
  slot = (path.is_absolute() ? path : WorkingDirectory() / path).lexically_normal();
  // "a/b/" and "a/b" are one folder.
  if (!slot.has_filename() && slot.has_parent_path() && slot != slot.root_path()) slot = slot.parent_path();
  return true;
}

}  // namespace

Platform::Platform() {
  const auto data = WorkingDirectory() / "data";
  const auto temp = TemporaryDirectory() / "hexmerge";
  Assign(dataPath_, data, "data folder");
  Assign(streamingAssetsPath_, data / "StreamingAssets", "streaming assets folder");
  Assign(persistentDataPath_, temp / "persistent", "persistent data folder");
  Assign(temporaryCachePath_, temp / "cache", "temporary cache folder");
}

void Platform::SetDataPath(const std::filesystem::path& path) { Assign(dataPath_, path, "data folder"); }
void Platform::SetStreamingAssetsPath(const std::filesystem::path& path) {
  Assign(streamingAssetsPath_, path, "streaming assets folder");
}
void Platform::SetPersistentDataPath(const std::filesystem::path& path) {
  Assign(persistentDataPath_, path, "persistent data folder");
}
void Platform::SetTemporaryCachePath(const std::filesystem::path& path) {
  Assign(temporaryCachePath_, path, "temporary cache folder");
}

// The fallback is one object for the whole process, so state set through one facade is seen by the
// next.
Platform& Platform::InUse() {
  if (Platform* current = Current()) return *current;
  static Platform fallback;
  // A static initializer runs once, so the reset hook is registered a single time however often
  // InUse() is called.
  static const bool hooked = Lifecycle::OnReset([] {
    const Platform fresh;
    // Platform cannot be copied, so its parts are copied one by one; a new member has to be added
    // here or it survives a reset.
    fallback.application = fresh.application;
    fallback.screen = fresh.screen;
    fallback.clock = fresh.clock;
    fallback.device = fresh.device;
    fallback.dataPath_ = fresh.dataPath_;
    fallback.streamingAssetsPath_ = fresh.streamingAssetsPath_;
    fallback.persistentDataPath_ = fresh.persistentDataPath_;
    fallback.temporaryCachePath_ = fresh.temporaryCachePath_;
  });
  (void)hooked;
  return fallback;
}

}  // namespace engine::platform
