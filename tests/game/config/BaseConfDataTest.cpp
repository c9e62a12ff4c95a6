/*
 * Checks how a row type loads its text table on first use, keeps it, and loads it again under
 * another name. The tests put CSV text into a fresh store or resource set, which SetUp installs as
 * the current one, and the static calls on the row type find it there. Rows and table name are
 * static too, so a lifecycle reset before and after each test keeps one test's table out of the
 * next.
 */
#include "game/config/BaseConfData.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/test/LogCapture.h"

namespace {

// TypeName is the table's name until ResetTableName sets another; DescribeColumns ties each CSV
// header to the member it fills.
struct ConfSample : BaseConfData<ConfSample> {
  static constexpr std::string_view TypeName = "ConfSample";
  int ID = 0;
  std::string Name;
  int Hp = 0;
  static void DescribeColumns(CsvHandle::Refect<ConfSample>& r) {
    r.Add("ID", &ConfSample::ID).Add("Name", &ConfSample::Name).Add("Hp", &ConfSample::Hp);
  }
};

class BaseConfDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AssetStore::SetCurrent(&store);
    engine::BuiltinResources::SetCurrent(&resources);
    engine::Lifecycle::Reset();
  }
  void TearDown() override {
    engine::Lifecycle::Reset();
    // The store and resources are members that die with the fixture, so the current pointers are
    // cleared first.
    engine::AssetStore::SetCurrent(nullptr);
    engine::BuiltinResources::SetCurrent(nullptr);
  }
  engine::AssetStore store;
  engine::BuiltinResources resources;
  engine::test::LogCapture capture;
  // Declared after capture, because members are initialised in order and this one points into it.
  engine::CaptureSink* logs = &capture.Sink();
};

TEST_F(BaseConfDataTest, ReadsTheTableNamedAfterTheRowClassInFileOrder) {
  // The IDs are out of order on purpose: sorted rows would put 1 first and 3 last.
  store.AddText("ConfSample", "ID,Name,Hp\n3,c,30\n1,a,10\n2,b,20\n");
  const auto all = ConfSample::GetAll();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->ID, 3);
  EXPECT_EQ(all[2]->ID, 2);
  EXPECT_EQ(ConfSample::Get(1)->Name, "a");
  EXPECT_EQ(ConfSample::Get(99), nullptr);
  EXPECT_EQ(ConfSample::TableNameSet(), "ConfSample");
}

TEST_F(BaseConfDataTest, ResetTableNameReloadsUnderTheNewNameAndOldRowsLive) {
  store.AddText("ConfSample", "ID,Name,Hp\n1,a,10\n");
  store.AddText("ConfSample7", "ID,Name,Hp\n1,seven,70\n");
  const auto first = ConfSample::Get(1);
  ConfSample::ResetTableName("ConfSample7");
  EXPECT_EQ(ConfSample::Get(1)->Name, "seven");
  EXPECT_EQ(first->Name, "a");  // a held row outlives the reload
  // Setting the same name again also drops the rows, so the next Get loads anew.
  ConfSample::ResetTableName("ConfSample7");
  EXPECT_FALSE(ConfSample::IsLoaded());
  EXPECT_EQ(ConfSample::Get(1)->Hp, 70);
}

TEST_F(BaseConfDataTest, FailedLoadsNameTheTableAndRetry) {
  store.AddText("ConfSample", "ID,Name,Hp\n1,a,10\n1,b,20\n");
  // The second round shows that a failed load keeps nothing: it throws the same message again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      ConfSample::Get(1);
      FAIL();
    } catch (const ConfLoadError& e) {
      EXPECT_STREQ(e.what(), "ConfSample: duplicate ID 1");
    }
    EXPECT_FALSE(ConfSample::IsLoaded());
  }
  ConfSample::ResetTableName("ConfBadCell");
  // 1.5 does not fit the int column Hp, and the load fails rather than cutting it to 1.
  store.AddText("ConfBadCell", "ID,Name,Hp\n1,a,1.5\n");
  EXPECT_THROW(ConfSample::GetAll(), ConfLoadError);
  ConfSample::ResetTableName("ConfMissing");
  EXPECT_THROW(ConfSample::Get(1), ConfLoadError);
  EXPECT_TRUE(
      logs->Contains(engine::LogLevel::Info, " 要加载的Text资源 不存在， please 检查路径 ConfMissing 是否正确"));
}

TEST_F(BaseConfDataTest, MissingResourceTableIsEmptyAndLoggedOncePerReload) {
  EXPECT_TRUE(ConfSample::GetAllByResources().empty());
  EXPECT_EQ(ConfSample::GetByResources(1), nullptr);
  EXPECT_EQ(ConfSample::Get(1), nullptr);  // served by the same loaded (empty) table
  // Three calls, one error: the missing table counts as loaded and empty after the first.
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Resources 文件内容为空或ConfSample路径错误!"));
  resources.AddText("Rules/ConfSample", "ID,Name,Hp\n5,r,1\n");
  ConfSample::ResetTableName("Rules/ConfSample");
  EXPECT_EQ(ConfSample::GetByResources(5)->Name, "r");
}

}  // namespace
