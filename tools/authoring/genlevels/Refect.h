#pragma once
// The columns of one record type as the table writer sees them: the names the record's column
// descriptors give, in their order, each with a reader of the column's value.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/config/CsvHelper.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

template <class T>
class Refect {
 public:
  struct Column {
    std::string name;
    std::function<std::any(const T&)> value;
  };

  // Every column of T's descriptors; the writer reads them in this order.
  std::vector<Column> Property;

  static Refect Make() {
    Refect r;
    for (const auto& p : CsvHandle::Refect<T>::Get().Properties()) r.Property.push_back({p.name, p.get});
    return r;
  }
};

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
