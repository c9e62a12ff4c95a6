#pragma once
// The slot view of one sea area: its cost (normal and privileged), duration and title.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ConfSeaArea.h"
#include "game/tasks/ExploreType.h"

class SeaExploreBinItem : public engine::Behaviour {
 public:
  static constexpr const char* HeroTitle = "英雄寻访";
  static constexpr const char* SoldierTitle = "士兵寻访";

  engine::Ref<engine::ui::Button> SendBtn;
  engine::Ref<engine::ui::Button> QuickGetBtn;
  engine::Ref<engine::ui::Button> ReceiveBtn;
  engine::Ref<engine::ui::Image> costRes;
  engine::Ref<engine::ui::Text> costResNum;
  engine::Ref<engine::ui::Text> costTime;
  engine::Ref<engine::ui::Image> headImg;
  engine::Ref<engine::ui::Image> headBackImg;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Image> costRes_vip;
  engine::Ref<engine::ui::Text> costResNum_vip;
  ExploreType type = ExploreType::None;

  // The ConfSeaArea row shown; null before Init.
  const std::shared_ptr<const CsvConfigeData::ConfSeaArea>& seaAreaInfo() const { return seaAreaInfo_; }
  void SetseaAreaInfo(std::shared_ptr<const CsvConfigeData::ConfSeaArea> value) { seaAreaInfo_ = std::move(value); }

  // Shows the row `id` (MissingConfRowError when it or a cost's ConfRes row is absent).
  void Init(int id);
  // "{0} M".
  void SetTime(int time);

  static void Describe(engine::TypeBuilder<SeaExploreBinItem>& t);

 private:
  // "resource row;amount": the resource's icon and the amount.
  static void ShowCost(const std::string& cost, const engine::Ref<engine::ui::Image>& icon,
                       const engine::Ref<engine::ui::Text>& amount);

  std::shared_ptr<const CsvConfigeData::ConfSeaArea> seaAreaInfo_;
};
