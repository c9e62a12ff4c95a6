/*
 * Gives instantiation tests a fresh engine, an emptied instance pool and a loader answered from a
 * table of templates. A test puts templates in the table, asks for an address and gets its answer
 * at once, or later if the address is held. The pool and the type registry are process-wide, so
 * the fixture clears the first around each test and fills the second once.
 */
#pragma once
// Components, a scripted template loader and a fixture for the instantiation package tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "baselib/inst/IInstantiated.h"
#include "baselib/inst/InstPool.h"
#include "baselib/inst/Instantiator.h"
#include "baselib/inst/LoadPipeline.h"
#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace baselibtest {

// An interface that is no engine component, for finding a component by what it implements.
class IMarked {
 public:
  virtual ~IMarked() = default;
  virtual int Mark() const = 0;
};

struct Marker : engine::Behaviour, IMarked {
  int Mark() const override { return 7; }
};
struct Other : engine::Behaviour {};
// Counts its Recycle calls, so a test can tell how often an instance was recycled.
struct Recyclable : engine::Behaviour, Qarn::Inst::IInstantiated {
  int recycled = 0;
  void Recycle() override { ++recycled; }
};

// A non-scene engine object (a texture, say).
struct Texture : engine::Object {};

inline void RegisterInstTestTypes() {
  // The static initializer runs once per process, however many fixtures are built, so no type is
  // registered twice.
  static bool done = [] {
    auto& r = engine::TypeRegistry::Instance();
    r.Component<Marker>("baselibtest.Marker", [](auto& t) { t.template Base<engine::Behaviour>(); });
    r.Component<Other>("baselibtest.Other", [](auto& t) { t.template Base<engine::Behaviour>(); });
    r.Component<Recyclable>("baselibtest.Recyclable", [](auto& t) { t.template Base<engine::Behaviour>(); });
    return true;
  }();
  (void)done;
}

// Loads templates from a table by address; a held address answers only when released.
class FakePipeline : public Qarn::Inst::LoadPipeline {
 public:
  std::map<std::string, engine::Ref<engine::SceneObject>> templates;
  // Counts each load when it is asked for, held ones included, so a test can tell a shared load
  // from a repeated one.
  std::map<std::string, int> calls;
  std::vector<std::string> held;  // addresses whose loads wait for Release
  // The type is kept with the source because the lookup happens at release, not at the request.
  struct Pending {
    engine::CompletionSource<engine::Ref<engine::Object>> source;
    AssetType type;
  };
  std::map<std::string, std::vector<Pending>> pending;

  // Answers the loads waiting at this moment. The address stays in held, so later loads of it wait
  // again, and releasing an address with no waiting loads does nothing.
  void Release(const std::string& address) {
    // The list is taken out of the map before any source completes, because a continuation may
    // load the same address and add to pending during the loop.
    auto loads = std::move(pending[address]);
    pending.erase(address);
    for (auto& l : loads) l.source.TrySetResult(Lookup(address, l.type));
  }

 protected:
  engine::Task<engine::Ref<engine::Object>> InternalLoadAsset(std::string address, AssetType type,
                                                              engine::CancellationToken) override {
    ++calls[address];
    if (std::find(held.begin(), held.end(), address) != held.end()) {
      // The source must be stored before its task is handed out, since Release completes that
      // stored source.
      pending[address].push_back({{}, type});
      return pending[address].back().source.GetTask();
    }
    return engine::Task<engine::Ref<engine::Object>>::FromResult(Lookup(address, type));
  }

 private:
  // An unknown address gives an empty reference, not an error. A known one is passed through the
  // requested type's own conversion.
  engine::Ref<engine::Object> Lookup(const std::string& address, const AssetType& type) {
    auto it = templates.find(address);
    if (it == templates.end()) return {};
    return type.from(engine::Ref<engine::Object>(it->second));
  }
};

class InstTest : public ::testing::Test {
 protected:
  InstTest() {
    RegisterInstTestTypes();
    Qarn::Inst::Instantiator::instPool.Clear();
    // Puts the default capacity back in case an earlier test changed it on the shared pool.
    Qarn::Inst::Instantiator::instPool.SetLruCapacity(Qarn::Inst::InstPool::lruCapacity);
  }
  ~InstTest() override {
    // The destructor body runs before the members go, so the pool lets go of its instances while
    // the engine still exists.
    Qarn::Inst::Instantiator::instPool.Clear();
    engine.Logs().Clear();
  }

  engine::Ref<engine::SceneObject> Make(const std::string& name) { return engine.Create(name); }
  engine::Ref<engine::Object> Obj(const engine::Ref<engine::SceneObject>& o) { return engine::Ref<engine::Object>(o); }
  // A template with a Marker under the address.
  engine::Ref<engine::SceneObject> Template(const std::string& address) {
    auto t = Make("tmpl_" + address);
    t->AddComponent<Marker>();
    pipeline->templates[address] = t;
    return t;
  }

  engine::test::TestEngine engine;
  std::shared_ptr<FakePipeline> pipeline = std::make_shared<FakePipeline>();
};

}  // namespace baselibtest
