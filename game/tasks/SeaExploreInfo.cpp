/*
 * Converts one sea area record to and from a JSON object. The two enumerations pass through name
 * tables indexed by their numeric value: EnumName looks a value up when writing, and ReadEnum
 * searches the table or accepts a number when reading. Reading starts from a default record and
 * then applies the members it finds through the setters.
 */
#include "game/tasks/SeaExploreInfo.h"

#include <array>
#include <string>
#include <string_view>

#include "game/storage/StorageJson.h"

namespace {

using engine::json::Json;
using LocalStorage::StorageJson::Value;

// The position in each table is the enumerator's number, because ReadEnum casts the index straight
// to the enumeration. Reordering or inserting a name changes what stored records mean.
constexpr std::array<std::string_view, 3> kExploreTypeNames{"None", "Soldier", "Hero"};
constexpr std::array<std::string_view, 3> kProgressTypeNames{"None", "Exploring", "Explored"};

// The name's index, or the number when it is one of the values.
template <class E>
E ReadEnum(const Json& v, const std::array<std::string_view, 3>& names, const char* what) {
  // With the explore type names, "Hero" is found at index 2 and becomes the value 2.
  if (v.is_string()) {
    const std::string& name = v.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<E>(i);
    throw engine::json::Error(std::string(what) + " '" + name + "' is not a known value");
  }
  const int number = Value<int>(v, what);
  // With three names the numbers 0 to 2 pass and -1 or 3 throws. The sign is tested before the
  // cast to an unsigned type.
  if (number < 0 || static_cast<std::size_t>(number) >= names.size())
    throw engine::json::Error(std::string(what) + " " + std::to_string(number) + " is not a known value");
  return static_cast<E>(number);
}

template <class E>
std::string EnumName(E value, const std::array<std::string_view, 3>& names) {
  // A negative value turns into a huge index here, so it takes the number branch just as a value
  // past the end does.
  const auto i = static_cast<std::size_t>(value);
  return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}

}  // namespace

void to_json(Json& j, const SeaExploreInfo& info) {
  j = Json::object();
  j["startTime"] = info.startTime();
  j["remainingTime"] = info.remainingTime();
  j["exploreType"] = EnumName(info.exploreType(), kExploreTypeNames);
  j["exploreProgressType"] = EnumName(info.exploreProgressType(), kProgressTypeNames);
  j["seaAreaID"] = info.seaAreaID();
  j["islandAreaID"] = info.islandAreaID();
}

void from_json(const Json& j, SeaExploreInfo& info) {
  if (!j.is_object()) throw engine::json::Error("a sea area record is not a JSON object");
  // Clearing first lets members missing from the JSON end up at 0 or None instead of keeping what
  // the caller's object held.
  info = SeaExploreInfo();
  // Members with other names match no branch and are skipped without an error.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& name = it.key();
    if (name == "startTime")
      info.SetstartTime(Value<int>(*it, "startTime"));
    else if (name == "remainingTime")
      info.SetremainingTime(Value<int>(*it, "remainingTime"));
    else if (name == "exploreType")
      info.SetexploreType(ReadEnum<ExploreType>(*it, kExploreTypeNames, "exploreType"));
    else if (name == "exploreProgressType")
      info.SetexploreProgressType(ReadEnum<ExploreProgressType>(*it, kProgressTypeNames, "exploreProgressType"));
    else if (name == "seaAreaID")
      info.SetseaAreaID(Value<int>(*it, "seaAreaID"));
    else if (name == "islandAreaID")
      info.SetislandAreaID(Value<int>(*it, "islandAreaID"));
  }
}
