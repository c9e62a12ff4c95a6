#pragma once
// Base of every configuration row class: one lazily loaded table of rows keyed by `ID` per row
// class. A row class T derives from BaseConfData<T> and declares
//   static constexpr std::string_view TypeName = "ConfLevels";   // its table's default name
//   static void DescribeColumns(CsvHandle::Refect<T>&);          // its columns
// and a public int column `ID`.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "game/config/CsvHelper.h"
#include "game/shell/AssetUtils.h"

// A table that could not be loaded: missing text, malformed cell, duplicate ID.
class ConfLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class BaseConfData {
 public:
  virtual ~BaseConfData() = default;

  // The row whose ID is `id`, loading the table from the bundles first when needed; null when absent.
  static std::shared_ptr<T> Get(int id) {
    if (!mIsLoadAll) Reload();
    return Find(id);
  }
  // Every row in the order of the table's data lines.
  static std::vector<std::shared_ptr<T>> GetAll() {
    if (!mIsLoadAll) Reload();
    return State().rows;
  }
  static std::shared_ptr<T> GetByResources(int id) {
    if (!mIsLoadAll) ReloadByResources();
    return Find(id);
  }
  static std::vector<std::shared_ptr<T>> GetAllByResources() {
    if (!mIsLoadAll) ReloadByResources();
    return State().rows;
  }

  // Reads the table under another name on the next lookup; the loaded rows stay until then.
  static void ResetTableName(std::string newTableName) {
    HookReset();
    mTableName = std::move(newTableName);
    mIsLoadAll = false;
  }
  static void Reload() {
    Clear();
    LoadCsvFile();
    mIsLoadAll = true;
  }
  static void ReloadByResources() {
    Clear();
    LoadCsvFileByResources();
    mIsLoadAll = true;
  }

  static void LoadCsvFile() {
    const std::string name = TableName();
    const auto text = AssetUtils::XLoadTextAsset(name);
    if (!text) throw ConfLoadError(name + ": the table text is missing");
    Fill(name, *text);
  }
  static void LoadCsvFileByResources() {
    const std::string name = TableName();
    engine::BuiltinResources* resources = engine::BuiltinResources::Current();
    const auto text = resources ? resources->LoadText(name) : std::nullopt;
    if (!text) {
      engine::Debug::LogError("Resources 文件内容为空或" + name + "路径错误!");
      return;
    }
    Fill(name, *text);
  }

  static const std::optional<std::string>& TableNameSet() { return mTableName; }
  static bool IsLoaded() { return mIsLoadAll; }
  // Back to the type's initial state (no name, nothing loaded); every lifecycle reset does so.
  static void ResetForTests() {
    mTableName.reset();
    mIsLoadAll = false;
    Clear();
  }

 protected:
  static inline std::optional<std::string> mTableName;
  static inline bool mIsLoadAll = false;

 private:
  struct Table {
    std::unordered_map<int, std::shared_ptr<T>> moduleDict;
    std::vector<std::shared_ptr<T>> rows;  // file order
  };
  static Table& State() {
    static Table table;
    HookReset();
    return table;
  }
  static void HookReset() {
    static const bool hooked = engine::Lifecycle::OnReset([] { ResetForTests(); });
    (void)hooked;
  }
  static void Clear() {
    State().moduleDict.clear();
    State().rows.clear();
  }
  static std::shared_ptr<T> Find(int id) {
    auto& dict = State().moduleDict;
    auto it = dict.find(id);
    return it == dict.end() ? nullptr : it->second;
  }
  static std::string TableName() {
    if (!mTableName) mTableName = std::string(T::TypeName);
    return *mTableName;
  }
  static void Fill(const std::string& name, std::string_view text) {
    std::vector<T> parsed;
    try {
      parsed = CsvHandle::CsvHelper::ReadContent<T>(text, '#');
    } catch (const CsvHandle::CsvError& e) {
      throw ConfLoadError(name + ": " + e.what());
    }
    Table fresh;
    fresh.rows.reserve(parsed.size());
    for (auto& row : parsed) {
      auto shared = std::make_shared<T>(std::move(row));
      if (!fresh.moduleDict.emplace(shared->ID, shared).second)
        throw ConfLoadError(name + ": duplicate ID " + std::to_string(shared->ID));
      fresh.rows.push_back(std::move(shared));
    }
    State() = std::move(fresh);
  }
};
