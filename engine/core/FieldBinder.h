#pragma once
// FieldBinder: what field binding from data needs besides the value itself. Prefab instantiation
// resolves references to objects of the prefab, assets and resources through it; messages carry
// the place being bound ("Prefab 'UITips': Root/Label Text.fontSize: ...").

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

class FieldBinder {
 public:
  using Accepts = std::function<bool(Object&)>;

  virtual ~FieldBinder() = default;

  // The object that "path[:Type]" names: without a type, the first of the scene object and its
  // components (in order) that `accepts`; with one, the first component of that registered type
  // that `accepts`. Logs an error naming `wanted` and gives nullptr when there is none.
  virtual Object* ResolveRef(std::string_view pathAndType, const Accepts& accepts, std::string_view wanted);
  // The asset at `address` when it is accepted (the asset store's); else logs and nullptr.
  virtual Object* ResolveAsset(std::string_view address, const Accepts& accepts, std::string_view wanted);
  // The built-in resource at `path` when it is accepted; else logs and nullptr.
  virtual Object* ResolveResource(std::string_view path, const Accepts& accepts, std::string_view wanted);

  void Error(std::string_view text) const;
  void Warning(std::string_view text) const;

  // The place being bound, for messages; nested values extend it for their lifetime.
  const std::string& Where() const { return where_; }
  class Scope {
   public:
    Scope(FieldBinder& binder, std::string_view part) : binder_(binder), size_(binder.where_.size()) {
      binder.where_.append(part);
    }
    ~Scope() { binder_.where_.resize(size_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldBinder& binder_;
    std::size_t size_;
  };

 protected:
  explicit FieldBinder(std::string where = {}) : where_(std::move(where)) {}

 private:
  std::string where_;
};

// Binds plain data (settings): references to objects are refused, assets and resources come
// from the current stores.
class DataFieldBinder : public FieldBinder {
 public:
  explicit DataFieldBinder(std::string where) : FieldBinder(std::move(where)) {}
};

}  // namespace engine
