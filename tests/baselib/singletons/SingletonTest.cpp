/*
 * Checks that a plain singleton is constructed on first access, keeps its state between accesses
 * and is separate for each type.
 */
#include "baselib/singletons/Singleton.h"

#include <gtest/gtest.h>

namespace Com::Qarn::AppBase {
namespace {

struct CountedA : Singleton<CountedA> {
  static inline int constructed = 0;
  CountedA() { ++constructed; }
  int value = 0;
};
struct CountedB : Singleton<CountedB> {
  int value = 0;
};

TEST(Singleton, MadeOnceOnFirstAccessAndSeparatePerType) {
  // Holds only while nothing else in the process has read CountedA before this test.
  EXPECT_EQ(CountedA::constructed, 0);
  CountedA& first = CountedA::Instance();
  EXPECT_EQ(CountedA::constructed, 1);
  first.value = 7;
  EXPECT_EQ(&CountedA::Instance(), &first);
  EXPECT_EQ(CountedA::Instance().value, 7);
  EXPECT_EQ(CountedA::constructed, 1);
  // Going through the base names the same object as CountedB::Instance(), and the 7 stored in
  // CountedA does not show here.
  EXPECT_EQ(Singleton<CountedB>::Instance().value, 0);
  EXPECT_NE(static_cast<void*>(&CountedB::Instance()), static_cast<void*>(&first));
}

}  // namespace
}  // namespace Com::Qarn::AppBase
