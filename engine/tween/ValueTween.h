#pragma once
// A tween of one value read through a getter and written through a setter.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// How a value moves between two ends; T has +, - and * float (floats, vectors, colours).
template <class T>
struct ValueOps {
  static T Lerp(const T& a, const T& b, float p) { return a + (b - a) * p; }
  static T Add(const T& a, const T& b) { return a + b; }
  // The start of loop k of an incremental tween: a + (b - a) × k.
  static T Shifted(const T& a, const T& b, std::int64_t k) { return a + (b - a) * static_cast<float>(k); }
};

// Rotations turn along the shorter arc; a relative end turns further from the start.
template <>
struct ValueOps<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float p) { return Quaternion::SlerpUnclamped(a, b, p); }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return (a * b).Normalized(); }
  static Quaternion Shifted(const Quaternion& a, const Quaternion& b, std::int64_t k) {
    float angle = 0.0f;
    Vector3 axis;
    (b * Quaternion::Inverse(a)).ToAngleAxis(angle, axis);
    const double turned = std::fmod(static_cast<double>(angle) * static_cast<double>(k), 360.0);
    return (Quaternion::AngleAxis(static_cast<float>(turned), axis) * a).Normalized();
  }
};

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter get, Setter set, T endValue, std::int64_t duration)
      : TweenCore(duration),
        set_(std::move(set)),
        end_(endValue),
        get_(get ? std::make_unique<Getter>(std::move(get)) : nullptr) {}

  void ReleaseCallbacks() override {
    TweenCore::ReleaseCallbacks();
    get_.reset();
    set_ = nullptr;
  }

 protected:
  // Until then `end_` holds the end as given.
  void ReadStart() override {
    start_ = get_ ? (*get_)() : T{};
    if (relative) end_ = ValueOps<T>::Add(start_, end_);
    get_.reset();  // read once
    perMicro_ = durationMicros > 0 ? 1.0 / static_cast<double>(durationMicros) : 0.0;
  }

  void Evaluate(std::int64_t elapsed, bool ended) override {
    if (ended) {
      Write(LoopEnd(loopIndex_));
      return;
    }
    const float t = static_cast<float>(static_cast<double>(elapsed) * perMicro_);
    const bool backwards = loopType == LoopType::Yoyo && loopIndex_ % 2 == 1;
    const float p = EaseValue(ease, backwards ? 1.0f - t : t);
    if (loopType == LoopType::Incremental && loopIndex_ > 0) {
      Write(ValueOps<T>::Lerp(ValueOps<T>::Shifted(start_, end_, loopIndex_),
                              ValueOps<T>::Shifted(start_, end_, loopIndex_ + 1), p));
    } else {
      Write(ValueOps<T>::Lerp(start_, end_, p));
    }
  }

  void WriteFinal() override { Write(LoopEnd(FinalLoopIndex())); }

 private:
  // The exact value a loop ends on.
  T LoopEnd(std::int64_t loop) const {
    switch (loopType) {
      case LoopType::Yoyo: return loop % 2 == 1 ? start_ : end_;
      case LoopType::Incremental: return loop == 0 ? end_ : ValueOps<T>::Shifted(start_, end_, loop + 1);
      case LoopType::Restart: break;
    }
    return end_;
  }

  void Write(const T& value) {
    if (set_) set_(value);
  }

  Setter set_;
  T start_{};
  T end_;
  double perMicro_ = 0.0;  // 1 / duration
  std::unique_ptr<Getter> get_;  // only until the start is read
};

// A tween whose value is shaped from its progress (jumps, punches, paths, turns): `begin` reads
// the start state when the play begins, `apply` writes the value at eased progress p, and
// `applyExact` the exact value at the play's end (true) or start (false). Loops restart or yoyo.
class CurveTween final : public TweenCore {
 public:
  struct Shape {
    std::function<void(bool relative)> begin;
    std::function<void(float p)> apply;
    std::function<void(bool atEnd)> applyExact;
  };

  CurveTween(Shape shape, std::int64_t duration) : TweenCore(duration), shape_(std::move(shape)) {}

  void ReleaseCallbacks() override {
    TweenCore::ReleaseCallbacks();
    shape_ = {};
  }

 protected:
  void ReadStart() override {
    if (shape_.begin) shape_.begin(relative);
  }
  void Evaluate(std::int64_t elapsed, bool ended) override {
    const bool backwards = loopType == LoopType::Yoyo && loopIndex_ % 2 == 1;
    if (ended) {
      if (shape_.applyExact) shape_.applyExact(!backwards);
      return;
    }
    const float t = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(durationMicros));
    if (shape_.apply) shape_.apply(EaseValue(ease, backwards ? 1.0f - t : t));
  }
  void WriteFinal() override {
    const bool backwards = loopType == LoopType::Yoyo && FinalLoopIndex() % 2 == 1;
    if (shape_.applyExact) shape_.applyExact(!backwards);
  }

 private:
  Shape shape_;
};

// Runs an action when its time has passed (a delayed call); completing it runs the action too.
class CallTween final : public TweenCore {
 public:
  CallTween(std::function<void()> action, std::int64_t duration)
      : TweenCore(duration), action_(std::move(action)) {}

  void ReleaseCallbacks() override {
    TweenCore::ReleaseCallbacks();
    action_ = nullptr;
  }

 protected:
  void Evaluate(std::int64_t, bool ended) override {
    if (ended) FireFn(action_);
  }
  void WriteFinal() override { FireFn(action_); }

 private:
  std::function<void()> action_;
};

}  // namespace engine::tween::detail
