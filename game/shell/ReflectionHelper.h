#pragma once
// Reflection helpers over explicit type registries. An Assembly lists types in order, each with
// the attribute classes it carries, its interfaces, its base and the constructors it can be made
// with; the game's own assembly is GameAssembly(). Fields are reached through the engine's
// TypeRegistry. Nothing in the game calls these; the storage component registers its modules
// directly.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"

class ReflectionHelper {
 public:
  // The message of CreateGenericDictionary for key and value lists of different lengths.
  static constexpr const char* LengthMismatch = "Key长度与Value长度不一致";

  // One type of an assembly.
  struct TypeEntry {
    std::type_index type = typeid(void);
    std::vector<std::type_index> attributes;
    std::vector<std::type_index> interfaces;
    std::optional<std::type_index> base;
    bool isInterface = false;
    // Makers by their argument list (empty: the parameterless constructor).
    std::vector<std::pair<std::vector<std::type_index>, std::function<std::shared_ptr<void>(const std::vector<std::any>&)>>>
        makers;

    template <class T>
    static TypeEntry Of() {
      TypeEntry e;
      e.type = typeid(T);
      e.isInterface = std::is_abstract_v<T> && !std::is_default_constructible_v<T>;
      if constexpr (std::is_default_constructible_v<T>) e.template MadeWith<T>();
      return e;
    }
    template <class... A>
    TypeEntry& With() {
      (attributes.emplace_back(typeid(A)), ...);
      return *this;
    }
    template <class... I>
    TypeEntry& Implements() {
      (interfaces.emplace_back(typeid(I)), ...);
      return *this;
    }
    template <class B>
    TypeEntry& DerivesFrom() {
      base = typeid(B);
      return *this;
    }
    template <class T, class... Args>
    TypeEntry& MadeWith() {
      std::vector<std::type_index> params{std::type_index(typeid(Args))...};
      makers.emplace_back(std::move(params), [](const std::vector<std::any>& args) -> std::shared_ptr<void> {
        return Make<T, Args...>(args, std::index_sequence_for<Args...>{});
      });
      return *this;
    }

   private:
    template <class T, class... Args, std::size_t... I>
    static std::shared_ptr<void> Make(const std::vector<std::any>& args, std::index_sequence<I...>) {
      return std::make_shared<T>(std::any_cast<Args>(args[I])...);
    }
  };

  // An explicit registry standing in for an assembly.
  class Assembly {
   public:
    explicit Assembly(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // Adds the type (a type added again replaces its entry in place).
    Assembly& Add(TypeEntry entry);
    const std::vector<TypeEntry>& Types() const { return types_; }
    const TypeEntry* Find(std::type_index type) const;

   private:
    std::string name_;
    std::vector<TypeEntry> types_;
  };

  // The game's own assembly (empty unless types are added to it).
  static Assembly& GameAssembly();
  // The assemblies searched for the assembly of a type: the game's first, then these.
  static void AddAssembly(Assembly& assembly);

  // Attribute class → the types carrying exactly that one attribute, filled by InitAssembly.
  static std::map<std::type_index, std::vector<std::type_index>> AssemblyWithCustomAttributeDict;

  // The assembly's types, in its order, carrying at least one attribute of that class.
  static std::vector<std::type_index> GetAssemblyCustomAttributeTypeList(const Assembly& assembly,
                                                                         std::type_index customAttributeType);
  // The same for T over the assembly holding `typeInAssembly`, or the game's when none is given
  // or no assembly holds it.
  template <class T>
  static std::vector<std::type_index> GetAssemblyCustomAttributeTypeList(std::optional<std::type_index> typeInAssembly) {
    return GetAssemblyCustomAttributeTypeList(AssemblyOf(typeInAssembly), typeid(T));
  }
  // Fills AssemblyWithCustomAttributeDict from the game's assembly: a type with exactly one
  // attribute goes into that attribute's list; types with none or several are skipped.
  static void InitAssembly();
  // The list InitAssembly made for T; empty when none.
  template <class T>
  static std::vector<std::type_index> GetAssemblyCustomAttributeTypeList() {
    const auto it = AssemblyWithCustomAttributeDict.find(typeid(T));
    return it == AssemblyWithCustomAttributeDict.end() ? std::vector<std::type_index>{} : it->second;
  }

  // A new instance of the type, made with `args` when they are given and not empty (a maker of
  // exactly those argument types), else with the parameterless maker; none when the type is in
  // no assembly or has no such maker.
  static std::shared_ptr<void> CreateInstanceFromValue(std::type_index type, const std::vector<std::any>& args = {});
  // As a T; none when T is not the type.
  template <class T>
  static std::shared_ptr<T> CreateInstanceFromValue(std::type_index type, const std::vector<std::any>& args = {}) {
    if (type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(CreateInstanceFromValue(type, args));
  }

  // The pairs in order; lists of different lengths raise std::invalid_argument(LengthMismatch),
  // a key given twice std::invalid_argument too.
  template <class K, class V>
  static std::map<K, V> CreateGenericDictionary(const std::vector<K>& keyAsObj, const std::vector<V>& valueAsObj) {
    if (keyAsObj.size() != valueAsObj.size()) throw std::invalid_argument(LengthMismatch);
    std::map<K, V> out;
    for (std::size_t i = 0; i < keyAsObj.size(); ++i)
      if (!out.emplace(keyAsObj[i], valueAsObj[i]).second)
        throw std::invalid_argument("CreateGenericDictionary: a key is given twice");
    return out;
  }

  // The name of the owner's first registered field (bases first) that is the variable itself;
  // "" when none or the owner's type is not registered.
  static std::string GetVariableName(const engine::TypeInfo& ownerType, void* variableOwner, const void* variable);
  // The field of that name; with a type, the first field declared with that type (the name is
  // then not used). Null when there is none.
  static void* GetVariableValueByVariableName(const engine::TypeInfo& ownerType, void* variableOwner,
                                              std::string_view variableName,
                                              std::optional<std::type_index> variableType = std::nullopt);

  // The topmost registered base of the registered type (the type itself without a base); none
  // when the type is not registered.
  static std::optional<std::type_index> GetHeightestParentTypeByType(std::type_index type);

  // False for an interface; else whether the type's entry lists T among its interfaces.
  template <class T>
  static bool IsImplementInterface(std::type_index type) {
    const TypeEntry* entry = FindEntry(type);
    if (!entry || entry->isInterface) return false;
    for (const std::type_index& i : entry->interfaces)
      if (i == std::type_index(typeid(T))) return true;
    return false;
  }

 private:
  static const Assembly& AssemblyOf(std::optional<std::type_index> type);
  static const TypeEntry* FindEntry(std::type_index type);
  static std::vector<Assembly*>& Others();
};
