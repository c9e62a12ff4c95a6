/*
 * Exercises cooperative cancellation: a source hands out tokens, callbacks are registered on the
 * tokens, and cancelling the source runs them. A registration object owns its callback's place in
 * the list, so the tests keep it in a variable for as long as the callback should stay active.
 * Ending a plain source silences its tokens, whereas ending a LifetimeScope cancels them. Linked
 * sources pass a cancellation on from parent to child.
 */
#include "engine/tasks/CancellationToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace engine {
namespace {

class CancellationTest : public ::testing::Test {
 protected:
  // The capturing logger becomes the current one, so a test can look for what the cancellation
  // code logs when a callback throws.
  void SetUp() override {
    logger.AddSink(capture);
    Logger::SetCurrent(&logger);
  }
  // Runs before the fixture's members are destroyed, so the current logger does not point at a
  // dead object.
  void TearDown() override { Logger::SetCurrent(nullptr); }
  Logger logger;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(CancellationTest, CancelRunsEachCallbackOnceInRegistrationOrder) {
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  std::vector<int> order;
  auto r1 = token.Register([&] { order.push_back(1); });
  // A token from a second Token() call feeds the same callback list, which the expected order 1,
  // 2, 3 confirms.
  auto r2 = source.Token().Register([&] { order.push_back(2); });
  auto r3 = token.Register([&] { order.push_back(3); });
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_TRUE(token.CanBeCanceled());

  source.Cancel();
  // The second call must find nothing left to run; otherwise the numbers would appear twice in the
  // list.
  source.Cancel();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_FALSE(r1.IsRegistered());
  // Unregister reports whether it removed a waiting callback, and this one has already run.
  EXPECT_FALSE(r2.Unregister());

  // Registering on a cancelled token runs at once.
  auto late = token.Register([&] { order.push_back(4); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(late.IsRegistered());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
}

TEST_F(CancellationTest, RegistrationUnregistersWhenDroppedOrAsked) {
  CancellationTokenSource source;
  int dropped = 0, asked = 0, moved = 0, kept = 0;
  { auto r = source.Token().Register([&] { ++dropped; }); }
  auto r2 = source.Token().Register([&] { ++asked; });
  EXPECT_TRUE(r2.IsRegistered());
  EXPECT_TRUE(r2.Unregister());
  EXPECT_FALSE(r2.Unregister());
  CancellationToken::Registration target;
  {
    auto r3 = source.Token().Register([&] { ++moved; });
    // The callback now belongs to target, so the end of r3's scope has nothing to drop. It is the
    // later assignment from r4 that removes it, which is why moved stays 0 and kept reaches 1.
    target = std::move(r3);
  }
  auto r4 = source.Token().Register([&] { ++kept; });
  target = std::move(r4);  // drops the earlier registration it held

  source.Cancel();
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(kept, 1);
}

TEST_F(CancellationTest, DefaultTokenNeverCancels) {
  CancellationToken token;
  int calls = 0;
  // With no source behind the token the callback is neither stored nor run, and the registration
  // comes back empty.
  auto r = token.Register([&] { ++calls; });
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_FALSE(token.CanBeCanceled());
  EXPECT_FALSE(r.IsRegistered());
  EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(CancellationToken::Canceled().IsCancellationRequested());
}

TEST_F(CancellationTest, CallbacksMayChangeRegistrationsThrowOrDestroyTheSource) {
  auto source = std::make_unique<CancellationTokenSource>();
  CancellationToken token = source->Token();
  std::vector<std::string> order;
  // Declared before it is filled, because the first callback captures it by reference and the
  // registration it holds is only made further down.
  std::optional<CancellationToken::Registration> later;
  std::optional<CancellationToken::Registration> nested;

  auto a = token.Register([&] {
    order.push_back("a");
    later->Unregister();  // a not yet run callback is dropped
    nested = token.Register([&] { order.push_back("nested"); });  // already cancelled: runs inline
  });
  auto b = token.Register([&] {
    order.push_back("b");
    throw std::runtime_error("callback failed");
  });
  later = token.Register([&] { order.push_back("later"); });
  auto c = token.Register([&] {
    order.push_back("c");
    // This destroys the source inside its own Cancel call, so the rest of the run cannot depend on
    // the source object still existing; "d" must follow all the same.
    source.reset();  // the owner goes away while cancelling
  });
  auto d = token.Register([&] { order.push_back("d"); });

  source->Cancel();
  // "later" is absent because "a" removed it in time, and the exception from "b" goes to the log
  // without stopping "c" and "d".
  EXPECT_EQ(order, (std::vector<std::string>{"a", "nested", "b", "c", "d"}));
  EXPECT_TRUE(capture->Contains(LogLevel::Exception, "callback failed"));
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, DisposedOrDestroyedSourceNeverCancels) {
  int calls = 0;
  CancellationToken disposedToken;
  CancellationToken orphanToken;
  CancellationTokenSource disposed;
  disposedToken = disposed.Token();
  auto r1 = disposedToken.Register([&] { ++calls; });
  disposed.Dispose();
  // Cancelling after Dispose has no effect: the callback was already dropped and the token stays
  // uncancelled.
  disposed.Cancel();
  EXPECT_FALSE(r1.IsRegistered());
  {
    CancellationTokenSource gone;
    orphanToken = gone.Token();
    auto r2 = orphanToken.Register([&] { ++calls; });
  }
  for (const CancellationToken& t : {disposedToken, orphanToken}) {
    EXPECT_FALSE(t.IsCancellationRequested());
    EXPECT_FALSE(t.CanBeCanceled());
  }
  EXPECT_EQ(calls, 0);

  // A cancelled token stays cancelled after its source is disposed.
  CancellationTokenSource cancelled;
  CancellationToken t = cancelled.Token();
  cancelled.Cancel();
  cancelled.Dispose();
  EXPECT_TRUE(t.IsCancellationRequested());
  // Compare the loop above: disposal turns CanBeCanceled to false only when no cancellation came
  // before it.
  EXPECT_TRUE(t.CanBeCanceled());
}

TEST_F(CancellationTest, MovedSourceKeepsItsTokens) {
  CancellationTokenSource first;
  CancellationToken token = first.Token();
  // The state moves along with the source, so a token handed out by first now follows second.
  CancellationTokenSource second = std::move(first);
  second.Cancel();
  EXPECT_TRUE(token.IsCancellationRequested());

  CancellationTokenSource third;
  CancellationToken replaced = third.Token();
  third = CancellationTokenSource();  // the replaced source is disposed, not cancelled
  EXPECT_FALSE(replaced.IsCancellationRequested());
  EXPECT_FALSE(replaced.CanBeCanceled());
  EXPECT_FALSE(third.IsCancellationRequested());
}

TEST_F(CancellationTest, LifetimeScopeCancelsWhenItsOwnerGoesAway) {
  CancellationToken token;
  // Declared outside the block on purpose: a registration declared after the scope would be
  // destroyed before it and take its callback away before the cancellation.
  CancellationToken::Registration outliving;  // outlives the scope
  int calls = 0;
  {
    LifetimeScope scope;
    token = scope.Token();
    outliving = token.Register([&] { ++calls; });
    EXPECT_FALSE(scope.IsCancellationRequested());
  }
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_EQ(calls, 1);
}

struct LinkedCase {
  const char* name;
  int cancelIndex;  // which parent to cancel; -1: none
  bool preCancelled;
  bool expectCancelled;
};
void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class LinkedSourceTest : public CancellationTest, public ::testing::WithParamInterface<LinkedCase> {};

TEST_P(LinkedSourceTest, FollowsAnyOfItsParents) {
  const LinkedCase& c = GetParam();
  CancellationTokenSource a, b;
  if (c.preCancelled) b.Cancel();
  CancellationTokenSource linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
  int calls = 0;
  // When a parent was cancelled before linking, the linked source starts out cancelled and this
  // callback runs during Register, so the count is 1 there too.
  auto r = linked.Token().Register([&] { ++calls; });
  if (c.cancelIndex == 0) a.Cancel();
  if (c.cancelIndex == 1) b.Cancel();
  EXPECT_EQ(linked.IsCancellationRequested(), c.expectCancelled);
  EXPECT_EQ(calls, c.expectCancelled ? 1 : 0);
  // Cancellation does not travel sideways or upwards: cancelling b ends the linked source but
  // leaves a untouched.
  EXPECT_FALSE(a.IsCancellationRequested() && c.cancelIndex != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedSourceTest,
                         ::testing::Values(LinkedCase{"None", -1, false, false}, LinkedCase{"First", 0, false, true},
                                           LinkedCase{"Second", 1, false, true},
                                           LinkedCase{"AlreadyCancelled", -1, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CancellationTest, LinkedSourceDestroyedBeforeItsParentIsCancelled) {
  CancellationTokenSource parent;
  CancellationToken linkedToken;
  {
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({parent.Token()});
    linkedToken = linked.Token();
  }
  // The parent outlives the linked source, so this call must cope with a child that is already
  // gone.
  parent.Cancel();
  EXPECT_FALSE(linkedToken.IsCancellationRequested());
}

}  // namespace
}  // namespace engine
