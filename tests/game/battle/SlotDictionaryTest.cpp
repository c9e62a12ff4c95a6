// The slot-ordered dictionary: its walk order and the version that kept lists compare.

#include "game/battle/SlotDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Dictionary = EasyBattleSystem::SlotDictionary<int, std::string>;

std::vector<int> KeysOf(const Dictionary& d) {
  return d.Keys();
}

TEST(SlotDictionaryTest, WalksInSlotOrderAndReusesTheLastFreedSlot) {
  Dictionary d;
  // The keys fill slots 0 to 3 in the order they are added, so the walk follows insertion and not
  // the size of the key.
  for (int k : {5, 3, 9, 1}) d.Add(k, std::to_string(k));
  EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 3, 9, 1}));
  d.Remove(3);
  d.Remove(9);
  d.Add(7, "7");  // takes 9's slot, freed last
  EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 7, 1}));
  // Slot 1, freed by removing 3, is the one still open. Freed slots are handed out last in, first
  // out, so 8 lands between 5 and 7.
  d.Add(8, "8");
  EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 8, 7, 1}));
}

struct VersionCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*change)(Dictionary& d);
  bool changes;
};
std::ostream& operator<<(std::ostream& os, const VersionCase& c) {
  return os << c.name;
}

class SlotDictionaryVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SlotDictionaryVersionTest, MovesAtEveryWriteAndOnlyThen) {
  Dictionary d;
  // Keys 1 and 2 take slots 0 and 1. The cases rely on this: RemoveSlot(0) drops key 1, while keys
  // 3, 4 and 7 are absent.
  d.Add(1, "a");
  d.Add(2, "b");
  const std::uint64_t before = d.Version();
  GetParam().change(d);
  if (GetParam().changes) {
    // Only a difference is checked, so a write may move the version by any amount. SetNew and
    // WritableFind pass without fixing a step size.
    EXPECT_NE(d.Version(), before);
  } else {
    EXPECT_EQ(d.Version(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SlotDictionaryVersionTest,
    ::testing::Values(
        VersionCase{"Added", [](Dictionary& d) { d.Add(3, "c"); }, true},
        VersionCase{"AddedAgainRefused", [](Dictionary& d) { d.Add(1, "z"); }, false},
        VersionCase{"SetInPlace", [](Dictionary& d) { d.Set(1, "z"); }, true},
        VersionCase{"SetNew", [](Dictionary& d) { d.Set(4, "d"); }, true},
        VersionCase{"Removed", [](Dictionary& d) { d.Remove(1); }, true},
        VersionCase{"RemovedMissing", [](Dictionary& d) { d.Remove(7); }, false},
        VersionCase{"SlotRemoved", [](Dictionary& d) { d.RemoveSlot(0); }, true},
        VersionCase{"Cleared", [](Dictionary& d) { d.Clear(); }, true},
        VersionCase{"WritableFind", [](Dictionary& d) { *d.Find(2) = "y"; }, true},
        VersionCase{"WritableWalk", [](Dictionary& d) { d.begin()->second = "x"; }, true},
        VersionCase{"Reads",
                    [](Dictionary& d) {
                      // The const reference selects the const overloads. On the mutable
                      // dictionary, Find and begin hand out writable entries and count as writes,
                      // as the two Writable cases show.
                      const Dictionary& c = d;
                      (void)c.Find(1);
                      (void)c.Contains(2);
                      (void)c.Keys();
                      for (const auto& e : c) (void)e;
                    },
                    false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SlotDictionaryTest, VersionsAreNeverSharedBetweenDictionaries) {
  Dictionary a;
  Dictionary b;
  a.Add(1, "a");
  b.Add(1, "a");
  // Equal contents and an equal number of writes must still give different versions, or a list
  // kept from one dictionary would look current for the other.
  EXPECT_NE(a.Version(), b.Version()) << "the same writes on two dictionaries";
  Dictionary copy = a;
  EXPECT_EQ(copy.Version(), a.Version()) << "a copy holds the same entries";
  // The copy starts at the shared version and leaves it at its first own write, while the original
  // stays where it was.
  copy.Add(2, "b");
  EXPECT_NE(copy.Version(), a.Version());
}

}  // namespace
