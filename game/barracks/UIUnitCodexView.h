#pragma once
// One unit kind in the lineup editor's codex: icon, localised name, occupation icon and level of
// the kind at level 1, grey while the player owns no unit of the kind. A tap calls back with the
// kind's unit key.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ui/AnimatedButton.h"

class UIUnitCodexView : public engine::Behaviour {
 public:
  // The codex and attribute icon, and the localisation term of the name, of a unit key.
  static constexpr const char* IconAddress = "UnitIcon_{0}";
  static constexpr const char* NameTerm = "army_name_{0}";
  static constexpr const char* LevelText = "Lv.{0}";

  engine::Ref<engine::ui::Image> unitImg;
  engine::Ref<AnimatedButton> btn;
  engine::Ref<engine::Material> grayMaterial;
  engine::Ref<engine::ui::Image> occupationImg;
  // Relabelled by its localisation component.
  engine::Ref<engine::ui::Text> unitNameText;
  engine::Ref<engine::ui::Text> unitLvText;
  // The unit key of the kind at level 1.
  int baseId = 0;
  int unitLv = 0;
  std::string unitName;
  std::function<void(int)> action;

  void Init(int baseID, int lv, std::string name, std::function<void(int)> onClick);
  // Normal look when an owned unit is of the kind, else grey.
  void PlayerHaveUnit();
  void OnClickBtn();
  void IsGrayImg(bool flag);

  // The icon of the occupation of kind `kindId` (named after its EmOccupation member); none,
  // logged, for a kind without its ConfUnitBasic row or with an occupation outside 1 to 5.
  static engine::Ref<engine::Sprite> OccupationSprite(int kindId);
  // Sets the localisation term of a text (adding the component when the text has none).
  static void SetNameTerm(const engine::Ref<engine::ui::Text>& text, std::string term);

  static void Describe(engine::TypeBuilder<UIUnitCodexView>& t);
};
