// Random picks, subsets, shuffles and names drawn through the engine's random sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "baselib/kits/CollectionKit.h"
#include "baselib/kits/StringKit.h"
#include "engine/random/Random.h"

namespace Com::Qarn::AppBase {
namespace {

// Seeds the global source before each test, so checks that depend on many draws give the same
// outcome on every run.
class RandomKitTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(12345); }
};

TEST_F(RandomKitTest, GetRandomValuePicksOnlyMatchingElements) {
  const std::vector<int> list{1, 2, 3, 4, 5, 6};
  std::set<int> seen, seenEven;
  // With 300 draws over six values, missing one of them is so unlikely that the full set can be
  // expected.
  for (int i = 0; i < 300; ++i) {
    seen.insert(CollectionKit::GetRandomValue(list));
    seenEven.insert(CollectionKit::GetRandomValue(list, [](int v) { return v % 2 == 0; }));
    // With a single match the filter leaves no choice, so every draw must give 5.
    EXPECT_EQ(CollectionKit::GetRandomValue(list, [](int v) { return v == 5; }), 5);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(seenEven, (std::set<int>{2, 4, 6}));
  // No match gives a default-constructed value, as an empty list does. Here that is 0, which is
  // not in the list, but a caller whose list holds 0 could not tell the two apart.
  EXPECT_EQ(CollectionKit::GetRandomValue(list, [](int v) { return v > 9; }), 0);
  EXPECT_EQ(CollectionKit::GetRandomValue(std::vector<int>{}), 0);
  // An empty std::function counts as no filter, so all six values can come up.
  std::function<bool(const int&)> none;
  std::set<int> seenAll;
  for (int i = 0; i < 300; ++i) seenAll.insert(CollectionKit::GetRandomValue(list, none));
  EXPECT_EQ(seenAll.size(), 6u);
}

TEST_F(RandomKitTest, GetRandomValuesChoosesDistinctElementsLastFirst) {
  const std::vector<int> list{10, 20, 30, 40, 50};
  // Asking for the full count leaves nothing to chance: every element is taken, from the last
  // index down. A larger count, such as 9 of 5, is capped at the list size.
  EXPECT_EQ(CollectionKit::GetRandomValues(list, 5), (std::vector<int>{50, 40, 30, 20, 10}));
  EXPECT_EQ(CollectionKit::GetRandomValues(list, 9), (std::vector<int>{50, 40, 30, 20, 10}));
  std::set<int> chosen;
  for (int i = 0; i < 300; ++i) {
    auto picked = CollectionKit::GetRandomValues(list, 2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_GT(picked[0], picked[1]);  // descending index order, so distinct
    chosen.insert(picked.begin(), picked.end());
  }
  // Each element turns up in some pair, so the choice is not tied to one end of the list.
  EXPECT_EQ(chosen.size(), 5u);
  EXPECT_TRUE(CollectionKit::GetRandomValues(std::vector<int>{}, 3).empty());
  // A negative count is refused with an exception, unlike one that is too large.
  EXPECT_THROW(CollectionKit::GetRandomValues(list, -1), ::Qarn::Inst::ArgumentError);
}

TEST_F(RandomKitTest, ShuffleIsASeededPermutation) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[static_cast<std::size_t>(i)] = i;
  // Shuffle works in place, so each call gets its own copy and base stays as the reference order.
  auto a = base, b = base, c = base;
  CollectionKit::Shuffle(a, 7);
  CollectionKit::Shuffle(b, 7);
  CollectionKit::Shuffle(c, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, base);
  EXPECT_NE(a, c);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));

  // Without a seed the order follows the global source.
  auto d = base, e = base;
  // Both shuffles start from the same global state. Without the second InitState, e would continue
  // from where d left the source.
  engine::Random::InitState(3);
  CollectionKit::Shuffle(d);
  engine::Random::InitState(3);
  CollectionKit::Shuffle(e);
  EXPECT_EQ(d, e);
  EXPECT_TRUE(std::is_permutation(d.begin(), d.end(), base.begin()));

  std::vector<std::string> one{"x"};
  CollectionKit::Shuffle(one, 1);
  EXPECT_EQ(one, std::vector<std::string>{"x"});
}

// Splits a generated name into its pairs; empty when the name breaks the piece tables.
std::vector<std::string> Pairs(const std::string& name) {
  // The first match wins, so "sh" and "zh" must stand before "s" and "z"-like single letters. Were
  // "s" tried first, "sha" would leave "ha", and no vowel piece starts with "h".
  static const std::vector<std::string> consonants{"sh", "zh", "b", "c", "d", "f", "g", "h", "j", "k", "l",
                                                   "m", "n", "p", "q", "r", "s", "t", "v", "w", "x"};
  // "ae" stands before "a" for the same reason: a leftover "e" would then be looked up as a
  // consonant and fail.
  static const std::vector<std::string> vowels{"ae", "a", "e", "i", "o", "u", "y"};
  // The tables are lower case, so the name is folded first. Its capital letters are checked
  // separately by the caller.
  std::string lower = name;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<std::string> pairs;
  std::size_t pos = 0;
  while (pos < lower.size()) {
    std::string pair;
    for (const auto* table : {&consonants, &vowels}) {
      auto it = std::find_if(table->begin(), table->end(),
                             [&](const std::string& p) { return lower.compare(pos, p.size(), p) == 0; });
      // A name that ends after its consonant also lands here, since no piece matches at the end.
      // The empty result gives 0 pairs, a count that no case expects.
      if (it == table->end()) return {};
      pair += *it;
      pos += it->size();
    }
    pairs.push_back(pair);
  }
  return pairs;
}

TEST_F(RandomKitTest, GenerateNameBuildsPairsOfPieces) {
  // The length is not a character count: the number of pairs is half of it rounded up, and at
  // least one. So 3 gives 2 pairs and 0 still gives 1, while a pair such as "shae" has four
  // letters.
  struct {
    int length;
    std::size_t pairs;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 4}};
  for (const auto& c : cases) {
    for (int i = 0; i < 40; ++i) {
      std::string name = StringKit::GenerateName(c.length);
      EXPECT_EQ(Pairs(name).size(), c.pairs) << name;
      // The first consonant piece is wholly upper case, the rest lower case.
      std::size_t upper = std::count_if(name.begin(), name.end(), [](char ch) { return std::isupper(ch); });
      // An upper-case second letter means that the first piece has two letters, as in "SHa", and
      // then exactly two capitals are expected.
      bool twoLetter = name.size() > 1 && std::isupper(static_cast<unsigned char>(name[1]));
      EXPECT_EQ(upper, twoLetter ? 2u : 1u) << name;
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    }
  }
  engine::Random::InitState(99);
  std::string first = StringKit::GenerateName(6);
  // Going back to the same seed must repeat the name, so every piece is drawn from the global
  // source.
  engine::Random::InitState(99);
  EXPECT_EQ(StringKit::GenerateName(6), first);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
