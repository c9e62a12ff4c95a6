/*
 * Tests a tree of counters addressed by dotted paths, where a node's total is its own count plus
 * the totals below it. Setting a count creates missing nodes, notifies that node and passes the
 * difference up to its ancestors. The fixture holds the tree together with recording views and
 * callback logs, so tests can compare both the totals and the notifications.
 */
#include "baselib/reddot/RedDotManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Com::Qarn::AppBase {
namespace {

struct RecordingView : RedDotNodeUI {
  std::vector<int> shown;
  void UpdateUI(int count) override { shown.push_back(count); }
};

class RedDotTest : public ::testing::Test {
 protected:
  // Returns -1 for a node that does not exist, which keeps it distinct from a node whose count is
  // 0.
  int Dots(const char* path) {
    auto* node = tree.Find(path);
    return node ? node->DotNum() : -1;
  }
  // Attaches a recording view and a callback counter to each path.
  void Watch(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
      views[p] = std::make_shared<RecordingView>();
      // The callback keeps the pointer p, so paths must outlive the tree; string literals do.
      // Attaching also calls it at once with the current count, which becomes the first log entry.
      tree.SetRedDotNodeCallback(p, [this, p](RedDotNode& n) { calls[p].push_back(n.DotNum()); }, views[p]);
    }
  }
  RedDotManager tree;
  std::map<std::string, std::shared_ptr<RecordingView>> views;
  std::map<std::string, std::vector<int>> calls;
};

TEST_F(RedDotTest, CountsAddUpTheTree) {
  struct Step {
    const char* path;
    int n;
    bool isAdd;
    int abc, abd, ab, a;
  } steps[] = {
      // set on a leaf lights every ancestor
      {.path = "a.b.c", .n = 2, .isAdd = false, .abc = 2, .abd = -1, .ab = 2, .a = 2},
      // and clears them again
      {.path = "a.b.c", .n = 0, .isAdd = false, .abc = 0, .abd = -1, .ab = 0, .a = 0},
      // a sibling adds to the same ancestors
      {.path = "a.b.d", .n = 1, .isAdd = true, .abc = 0, .abd = 1, .ab = 1, .a = 1},
      {.path = "a.b.c", .n = 3, .isAdd = true, .abc = 3, .abd = 1, .ab = 4, .a = 4},
      // clamped at 0; ancestors get the clamped difference -3
      {.path = "a.b.c", .n = -5, .isAdd = true, .abc = 0, .abd = 1, .ab = 1, .a = 1},
      // an inner node's own count adds to its own total
      {.path = "a.b", .n = 2, .isAdd = false, .abc = 0, .abd = 1, .ab = 3, .a = 3},
  };
  // The steps share one tree and build on each other, so their order matters. Adding -5 to a count
  // of 3 stops at 0, and the ancestors drop by 3, from 4 to 1.
  for (const auto& s : steps) {
    tree.SetInvoke(s.path, s.n, s.isAdd);
    EXPECT_EQ(Dots("a.b.c"), s.abc) << s.path << " " << s.n;
    EXPECT_EQ(Dots("a.b.d"), s.abd) << s.path << " " << s.n;
    EXPECT_EQ(Dots("a.b"), s.ab) << s.path << " " << s.n;
    EXPECT_EQ(Dots("a"), s.a) << s.path << " " << s.n;
  }
  // The total of 3 is made of 2 set on the node itself and 1 coming from a.b.d.
  EXPECT_EQ(tree.Find("a.b")->selfDotNum, 2);
  EXPECT_EQ(tree.Find("a.b")->childDotNum, 1);
}

TEST_F(RedDotTest, NotifiesTheNodeThenItsAncestorsNearestFirst) {
  Watch({"a", "a.b", "a.b.c"});
  std::vector<std::string> order;
  // Replaces the callbacks set by Watch, after the calls made on attaching, so the log starts
  // empty. The views stay attached.
  for (const char* p : {"a", "a.b", "a.b.c"})
    tree.CheckRedDotNode(p).numChangeFunc = [&order, p](RedDotNode&) { order.push_back(p); };
  tree.SetInvoke("a.b.c", 2, false);
  EXPECT_EQ(order, (std::vector<std::string>{"a.b.c", "a.b", "a"}));
  order.clear();
  tree.SetInvoke("a.b.c", 2, false);  // same count: the node only
  // The difference is 0, so nothing is passed up to the ancestors.
  EXPECT_EQ(order, std::vector<std::string>{"a.b.c"});
  EXPECT_EQ(views["a"]->shown, (std::vector<int>{0, 2}));  // shown at once on attach, then the change
}

TEST_F(RedDotTest, AttachingAViewShowsTheSumBelowAtOnce) {
  tree.SetInvoke("m.x", 2, false);
  tree.SetInvoke("m.y.z", 3, false);
  Watch({"m"});
  // The counts 2 and 3 were set before the view existed, and attaching shows their sum once.
  EXPECT_EQ(views["m"]->shown, std::vector<int>{5});
  EXPECT_EQ(calls["m"], std::vector<int>{5});
  EXPECT_EQ(tree.Find("m")->PathSplit(), std::vector<std::string>{"m"});
  EXPECT_EQ(tree.Find("m.y.z")->PathSplit(), (std::vector<std::string>{"m", "y", "z"}));
}

TEST_F(RedDotTest, EmptyPartsAreKeptInPaths) {
  tree.SetInvoke("a..b", 1, false);
  // The path splits into a, an empty name and b, so "a." addresses the middle node.
  EXPECT_EQ(Dots("a."), 1);
  EXPECT_EQ(Dots("a"), 1);
  EXPECT_EQ(tree.Find("a..b")->PathSplit(), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(RedDotTest, ResetShowsZeroAndForgetsNodes) {
  Watch({"a.b", "a"});
  tree.SetInvoke("a.b", 4, false);
  tree.ResetData();
  EXPECT_EQ(views["a.b"]->shown.back(), 0);
  EXPECT_EQ(views["a"]->shown.back(), 0);
  EXPECT_EQ(tree.Find("a"), nullptr);
  // An unchanged length later proves that the recreated node has no link to the old view.
  auto before = views["a"]->shown.size();
  tree.SetInvoke("a.b", 1, false);  // recreated without views
  EXPECT_EQ(Dots("a"), 1);
  EXPECT_EQ(views["a"]->shown.size(), before);
  EXPECT_FALSE(tree.Find("a")->numChangeFunc);
}

TEST_F(RedDotTest, CallbackMayResetTheTreeWhileNotified) {
  tree.SetRedDotNodeCallback("r.s", [this](RedDotNode& n) {
    // The check on the count is needed: attaching calls this with 0, and so can the reset itself,
    // which would otherwise start another reset.
    if (n.DotNum() > 0) tree.ResetData();
  }, nullptr);
  tree.SetInvoke("r.s", 1, false);
  EXPECT_EQ(Dots("r.s"), -1);
  EXPECT_EQ(Dots("r"), 1);  // the propagation goes on and recreates the ancestor
}

}  // namespace
}  // namespace Com::Qarn::AppBase
