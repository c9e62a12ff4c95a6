/*
 * Writes to a label or its localisation component when it is there and does nothing when it is
 * not, so callers need no checks of their own. A missing template is logged instead.
 */
#include "game/lobby/LobbyKit.h"

#include <utility>

#include "engine/l10n/Localize.h"
#include "engine/l10n/LocalizeParams.h"
#include "engine/log/Debug.h"
#include "game/shell/AssetUtils.h"

void LobbyKit::SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.Get()) t->text = std::move(text);
}

void LobbyKit::SetTerm(const engine::Ref<engine::ui::Text>& label, std::string term) {
  engine::ui::Text* t = label.Get();
  if (!t) return;
  // The component is looked up on the label at call time, so a plain label without a Localize
  // keeps its current text.
  if (engine::Ref<engine::l10n::Localize> localize = t->GetComponent<engine::l10n::Localize>()) {
    localize->SetTerm(std::move(term));
  }
}

void LobbyKit::SetParameter(const engine::Ref<engine::ui::Text>& label, const std::string& name, std::string value) {
  engine::ui::Text* t = label.Get();
  if (!t) return;
  if (engine::Ref<engine::l10n::LocalizeParams> params = t->GetComponent<engine::l10n::LocalizeParams>()) {
    params->SetParameter(name, std::move(value));
  }
}

engine::Ref<engine::SceneObject> LobbyKit::InstantiateTemplate(std::string_view address, std::string_view user) {
  engine::Ref<engine::SceneObject> instance = AssetUtils::XLoadSceneObject(address);
  if (!instance) {
    // The empty reference is still returned after the error, so callers must test the result.
    engine::Debug::LogError(std::string(user) + ": no object template \"" + std::string(address) +
                            "\"; that effect is skipped");
  }
  return instance;
}
