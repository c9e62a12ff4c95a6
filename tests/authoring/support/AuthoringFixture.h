#pragma once
// Shared pieces of the authoring tests: a scratch folder, a test engine whose built-in resources
// are that folder, the generator row tables reset around each test, file helpers and a scripted
// integer draw.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/authoring/support/Printers.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "tools/authoring/RangeDraw.h"
#include "tools/authoring/timeline/PlayableGraph.h"

namespace authoring_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A folder of its own per test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / ("hexauthoring-" + std::to_string(::getpid())) / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::remove(path_.parent_path(), ec);  // the process folder, once empty
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

inline void ResetGeneratorTables() {
  ConfBatchTerrainRule::ResetForTests();
  CsvConfigeData::ConfGenRuleLineup::ResetForTests();
  CsvConfigeData::ConfIsLandTerrain::ResetForTests();
  CsvConfigeData::ConfIsLandLineup::ResetForTests();
  authoring::timeline::PlayableGraph::ClearRecorded();
}

// A test engine over <scratch>/data: the built-in resources (the table folder) are
// <scratch>/data/resources, with AutoGenTerrains/ and AutoGenLineups/ made.
class AuthoringTest : public ::testing::Test {
 protected:
  AuthoringTest() {
    ResetGeneratorTables();
    fs::create_directories(Resources() / "AutoGenTerrains");
    fs::create_directories(Resources() / "AutoGenLineups");
  }
  ~AuthoringTest() override { ResetGeneratorTables(); }

  fs::path Data() const { return scratch.Path() / "data"; }
  fs::path Resources() const { return Data() / "resources"; }
  void AddResource(const std::string& name, const std::string& text) { WriteFile(Resources() / (name + ".csv"), text); }
  engine::CaptureSink& Logs() { return engine->Logs(); }

  ScratchFolder scratch;
  std::unique_ptr<engine::test::TestEngine> engine =
      std::make_unique<engine::test::TestEngine>(engine::test::Options{.data = scratch.Path() / "data", .persistent = scratch.Path() / "save"});
};

// Hands out scripted values in order and records each call's range; an exhausted script fails
// the test and gives the range's minimum.
class ScriptedDraw {
 public:
  explicit ScriptedDraw(std::vector<int> values) : values_(values.begin(), values.end()) {}
  RangeDraw Draw() {
    return [this](int min, int max) {
      calls_.emplace_back(min, max);
      if (values_.empty()) {
        ADD_FAILURE() << "the scripted draw ran out at call " << calls_.size();
        return min;
      }
      const int v = values_.front();
      values_.pop_front();
      return v;
    };
  }
  const std::vector<std::pair<int, int>>& Calls() const { return calls_; }
  bool Exhausted() const { return values_.empty(); }

 private:
  std::deque<int> values_;
  std::vector<std::pair<int, int>> calls_;
};

}  // namespace authoring_test
