// The kept cast against dynamic_cast on the same pointers: single and multiple inheritance, casts
// across to a second base, virtual bases, ambiguous and unrelated targets, and more dynamic types
// than the table has slots, each asked several times in several orders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

// Checks that engine::CachedCast returns the same pointer as dynamic_cast, first on small class
// hierarchies and then through component lookups. The parameterised test builds the objects of a
// case, keeps them alive together and puts each through one list of target types in three rounds,
// so earlier answers can affect later ones. The expected pointer is computed on the spot, so a new
// hierarchy needs no table of results. The last test looks up scene object components through an
// interface that is their second base.
struct Root {
  virtual ~Root() = default;
  int root = 0;
};
struct Side {
  virtual ~Side() = default;
  double side = 0;
};
struct Other {
  virtual ~Other() = default;
};
struct Child : Root {
  int child = 0;
};
struct Grandchild : Child {};
// Side after Root: a cast across from Root moves the pointer.
struct WithSide : Root, Side {
  char pad[24]{};
};
// Root is the second base here, so a Root pointer points inside the object and the cast to Side
// has to move it back.
struct SideFirst : Side, Root {};
// The distance from the virtual Root to VLeft depends on the complete object, so an offset learned
// from a plain VLeft need not hold inside a Diamond.
struct VLeft : virtual Root {
  int left = 0;
};
struct VRight : virtual Root {
  int right = 0;
};
struct Diamond : VLeft, VRight {};
// Side twice: a cast to it is ambiguous and fails.
struct SideA : Side {};
struct SideB : Side {};
// The cast to Side gives null here, yet the one to SideA succeeds: a failure belongs to one
// target, not to the whole object.
struct TwoSides : Root, SideA, SideB {};

// Many dynamic types, more than the table's slots, for colliding entries.
template <int N>
struct Many : std::conditional_t<N % 2 == 0, Child, WithSide> {
  int many = N;
};

// Compares addresses, not just success, so a cast that lands on the wrong base part fails too.
template <class To>
void ExpectSameAsDynamicCast(Root* p, const std::string& what) {
  EXPECT_EQ(engine::CachedCast<To>(p), dynamic_cast<To*>(p)) << what;
  const Root* c = p;
  EXPECT_EQ(engine::CachedCast<const To>(c), dynamic_cast<const To*>(c)) << what << " (const)";
}

void ExpectAllCasts(Root* p, const std::string& what) {
  ExpectSameAsDynamicCast<Child>(p, what + " to Child");
  ExpectSameAsDynamicCast<Grandchild>(p, what + " to Grandchild");
  ExpectSameAsDynamicCast<Side>(p, what + " to Side");
  ExpectSameAsDynamicCast<WithSide>(p, what + " to WithSide");
  ExpectSameAsDynamicCast<SideFirst>(p, what + " to SideFirst");
  ExpectSameAsDynamicCast<VLeft>(p, what + " to VLeft");
  ExpectSameAsDynamicCast<VRight>(p, what + " to VRight");
  ExpectSameAsDynamicCast<Diamond>(p, what + " to Diamond");
  ExpectSameAsDynamicCast<SideA>(p, what + " to SideA");
  ExpectSameAsDynamicCast<Other>(p, what + " to Other");
  ExpectSameAsDynamicCast<Root>(p, what + " to Root");
}

struct Made {
  // Keeps the deleter of the concrete type although the pointer is void; root stays valid only
  // while an owner lives.
  std::shared_ptr<void> owner;
  Root* root;
};

template <class T>
Made Make() {
  auto object = std::make_shared<T>();
  Root* root = object.get();
  return {object, root};
}

template <int... N>
std::vector<Made> MakeMany(std::integer_sequence<int, N...>) {
  return {Make<Many<N>>()...};
}

struct Case {
  std::string name;
  std::function<std::vector<Made>()> make;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

class CachedCastTest : public ::testing::TestWithParam<Case> {};

TEST_P(CachedCastTest, GivesWhatDynamicCastGivesAtEveryAsk) {
  const std::vector<Made> objects = GetParam().make();
  // Forward, backward and forward again: the later rounds read kept entries, and entries that
  // colliding types replaced.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const std::size_t i = round == 1 ? objects.size() - 1 - k : k;
      ExpectAllCasts(objects[i].root, GetParam().name + " #" + std::to_string(i) + " round " + std::to_string(round));
    }
  }
  // The cast on nullptr gives the argument a type, which a bare nullptr lacks.
  EXPECT_EQ(engine::CachedCast<Child>(static_cast<Root*>(nullptr)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Hierarchies, CachedCastTest,
    ::testing::Values(
        Case{"SingleChain", [] { return std::vector<Made>{Make<Root>(), Make<Child>(), Make<Grandchild>()}; }},
        Case{"SecondBaseMovesThePointer", [] { return std::vector<Made>{Make<WithSide>(), Make<SideFirst>()}; }},
        Case{"VirtualBases", [] { return std::vector<Made>{Make<VLeft>(), Make<VRight>(), Make<Diamond>()}; }},
        Case{"AmbiguousTargetFails", [] { return std::vector<Made>{Make<TwoSides>(), Make<WithSide>()}; }},
        Case{"SameTypeManyObjects",
             [] {
               // Ten objects of two alternating types: an answer kept as an address instead of an
               // offset would return an earlier object's pointer.
               std::vector<Made> v;
               for (int i = 0; i < 5; ++i) {
                 v.push_back(Make<WithSide>());
                 v.push_back(Make<Grandchild>());
               }
               return v;
             }},
        Case{"MoreTypesThanSlots", [] { return MakeMany(std::make_integer_sequence<int, 150>{}); }}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });

// Components found through an interface that is not their first base.
struct Tagged {
  virtual ~Tagged() = default;
  virtual std::string Tag() const = 0;
};
// Has no Tagged base, so lookups must pass over it on A and come back empty on B.
class PlainPart : public engine::Component {};
class TaggedPart : public engine::Component, public Tagged {
 public:
  explicit TaggedPart(std::string tag) : tag_(std::move(tag)) {}
  std::string Tag() const override { return tag_; }

 private:
  std::string tag_;
};
class TaggedBehaviour : public engine::Behaviour, public Tagged {
 public:
  std::string Tag() const override { return "behaviour"; }
};

TEST(CachedCastComponents, LookupsThroughASecondBaseFindEachComponentInOrder) {
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> a = te.Create("A");
  engine::Ref<engine::SceneObject> b = te.Create("B");
  a->AddComponent<PlainPart>();
  TaggedPart& first = a->AddComponent<TaggedPart>("first");
  a->AddComponent<TaggedBehaviour>();
  a->AddComponent<TaggedPart>("second");
  b->AddComponent<PlainPart>();
  // Repeats the lookups so that later rounds ask for type pairs already seen.
  for (int round = 0; round < 3; ++round) {
    engine::Ref<Tagged> found = a->GetComponent<Tagged>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Get(), static_cast<Tagged*>(&first));
    std::vector<std::string> tags;
    for (const engine::Ref<Tagged>& t : a->GetComponents<Tagged>()) tags.push_back(t->Tag());
    // Order of adding holds across the two tagged types, and PlainPart adds no entry.
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "behaviour", "second"}));
    EXPECT_FALSE(b->GetComponent<Tagged>());
    EXPECT_EQ(a->GetComponent<engine::Behaviour>().Get(), a->GetComponent<TaggedBehaviour>().Get());
    EXPECT_EQ(a->GetComponent<TaggedPart>().Get(), &first);
  }
  engine::Destroy(first);
  // The reference named first must not be used after this step.
  te.Step();
  engine::Ref<Tagged> after = a->GetComponent<Tagged>();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Tag(), "behaviour") << "a destroyed component is skipped";
}

}  // namespace
}  // namespace enginetest
