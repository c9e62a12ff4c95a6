#pragma once
// The game-master options of the debug options panel: gold, level, adding a unit by its key and
// a new account. One shared container, Current(), registered with the panel's registry
// (engine::DebugOptions) once the first scene has loaded. The options read and write the profile
// and the managers directly and check nothing beyond the panel's ranges.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/framework/DebugOption.h"
#include "engine/framework/DebugOptionInfo.h"

namespace LocalStorage {
class StorageUserInfo;
}

class DebugOptions {
 public:
  // The container's name in the panel's registry.
  static constexpr const char* ContainerName = "DebugOptions";

  // Display metadata of a member, each passing its value on to the panel's.
  class CategoryAttribute {
   public:
    explicit CategoryAttribute(std::string categoryValue) : category(std::move(categoryValue)) {}
    void ApplyTo(engine::DebugOptionInfo& info) const { info.category = category; }
    std::string category;
  };
  class DisplayNameAttribute {
   public:
    explicit DisplayNameAttribute(std::string displayNameValue) : displayName(std::move(displayNameValue)) {}
    void ApplyTo(engine::DebugOptionInfo& info) const { info.displayName = displayName; }
    std::string displayName;
  };
  class IncrementAttribute {
   public:
    explicit IncrementAttribute(double incrementValue) : increment(incrementValue) {}
    void ApplyTo(engine::DebugOptionInfo& info) const { info.step = increment; }
    double increment;
  };
  class NumberRangeAttribute {
   public:
    NumberRangeAttribute(double minValue, double maxValue) : min(minValue), max(maxValue) {}
    void ApplyTo(engine::DebugOptionInfo& info) const {
      info.min = min;
      info.max = max;
    }
    double min;
    double max;
  };
  class SortAttribute {
   public:
    explicit SortAttribute(int priorityValue) : priority(priorityValue) {}
    void ApplyTo(engine::DebugOptionInfo& info) const { info.sort = priority; }
    int priority;
  };

  // The shared container (its unit-id input back to 0 at every lifecycle reset).
  static DebugOptions& Current();
  // Registers Current() with the panel's registry; run once after the first scene load.
  static void OnStartup();
  // Hands OnStartup to the running engine's run-after-first-scene-load hooks.
  static void RegisterStartupHook();

  // The unit key typed into the barracks input.
  int mInputUnitID = 0;
  // (sender, property name).
  engine::Event<DebugOptions&, const std::string&> PropertyChanged;
  // The property-changed notification of the container.
  engine::Event<const std::string&> InterfacePropertyChangedEventHandler;

  // The profile's user module; the user component is initialised first when it has none.
  // Without GameClient::User() it raises engine::MissingObjectError.
  LocalStorage::StorageUserInfo& mUser() const;

  // The count of goods 101; writing changes it by the difference.
  int Gold() const;
  void SetGold(int value);
  // The profile's level; writing sets it and the level module's, resets the island to what that
  // level has earned and, for a lower level, lines down units whose cell is gone.
  int Level() const;
  void SetLevel(int value);
  int BarracksAddUnitIDInput() const { return mInputUnitID; }
  void SetBarracksAddUnitIDInput(int value) { mInputUnitID = value; }
  // An owned unit of kind mInputUnitID / 100 at level mInputUnitID % 100.
  void BarracksAddUnit();
  // Deletes every preference key and quits.
  void ClearUserLevel();

  // Raises PropertyChanged(this, name), then InterfacePropertyChangedEventHandler(name).
  void OnPropertyChanged(const std::string& propertyName);

  // The members as the panel shows them, in declaration order.
  std::vector<engine::DebugOption> Options();
};
