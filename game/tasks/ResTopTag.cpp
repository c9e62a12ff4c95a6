/*
 * Shows the coin and stamina counts of the profile and raises them by AddNum, 100 by default. An
 * add writes the profile first and then redraws all the texts from it, so the bar holds no counts
 * of its own.
 */
#include "game/tasks/ResTopTag.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/Format.h"
#include "game/config/ConstGoodsID.h"
#include "game/tasks/TaskContext.h"

void ResTopTag::RefreshResNum() {
  UserComponent& user = TaskContext::User();
  // A text that is not set is skipped, so a bar may show only some of the values.
  if (CoinText) CoinText->text = engine::Format("{0:0}", user.GetGoodsCount(ConstGoodsID::Coin));
  if (BodyText) BodyText->text = engine::Format("{0:0}", user.GetGoodsCount(ConstGoodsID::Stamina));
  if (DiamandText) DiamandText->text = engine::Format("{0:0}", 0);
}

void ResTopTag::Add(int goodsId, int count) {
  UserComponent& user = TaskContext::User();
  // Summed in 64 bits and then clamped: 2147483600 plus 100 is stored as 2147483647 instead of
  // overflowing.
  const std::int64_t sum = static_cast<std::int64_t>(user.GetGoodsCount(goodsId)) + count;
  user.SetGoodsCount(goodsId, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max())));
}

void ResTopTag::AddCoin() {
  Add(ConstGoodsID::Coin, AddNum);
  RefreshResNum();
}

void ResTopTag::AddBody() {
  Add(ConstGoodsID::Stamina, AddNum);
  RefreshResNum();
}

void ResTopTag::AddDiamond() {
  RefreshResNum();
}

// The registered names are plain strings, so renaming a C++ member leaves them unchanged.
void ResTopTag::Describe(engine::TypeBuilder<ResTopTag>& t) {
  t.Base<engine::Behaviour>();
  t.Field("BodyImg", &ResTopTag::BodyImg);
  t.Field("BodyText", &ResTopTag::BodyText);
  t.Field("BodyBtn", &ResTopTag::BodyBtn);
  t.Field("CoinImg", &ResTopTag::CoinImg);
  t.Field("CoinText", &ResTopTag::CoinText);
  t.Field("CoinBtn", &ResTopTag::CoinBtn);
  t.Field("DiamandImg", &ResTopTag::DiamandImg);
  t.Field("DiamandText", &ResTopTag::DiamandText);
  t.Field("DiamandBtn", &ResTopTag::DiamandBtn);
  t.Field("AddNum", &ResTopTag::AddNum);
  t.Method("RefreshResNum", &ResTopTag::RefreshResNum);
  t.Method("AddCoin", &ResTopTag::AddCoin);
  t.Method("AddBody", &ResTopTag::AddBody);
  t.Method("AddDiamond", &ResTopTag::AddDiamond);
}
