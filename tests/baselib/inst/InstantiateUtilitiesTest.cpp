/*
 * Checks helpers that go from any engine object to its scene object, its transform or a requested
 * type. Components resolve through the scene object they sit on, while null, destroyed and
 * unattached objects give a null reference instead of an error.
 */
#include "baselib/inst/InstantiateUtilities.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/baselib/support/InstFixtures.h"

namespace baselibtest {
namespace {

using Qarn::Inst::InstantiateUtilities;
using engine::Ref;

class InstantiateUtilitiesTest : public InstTest {};

TEST_F(InstantiateUtilitiesTest, SceneObjectAndTransformOfEachKind) {
  auto o = Make("o");
  Marker& marker = o->AddComponent<Marker>();
  Ref<engine::Object> component(&marker);
  // A texture is an engine object that belongs to no scene object, so both helpers have nothing to
  // return for it.
  auto texture = std::make_unique<Texture>();

  EXPECT_FALSE(InstantiateUtilities::transform({}).IsSet());
  EXPECT_FALSE(InstantiateUtilities::sceneObject({}).IsSet());
  EXPECT_EQ(InstantiateUtilities::sceneObject(Obj(o)), o);
  EXPECT_EQ(InstantiateUtilities::sceneObject(component), o);
  EXPECT_EQ(InstantiateUtilities::transform(Obj(o)).Get(), &o->GetTransform());
  EXPECT_EQ(InstantiateUtilities::transform(component).Get(), &o->GetTransform());
  EXPECT_FALSE(InstantiateUtilities::transform(Ref<engine::Object>(texture.get())).IsSet());
  EXPECT_FALSE(InstantiateUtilities::sceneObject(Ref<engine::Object>(texture.get())).IsSet());
}

TEST_F(InstantiateUtilitiesTest, TryFindsTheObjectItsSceneObjectOrASibling) {
  auto o = Make("o");
  Marker& marker = o->AddComponent<Marker>();
  Other& other = o->AddComponent<Other>();
  Ref<engine::Object> viaMarker(&marker);

  // A match on the object itself comes first, then its scene object, then the components beside
  // it. Starting from a scene object, the search goes straight to its components, and an interface
  // works as the requested type too.
  EXPECT_EQ(InstantiateUtilities::Try<Marker>(viaMarker).Get(), &marker);   // itself
  EXPECT_EQ(InstantiateUtilities::Try<engine::SceneObject>(viaMarker), o);  // its scene object
  EXPECT_EQ(InstantiateUtilities::Try<Other>(viaMarker).Get(), &other);     // its sibling
  EXPECT_EQ(InstantiateUtilities::Try<Marker>(Obj(o)).Get(), &marker);      // a component
  EXPECT_EQ(InstantiateUtilities::Try<IMarked>(Obj(o))->Mark(), 7);         // by interface
  EXPECT_FALSE(InstantiateUtilities::Try<Recyclable>(Obj(o)).IsSet());      // none there
  EXPECT_FALSE(InstantiateUtilities::Try<Marker>({}).IsSet());

  // The reference is taken before the destruction. Afterwards the living Marker on the same object
  // is no longer reachable through it.
  Ref<engine::Object> deadOther(&other);
  engine::DestroyImmediate(other);
  EXPECT_FALSE(InstantiateUtilities::Try<Marker>(deadOther).IsSet());  // destroyed, other type: null
  EXPECT_FALSE(InstantiateUtilities::Try<Other>(deadOther).IsSet());
}

}  // namespace
}  // namespace baselibtest
