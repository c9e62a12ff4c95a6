// The type registry: calls by method name (with their argument kinds and through registered
// bases), enums, duplicate names; serialized events run their authored listeners first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::InvokeArg;
using engine::Ref;
using engine::TypeRegistry;

// The heard list sits in the base, so calls to inherited methods and to Dog's own ones land in one
// sequence.
class Animal : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void Rest() { heard.push_back("rest"); }
};

// One method for each argument kind Invoke has to pass: string, int, float and none, plus one with
// a result and one that throws.
class Dog : public Animal {
 public:
  void Bark(std::string s) { heard.push_back("bark " + s); }
  void Sit(int n) { heard.push_back("sit " + std::to_string(n)); }
  // std::to_string(0.5f) gives "0.500000"; the first three characters, "0.5", are kept.
  void Wag(float f) { heard.push_back("wag " + std::to_string(f).substr(0, 3)); }
  int Count() const { return static_cast<int>(heard.size()); }
  void Fail() { throw std::runtime_error("dog failed"); }
  engine::SerializedEvent<> onCall;
  engine::SerializedEvent<std::string> onName;
};

// The values have a gap, so 2 lies between them without a name; a registry that used the value as
// a position would fail the test.
enum class Mood { Calm = 1, Angry = 4 };

// Pairs a reference, which a remap must change, with a plain value, which it must leave alone.
struct Leash {
  Ref<engine::Transform> anchor;
  float length = 1;
};

class TypeRegistryTest : public ::testing::Test {
 protected:
  // Fills a registry local to the fixture, each base before the type that names it. The Base links
  // are what let a call on a Dog reach Animal::Rest.
  void SetUp() override {
    registry.Component<engine::Behaviour>("Behaviour");
    registry.Component<Animal>("Animal", [](engine::TypeBuilder<Animal>& t) {
      t.Base<engine::Behaviour>();
      t.Method("Rest", &Animal::Rest);
    });
    registry.Component<Dog>("Dog", [](auto& t) {
      // The parameter t has a deduced type, so the template keyword is needed for the compiler to
      // read Base<Animal> as a template call.
      t.template Base<Animal>();
      t.Method("Bark", &Dog::Bark);
      t.Method("Sit", &Dog::Sit);
      t.Method("Wag", &Dog::Wag);
      t.Method("Count", &Dog::Count);
      t.Method("Fail", &Dog::Fail);
      t.Field("onCall", &Dog::onCall);
    });
    registry.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    registry.Struct<Leash>("Leash", [](auto& t) {
      t.Field("anchor", &Leash::anchor);
      t.Field("length", &Leash::length);
    });
  }

  TypeRegistry registry;
  engine::test::TestEngine engine;
};

TEST_F(TypeRegistryTest, InvokeFindsTheMethodOnTheDynamicTypeOrItsBasesAndPassesTheArgument) {
  Dog& dog = engine.Create("Dog")->AddComponent<Dog>();
  struct Case {
    const char* method;
    InvokeArg arg;
    bool found;
  };
  // Count returns an int that Invoke drops, and it still counts as found. It records nothing and
  // "Fly" finds no method, so six calls leave four entries in heard.
  const std::vector<Case> cases = {{"Bark", InvokeArg("woof"), true}, {"Sit", InvokeArg(3), true},
                                   {"Wag", InvokeArg(0.5f), true},    {"Rest", InvokeArg(), true},
                                   {"Count", InvokeArg(), true},      {"Fly", InvokeArg(), false}};
  for (const Case& c : cases) EXPECT_EQ(registry.Invoke(dog, c.method, c.arg), c.found) << c.method;
  EXPECT_EQ(dog.heard, (std::vector<std::string>{"bark woof", "sit 3", "wag 0.5", "rest"}));
  // Invoke lets an exception from the called method through to its caller.
  EXPECT_THROW(registry.Invoke(dog, "Fail"), std::runtime_error);
}

TEST_F(TypeRegistryTest, InvokeIsFalseForUnregisteredTypesAndDeadObjects) {
  Ref<engine::SceneObject> o = engine.Create("O");
  Animal& animal = o->AddComponent<Animal>();
  // Derives from a registered type but is not registered itself. Lookup starts at the exact
  // dynamic type and doesn't climb C++ inheritance, so Rest isn't found.
  class Stray : public Animal {};
  Stray& stray = o->AddComponent<Stray>();
  EXPECT_FALSE(registry.Invoke(stray, "Rest")) << "the dynamic type is not registered";
  EXPECT_TRUE(registry.Invoke(animal, "Rest"));
  engine::DestroyImmediate(animal);
  EXPECT_FALSE(registry.Invoke(animal, "Rest"));
  // Still 1 from the call made while alive; the call after the destroy didn't reach Rest.
  EXPECT_EQ(animal.heard.size(), 1u);
}

TEST_F(TypeRegistryTest, EnumsAndDuplicateNames) {
  EXPECT_EQ(registry.EnumName(Mood::Angry), "Angry");
  EXPECT_EQ(registry.EnumValue<Mood>("Calm"), Mood::Calm);
  EXPECT_FALSE(registry.EnumValue<Mood>("Sleepy"));
  EXPECT_FALSE(registry.EnumName(static_cast<Mood>(2)));

  // The same type may take its name again. A different type asking for a taken name gets nullptr
  // and a logged error, and its own earlier entry stays, as the lookups below show.
  EXPECT_NE(registry.Component<Dog>("Dog"), nullptr) << "the same registration again replaces it";
  EXPECT_EQ(registry.Component<Animal>("Dog"), nullptr);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "'Dog'"));
  ASSERT_NE(registry.Find("Animal"), nullptr);
  EXPECT_EQ(registry.Find("Animal")->type, std::type_index(typeid(Animal)));
  EXPECT_EQ(registry.Find<Dog>()->name, "Dog");
}

// The bases register no fields and onName was not registered, so onCall is the only field visited,
// at its address inside this very dog.
TEST_F(TypeRegistryTest, FieldsIncludeTheRegisteredBasesAndStructsRemapTheirReferences) {
  std::vector<std::string> names;
  Dog& dog = engine.Create("D")->AddComponent<Dog>();
  registry.ForEachField(*registry.Find<Dog>(), &dog, [&](const engine::FieldInfo& f, void* address) {
    names.push_back(f.name);
    EXPECT_EQ(address, static_cast<void*>(&dog.onCall));
  });
  EXPECT_EQ(names, (std::vector<std::string>{"onCall"}));

  Ref<engine::SceneObject> a = engine.Create("A");
  Ref<engine::SceneObject> b = engine.Create("B");
  // Maps a single object and gives nullptr for others, the least a CopyFields call needs here.
  class OneMap final : public engine::ObjectRemap {
   public:
    OneMap(const engine::Object* from, engine::Object* to) : from_(from), to_(to) {}
    engine::Object* Map(const engine::Object* o) const override { return o == from_ ? to_ : nullptr; }

   private:
    const engine::Object* from_;
    engine::Object* to_;
  };
  Leash src{Ref<engine::Transform>(&a->GetTransform()), 3};
  Leash dst;
  // The anchor goes through the map, from a's transform to b's, while the length of 3 is copied as
  // it is.
  registry.CopyFields(*registry.Find<Leash>(), &dst, &src, OneMap(&a->GetTransform(), &b->GetTransform()));
  EXPECT_EQ(dst.anchor.Get(), &b->GetTransform());
  EXPECT_EQ(dst.length, 3.f);
}

class SerializedEventTest : public TypeRegistryTest {};

TEST_F(SerializedEventTest, AuthoredListenersRunFirstThroughTheProcessRegistry) {
  // Serialized events look their methods up in this process-wide registry, so the fixture's own
  // registry is of no use here and Dog is registered again.
  TypeRegistry& global = TypeRegistry::Instance();
  global.Component<Dog>("Dog", [](auto& t) {
    t.Method("Bark", &Dog::Bark);
    t.Method("Sit", &Dog::Sit);
  });
  Ref<engine::SceneObject> o = engine.Create("O");
  Dog& listener = o->AddComponent<Dog>();
  Dog& source = o->AddComponent<Dog>();
  source.onCall.AddPersistent(Ref<engine::Object>(&listener), "Bark", InvokeArg("authored"));
  source.onCall.Add(engine::Delegate<void()>::FromCallable([&] { listener.heard.push_back("code"); }));
  // Added after the code listener and naming no registered method: it logs a warning when invoked
  // and doesn't stop the others.
  source.onCall.AddPersistent(Ref<engine::Object>(&listener), "Missing");
  source.onCall.Invoke();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"bark authored", "code"}));
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Warning, "Missing"));

  // The last argument selects the event's own value over the stored one, so Bark hears "dynamic"
  // and not the empty stored argument.
  source.onName.AddPersistent(Ref<engine::Object>(&listener), "Bark", {}, true);
  source.onName.Invoke("dynamic");
  EXPECT_EQ(listener.heard.back(), "bark dynamic");

  source.onCall.Clear();
  EXPECT_FALSE(source.onCall.Empty()) << "Clear keeps the authored listeners";
  engine::DestroyImmediate(listener);
  source.onCall.Invoke();  // a dead target is skipped
  // Still the one warning from the first Invoke: the dead target is skipped before its missing
  // method could be reported a second time.
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace enginetest
