/*
 * Passes animation clip events on to two callbacks set by Init; an event whose callback is not set
 * is dropped, as attack events are after Clear.
 */
#include "game/battle/AnimationAgent.h"

namespace EasyBattleSystem {

void AnimationAgent::Init(Callback attackCallback, Callback audioCallback) {
  attackCall = std::move(attackCallback);
  audioCall = std::move(audioCallback);
}

void AnimationAgent::AnimationCallBack(std::string args) {
  if (attackCall) attackCall(std::move(args));
}

void AnimationAgent::AudioCallBack(std::string args) {
  if (audioCall) audioCall(std::move(args));
}

void AnimationAgent::Clear() {
  attackCall = nullptr;
}

void AnimationAgent::Describe(engine::TypeBuilder<AnimationAgent>& t) {
  t.Base<engine::Behaviour>();
  // Clip events find their method through these registered strings, so changing one cuts off the
  // clips that use it.
  t.Method("AnimationCallBack", &AnimationAgent::AnimationCallBack);
  t.Method("AudioCallBack", &AnimationAgent::AudioCallBack);
}

}  // namespace EasyBattleSystem
