/*
 * Exercises a dictionary that keeps its entries in a chain from eldest to newest. A table of cases
 * applies operations to A, B, C and compares the resulting order, with reads reordering only in
 * access-order mode. Further tests cover what failures leave behind, null keys, copying to a
 * vector and the enumerator. The enumerator follows the live chain, so it tolerates changes made
 * while it walks.
 */
#include "baselib/lru/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qarn::Inst::LruCache {
namespace {

using Dict = OrderedDictionary<std::string, std::optional<int>>;

// Enumerating does not count as an access, so this is usable in access-order mode without
// disturbing what it measures.
std::vector<std::string> Order(Dict& d) {
  std::vector<std::string> keys;
  for (auto e = d.GetEnumerator(); e.MoveNext();) keys.push_back(e.Current().first);
  return keys;
}

struct OrderCase {
  const char* name;
  // When true, reading an entry moves it to the end. Writing to a present key moves it in either
  // mode.
  bool accessOrder;
  std::function<void(Dict&)> act;
  std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class OrderedDictionaryOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedDictionaryOrder, OperationsLeaveTheExpectedOrder) {
  const auto& c = GetParam();
  Dict d(c.accessOrder);
  // Each case starts from A, B, C, with A the eldest.
  d.Add("A", 1);
  d.Add("B", 2);
  d.Add("C", 3);
  c.act(d);
  EXPECT_EQ(Order(d), c.expected);
  EXPECT_EQ(d.Count(), static_cast<int>(c.expected.size()));
  // Eldest is asked only when something is left; the case that clears the dictionary skips it.
  if (!c.expected.empty()) {
    EXPECT_EQ(d.Eldest().first, c.expected.front());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedDictionaryOrder,
    ::testing::Values(
        OrderCase{"AccessReadOfEldestMovesItLast", true, [](Dict& d) { EXPECT_EQ(d.Item("A"), 1); },
                  {"B", "C", "A"}},
        OrderCase{"AccessTryGetMovesItLast", true,
                  [](Dict& d) {
                    std::optional<int> v;
                    EXPECT_TRUE(d.TryGetValue("B", v));
                    EXPECT_EQ(v, 2);
                  },
                  {"A", "C", "B"}},
        OrderCase{"AccessReadOfNewestKeepsOrder", true, [](Dict& d) { d.Item("C"); }, {"A", "B", "C"}},
        OrderCase{"AccessTwoReads", true,
                  [](Dict& d) {
                    d.Item("B");
                    d.Item("A");
                  },
                  {"C", "B", "A"}},
        OrderCase{"AccessQueriesNeverReorder", true,
                  [](Dict& d) {
                    EXPECT_TRUE(d.ContainsKey("A"));
                    EXPECT_TRUE(d.ContainsValue(1));
                    EXPECT_FALSE(d.ContainsValue(9));
                    // Contains looks at the key alone: the stored value is 1, yet a pair with 99
                    // is found.
                    EXPECT_TRUE(d.Contains({"A", 99}));
                    EXPECT_EQ(d.Values().size(), 3u);
                    int n = 0;
                    // Each non-empty key adds 1, so the total also proves that the walk visits all
                    // three.
                    for (const auto& k : d.Keys()) n += !k.empty();
                    EXPECT_EQ(n, 3);
                    for (auto& kv : d) (void)kv;
                  },
                  {"A", "B", "C"}},
        OrderCase{"InsertionReadsNeverReorder", false,
                  [](Dict& d) {
                    d.Item("A");
                    std::optional<int> v;
                    d.TryGetValue("B", v);
                  },
                  {"A", "B", "C"}},
        OrderCase{"InsertionWriteOfPresentKeyMovesItLast", false, [](Dict& d) { d.SetItem("A", 5); },
                  {"B", "C", "A"}},
        OrderCase{"AccessWriteOfPresentKeyMovesItLast", true, [](Dict& d) { d.SetItem("B", 5); }, {"A", "C", "B"}},
        OrderCase{"WriteOfNullRemovesPresentKey", true, [](Dict& d) { d.SetItem("B", std::nullopt); }, {"A", "C"}},
        OrderCase{"WriteOfNullForAbsentKeyDoesNothing", true, [](Dict& d) { d.SetItem("Z", std::nullopt); },
                  {"A", "B", "C"}},
        OrderCase{"WriteOfNewKeyAppends", false, [](Dict& d) { d.SetItem("D", 4); }, {"A", "B", "C", "D"}},
        OrderCase{"RemoveOfPairIgnoresItsValue", true, [](Dict& d) { EXPECT_TRUE(d.Remove(Dict::KeyValuePair{"B", 42})); }, {"A", "C"}},
        OrderCase{"RemoveHeadAndTail", true,
                  [](Dict& d) {
                    d.Remove("A");
                    d.Remove("C");
                  },
                  {"B"}},
        OrderCase{"AccessOrderSwitchedOffAffectsLaterReads", true,
                  [](Dict& d) {
                    // This read gives B, C, A. After the switch the read of B moves nothing, and
                    // the order reached so far is kept.
                    d.Item("A");
                    d.SetAccessOrder(false);
                    d.Item("B");
                  },
                  {"B", "C", "A"}},
        OrderCase{"ClearEmpties", true, [](Dict& d) { d.Clear(); }, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OrderedDictionary, WriteOfPresentKeyStoresTheNewValue) {
  Dict d(false);
  d.Add("A", 1);
  d.SetItem("A", 7);
  EXPECT_EQ(d.Item("A"), 7);
  EXPECT_EQ(d.Count(), 1);
}

TEST(OrderedDictionary, FailuresRaiseAndChangeNothing) {
  Dict d(true);
  d.Add("A", 1);
  d.Add("B", 2);
  EXPECT_THROW(d.Item("Z"), KeyNotFoundError);
  EXPECT_THROW(d.Remove("Z"), KeyNotFoundError);
  EXPECT_THROW(d.Remove(Dict::KeyValuePair{"Z", 1}), KeyNotFoundError);
  EXPECT_THROW(d.Add("A", 9), ArgumentError);
  // Starts non-null to show that a failed lookup overwrites the output with null instead of
  // leaving it alone.
  std::optional<int> v = 5;
  EXPECT_FALSE(d.TryGetValue("Z", v));
  EXPECT_EQ(v, std::nullopt);
  // The order is compared before the next read, which would itself move A to the end. It also
  // shows that the failed Add did not count as an access to A.
  EXPECT_EQ(Order(d), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(d.Item("A"), 1);  // the failed Add kept the old value
  EXPECT_FALSE(d.IsReadOnly());
}

TEST(OrderedDictionary, NullKeyIsRejectedByTheIndexerNamingKey) {
  // Pointer keys are used because a std::string cannot be null.
  OrderedDictionary<const char*, int> d(true);
  for (auto act : std::vector<std::function<void()>>{[&] { d.Item(nullptr); }, [&] { d.SetItem(nullptr, 1); }}) {
    try {
      act();
      ADD_FAILURE() << "no error";
    } catch (const ArgumentNullError& e) {
      EXPECT_EQ(e.ParamName(), "key");
    }
  }
  EXPECT_EQ(d.Count(), 0);
}

TEST(OrderedDictionary, CopyToChecksRoomBeforeWriting) {
  Dict d(true);
  d.Add("A", 1);
  d.Add("B", 2);
  // There are three slots for two entries, so only start indexes 0 and 1 leave enough room. Index
  // 2 would fit one entry, and -1 and 4 lie outside the vector.
  std::vector<Dict::KeyValuePair> target(3, {"x", 0});
  EXPECT_THROW(d.CopyTo(target, -1), ArgumentError);
  EXPECT_THROW(d.CopyTo(target, 2), ArgumentError);
  EXPECT_THROW(d.CopyTo(target, 4), ArgumentError);
  // The room check comes first, so a refused copy leaves no partial result.
  EXPECT_EQ(target, std::vector<Dict::KeyValuePair>(3, {"x", 0}));
  d.CopyTo(target, 1);
  EXPECT_EQ(target[0].first, "x");
  // Adding the two values, 1 and 2, checks both entries without fixing the order in which they are
  // copied.
  EXPECT_EQ(target[1].second.value() + target[2].second.value(), 3);
}

TEST(OrderedDictionary, EnumeratorEndsResetsAndGuardsCurrent) {
  Dict d(true);
  {
    auto e = d.GetEnumerator();
    EXPECT_FALSE(e.MoveNext());
    // Current is valid only after a MoveNext that returned true; before the first step and past
    // the end it throws.
    EXPECT_THROW(e.Current(), std::logic_error);
  }
  d.Add("A", 1);
  d.Add("B", 2);
  auto e = d.GetEnumerator();
  EXPECT_THROW(e.Current(), std::logic_error);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "A");
  ASSERT_TRUE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());
  EXPECT_THROW(e.Current(), std::logic_error);
  d.Add("C", 3);  // a walk that has ended stays ended
  EXPECT_FALSE(e.MoveNext());
  // Reset puts the walk before the first entry again, so it needs another MoveNext.
  e.Reset();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "A");
}

TEST(OrderedDictionary, LiveWalkFollowsChangesMadeDuringIt) {
  Dict d(true);
  d.Add("A", 1);
  d.Add("B", 2);
  d.Add("C", 3);
  std::vector<std::string> seen;
  auto e = d.GetEnumerator();
  while (e.MoveNext()) {
    // The key is copied because the entry it comes from may be removed further down.
    std::string key = e.Current().first;
    seen.push_back(key);
    if (key == "A") {
      // At A the chain is A, B, C. The read makes it A, C, B and the Add makes it A, C, B, D,
      // which is the order the rest of the walk sees.
      d.Item("B");    // read: moves last, met after C
      d.Add("D", 4);  // appended: met at the end
    }
    if (key == "C") d.Remove("C");  // the walk steps on from the removed entry
    // Four keys are expected; this bound ends the test if a broken chain sends the walk round in
    // circles.
    if (seen.size() > 8) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "B", "D"}));
  EXPECT_EQ(Order(d), (std::vector<std::string>{"A", "B", "D"}));
}

TEST(OrderedDictionary, WalkSurvivesClearAndRemovalOfItsNextEntries) {
  Dict d(true);
  d.Add("A", 1);
  d.Add("B", 2);
  d.Add("C", 3);
  auto e = d.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // Removing B links A straight to C. Clear then empties the dictionary, but the walk still stands
  // on A and reaches C from there.
  d.Remove("B");
  d.Clear();
  // The removed entries keep their links: the walk goes on over the old chain.
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "C");
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(d.Count(), 0);
  // A new entry starts a fresh chain with no trace of the old ones.
  d.Add("X", 1);
  EXPECT_EQ(Order(d), std::vector<std::string>{"X"});
}

}  // namespace
}  // namespace Qarn::Inst::LruCache
