#pragma once
// FieldBinder: what field binding from data needs besides the value itself. Prefab instantiation
// resolves references to objects of the prefab, assets and resources through it; messages carry
// the place being bound ("Prefab 'UITips': Root/Label Text.fontSize: ..."). The binders of the
// asset folder (DataFieldBinder and the prefab's) resolve assets and resources; this base refuses
// them.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Object;

class FieldBinder {
 public:
  using Accepts = std::function<bool(Object&)>;

  virtual ~FieldBinder() = default;

  // The object that "path[:Type]" names: without a type, the first of the scene object and its
  // components (in order) that `accepts`; with one, the first component of that registered type
  // that `accepts`. Logs an error naming `wanted` and gives nullptr when there is none.
  virtual Object* ResolveRef(std::string_view pathAndType, const Accepts& accepts, std::type_index wanted);
  // The asset at `address` when it is accepted; else logs and nullptr.
  virtual Object* ResolveAsset(std::string_view address, const Accepts& accepts, std::type_index wanted);
  // The built-in resource at `path` when it is accepted; else logs and nullptr.
  virtual Object* ResolveResource(std::string_view path, const Accepts& accepts, std::type_index wanted);

  // The registered name of a type, else its demangled C++ name (for messages).
  static std::string TypeName(std::type_index type);

  void Error(std::string_view text) const;
  void Warning(std::string_view text) const;

  // The place being bound, for messages: the context, then the nested members and indexes.
  std::string Where() const;
  // A nested member (".name") or index ("[i]") for the lifetime of the scope. The name is kept
  // by view: it must outlive the scope. Messages are only composed when one is logged.
  class Scope {
   public:
    Scope(FieldBinder& binder, std::string_view member) : binder_(binder) { binder.parts_.push_back({member, 0}); }
    Scope(FieldBinder& binder, std::size_t index) : binder_(binder) { binder.parts_.push_back({{}, index}); }
    ~Scope() { binder_.parts_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldBinder& binder_;
  };

 protected:
  explicit FieldBinder(std::string context = {}) : context_(std::move(context)) {}
  // The start of every message ("Prefab 'UITips': Root/Label Text").
  virtual std::string Context() const { return context_; }
  // `found` when it is set and accepted; else logs "no <what> 'name'" or that it is not a `wanted`.
  Object* Accepted(Object* found, const Accepts& accepts, std::string_view what, std::string_view name,
                   std::type_index wanted);

 private:
  struct Part {
    std::string_view member;  // empty: an index
    std::size_t index;
  };
  std::string context_;
  std::vector<Part> parts_;
};

}  // namespace engine
