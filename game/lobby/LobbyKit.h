#pragma once
// Small helpers of the lobby and battle dialogs: label texts, terms and localisation parameters
// written through the label's own components, and object templates instantiated by address with
// a clear error when the template is missing.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

class LobbyKit {
 public:
  LobbyKit() = delete;

  // The label's text; nothing for a missing label.
  static void SetText(const engine::Ref<engine::ui::Text>& label, std::string text);
  // The term of the label's Localize (relabels at once); nothing without a label or a Localize.
  static void SetTerm(const engine::Ref<engine::ui::Text>& label, std::string term);
  // A parameter of the label's LocalizeParams (relabels at once); nothing without either.
  static void SetParameter(const engine::Ref<engine::ui::Text>& label, const std::string& name, std::string value);

  // A new instance of the template at `address`; none, with an error naming the template and
  // `user`, when there is no such template.
  static engine::Ref<engine::SceneObject> InstantiateTemplate(std::string_view address, std::string_view user);
};
