#pragma once
// A goods count was set: the new total and the change (new minus old).

class ResGoodsChangeEvent {
 public:
  ResGoodsChangeEvent(int goodsID, int goodsNum, int changeNum)
      : GoodsID(goodsID), GoodsNum(goodsNum), ChangeNum(changeNum) {}

  int GoodsID = 0;
  int GoodsNum = 0;
  int ChangeNum = 0;
};
