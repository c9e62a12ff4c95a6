// The unit loader: at most ThreadNum requests per update in queue order, models from the pool by
// unit key, missing models dropping only their request, the on/off switch; spawn requests as
// keys: value equality and hash over every field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using Strings = std::vector<std::string>;

// LoadUnit and ToLoadDic are static, so requests go into one queue shared by all loaders. A loader
// instance adds only its limit and its on/off switch, and works through that queue in OnUpdate.
class UnitLoaderTest : public BattleFixture {
 protected:
  // Queues a request whose completion records "uniqueId@model".
  void Queue(int uniqueId, int baseId, int lv = 1) {
    // Id and cell both depend on uniqueId, which keeps requests of one test distinct; equal ones
    // would be refused. The lambda copies uniqueId because it runs later, when a loader serves the
    // request.
    UnitLoader::LoadUnit(Request(uniqueId, baseId, lv, EmCampType::Friend, {uniqueId, 0}),
                         UnitLoader::LoadedCall::FromCallable([this, uniqueId](UnitComponent& model) {
                           served.push_back(std::to_string(uniqueId) + "@" + model.referencePath);
                         }));
  }
  Strings TakeServed() {
    Strings out;
    // The swap empties the member, so the next call returns just what was served in between.
    out.swap(served);
    return out;
  }
  Strings served;
};

TEST_F(UnitLoaderTest, FortyFiveRequestsAreServedTwentyTwentyFiveInQueueOrder) {
  UnitLoader loader;
  loader.Init(20);
  loader.OnStart();
  for (int id = 1; id <= 45; ++id) Queue(id, 1);
  std::vector<std::size_t> counts;
  Strings all;
  // With a limit of 20, the 45 requests leave as 20, 20 and 5. The fourth update finds the queue
  // empty and must serve nothing again.
  for (int step = 0; step < 4; ++step) {
    loader.OnUpdate();
    Strings batch = TakeServed();
    counts.push_back(batch.size());
    all.insert(all.end(), batch.begin(), batch.end());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{20, 20, 5, 0}));
  Strings expected;
  for (int id = 1; id <= 45; ++id) expected.push_back(std::to_string(id) + "@Unit_101");
  EXPECT_EQ(all, expected);
}

TEST_F(UnitLoaderTest, FreedSlotsTakeLaterRequestsMostRecentlyFreedFirst) {
  UnitLoader loader;
  loader.Init(2);
  loader.OnStart();
  for (int id = 1; id <= 4; ++id) Queue(id, 1);
  loader.OnUpdate();  // serves 1, 2: slot 1 freed last
  EXPECT_EQ(TakeServed(), (Strings{"1@Unit_101", "2@Unit_101"}));
  // The queue is walked by slot and not by age. Requests 1 to 4 fill slots 0 to 3, and serving 1
  // and 2 frees slot 0, then slot 1. Request 5 takes slot 1 and 6 takes slot 0, so the walk now
  // meets 6, 5, 3, 4.
  Queue(5, 1);  // slot of 2
  Queue(6, 1);  // slot of 1
  loader.OnUpdate();
  EXPECT_EQ(TakeServed(), (Strings{"6@Unit_101", "5@Unit_101"}));
  loader.OnUpdate();
  EXPECT_EQ(TakeServed(), (Strings{"3@Unit_101", "4@Unit_101"}));
}

TEST_F(UnitLoaderTest, AMissingModelDropsOnlyItsRequest) {
  UnitLoader loader;
  loader.Init(20);
  loader.OnStart();
  Queue(1, 1);
  // Its callback never runs, but the loop goes on to request 3 in the same update. The failed
  // request also leaves the queue, so it isn't tried again on later updates.
  Queue(2, 55);  // no "Unit_5501"
  Queue(3, 2);
  loader.OnUpdate();
  EXPECT_EQ(TakeServed(), (Strings{"1@Unit_101", "3@Unit_201"}));
  EXPECT_TRUE(UnitLoader::ToLoadDic.Empty());
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "对象池加载资源为空, assetPath==Unit_5501"));
}

TEST_F(UnitLoaderTest, RequestsWaitWhileOffAndCloseDropsThem) {
  UnitLoader loader;
  loader.Init(20);
  Queue(1, 1);
  // An update while off serves nothing but keeps the request, which is why the first update after
  // OnStart delivers it.
  loader.OnUpdate();
  EXPECT_TRUE(TakeServed().empty()) << "off";
  loader.OnStart();
  loader.OnUpdate();
  EXPECT_EQ(TakeServed(), Strings{"1@Unit_101"});
  Queue(2, 1);
  // Unlike the initial off state, closing empties the queue, so starting again brings nothing
  // back.
  loader.OnClose();
  EXPECT_TRUE(UnitLoader::ToLoadDic.Empty());
  loader.OnStart();
  loader.OnUpdate();
  EXPECT_TRUE(TakeServed().empty());
}

TEST_F(UnitLoaderTest, AnEqualRequestIsRefused) {
  const CreateParams info = Request(1, 1, 1, EmCampType::Friend, {0, 0});
  // Requests are keys of the queue, compared by value. The second call is logged as an error and
  // dropped, and the first request stays queued.
  UnitLoader::LoadUnit(info, {});
  UnitLoader::LoadUnit(info, {});
  EXPECT_EQ(UnitLoader::ToLoadDic.Count(), 1u);
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "an equal request is already queued"));
}

TEST_F(UnitLoaderTest, AWorldUnitIsRegisteredThenItsCallbackRuns) {
  UnitLoader loader;
  loader.Init(20);
  loader.OnStart();
  std::string seen;
  CreateParams info = Request(7, 2, 1, EmCampType::Friend, {0, 0});
  // Set before the request is queued, since the callback is part of the key's equality and hash.
  // It looks the unit up from inside the call, which shows that the world registers a unit before
  // it tells the requester.
  info.LoadSuccessCall = CreateParams::LoadedCall::FromCallable([&](UnitComponent& model) {
    seen = model.GetSceneObject().Name() + (World().GetUnitView(7) ? " registered" : " missing");
  });
  World().GenOneUnit(info);
  EXPECT_TRUE(World().UnitsDic.Empty()) << "nothing before the loader serves";
  loader.OnUpdate();
  EXPECT_EQ(seen, "B_Friend_7 registered");
}

struct AddressCase {
  std::string name;
  int baseId;
  int lv;
  std::string address;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.name;
}

class ModelAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ModelAddressTest, ModelsAreNamedByUnitKey) {
  EXPECT_EQ(UnitLoader::ModelAddress(GetParam().baseId, GetParam().lv), GetParam().address);
}

// The key is kind * 100 + level: kind 102 at level 3 gives 10203, kind 1 at level 5 gives 105.
// Kind 1016 uses its level 1 model at level 4 too, so both of its cases give 101601.
INSTANTIATE_TEST_SUITE_P(Keys, ModelAddressTest,
                         ::testing::Values(AddressCase{"Kind102Level3", 102, 3, "Unit_10203"},
                                           AddressCase{"Kind1Level5", 1, 5, "Unit_105"},
                                           AddressCase{"Kind1016Level1", 1016, 1, "Unit_101601"},
                                           AddressCase{"Kind1016Level4", 1016, 4, "Unit_101601"}),
                         [](const auto& p) { return p.param.name; });

// ---- Spawn requests as keys.

struct Receiver {
  // Two methods with the same signature on one object, so that two delegates can differ in nothing
  // but the method.
  void Loaded(UnitComponent&) {}
  void Other(UnitComponent&) {}
};

struct RequestCase {
  std::string name;
  // A plain function pointer, so the case lambdas can't capture. The receiver is passed in to let
  // a case bind a new delegate to the very object the original uses.
  void (*change)(CreateParams&, Receiver&);
  bool equal;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << c.name;
}

class CreateParamsTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(CreateParamsTest, EqualWhenEveryFieldIsAndHashedAlike) {
  Receiver receiver;
  auto make = [&] {
    // Each call builds a separate request around the same receiver, so equality has to come from
    // the values and not from a shared instance.
    return CreateParams(4, 2, 3, EmCampType::Enemy, {1, 2}, {0, 2, 3}, engine::Quaternion::Euler({0, -180, 0}), 0,
                        CreateParams::LoadedCall(&receiver, &Receiver::Loaded));
  };
  const CreateParams a = make();
  CreateParams b = make();
  GetParam().change(b, receiver);
  EXPECT_EQ(a == b, GetParam().equal);
  // Only equal requests must hash alike. Unequal ones may collide, so nothing is expected of their
  // hashes.
  if (GetParam().equal) {
    EXPECT_EQ(a.Hash(), b.Hash());
  }
}

// Cases change one field at a time, so a field left out of the comparison fails under its own
// name. Negative zero equals the original 0 although its bits differ, so a hash over raw bits
// would break the equal case.
INSTANTIATE_TEST_SUITE_P(
    Fields, CreateParamsTest,
    ::testing::Values(
        RequestCase{"Same", [](CreateParams&, Receiver&) {}, true},
        RequestCase{
            "SameMethodAgain",
            [](CreateParams& p, Receiver& r) { p.LoadSuccessCall = CreateParams::LoadedCall(&r, &Receiver::Loaded); },
            true},
        RequestCase{"NegativeZeroPosition", [](CreateParams& p, Receiver&) { p.Position.x = -0.f; }, true},
        RequestCase{"UniqueID", [](CreateParams& p, Receiver&) { p.SetUniqueID(5); }, false},
        RequestCase{"BaseId", [](CreateParams& p, Receiver&) { p.BaseId = 3; }, false},
        RequestCase{"Lv", [](CreateParams& p, Receiver&) { p.Lv = 4; }, false},
        RequestCase{"Camp", [](CreateParams& p, Receiver&) { p.EmCampType = EmCampType::Friend; }, false},
        RequestCase{"Cell",
                    [](CreateParams& p, Receiver&) {
                      // The original {1, 2} swapped: the same numbers, so the coordinates must be
                      // compared one by one.
                      p.GridPos = {2, 1};
                    },
                    false},
        RequestCase{"Position", [](CreateParams& p, Receiver&) { p.Position.y = 2.5f; }, false},
        RequestCase{"Rotation", [](CreateParams& p, Receiver&) { p.Rotation = engine::Quaternion::Identity(); }, false},
        RequestCase{"Skin", [](CreateParams& p, Receiver&) { p.SkinId = 1; }, false},
        RequestCase{
            "OtherMethod",
            [](CreateParams& p, Receiver& r) { p.LoadSuccessCall = CreateParams::LoadedCall(&r, &Receiver::Other); },
            false},
        RequestCase{"NoCallback", [](CreateParams& p, Receiver&) { p.LoadSuccessCall = {}; }, false}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace battletest
