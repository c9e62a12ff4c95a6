#pragma once
// The resource bar: stamina, gold and diamonds with their add buttons.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ResTopTag : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> BodyImg;
  engine::Ref<engine::ui::Text> BodyText;
  engine::Ref<engine::ui::Button> BodyBtn;
  engine::Ref<engine::ui::Image> CoinImg;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::ui::Button> CoinBtn;
  engine::Ref<engine::ui::Image> DiamandImg;
  engine::Ref<engine::ui::Text> DiamandText;
  engine::Ref<engine::ui::Button> DiamandBtn;
  int AddNum = 100;

  // The profile's gold and stamina; diamonds are always 0.
  void RefreshResNum();
  void AddCoin();
  void AddBody();
  // There is no diamond goods: only refreshes.
  void AddDiamond();

  static void Describe(engine::TypeBuilder<ResTopTag>& t);

 private:
  static void Add(int goodsId, int count);
};
