/*
 * Checks the collection helpers and the per-key counter on small literal inputs. The helpers take
 * a container by reference or by pointer, and a null pointer behaves like an empty container.
 * Counting callbacks and clone counters show how often user code runs, not just what comes back.
 * The DictCounter test is one running sequence on shared keys, so each expected value depends on
 * the calls before it.
 */
#include "baselib/kits/CollectionKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "baselib/kits/DictCounter.h"

namespace Com::Qarn::AppBase {
namespace {

TEST(CollectionKit, ForEachWalksInOrderAndIgnoresNulls) {
  std::vector<int> seen;
  std::vector<int> list{3, 1, 2};
  CollectionKit::ForEach(list, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

  std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
  int sum = 0;
  CollectionKit::ForEach(&dict, [&](const auto& kv) { sum += kv.second; });
  EXPECT_EQ(sum, 3);

  std::vector<int>* none = nullptr;
  // The callback reports a failure if it runs at all, so a null container must be walked zero
  // times.
  CollectionKit::ForEach(none, [&](int) { ADD_FAILURE(); });
  // Calling an empty std::function would throw std::bad_function_call, so this passes only if the
  // callback is tested first.
  CollectionKit::ForEach(list, std::function<void(int)>{});

  int calls = 0;
  EXPECT_THROW(CollectionKit::ForEach(list,
                                      [&](int v) {
                                        ++calls;
                                        if (v == 1) throw std::runtime_error("stop");
                                      }),
               std::runtime_error);
  // The exception reaches the caller and ends the walk: 3 and 1 were visited, 2 was not.
  EXPECT_EQ(calls, 2);
}

TEST(CollectionKit, AddersSkipNullsAndDuplicates) {
  int a = 1, b = 2;
  std::vector<int*> ptrs;
  CollectionKit::AddNoNull(ptrs, &a);
  // The element type is spelled out because it cannot be deduced from nullptr.
  CollectionKit::AddNoNull<int*>(ptrs, nullptr);
  CollectionKit::AddNoNull(ptrs, &b);
  EXPECT_EQ(ptrs, (std::vector<int*>{&a, &b}));

  std::vector<std::string> names{"x"};
  CollectionKit::AddNoContains<std::string>(names, "x");
  CollectionKit::AddNoContains<std::string>(names, "y");
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));

  std::vector<int> zeros;
  CollectionKit::AddNoNull(zeros, 0);  // a plain value is never null
  EXPECT_EQ(zeros.size(), 1u);
}

TEST(CollectionKit, CheckedAndClampedIndexing) {
  const std::vector<std::string> abc{"a", "b", "c"};
  const std::vector<std::string> empty;
  const std::vector<std::string>* none = nullptr;
  // Outside the range GetElementByIndex gives a default-constructed element, while GetElementSafe
  // clamps to the nearest end: 7 gives "c" and -5 gives "a". An empty or null list has no end to
  // clamp to, so both give the default.
  struct {
    const std::vector<std::string>* list;
    int index;
    bool safe;
    std::string byIndex, safeElement;
  } cases[] = {{&abc, 0, true, "a", "a"},    {&abc, 2, true, "c", "c"},   {&abc, 3, false, "", "c"},
               {&abc, 7, false, "", "c"},    {&abc, -1, false, "", "a"},  {&abc, -5, false, "", "a"},
               {&empty, 0, false, "", ""},   {none, 0, false, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(CollectionKit::IsSafeRange(c.list, c.index), c.safe) << c.index;
    EXPECT_EQ(CollectionKit::GetElementByIndex(c.list, c.index), c.byIndex) << c.index;
    EXPECT_EQ(CollectionKit::GetElementSafe(c.list, c.index), c.safeElement) << c.index;
  }
  EXPECT_TRUE(CollectionKit::IsNullOrEmpty(none));
  EXPECT_TRUE(CollectionKit::IsNullOrEmpty(empty));
  EXPECT_FALSE(CollectionKit::IsNullOrEmpty(&abc));
}

TEST(CollectionKit, MaxAndMinTakeTheFirstOnTies) {
  struct Item {
    std::string name;
    int key;
  };
  std::vector<Item> items{{"a", 3}, {"b", 7}, {"c", 7}, {"d", 1}, {"e", 1}};
  int calls = 0;
  auto key = [&](const Item& i) {
    ++calls;
    return i.key;
  };
  EXPECT_EQ(CollectionKit::Max(items, key).name, "b");
  // Four elements follow the first, and each step computes the key of the best so far and of the
  // candidate: 4 x 2 = 8. A costly or stateful key function is therefore called again for the same
  // element.
  EXPECT_EQ(calls, 8);  // both keys at every step
  EXPECT_EQ(CollectionKit::Min(items, key).name, "d");
  EXPECT_EQ(CollectionKit::Max(std::vector<Item>{{"only", 0}}, key).name, "only");

  // NaN comes first so that it is the starting best. Max must replace it with 2.0, and Min must
  // keep it although every plain comparison with NaN is false.
  std::vector<double> values{NAN, 2.0, -1.0};
  auto self = [](const double& v) { return v; };
  EXPECT_EQ(CollectionKit::Max(values, self), 2.0);
  EXPECT_TRUE(std::isnan(CollectionKit::Min(values, self)));  // NaN orders below every number
}

// Counts its clones through a pointer that the copies share, so one counter covers the whole list.
struct Cloneable {
  int value = 0;
  int* clones = nullptr;
  std::shared_ptr<Cloneable> Clone() const {
    ++*clones;
    return std::make_shared<Cloneable>(Cloneable{value, clones});
  }
};

TEST(CollectionKit, CloneSharesElementsDeepCloneCopiesThem) {
  int clones = 0;
  std::vector<std::shared_ptr<Cloneable>> list{std::make_shared<Cloneable>(Cloneable{1, &clones}), nullptr,
                                               std::make_shared<Cloneable>(Cloneable{2, &clones})};
  auto shallow = CollectionKit::Clone(list);
  // Comparing shared_ptr values compares addresses, so equality means both lists hold the same
  // objects.
  EXPECT_EQ(shallow, list);
  auto deep = CollectionKit::DeepClone(list);
  ASSERT_EQ(deep.size(), 3u);
  // The exact capacity shows that room for all elements is reserved up front.
  EXPECT_EQ(deep.capacity(), 3u);
  EXPECT_NE(deep[0], list[0]);
  EXPECT_EQ(deep[0]->value, 1);
  EXPECT_EQ(deep[1], nullptr);
  EXPECT_EQ(deep[2]->value, 2);
  // Two clones for three slots: the null slot is carried over without calling Clone.
  EXPECT_EQ(clones, 2);
}

TEST(DictCounter, AddsAndSubtractsPerKey) {
  // SubValue looks at the stored count before subtracting, and anything below 2 gives 0. So 5 - 3
  // = 2, then 2 - 3 = -1 goes through, and the next call finds -1 and gives 0. The add that
  // follows starts from 0.
  DictCounter<std::string> counter;
  EXPECT_EQ(counter.AddValue("k", 5), 5);
  EXPECT_EQ(counter.SubValue("k", 3), 2);
  EXPECT_EQ(counter.SubValue("k", 3), -1);  // 2 is not below 2
  EXPECT_EQ(counter.SubValue("k", 7), 0);   // below 2: 0 whatever the amount
  EXPECT_EQ(counter.AddValue("k", 1), 1);
  EXPECT_EQ(counter.SubValue("k", 1), 0);
  EXPECT_EQ(counter.SubValue("absent", 1), 0);
  // Subtracting from an unknown key does not create an entry for it.
  EXPECT_FALSE(counter.contains("absent"));
  EXPECT_EQ(counter.AddValue("big", 2147483647), 2147483647);
  EXPECT_EQ(counter.AddValue("big", 1), -2147483647 - 1);  // 32-bit wrap, as the counts are int
  DictCounter<int> seeded{{1, 4}};
  EXPECT_EQ(seeded.AddValue(1, 1), 5);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
