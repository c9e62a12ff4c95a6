#pragma once
// Base of every engine object: identity, name and the control block its handles watch.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/CancellationToken.h"

namespace engine {

using InstanceId = std::int32_t;

class Object;

namespace detail {

// Shared by an object and every handle to it. `object` is cleared when the object is destroyed;
// the block itself lives while a handle holds it. One thread: plain counts. Allocated by the
// object's constructor, so it usually sits right behind the object: a handle test that misses the
// cache brings the object in with it.
struct ControlBlock {
  Object* object = nullptr;
  InstanceId id = 0;
  std::uint32_t refs = 1;

  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
};

}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // > 0, unique, never reused in a run.
  InstanceId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool IsAlive() const { return control_->object != nullptr; }
  // Destroy() was asked and the end-of-frame pass has not run yet.
  bool IsDestroyPending() const { return (flags_ & kDestroyPendingFlag) && IsAlive(); }

  // Cancelled exactly when this object's control block is cleared.
  CancellationToken LifetimeToken() const;

  // The control block (for handles).
  detail::ControlBlock* Control() const { return control_; }

  // Resets the id counter when no object is alive, so that each run numbers from 1.
  static void ResetIdsIfIdle();
  static std::int64_t LiveCount();

  // Flags the frame loop reads for every behaviour: kept next to the object's start so that the
  // per-frame test touches the cache line of the virtual call.
  static constexpr std::uint8_t kDestroyPendingFlag = 1;
  static constexpr std::uint8_t kActiveAndEnabledFlag = 2;

 protected:
  // Asked by Destroy(): marks this object (and what it owns) as pending. Returns false when
  // the object cannot be destroyed this way.
  virtual bool MarkDestroyPending();
  // The destroy pass of this object: hooks, then the control block is cleared. Memory goes
  // wherever the owner decides. The default just clears the control block.
  virtual void RunDestroy();

  // Clears the control block and cancels the lifetime token.
  void ClearControlBlock();
  void SetDestroyPendingFlag(bool pending) { SetFlag(kDestroyPendingFlag, pending); }
  bool DestroyPendingFlag() const { return flags_ & kDestroyPendingFlag; }

  std::uint8_t Flags() const { return flags_; }
  void SetFlag(std::uint8_t flag, bool on) {
    flags_ = on ? static_cast<std::uint8_t>(flags_ | flag) : static_cast<std::uint8_t>(flags_ & ~flag);
  }

 private:
  friend void Destroy(Object&);
  friend void Destroy(Object&, float);
  friend void DestroyImmediate(Object&);
  friend class DestroyAccess;

  detail::ControlBlock* control_;
  InstanceId id_;
  std::uint8_t flags_ = 0;
  mutable std::unique_ptr<CancellationTokenSource> lifetime_;
  std::string name_;
};

// Where Destroy sends an object: the scene folder installs its dispatch (the running engine's
// world queues it for the end-of-frame pass). Each returns false when no world takes the object,
// which is then destroyed at once. Until one is installed every destroy runs at once.
struct DestroyDispatch {
  bool (*queue)(Object& object) = nullptr;
  bool (*queueDelayed)(Object& object, std::int64_t delayMicros) = nullptr;
  bool (*destroyNow)(Object& object) = nullptr;
};
void SetDestroyDispatch(const DestroyDispatch& dispatch);

// Destroys at the end-of-frame destroy pass; until then the object stays alive.
void Destroy(Object& object);
// Destroys once `scaledDelay` seconds of scaled time have passed (checked at each frame end).
void Destroy(Object& object, float scaledDelay);
// Runs the object's destroy pass now; its memory is freed after this frame's destroy pass.
void DestroyImmediate(Object& object);

// Lets the engine drive the protected destroy steps.
class DestroyAccess {
 public:
  static bool Mark(Object& o) { return o.MarkDestroyPending(); }
  static void Run(Object& o) { o.RunDestroy(); }
  static void Clear(Object& o) { o.ClearControlBlock(); }
  static void SetPending(Object& o, bool pending) { o.SetDestroyPendingFlag(pending); }
  static bool Pending(const Object& o) { return o.DestroyPendingFlag(); }
};

}  // namespace engine
