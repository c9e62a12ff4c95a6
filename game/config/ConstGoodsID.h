#pragma once
// Goods ids.

class ConstGoodsID {
 public:
  // Gold.
  static constexpr int Coin = 101;
  static constexpr int Stamina = 102;
};
