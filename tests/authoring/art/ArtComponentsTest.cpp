/*
 * Runs three scene components inside a test engine and checks what they leave behind: shader
 * values on a material, a collider and layer on an object, an animation graph started when a
 * timeline ends. Each test builds its small scene, sets the component's public fields and then
 * steps the engine or toggles the object, because the components act on those events and not on
 * the assignment. The timeline tests read their result from PlayableGraph::Recorded(), a list
 * shared by all graphs, so their counts hold only if it is empty when a test begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/art/MagnifyingEffect.h"
#include "tools/authoring/art/ObjectPlacement.h"
#include "tools/authoring/art/TimeLineTransitionLoopAnim.h"
#include "tools/authoring/timeline/AnimationTrack.h"
#include "tools/authoring/timeline/PlayableDirector.h"
#include "tools/authoring/timeline/PlayableGraph.h"
#include "tools/authoring/timeline/TimelineAsset.h"

namespace authoring_test {
namespace {

using authoring::timeline::AnimationTrack;
using authoring::timeline::PlayableDirector;
using authoring::timeline::PlayableGraph;
using authoring::timeline::TimelineAsset;
using Velmora_Art::Integration::Scripts::TimeLineTransitionLoopAnim;
using Velmora_Art::Integration::Scripts::Builder::ObjectPlacement;
using Velmora_Art::ZoomEffect::MagnifyingEffect;

// The cast to a reference throws std::bad_cast for an object with a plain transform. The objects
// passed here are therefore made by SceneObject::Create with true as last argument.
engine::ui::RectTransform& Rect(const engine::Ref<engine::SceneObject>& o) {
  return dynamic_cast<engine::ui::RectTransform&>(o->GetTransform());
}

class MagnifyingEffectTest : public AuthoringTest {
 protected:
  // Ownership of the material goes to the asset store; the test then loads it by name and keeps a
  // reference, through which it reads what the effect wrote.
  MagnifyingEffectTest() {
    engine->Assets().AddAsset("Lens", std::make_unique<engine::Material>("Lens"));
    material = engine->Assets().Load<engine::Material>("Lens");
  }
  engine::Ref<engine::Material> material;
};

TEST_F(MagnifyingEffectTest, DrivesTheMaterialAndFollowsTheTargetAcrossTheCanvas) {
  auto canvas = engine::SceneObject::Create("Canvas", {}, true);
  Rect(canvas).SetSizeDelta({1080, 1920});
  auto lens = engine::SceneObject::Create("Lens", engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
  auto target = engine::SceneObject::Create("Target", engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
  // Measured from the canvas centre. The expected position is the share of the canvas plus one
  // half: 270 / 1080 + 0.5 = 0.75 and -480 / 1920 + 0.5 = 0.25.
  Rect(target).SetAnchoredPosition({270, -480});
  auto& effect = lens->AddComponent<MagnifyingEffect>();
  effect.material = material;
  effect.followTarget = engine::Ref<engine::ui::RectTransform>(&Rect(target));
  engine->Step();

  EXPECT_EQ(effect.canvasSize, engine::Vector2(1080, 1920));
  EXPECT_EQ(effect.halfSize, engine::Vector2(540, 960));
  // Held by reference, so the checks after the second step see the new values without fetching the
  // map again.
  const auto& floats = material->floats;
  EXPECT_FLOAT_EQ(floats.at("_ZoomFactor"), 0.4f);
  EXPECT_FLOAT_EQ(floats.at("_EdgeFactor"), 0.05f);
  EXPECT_FLOAT_EQ(floats.at("_Size"), 0.15f);
  EXPECT_FLOAT_EQ(floats.at("_PosX"), 0.75f);
  EXPECT_FLOAT_EQ(floats.at("_PosY"), 0.25f);

  effect.zoomFactor = 0.8f;
  // The top left corner: -540 / 1080 + 0.5 = 0 and 960 / 1920 + 0.5 = 1. Both ends of the range
  // are thus covered, and the second step shows that target and zoom are read anew rather than
  // once at the start.
  Rect(target).SetAnchoredPosition({-540, 960});
  engine->Step();
  EXPECT_FLOAT_EQ(floats.at("_ZoomFactor"), 0.8f);
  EXPECT_FLOAT_EQ(floats.at("_PosX"), 0.0f);
  EXPECT_FLOAT_EQ(floats.at("_PosY"), 1.0f);
}

TEST_F(MagnifyingEffectTest, WithoutTargetOrCanvasOnlyTheLensParametersAreSet) {
  // This object has no canvas above it, though its effect is given a target. The error names the
  // object, the lens values are still written, and no position is.
  auto loose = engine->Create("Loose");
  auto& effect = loose->AddComponent<MagnifyingEffect>();
  effect.material = material;
  auto canvas = engine::SceneObject::Create("Canvas", {}, true);
  effect.followTarget = engine::Ref<engine::ui::RectTransform>(&Rect(canvas));
  engine->Step(2);
  EXPECT_TRUE(Logs().ContainsSubstring(engine::LogLevel::Error, "MagnifyingEffect on Loose"));
  EXPECT_FLOAT_EQ(material->floats.at("_Size"), 0.15f);
  // Asked with count, since at would throw for the key that is expected to be absent.
  EXPECT_EQ(material->floats.count("_PosX"), 0u);

  // The other half of the case: the object has a sized rect of its own but no target to follow.
  // The material is the same one, so a position written by either effect would show here.
  auto other = engine::SceneObject::Create("Other", {}, true);
  Rect(other).SetSizeDelta({100, 100});
  auto& still = other->AddComponent<MagnifyingEffect>();
  still.material = material;
  engine->Step();
  EXPECT_EQ(material->floats.count("_PosX"), 0u);
}

class ObjectPlacementTest : public AuthoringTest {};

TEST_F(ObjectPlacementTest, EachEnableSizesItsColliderAndMovesItToTheSceneObjectLayer) {
  auto object = engine->Create("House");
  // Switched off before the component is added, so that the size can be set before the first
  // enable. The missing collider below shows that adding the component alone does nothing yet.
  object->SetActive(false);
  auto& placement = object->AddComponent<ObjectPlacement>();
  placement.size = {2, 1, 3};
  EXPECT_FALSE(object->GetComponent<engine::BoxCollider>());
  object->SetActive(true);
  auto collider = object->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(collider);
  EXPECT_EQ(collider->size, engine::Vector3(2, 1, 3));
  EXPECT_EQ(object->Layer(), engine::Layers::FromName("SceneObject"));
  // The number is pinned beside the name, so a change in the layer table does not pass unnoticed.
  EXPECT_EQ(object->Layer(), 11);

  // A new size takes effect at the next enable. The collider made the first time must be reused:
  // the count stays 1, and the reference taken earlier sees the new size.
  placement.SetEnabled(false);
  placement.size = {4, 2, 1};
  placement.SetEnabled(true);
  EXPECT_EQ(object->GetComponents<engine::BoxCollider>().size(), 1u);
  EXPECT_EQ(collider->size, engine::Vector3(4, 2, 1));
}

TEST_F(ObjectPlacementTest, SetActiveShowsTheStateContainer) {
  auto object = engine->Create("Tower");
  auto& placement = object->AddComponent<ObjectPlacement>();
  placement.SetActive(true);  // no container: only the flag
  EXPECT_TRUE(placement.active());
  auto container = engine->Create("Selected");
  placement.stateContainer = container;
  // Off and then on, so the container is checked in both directions whatever state it was created
  // in.
  placement.SetActive(false);
  EXPECT_FALSE(placement.active());
  EXPECT_FALSE(container->ActiveSelf());
  placement.SetActive(true);
  EXPECT_TRUE(container->ActiveSelf());
}

// The name is what the loop search goes by. The length of 1 plays no part in when the timeline
// ends; the fixture sets that on the director.
std::shared_ptr<const engine::AnimationClipData> Clip(const std::string& name) {
  auto clip = std::make_shared<engine::AnimationClipData>();
  clip->name = name;
  clip->length = 1;
  return clip;
}

// Keeps the clips in the order given, so a test can name the expected one by index.
std::shared_ptr<AnimationTrack> Track(std::initializer_list<const char*> clips) {
  auto track = std::make_shared<AnimationTrack>();
  for (const char* name : clips) track->clips.push_back({Clip(name)});
  return track;
}

// A character carrying the animator and the loop component, with the director on a child object.
// The two raw pointers are owned by their scene objects and are valid only as long as those
// components live.
class LoopAnimTest : public AuthoringTest {
 protected:
  LoopAnimTest() {
    character = engine->Create("Character");
    animator = engine::Ref<engine::Animator>(&character->AddComponent<engine::Animator>());
    auto timelineObject = engine->Create("Timeline", engine::Ref<engine::Transform>(&character->GetTransform()));
    director = &timelineObject->AddComponent<PlayableDirector>();
    // Short enough for playback to end well within the 60 steps that the tests allow.
    director->duration = 0.1f;
    loop = &character->AddComponent<TimeLineTransitionLoopAnim>();
  }
  // Plays the timeline to its end.
  void PlayThrough() {
    // One frame before Play, so that the components just added have started by the time the
    // timeline runs and ends.
    engine->Step();
    director->Play();
    // A timeline that does not end fails here after 60 steps instead of hanging. The ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_TRUE(engine->StepUntil([&] { return !director->IsPlaying(); }, 60));
  }

  engine::Ref<engine::SceneObject> character;
  engine::Ref<engine::Animator> animator;
  PlayableDirector* director = nullptr;
  TimeLineTransitionLoopAnim* loop = nullptr;
};

TEST_F(LoopAnimTest, TheLoopClipPlaysOnItsTrackAnimatorWhenTheTimelineEnds) {
  auto timeline = std::make_shared<TimelineAsset>();
  auto intro = Track({"Intro"});
  auto body = Track({"Walk", "Idle"});
  auto later = Track({"Idle"});
  // "Idle" is in two tracks and is not the first clip of body. The search must pass intro, look
  // beyond "Walk" and stop at the first match, since a hit in later would give another clip and no
  // animator.
  timeline->tracks = {intro, body, later};
  director->playableAsset = timeline;
  // The binding is keyed by the address of the track, so it belongs to body alone.
  director->SetGenericBinding(body.get(), animator);
  PlayThrough();

  ASSERT_EQ(PlayableGraph::Recorded().size(), 1u);
  const auto& graph = PlayableGraph::Recorded()[0];
  EXPECT_TRUE(graph.IsPlaying());
  ASSERT_EQ(graph.GetRecord().outputs.size(), 1u);
  const auto& output = graph.GetRecord().outputs[0];
  EXPECT_EQ(output.name, "Animation");
  EXPECT_EQ(output.target, animator);
  ASSERT_TRUE(output.source);
  EXPECT_EQ(output.source, body->clips[1].animationClip);

  // Another run of the timeline leaves the first graph playing and makes another.
  director->Play();
  ASSERT_TRUE(engine->StepUntil([&] { return !director->IsPlaying(); }, 60));
  EXPECT_EQ(PlayableGraph::Recorded().size(), 2u);
  EXPECT_TRUE(PlayableGraph::Recorded()[0].IsPlaying());
}

TEST_F(LoopAnimTest, OtherLoopNamesUnboundTracksAndMissingClips) {
  auto timeline = std::make_shared<TimelineAsset>();
  auto track = Track({"Walk"});
  timeline->tracks = {track};
  director->playableAsset = timeline;
  PlayThrough();
  EXPECT_TRUE(PlayableGraph::Recorded().empty());  // no clip named "Idle"

  // Starts out set on purpose: a failed search must clear the reference, not leave the caller with
  // an animator from before.
  engine::Ref<engine::Animator> found = animator;
  EXPECT_FALSE(loop->FindLoopAnim(*director, found));
  EXPECT_FALSE(found);

  // The name is read when the timeline ends, so changing it between two runs is enough. The run
  // before recorded nothing, hence the count of 1 below.
  loop->loopAnim = "Walk";
  director->Play();
  ASSERT_TRUE(engine->StepUntil([&] { return !director->IsPlaying(); }, 60));
  ASSERT_EQ(PlayableGraph::Recorded().size(), 1u);
  const auto& output = PlayableGraph::Recorded()[0].GetRecord().outputs.at(0);
  EXPECT_FALSE(output.target.IsSet());  // the track has no binding
  EXPECT_EQ(output.source->name, "Walk");
}

TEST_F(LoopAnimTest, AnAssetThatIsNoTimelineIsWarnedAndPlaysNothing) {
  // A bare base-class asset: present, but without tracks to search. The run must end in a warning
  // and not in a failed cast.
  director->playableAsset = std::make_shared<authoring::timeline::PlayableAsset>();
  PlayThrough();
  EXPECT_TRUE(PlayableGraph::Recorded().empty());
  EXPECT_TRUE(Logs().ContainsSubstring(engine::LogLevel::Warning, "is not a timeline"));
}

TEST_F(LoopAnimTest, ADestroyedLoopComponentNoLongerListens) {
  auto timeline = std::make_shared<TimelineAsset>();
  timeline->tracks = {Track({"Idle"})};
  director->playableAsset = timeline;
  // The component gets a frame to start before it is destroyed; without that the test could pass
  // simply because it had not begun to listen.
  engine->Step();
  // From here on loop points to a destroyed component and must not be used.
  engine::DestroyImmediate(*loop);
  director->Play();
  // Ends the run at once, without stepping through its duration. The empty listener list then
  // shows that the component took itself off, not merely that it ignored the call.
  director->Stop();
  EXPECT_TRUE(PlayableGraph::Recorded().empty());
  EXPECT_TRUE(director->stopped.Empty());
}

}  // namespace
}  // namespace authoring_test
