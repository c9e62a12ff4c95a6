// The red-dot view's count text beside its dot object.

#include "baselib/reddot/RedDotNodeUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "baselib/reddot/RedDotManager.h"
#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;

// Attaches one view to the parent path and drives it through the child paths, so each expected
// text is the sum over both children. The plain and the rich text are separate objects and are
// checked side by side.
TEST_F(UiKitTest, RedDotViewWritesTheCountIntoItsText) {
  auto dot = engine.Create("dot");
  engine::Ref<ui::Text> count = MakeText("count", {50, 30}, 14);
  // A leftover value proves that attaching writes the text itself, without waiting for the first
  // change.
  count->text = "stale";
  ui::RichText& rich = MakeRect("countPro").GetSceneObject().AddComponent<ui::RichText>();
  engine::Ref<ui::RichText> countPro(&rich);
  auto view = std::make_shared<RedDotNodeUI>();
  view->RedDotObj = dot;
  view->RedDotNumText = count;
  view->RedDotNumTextPro = countPro;
  RedDotManager tree;

  tree.SetRedDotNodeCallback("mail", nullptr, view);
  EXPECT_EQ(count->text, "0") << "shown at once on attach";
  EXPECT_FALSE(dot->ActiveSelf());

  // A false isAdd replaces the child's count, a true one adds to it. The parent shows 2, then 2 +
  // 11 = 13. Adding -9 to the inbox's 2 stops at 0 instead of -7, so the parent shows 11 and not
  // 4.
  struct {
    const char* path;
    int n;
    bool isAdd;
    const char* text;
    bool shown;
  } steps[] = {
      {"mail.inbox", 2, false, "2", true},
      {"mail.spam", 11, true, "13", true},
      {"mail.inbox", -9, true, "11", true},
      {"mail.spam", 0, false, "0", false},
  };
  for (const auto& s : steps) {
    tree.SetInvoke(s.path, s.n, s.isAdd);
    EXPECT_EQ(count->text, s.text) << s.path << " " << s.n;
    EXPECT_EQ(countPro->text, s.text) << s.path << " " << s.n;
    EXPECT_EQ(dot->ActiveSelf(), s.shown) << s.path << " " << s.n;
  }

  // The count is raised to 5 first, so that the "0" after the reset is a real change and shows the
  // view still attached.
  tree.SetInvoke("mail.inbox", 5, false);
  tree.ResetData();
  EXPECT_EQ(count->text, "0");
  EXPECT_FALSE(dot->ActiveSelf());

  // Without a dot object the text still follows; a destroyed text is left alone.
  view->RedDotObj = {};
  view->UpdateUI(7);
  EXPECT_EQ(count->text, "7");
  EXPECT_EQ(countPro->text, "7");
  engine::DestroyImmediate(*count);
  view->UpdateUI(8);
  EXPECT_FALSE(count);
  EXPECT_EQ(countPro->text, "8") << "the rich text follows without the plain one";
  engine::DestroyImmediate(rich);
  view->UpdateUI(9);
  EXPECT_FALSE(countPro);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
