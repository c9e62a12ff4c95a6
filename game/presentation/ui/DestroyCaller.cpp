/*
 * Hangs clean-up callbacks on a scene object through one shared component; an empty function or a
 * behaviour that is no longer alive registers nothing.
 */
#include "game/presentation/ui/DestroyCaller.h"

#include <utility>

#include "baselib/kits/AppKit.h"

void DestroyCaller::AddCallback(engine::Behaviour& mono, std::function<void()> fn) {
  if (!fn || !mono.IsAlive()) return;
  auto& caller = Com::Qarn::AppBase::AppKit::GetOrAddComponent<DestroyCaller>(mono.GetSceneObject());
  caller.callback.Add(engine::Delegate<void()>::FromCallable(std::move(fn)));
}

void DestroyCaller::OnDestroyed() {
  callback.Invoke();
}
