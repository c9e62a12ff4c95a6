/*
 * Fills one slot view from a sea area row: Init finds the row, keeps it and writes duration, costs
 * and title into the widgets. Both costs go through ShowCost, which splits the text and takes the
 * icon from the resource's row. Unset widgets are skipped, but a missing row throws all the same.
 */
#include "game/tasks/SeaExploreBinItem.h"

#include "engine/log/Format.h"
#include "game/config/ConfRes.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/FormatUtils.h"

void SeaExploreBinItem::Init(int id) {
  auto row = CsvConfigeData::ConfSeaArea::Get(id);
  if (!row) throw MissingConfRowError(CsvConfigeData::ConfSeaArea::TypeName, id);
  // Kept before the costs are shown, so if ShowCost throws, seaAreaInfo() already returns the new
  // row.
  seaAreaInfo_ = row;
  SetTime(row->costTime);
  ShowCost(row->cost, costRes, costResNum);
  ShowCost(row->cost_vip, costRes_vip, costResNum_vip);
  // The row has its own numbering: 0 is the hero title here while ExploreType::Hero is 2, so the
  // value cannot be cast to that enum.
  if (title) title->text = row->type == 0 ? HeroTitle : SoldierTitle;
}

void SeaExploreBinItem::SetTime(int time) {
  if (costTime) costTime->text = engine::Format("{0} M", time);
}

void SeaExploreBinItem::ShowCost(const std::string& cost, const engine::Ref<engine::ui::Image>& icon,
                                 const engine::Ref<engine::ui::Text>& amount) {
  // "3;250" shows the icon of resource row 3 and the amount 250; "3" alone shows the amount 0.
  const auto parts = FormatUtils::Split(cost, ';');
  // A part that does not parse, or is missing, counts 0.
  const int resId = FormatUtils::TryParseInt(parts[0]).value_or(0);
  const int count = parts.size() > 1 ? FormatUtils::TryParseInt(parts[1]).value_or(0) : 0;
  const auto res = CsvConfigeData::ConfRes::Get(resId);
  // An id that does not parse became 0, so it ends here unless ConfRes has a row 0.
  if (!res) throw MissingConfRowError(CsvConfigeData::ConfRes::TypeName, resId);
  if (icon) icon->sprite = AssetUtils::LoadSprite(res->resName);
  if (amount) amount->text = engine::Format("{0:0}", count);
}

void SeaExploreBinItem::Describe(engine::TypeBuilder<SeaExploreBinItem>& t) {
  t.Base<engine::Behaviour>();
  t.Field("SendBtn", &SeaExploreBinItem::SendBtn);
  t.Field("QuickGetBtn", &SeaExploreBinItem::QuickGetBtn);
  t.Field("ReceiveBtn", &SeaExploreBinItem::ReceiveBtn);
  t.Field("costRes", &SeaExploreBinItem::costRes);
  t.Field("costResNum", &SeaExploreBinItem::costResNum);
  t.Field("costTime", &SeaExploreBinItem::costTime);
  t.Field("headImg", &SeaExploreBinItem::headImg);
  t.Field("headBackImg", &SeaExploreBinItem::headBackImg);
  t.Field("title", &SeaExploreBinItem::title);
  t.Field("costRes_vip", &SeaExploreBinItem::costRes_vip);
  t.Field("costResNum_vip", &SeaExploreBinItem::costResNum_vip);
  t.Field("type", &SeaExploreBinItem::type);
}
