/*
 * Binds three columns to a row object by header name, so their order in the table does not matter.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// A resource used in cost texts.
class ConfRes : public BaseConfData<ConfRes> {
 public:
  static constexpr std::string_view TypeName = "ConfRes";

  int ID = 0;
  std::string resName;
  // A column of its own, filled independently of ID.
  int resID = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfRes>& r) {
    r.Add("ID", &ConfRes::ID).Add("resName", &ConfRes::resName).Add("resID", &ConfRes::resID);
  }
};

}  // namespace CsvConfigeData
