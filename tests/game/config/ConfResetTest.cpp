// Configuration tables and settings are process-wide: a lifecycle reset drops them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Lifecycle.h"
#include "engine/test/LogCapture.h"
#include "game/config/BaseConfData.h"

namespace {

// A row type of its own, so its static table is separate from those of other tests.
struct ConfResetSample : BaseConfData<ConfResetSample> {
  static constexpr std::string_view TypeName = "ConfResetSample";
  int ID = 0;
  std::string Name;
  static void DescribeColumns(CsvHandle::Refect<ConfResetSample>& r) {
    r.Add("ID", &ConfResetSample::ID).Add("Name", &ConfResetSample::Name);
  }
};

TEST(ConfResetTest, ALifecycleResetDropsTheRowsAndTheTableName) {
  engine::test::LogCapture capture;
  engine::AssetStore store;
  // Declared after store and so destroyed before it, which ends the installation while the store
  // still exists.
  engine::AssetStore::Scope installed(&store);
  store.AddText("ConfResetSample", "ID,Name\n1,a\n");
  store.AddText("Other", "ID,Name\n1,other\n");
  // Sets a name and then loads rows, so the reset has both to drop.
  ConfResetSample::ResetTableName("Other");
  EXPECT_EQ(ConfResetSample::Get(1)->Name, "other");

  engine::Lifecycle::Reset();  // no ResetForTests: the table registered itself
  EXPECT_FALSE(ConfResetSample::IsLoaded());
  EXPECT_FALSE(ConfResetSample::TableNameSet().has_value());
  // ID 1 is in both tables; "a" shows that the name fell back to TypeName.
  EXPECT_EQ(ConfResetSample::Get(1)->Name, "a");
  // Drops the rows just loaded, leaving nothing for later tests.
  engine::Lifecycle::Reset();
}

}  // namespace
