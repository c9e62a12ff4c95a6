/*
 * Exercises the scene's event bus component and the two ways to reach it, the EventBusObj
 * singleton with its MyEventBus link and the Service registry. A bus registers itself when it
 * wakes, and a second one destroys itself, whereas a later EventBusObj replaces the earlier one.
 * The tests subscribe handlers, publish Ping values and compare what was recorded. Destroy passes
 * are run by stepping the engine, so the order of destroy, Step and check matters throughout.
 */
#include "game/shell/SceneEventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/Service.h"

namespace {

struct Ping {
  int value = 0;
};

// A scene subscriber, as the game's components are.
class Listener : public engine::Behaviour {
 public:
  // Not owned. It must be set before the first publish reaches this listener, because OnPing uses
  // it without a check.
  std::vector<int>* seen = nullptr;
  void OnPing(const Ping& p) { seen->push_back(p.value); }
};

class SceneEventBusTest : public ::testing::Test {
 protected:
  // As the event component does: the singleton first, then the bus, then the link.
  EventBusObj& MakeBusObjects(const std::string& name) {
    auto holder = engine.Create(name);
    EventBusObj& obj = holder->AddComponent<EventBusObj>();
    // The link does not keep the bus alive: once the bus is destroyed it tests as empty.
    obj.MyEventBus = engine::MakeRef(holder->AddComponent<SceneEventBus>());
    return obj;
  }

  engine::test::TestEngine engine;
  std::vector<int> seen;
};

TEST_F(SceneEventBusTest, GameCodeReachesTheBusThroughTheSingleton) {
  EXPECT_FALSE(EventBusObj::Instance()) << "empty before the bus objects exist";
  EXPECT_FALSE(Service<SceneEventBus>::IsRegistered());

  EventBusObj& obj = MakeBusObjects("Event");
  ASSERT_TRUE(EventBusObj::Instance());
  EXPECT_EQ(EventBusObj::Instance().Get(), &obj);
  EXPECT_EQ(Service<SceneEventBus>::Registered(), obj.MyEventBus.Get());
  ASSERT_NE(obj.MyEventBus->Bus(), nullptr);

  auto listenerObject = engine.Create("Listener");
  Listener& listener = listenerObject->AddComponent<Listener>();
  listener.seen = &seen;
  EventBusObj::Instance()->MyEventBus->Subscribe<Ping>({&listener, &Listener::OnPing});
  EventBusObj::Instance()->MyEventBus->Publish(Ping{3});
  // The handler is rebuilt from the same object and method and still matches the subscribed one,
  // so no handle has to be kept. Ping 4 then goes unrecorded.
  EventBusObj::Instance()->MyEventBus->Unsubscribe<Ping>({&listener, &Listener::OnPing}, false);
  EventBusObj::Instance()->MyEventBus->Publish(Ping{4});
  EXPECT_EQ(seen, std::vector<int>{3});
}

TEST_F(SceneEventBusTest, ASecondBusDestroysItselfWhenItWakes) {
  EventBusObj& obj = MakeBusObjects("Event");
  SceneEventBus* registered = obj.MyEventBus.Get();
  registered->Subscribe<Ping>(EventBus::EventHandler<Ping>::FromCallable([this](const Ping& p) { seen.push_back(p.value); }));

  auto other = engine.Create("Other");
  // The component wakes inside AddComponent, finds a bus already registered and destroys itself
  // before the call returns. The reference is therefore good only for testing whether the object
  // is still alive.
  SceneEventBus& duplicate = other->AddComponent<SceneEventBus>();
  EXPECT_FALSE(engine::MakeRef(duplicate)) << "destroyed at once";
  EXPECT_EQ(Service<SceneEventBus>::Registered(), registered);
  EXPECT_EQ(registered->Bus()->HandlerCount<Ping>(), 1);

  engine.Step(1);  // the duplicate's destroy pass leaves the registered bus alone
  EXPECT_EQ(Service<SceneEventBus>::Registered(), registered);
  registered->Publish(Ping{1});
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_TRUE(engine.Logs().Entries().empty());
}

TEST_F(SceneEventBusTest, DestroyingTheRegisteredBusClearsAndUnregistersIt) {
  EventBusObj& obj = MakeBusObjects("Event");
  SceneEventBus& bus = *obj.MyEventBus;
  bus.Subscribe<Ping>(EventBus::EventHandler<Ping>::FromCallable([](const Ping&) {}));
  // No Step follows before bus is looked at again: the destroyed component is still readable for
  // the EventCount check, and the link is already empty.
  engine::DestroyImmediate(bus);
  EXPECT_FALSE(Service<SceneEventBus>::IsRegistered());
  EXPECT_EQ(bus.Bus()->EventCount(), 0) << "handlers cleared";
  EXPECT_FALSE(obj.MyEventBus);

  auto next = engine.Create("Next");
  // With the slot free again, a new bus stays alive and takes it over, unlike the duplicate in the
  // test above.
  SceneEventBus& replacement = next->AddComponent<SceneEventBus>();
  EXPECT_TRUE(engine::MakeRef(replacement));
  EXPECT_EQ(Service<SceneEventBus>::Registered(), &replacement);
}

TEST_F(SceneEventBusTest, ServiceGetMakesAHolderObjectForABehaviourService) {
  // With nothing registered, Get creates a scene object named after the class and puts the
  // component on it. The second call returns that same bus instead of making another.
  SceneEventBus* bus = Service<SceneEventBus>::Get();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetSceneObject().Name(), "SceneEventBus");
  EXPECT_NE(bus->Bus(), nullptr);
  EXPECT_EQ(Service<SceneEventBus>::Get(), bus);
  EXPECT_EQ(engine::SceneObject::Find("SceneEventBus").Get(), &bus->GetSceneObject());
}

TEST_F(SceneEventBusTest, LastSingletonToWakeWinsAndADestroyedOneTestsAbsent) {
  EventBusObj& first = MakeBusObjects("First");
  auto second = engine.Create("Second");
  EventBusObj& replacement = second->AddComponent<EventBusObj>();
  EXPECT_EQ(EventBusObj::Instance().Get(), &replacement);
  // Destroy is deferred, so the Step below is needed to run the destroy pass. The singleton is
  // then empty although the first object is still alive.
  engine::Destroy(replacement);
  engine.Step(1);
  EXPECT_FALSE(EventBusObj::Instance()) << "not handed back to the first";
  EXPECT_TRUE(engine::MakeRef(first));
}

TEST_F(SceneEventBusTest, DestroyedReceiversAreNotCalled) {
  EventBusObj& obj = MakeBusObjects("Event");
  SceneEventBus& bus = *obj.MyEventBus;
  auto a = engine.Create("A");
  auto b = engine.Create("B");
  Listener& la = a->AddComponent<Listener>();
  Listener& lb = b->AddComponent<Listener>();
  std::vector<int> seenA, seenB;
  la.seen = &seenA;
  lb.seen = &seenB;
  // Subscribed first so that it runs before both listeners. During Ping 2 it destroys b, la still
  // receives the value, and lb, whose turn comes later in the same publish, is skipped.
  bus.Subscribe<Ping>(EventBus::EventHandler<Ping>::FromCallable([&](const Ping& p) {
    if (p.value == 2) engine::DestroyImmediate(*b);  // kills a later receiver of this publish
  }));
  bus.Subscribe<Ping>({&la, &Listener::OnPing});
  bus.Subscribe<Ping>({&lb, &Listener::OnPing});
  bus.Publish(Ping{1});
  bus.Publish(Ping{2});
  bus.Publish(Ping{3});
  EXPECT_EQ(seenA, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seenB, (std::vector<int>{1}));

  engine.Step(1);  // b's memory is gone now
  // Subscribing the same handler twice is allowed. The count goes from three to three: lb's dead
  // entry leaves and a second one for la joins, which is why Ping 4 is recorded twice.
  bus.Subscribe<Ping>({&la, &Listener::OnPing});
  EXPECT_EQ(bus.Bus()->HandlerCount<Ping>(), 3) << "the dead entry is dropped on the next subscribe";
  bus.Publish(Ping{4});
  EXPECT_EQ(seenA, (std::vector<int>{1, 2, 3, 4, 4}));
}

}  // namespace
