/*
 * Checks the per-type service slot: registering, refusing a second object, unregistering with or
 * without force, and what Get does when the slot is empty. For a plain class Get makes an
 * instance, while for a settings class it throws until the asset has been loaded. The slot is
 * static and outlives a test, so the fixture empties it before and after each one.
 */
#include "game/shell/Service.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"
#include "game/config/ConfigBase.h"

namespace {

// Counts constructions, so a test can tell an instance made by Get from one that was already
// there.
struct Locator {
  static inline int made = 0;
  Locator() { ++made; }
};

namespace inner {
struct Nested {};
}  // namespace inner

template <class T>
struct Box {};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A forced unregister ignores which object is passed, so null empties the slot whatever it
    // holds.
    Service<Locator>::Unregister(nullptr, true);
    Locator::made = 0;
  }
  // Tests register objects on their own stack. Those are gone by now, and the slot must not keep
  // pointing at them.
  void TearDown() override { Service<Locator>::Unregister(nullptr, true); }
};

// Gives the message of the ServiceError, or an empty string when the registration succeeded.
std::string RegisterError(Locator* instance) {
  try {
    Service<Locator>::Register(instance);
  } catch (const ServiceError& e) {
    return e.what();
  }
  return "";
}

TEST_F(ServiceTest, RegisterOnceThenRefuse) {
  Locator a, b;
  EXPECT_FALSE(Service<Locator>::IsRegistered());
  EXPECT_EQ(RegisterError(nullptr), "Cant register null instance as service");
  EXPECT_FALSE(Service<Locator>::IsRegistered());
  EXPECT_EQ(RegisterError(&a), "");
  EXPECT_TRUE(Service<Locator>::IsRegistered());
  EXPECT_EQ(RegisterError(&b), "Cant register \"Locator\" as service - type already registered");
  // With the slot taken, null gets the "already registered" message, so the occupied slot is
  // tested before the null argument.
  EXPECT_EQ(RegisterError(nullptr), "Cant register \"Locator\" as service - type already registered");
  EXPECT_EQ(Service<Locator>::Get(), &a);
}

// Without force the slot is emptied only if the passed pointer is the registered one; with force
// the pointer does not matter.
TEST_F(ServiceTest, UnregisterOnlyTheRegisteredObjectUnlessForced) {
  struct Case {
    const char* name;
    bool passRegistered;
    bool force;
    bool stillRegistered;
  };
  for (const Case& c : {Case{"Other", false, false, true}, Case{"Same", true, false, false},
                        Case{"OtherForced", false, true, false}, Case{"SameForced", true, true, false}}) {
    SCOPED_TRACE(c.name);
    Locator registered, other;
    Service<Locator>::Register(&registered);
    Service<Locator>::Unregister(c.passRegistered ? &registered : &other, c.force);
    EXPECT_EQ(Service<Locator>::IsRegistered(), c.stillRegistered);
    // The "Other" case leaves the slot filled. It has to be emptied before the locals die and the
    // next case registers its own.
    Service<Locator>::Unregister(nullptr, true);
  }
}

TEST_F(ServiceTest, GetMakesAndRegistersOneInstance) {
  Locator* first = Service<Locator>::Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Service<Locator>::IsRegistered());
  EXPECT_EQ(Service<Locator>::Get(), first);
  EXPECT_EQ(Locator::made, 1);
  Service<Locator>::Unregister(first, false);
  EXPECT_FALSE(Service<Locator>::IsRegistered());
  EXPECT_NE(Service<Locator>::Get(), nullptr);
  EXPECT_EQ(Locator::made, 2);
}

class TuningSettings : public ConfigBase<TuningSettings> {
 public:
  static constexpr std::string_view TypeName = "TuningSettings";
  // The default differs from the 9 in the asset, so reading 9 proves that the loaded object is
  // served.
  int speed = 3;
};

TEST(SettingsServiceTest, GetServesTheLoadedSettingsObjectAndFailsBeforeTheLoad) {
  engine::test::TestEngine engine;
  // The comma expression in a static runs the type registration once per process, even if the test
  // is repeated.
  static const bool registered = (engine::TypeRegistry::Instance().Struct<TuningSettings>(
                                      "TuningSettings", [](auto& t) { t.Field("speed", &TuningSettings::speed); }),
                                  true);
  (void)registered;
  engine.Resources().AddText("Settings/TuningSettings", R"({"speed": 9})");

  std::string error;
  try {
    Service<TuningSettings>::Get();
  } catch (const ServiceError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "Service<TuningSettings>.Get() can be used only with exists / loaded asset of this type");
  EXPECT_FALSE(Service<TuningSettings>::IsRegistered()) << "Get never loads the asset itself";

  // Instance() performs the load; after it, Get finds the same object.
  const TuningSettings* loaded = TuningSettings::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Service<TuningSettings>::Get(), loaded);
  EXPECT_EQ(Service<TuningSettings>::Get()->speed, 9);
  EXPECT_TRUE(Service<TuningSettings>::IsRegistered());
}

TEST(ServiceTypeNameTest, ClassNameWithoutNamespaces) {
  EXPECT_EQ(service_detail::TypeName(typeid(Locator)), "Locator");
  EXPECT_EQ(service_detail::TypeName(typeid(inner::Nested)), "Nested");
  // Only the qualifiers of the outer name are removed; those inside the template arguments stay.
  EXPECT_EQ(service_detail::TypeName(typeid(Box<inner::Nested>)), "Box<(anonymous namespace)::inner::Nested>");
}

}  // namespace
