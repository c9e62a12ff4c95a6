/*
 * Checks a lazily made single instance per type: nothing is built before the first Instance()
 * call, and later calls return the same object. Small classes write to g_order from their
 * constructors, which shows that a singleton read during another's construction is finished first.
 * A constructor that reads itself or throws leaves no instance behind.
 */
#include "game/shell/LazySingleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_order;

class Second : public LazySingleton<Second> {
 public:
  Second() { g_order.push_back("Second"); }
  int value = 7;
};

// Reads another singleton while it is being made: that one is made first.
class First : public LazySingleton<First> {
 public:
  // Second is read in the initialiser, before the body logs, so the order is Second, then First.
  First() : second(&Second::Instance()) { g_order.push_back("First"); }
  Second* second;
};

class SelfReading : public LazySingleton<SelfReading> {
 public:
  SelfReading() { SelfReading::Instance(); }
};

class Failing : public LazySingleton<Failing> {
 public:
  static inline int attempts = 0;
  Failing() {
    // Only attempt 1 throws; the static count survives it, so attempt 2 succeeds.
    if (++attempts == 1) throw std::runtime_error("first construction fails");
  }
};

class LazySingletonTest : public ::testing::Test {
 protected:
  // Instances and g_order outlast a single test, so both are cleared first.
  void SetUp() override {
    First::ResetInstanceForTesting();
    Second::ResetInstanceForTesting();
    g_order.clear();
  }
};

TEST_F(LazySingletonTest, MadeOnFirstReadInTheOrderOfFirstReads) {
  EXPECT_FALSE(First::HasInstance());
  EXPECT_FALSE(Second::HasInstance());
  EXPECT_TRUE(g_order.empty());

  First& a = First::Instance();
  EXPECT_EQ(g_order, (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(&First::Instance(), &a);
  EXPECT_EQ(&Second::Instance(), a.second);
  EXPECT_EQ(g_order.size(), 2u) << "each constructor runs once";

  Second::Instance().value = 9;
  EXPECT_EQ(LazySingleton<Second>::Instance().value, 9);
}

TEST_F(LazySingletonTest, EachTypeHasItsOwnInstance) {
  Second& s = Second::Instance();
  EXPECT_EQ(g_order, std::vector<std::string>{"Second"});
  EXPECT_FALSE(First::HasInstance());
  First::Instance();
  EXPECT_EQ(First::Instance().second, &s);
}

// Reading itself must end in an error, not in endless recursion.
TEST_F(LazySingletonTest, SelfReadFromTheConstructorIsRefused) {
  EXPECT_THROW(SelfReading::Instance(), std::logic_error);
  EXPECT_FALSE(SelfReading::HasInstance());
}

TEST_F(LazySingletonTest, FailedConstructionIsRetriedOnTheNextRead) {
  EXPECT_THROW(Failing::Instance(), std::runtime_error);
  EXPECT_FALSE(Failing::HasInstance());
  EXPECT_NO_THROW(Failing::Instance());
  EXPECT_EQ(Failing::attempts, 2);
}

}  // namespace
