/*
 * Maps addresses to files in one download folder and reads, writes or clears that folder. Lookup
 * and saving both go through GetCachePath, so a picture saved for an address is found again under
 * the same digest.
 */
#include "baselib/webimage/WebImageCacheManager.h"

#include <filesystem>
#include <system_error>

#include "baselib/kits/ImageKit.h"
#include "baselib/kits/StringKit.h"
#include "engine/platform/Folders.h"

namespace Com::Qarn::AppBase {

namespace fs = std::filesystem;

// A lifecycle reset drops the instance (Singleton), so each run starts with empty memory caches
// and the default bound.
WebImageCacheManager::WebImageCacheManager() = default;

std::string WebImageCacheManager::DownloadDir() const {
  return engine::platform::Folders::PersistentDataPath().string() + "/" + CacheDirectory;
}

std::string WebImageCacheManager::GetCachePath(const std::string& url) {
  const std::string dir = DownloadDir();
  // Checked at every call, so the folder comes back after DeleteCacheDir has removed it.
  if (!fs::exists(dir)) fs::create_directories(dir);
  return dir + "/" + StringKit::Md5Sum(url);
}

std::string WebImageCacheManager::GetLocalCacheUrl(const std::string& url) {
  const std::string path = GetCachePath(url);
  std::error_code ec;
  // With the error code overload, a file that cannot be examined counts as not cached instead of
  // throwing.
  if (!fs::is_regular_file(path, ec)) return {};
  return ImageKit::FileUrl(path);
}

void WebImageCacheManager::SaveToLocal(const std::string& url, const std::vector<std::uint8_t>* bytes) {
  if (bytes == nullptr || url.empty()) return;
  ImageKit::WriteFile(GetCachePath(url), *bytes);
}

void WebImageCacheManager::DeleteCacheDir() {
  ImageKit::DeletePersistentFolder(CacheDirectory);
}

}  // namespace Com::Qarn::AppBase
