/*
 * Wraps one value or action behind stored callbacks, so that a panel can read and write it without
 * knowing its owner. The factories fill in the callbacks that fit the kind; the rest stay empty,
 * and readers and writers test for that before calling. Writes to numbers share one path: kind
 * check, NaN check, clamp, conversion, setter. Callbacks run under a guard, so an exception ends
 * as a log entry and a failed result.
 */
#include "engine/framework/DebugOption.h"

#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Whatever fn changed before it threw stays changed; only the exception is stopped here.
template <class F>
bool Guarded(F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception());
    return false;
  }
}

}  // namespace

DebugOption::DebugOption(std::string member, DebugOptionKind kind, DebugOptionInfo info)
    : member_(std::move(member)), kind_(kind), info_(std::move(info)) {}

DebugOption DebugOption::Int(std::string member, DebugOptionInfo info, std::function<int()> get,
                             std::function<void(int)> set) {
  DebugOption o(std::move(member), DebugOptionKind::Int, std::move(info));
  o.getInt_ = std::move(get);
  o.setInt_ = std::move(set);
  return o;
}

DebugOption DebugOption::Float(std::string member, DebugOptionInfo info, std::function<float()> get,
                               std::function<void(float)> set) {
  DebugOption o(std::move(member), DebugOptionKind::Float, std::move(info));
  o.getFloat_ = std::move(get);
  o.setFloat_ = std::move(set);
  return o;
}

DebugOption DebugOption::Bool(std::string member, DebugOptionInfo info, std::function<bool()> get,
                              std::function<void(bool)> set) {
  DebugOption o(std::move(member), DebugOptionKind::Bool, std::move(info));
  o.getBool_ = std::move(get);
  o.setBool_ = std::move(set);
  return o;
}

DebugOption DebugOption::Action(std::string member, DebugOptionInfo info, std::function<void()> run) {
  DebugOption o(std::move(member), DebugOptionKind::Action, std::move(info));
  o.action_ = std::move(run);
  return o;
}

bool DebugOption::IsReadOnly() const {
  // An empty std::function tests false, so a missing setter is what marks a property read-only; an
  // action has nothing to write and is never read-only.
  switch (kind_) {
    case DebugOptionKind::Int: return !setInt_;
    case DebugOptionKind::Float: return !setFloat_;
    case DebugOptionKind::Bool: return !setBool_;
    case DebugOptionKind::Action: return false;
  }
  return true;
}

std::optional<double> DebugOption::Number() const {
  std::optional<double> value;
  if (kind_ == DebugOptionKind::Int && getInt_) {
    // The assignment happens only after the getter returns, so a throw leaves the result empty.
    Guarded([&] { value = getInt_(); });
  } else if (kind_ == DebugOptionKind::Float && getFloat_) {
    Guarded([&] { value = getFloat_(); });
  }
  return value;
}

std::optional<bool> DebugOption::Flag() const {
  std::optional<bool> value;
  if (kind_ == DebugOptionKind::Bool && getBool_) Guarded([&] { value = getBool_(); });
  return value;
}

// Either bound may be absent. With min 0 and max 10, -3 becomes 0 and 12 becomes 10.
double DebugOption::Clamp(double value) const {
  if (info_.min && value < *info_.min) value = *info_.min;
  if (info_.max && value > *info_.max) value = *info_.max;
  return value;
}

bool DebugOption::SetNumber(double value) {
  if (!IsNumber() || IsReadOnly()) {
    Debug::LogError("Debug option '" + member_ + "' is not a writable number");
    return false;
  }
  // NaN has to be stopped here: it compares false with both bounds, so Clamp would let it through
  // to the conversion.
  if (std::isnan(value)) {
    Debug::LogError("Debug option '" + member_ + "': not a number");
    return false;
  }
  value = Clamp(value);
  if (kind_ == DebugOptionKind::Int) {
    // Range-checked before the conversion: values beyond int saturate.
    double rounded = std::round(value);
    // 2.5 gives 3 and -2.5 gives -3; 3e9 gives INT_MAX, since casting a double outside int's range
    // is undefined.
    int v = rounded >= static_cast<double>(INT_MAX)   ? INT_MAX
            : rounded <= static_cast<double>(INT_MIN) ? INT_MIN
                                                      : static_cast<int>(rounded);
    return Guarded([&] { setInt_(v); });
  }
  float f = std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())
                ? std::copysign(std::numeric_limits<float>::max(), static_cast<float>(value))
                : static_cast<float>(value);
  return Guarded([&] { setFloat_(f); });
}

bool DebugOption::Step(int steps) {
  std::optional<double> current = Number();
  if (!current) {
    Debug::LogError("Debug option '" + member_ + "' has no number to step");
    return false;
  }
  // From 5 with a step of 0.5, -2 steps ask for 4. Range and read-only checks are left to
  // SetNumber.
  return SetNumber(*current + static_cast<double>(steps) * info_.step);
}

bool DebugOption::SetFlag(bool value) {
  if (kind_ != DebugOptionKind::Bool || !setBool_) {
    Debug::LogError("Debug option '" + member_ + "' is not a writable flag");
    return false;
  }
  return Guarded([&] { setBool_(value); });
}

bool DebugOption::Invoke() {
  if (kind_ != DebugOptionKind::Action || !action_) {
    Debug::LogError("Debug option '" + member_ + "' is not an action");
    return false;
  }
  return Guarded([&] { action_(); });
}

}  // namespace engine
