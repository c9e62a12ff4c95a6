#pragma once
// One member of a debug option container: an int, float or bool property (getter and optional
// setter) or an action, with its display metadata.

#include <functional>
#include <optional>
#include <string>

#include "engine/framework/DebugOptionInfo.h"

namespace engine {

enum class DebugOptionKind { Int, Float, Bool, Action };

class DebugOption {
 public:
  static DebugOption Int(std::string member, DebugOptionInfo info, std::function<int()> get,
                         std::function<void(int)> set = {});
  static DebugOption Float(std::string member, DebugOptionInfo info, std::function<float()> get,
                           std::function<void(float)> set = {});
  static DebugOption Bool(std::string member, DebugOptionInfo info, std::function<bool()> get,
                          std::function<void(bool)> set = {});
  static DebugOption Action(std::string member, DebugOptionInfo info, std::function<void()> run);

  const std::string& Member() const { return member_; }
  DebugOptionKind Kind() const { return kind_; }
  const DebugOptionInfo& Info() const { return info_; }
  const std::string& Category() const { return info_.category; }
  // The display name, or the member name when none was given.
  const std::string& DisplayName() const { return info_.displayName.empty() ? member_ : info_.displayName; }
  int Sort() const { return info_.sort; }
  bool IsNumber() const { return kind_ == DebugOptionKind::Int || kind_ == DebugOptionKind::Float; }
  // A property without a setter.
  bool IsReadOnly() const;

  // The current value of a number property; nullopt for other kinds or when the getter throws
  // (logged).
  std::optional<double> Number() const;
  std::optional<bool> Flag() const;

  // Writes a number property: clamped to the range, an int rounded to nearest (halves away
  // from zero). False (with an error) for other kinds, read-only members, NaN or a throwing
  // setter.
  bool SetNumber(double value);
  // Current value + steps × step, then as SetNumber.
  bool Step(int steps);
  bool SetFlag(bool value);
  // Runs an action; an exception it throws is logged (false).
  bool Invoke();

 private:
  friend class DebugOptions;
  DebugOption(std::string member, DebugOptionKind kind, DebugOptionInfo info);

  double Clamp(double value) const;

  std::string member_;
  DebugOptionKind kind_;
  DebugOptionInfo info_;
  std::function<int()> getInt_;
  std::function<void(int)> setInt_;
  std::function<float()> getFloat_;
  std::function<void(float)> setFloat_;
  std::function<bool()> getBool_;
  std::function<void(bool)> setBool_;
  std::function<void()> action_;
};

}  // namespace engine
