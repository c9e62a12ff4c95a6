#pragma once
// CurrentOf<T>: the one slot through which a facility of the running engine is reached.
//
//   class AssetStore : public CurrentOf<AssetStore> { ... };
//   if (AssetStore* store = AssetStore::Current()) store->LoadText("L10nTerms");
//
// The running Engine installs its own facilities (when it starts, at every frame, and its
// predecessor's back when it ends); Current() is nullptr while none is installed. Tests that run
// without an engine install their own with a Scope. It sits in the lowest folder because the log
// has a current one too.

namespace engine {

template <class T>
class CurrentOf {
 public:
  // The installed one; nullptr when none is.
  static T* Current() { return slot_; }
  // Installs `value`; nullptr leaves none.
  static void SetCurrent(T* value) { slot_ = value; }

  // A facility's identity is not part of its value.
  friend bool operator==(const CurrentOf&, const CurrentOf&) { return true; }

  // Installs `value` for the lifetime of the scope, then puts the previous one back.
  class Scope {
   public:
    explicit Scope(T* value) : previous_(slot_) { slot_ = value; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { slot_ = previous_; }

   private:
    T* previous_;
  };

 protected:
  CurrentOf() = default;
  ~CurrentOf() = default;

 private:
  static inline T* slot_ = nullptr;
};

}  // namespace engine
