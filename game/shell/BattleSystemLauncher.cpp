/*
 * Installs a hot-update build from the folder given on the command line. OnInitialize reads the
 * option into the static hotUpdatePath and passes it to CopyHotUpdate, which validates the version
 * file, moves the listed bundles into the persistent folder and then copies the remaining files
 * into the streaming folder. Failures during the copy end in Fail, which logs and throws, so a
 * later step runs only if the earlier ones succeeded.
 */
#include "game/shell/BattleSystemLauncher.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/SafePath.h"
#include "engine/core/Lifecycle.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "game/shell/HotUpdateError.h"

namespace fs = std::filesystem;

std::string BattleSystemLauncher::hotUpdatePath;

namespace {

// The path is static and would survive a reset, so a later start without the option would copy
// again. The local static registers the callback once, however often this is called.
void RegisterReset() {
  static const bool registered = [] {
    engine::Lifecycle::OnReset([] { BattleSystemLauncher::hotUpdatePath.clear(); });
    return true;
  }();
  (void)registered;
}

// Callers rely on this not returning: CopyHotUpdate, for example, dereferences the file text right
// after its check.
[[noreturn]] void Fail(const std::string& message) {
  engine::Debug::LogError(message);
  throw HotUpdateError(message);
}

void MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Fail("Hot update: folder " + folder.string() + " cannot be made: " + ec.message());
}

// Copies a file or a folder to `to`, replacing what is there only once the whole copy exists.
void CopyReplacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Built by appending: g++ 12 at -O3 misreads `"." + std::string&&` as an overlapping copy.
  std::string stagingName = ".";
  stagingName += to.filename().string();
  stagingName += ".partial";
  // The staging copy sits beside its target, "a.bundle" becoming ".a.bundle.partial", so the final
  // rename stays in one directory and does not cross file systems.
  const fs::path staging = to.parent_path() / stagingName;
  // A partial copy left by an interrupted run is removed first, or a recursive copy would mix its
  // old files with the new ones.
  fs::remove_all(staging, ec);
  ec.clear();
  // A missing source ends as an error either here or in copy_file, and both are caught before the
  // target is touched.
  if (fs::is_directory(from, ec)) {
    fs::copy(from, staging, fs::copy_options::recursive | fs::copy_options::skip_symlinks, ec);
  } else if (!ec) {
    fs::copy_file(from, staging, fs::copy_options::overwrite_existing, ec);
  }
  if (!ec) {
    std::error_code ignored;
    // A rename can replace an existing file but fails on a folder that still has contents, so a
    // folder is removed beforehand.
    if (fs::is_directory(to, ignored)) fs::remove_all(to, ec);
    if (!ec) fs::rename(staging, to, ec);
  }
  if (ec) {
    // Cleanup uses its own error code so that the message below still reports the original
    // failure.
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    Fail("Hot update: copying " + from.string() + " to " + to.string() + " failed: " + ec.message());
  }
}

void RemoveSource(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) Fail("Hot update: deleting " + path.string() + " failed: " + ec.message());
}

}  // namespace

void BattleSystemLauncher::ParseCommandArgs(const OptionTable& table) {
  const std::vector<std::string>& args = engine::platform::Application::CommandLineArgs();
  // Writing the bound as i + 1 keeps an empty list from wrapping around and skips a last argument
  // that has no value. With "-hup /a -hup /b" the action runs twice and "/b" remains.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    auto it = table.find(args[i]);
    if (it != table.end() && it->second) it->second(args[i + 1]);
  }
}

void BattleSystemLauncher::OnInitialize() {
  RegisterReset();
  const OptionTable table{{"-hup", [](const std::string& value) { hotUpdatePath = value; }}};
  ParseCommandArgs(table);
  if (hotUpdatePath.empty()) return;
  CopyHotUpdate(hotUpdatePath, engine::platform::Folders::PersistentDataPath(),
                engine::platform::Folders::StreamingAssetsPath());
}

std::vector<std::string> BattleSystemLauncher::ReadVersionEntries(std::string_view text) {
  engine::json::Json doc;
  try {
    doc = engine::json::Parse(engine::StripByteOrderMark(text));
  } catch (const engine::json::Error& e) {
    throw HotUpdateError(std::string("the version file is malformed: ") + e.what());
  }
  // The tests run left to right, so the key is read only once the document is known to be an
  // object that holds it.
  if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
    throw HotUpdateError("the version file lists no bundles");
  std::vector<std::string> names;
  for (const auto& entry : doc["bundles"]) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
      throw HotUpdateError("the version file has an entry without a file name: " + engine::json::WriteCompact(entry));
    std::string name = entry["file"].get<std::string>();
    // Appending an absolute path to a folder discards the folder, so such a name would move both
    // the copy target and the source that is later deleted out of their folders.
    if (!engine::IsPlainName(name) || fs::path(name).is_absolute())
      throw HotUpdateError("the version file names an unsafe file: " + engine::json::WriteCompact(entry["file"]));
    names.push_back(std::move(name));
  }
  return names;
}

void BattleSystemLauncher::CopyHotUpdate(const fs::path& hotUpdate, const fs::path& persistentData,
                                         const fs::path& streamingAssets) {
  const fs::path persistent = persistentData / kBundlesFolder;
  const fs::path streaming = streamingAssets / kBundlesFolder;
  const fs::path versionFile = hotUpdate / kVersionFile;

  // Copying a folder onto itself would delete what was copied.
  for (const fs::path& target : {persistent, streaming}) {
    std::error_code ec;
    // weakly_canonical resolves links and dots and accepts a target that does not exist yet, so
    // "/a/../b" and "/b" compare equal even before the first install.
    if (fs::weakly_canonical(hotUpdate, ec) == fs::weakly_canonical(target, ec) && !ec)
      Fail("Hot update: the folder " + hotUpdate.string() + " is the target " + target.string() + "; nothing is copied");
  }

  // Every name is checked before anything is touched.
  const auto text = engine::ReadTextFile(versionFile);
  if (!text) Fail("Hot update: the version file " + versionFile.string() + " cannot be read");
  std::vector<std::string> entries;
  try {
    entries = ReadVersionEntries(*text);
  } catch (const HotUpdateError& e) {
    // ReadVersionEntries throws without logging, so its error is raised again through Fail with
    // the file's path added.
    Fail("Hot update: " + versionFile.string() + ": " + e.what() + "; nothing is copied");
  }

  MakeFolder(persistent);
  MakeFolder(streaming);
  CopyReplacing(versionFile, persistent / kVersionFile);
  for (const std::string& f : entries) {
    const fs::path from = hotUpdate / f;
    const fs::path to = persistent / f;
    engine::Debug::Log("copy file, from: " + from.string() + " to: " + to.string());
    CopyReplacing(from, to);
    // Deleting each bundle keeps it out of the listing of remaining files below. A name listed
    // twice fails the second time, because its source is already gone.
    RemoveSource(from);
  }
  // This must come before the listing, which would otherwise also copy the version file into the
  // streaming folder.
  RemoveSource(versionFile);

  std::error_code ec;
  std::vector<fs::path> rest;
  // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and the
  // error is tested after it.
  for (const auto& e : fs::directory_iterator(hotUpdate, ec))
    if (e.is_regular_file()) rest.push_back(e.path());
  if (ec) Fail("Hot update: the folder " + hotUpdate.string() + " cannot be listed: " + ec.message());
  // Directory order is unspecified; sorting makes the copy order, and so the first file to fail,
  // repeatable.
  std::sort(rest.begin(), rest.end());
  for (const fs::path& file : rest) {
    // These files are copied straight over their targets without a staging copy, and their sources
    // stay in place.
    fs::copy_file(file, streaming / file.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) Fail("Hot update: copying " + file.string() + " to " + streaming.string() + " failed: " + ec.message());
  }
}
