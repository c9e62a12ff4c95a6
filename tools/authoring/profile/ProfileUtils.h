#pragma once
// File helpers of the authoring tools. The table folder is the built-in resources folder of the
// running engine (data/resources): a table written under a name there is the resource of that
// name, and its subfolders "AutoGenTerrains/" and "AutoGenLineups/" are the folders the game's
// bundles link to, so written tables, the tools' reads and the game's bare table names meet in
// one file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/log/Debug.h"
#include "game/config/CsvHelper.h"
#include "game/config/JsonTextSerializer.h"
#include "tools/authoring/AuthoringDataError.h"
#include "tools/authoring/genlevels/CsvWriterHelper.h"

namespace Pelvo::Utils {

class ProfileUtils {
 public:
  static std::filesystem::path TableFolder();
  // The table folder joined with the name.
  static std::filesystem::path GetFilePath(std::string_view fileName);

  // Writes "<table folder>/<name>.csv" (header and one line per record) and logs where; a null
  // list logs an error and writes nothing. File errors propagate.
  template <class R>
  static void WriteFileToCSV(std::string_view name, const std::vector<R>* list);
  template <class R>
  static void WriteFileToCSV(std::string_view name, const std::vector<R>& list) {
    WriteFileToCSV(name, &list);
  }

  // The built-in resource table of that name read into rows (note lines start with '#'); none,
  // with an error logged, when it is missing. A malformed table raises CsvHandle::CsvError.
  template <class T>
  static std::optional<std::vector<T>> ReadCSVFile(std::string_view name);
  // As ReadCSVFile for a table that must exist: a missing one raises AuthoringDataError.
  template <class T>
  static std::vector<T> LoadCsvFile(std::string_view path);

  // The built-in resource text at the path read as JSON into a T; none when there is no such
  // text. Malformed JSON raises engine::json::Error.
  template <class T>
  static std::optional<T> LoadJsonFile(std::string_view path);
  // The file's text read as JSON into a T; none when the file does not exist.
  template <class T>
  static std::optional<T> ReadJsonFile(const std::filesystem::path& path);
  // Makes the folder when missing and writes the value as indented JSON to folderPath + fileName
  // (joined as texts: the folder path ends with a separator), overwriting.
  template <class T>
  static void WriteToJson(const T& data, const std::string& folderPath, const std::string& fileName);

  // Names without folder and extension of the files directly in the folder that match the
  // pattern ('*' any run of characters, '?' one), in name order; none when the folder does not
  // exist.
  static std::optional<std::vector<std::string>> GetAllFileName(const std::filesystem::path& folder,
                                                                std::string_view searchPattern);
  // Copies each file of the source folder whose name ends in "json" into the target folder (made
  // when missing) under its own name, in name order. A target file that exists already raises
  // std::filesystem::filesystem_error and ends the copy (files copied before stay); so does a
  // missing source folder, before anything is copied.
  static void CopyAllFileTo(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder);

  // Whether a file name matches a search pattern of '*' and '?'.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

 private:
  static std::optional<std::string> ResourceText(std::string_view name);
};

template <class R>
void ProfileUtils::WriteFileToCSV(std::string_view name, const std::vector<R>* list) {
  if (!list) {
    engine::Debug::LogError("数据为空!");
    return;
  }
  const std::filesystem::path path = GetFilePath(std::string(name) + ".csv");
  Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool::CsvWriterHelper::WriteFile(path, list, false);
  engine::Debug::Log("保存成功! 路径为" + path.string());
}

template <class T>
std::optional<std::vector<T>> ProfileUtils::ReadCSVFile(std::string_view name) {
  const auto text = ResourceText(name);
  if (!text) {
    engine::Debug::LogError("文件内容为空或" + std::string(name) + "路径错误!");
    return std::nullopt;
  }
  return CsvHandle::CsvHelper::ReadContent<T>(*text, '#');
}

template <class T>
std::vector<T> ProfileUtils::LoadCsvFile(std::string_view path) {
  const auto text = ResourceText(path);
  if (!text) throw AuthoringDataError("resource table " + std::string(path) + " is missing");
  return CsvHandle::CsvHelper::ReadContent<T>(*text, '#');
}

template <class T>
std::optional<T> ProfileUtils::LoadJsonFile(std::string_view path) {
  const auto text = ResourceText(path);
  if (!text) return std::nullopt;
  return JsonTextSerializer::LoadJsonText<T>(*text);
}

template <class T>
std::optional<T> ProfileUtils::ReadJsonFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return JsonTextSerializer::LoadJsonFile<T>(path);
}

template <class T>
void ProfileUtils::WriteToJson(const T& data, const std::string& folderPath, const std::string& fileName) {
  if (!std::filesystem::exists(folderPath)) std::filesystem::create_directories(folderPath);
  JsonTextSerializer::SaveJsonFile(folderPath + fileName, data, false);
}

}  // namespace Pelvo::Utils
