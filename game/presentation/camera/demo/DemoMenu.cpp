/*
 * Steps through the scenes from an index and a count that Start reads once, before it hooks up the
 * buttons.
 */
#include "game/presentation/camera/demo/DemoMenu.h"

#include "engine/log/Debug.h"
#include "engine/scene/Scenes.h"

void DemoMenu::Start() {
  index = engine::Scenes::ActiveIndex();
  total = engine::Scenes::Count();
  if (prevBtn) prevBtn->onClick.Add({this, &DemoMenu::OnClickPrev});
  if (nextBtn) nextBtn->onClick.Add({this, &DemoMenu::OnClickNext});
  if (!prevBtn || !nextBtn) engine::Debug::LogError("DemoMenu: a scene button is missing on '" + GetSceneObject().Name() + "'");
}

// With 3 scenes, index 1 loads 2 and index 2 loads 0.
void DemoMenu::OnClickNext() { engine::Scenes::Load(index < total - 1 ? index + 1 : 0); }

void DemoMenu::OnClickPrev() { engine::Scenes::Load(index <= 0 ? total - 1 : index - 1); }
