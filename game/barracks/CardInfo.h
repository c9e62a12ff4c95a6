#pragma once
// The data of one unit card: the owned unit's unique id, kind, level and name (none when not
// looked up).

#include <optional>
#include <string>
#include <utility>

class CardInfo {
 public:
  int UniqueId = 0;
  int BaseID = 0;
  int Lv = 0;
  std::optional<std::string> name;

  CardInfo() = default;
  CardInfo(int uniqueId, int baseID, int lv, std::optional<std::string> cardName)
      : UniqueId(uniqueId), BaseID(baseID), Lv(lv), name(std::move(cardName)) {}
  // Sets the id, level and name only.
  CardInfo(int uniqueId, int lv, std::optional<std::string> cardName)
      : UniqueId(uniqueId), Lv(lv), name(std::move(cardName)) {}

  friend bool operator==(const CardInfo&, const CardInfo&) = default;
};
