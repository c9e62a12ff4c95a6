/*
 * Answers type questions from two sources: the assemblies, which hold attributes, interfaces and
 * makers, and the engine's TypeRegistry, which holds fields and bases. Lookups by type try the
 * game's assembly first and then the added ones in the order they were added, so the first match
 * wins. Types must be added before InitAssembly runs, since it fills the attribute dictionary from
 * the game's assembly as it stands then. A lifecycle reset empties the game's assembly, the list
 * of added ones and the dictionary together.
 */
#include "game/shell/ReflectionHelper.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"

std::map<std::type_index, std::vector<std::type_index>> ReflectionHelper::AssemblyWithCustomAttributeDict;

// Replacing in place keeps the type's position, and so the order in which attribute lists report
// it. Either path can invalidate entry pointers obtained from Find earlier.
ReflectionHelper::Assembly& ReflectionHelper::Assembly::Add(TypeEntry entry) {
  for (TypeEntry& e : types_) {
    if (e.type == entry.type) {
      e = std::move(entry);
      return *this;
    }
  }
  types_.push_back(std::move(entry));
  return *this;
}

const ReflectionHelper::TypeEntry* ReflectionHelper::Assembly::Find(std::type_index type) const {
  for (const TypeEntry& e : types_)
    if (e.type == type) return &e;
  return nullptr;
}

ReflectionHelper::Assembly& ReflectionHelper::GameAssembly() {
  static Assembly game("Game");
  // A static initialiser, so the hook is registered once, on the first call. The reset assigns to
  // the same object, so references to the game's assembly stay valid while its entries go.
  static const bool resetHooked = engine::Lifecycle::OnReset([] {
    game = Assembly("Game");
    Others().clear();
    AssemblyWithCustomAttributeDict.clear();
  });
  (void)resetHooked;
  return game;
}

std::vector<ReflectionHelper::Assembly*>& ReflectionHelper::Others() {
  static std::vector<Assembly*> others;
  return others;
}

// Only the address is kept, so the assembly must outlive its use here or last until the next
// reset. Adding the same object twice has no effect.
void ReflectionHelper::AddAssembly(Assembly& assembly) {
  GameAssembly();  // the reset hook is in place
  std::vector<Assembly*>& others = Others();
  if (std::find(others.begin(), others.end(), &assembly) == others.end()) others.push_back(&assembly);
}

// Falls back to the game's assembly both without a type and for a type that no assembly holds, so
// there is always one to return.
const ReflectionHelper::Assembly& ReflectionHelper::AssemblyOf(std::optional<std::type_index> type) {
  Assembly& game = GameAssembly();
  if (!type || game.Find(*type)) return game;
  for (const Assembly* a : Others())
    if (a->Find(*type)) return *a;
  return game;
}

const ReflectionHelper::TypeEntry* ReflectionHelper::FindEntry(std::type_index type) {
  if (const TypeEntry* e = GameAssembly().Find(type)) return e;
  for (const Assembly* a : Others())
    if (const TypeEntry* e = a->Find(type)) return e;
  return nullptr;
}

std::vector<std::type_index> ReflectionHelper::GetAssemblyCustomAttributeTypeList(const Assembly& assembly,
                                                                                  std::type_index customAttributeType) {
  std::vector<std::type_index> out;
  for (const TypeEntry& e : assembly.Types())
    if (std::find(e.attributes.begin(), e.attributes.end(), customAttributeType) != e.attributes.end())
      out.push_back(e.type);
  return out;
}

void ReflectionHelper::InitAssembly() {
  for (const TypeEntry& e : GameAssembly().Types())
    if (e.attributes.size() == 1) AssemblyWithCustomAttributeDict[e.attributes.front()].push_back(e.type);
}

// The first maker whose parameter types equal the arguments' held types is used, and no
// conversions are tried: std::any("x") holds a const char*, so it does not match a maker taking
// std::string. Empty arguments match only an empty parameter list, which is the parameterless
// maker.
std::shared_ptr<void> ReflectionHelper::CreateInstanceFromValue(std::type_index type, const std::vector<std::any>& args) {
  const TypeEntry* entry = FindEntry(type);
  if (!entry) return nullptr;
  for (const auto& [params, make] : entry->makers) {
    if (params.size() != args.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < args.size() && same; ++i) same = std::type_index(args[i].type()) == params[i];
    if (same) return make(args);
  }
  return nullptr;
}

std::string ReflectionHelper::GetVariableName(const engine::TypeInfo& ownerType, void* variableOwner,
                                              const void* variable) {
  std::string found;
  if (!variableOwner || !variable) return found;
  engine::TypeRegistry::Instance().ForEachField(ownerType, variableOwner,
                                                [&found, variable](const engine::FieldInfo& f, void* address) {
                                                  // Matches by address, so the caller must pass the
                                                  // field itself; a copy with an equal value is not
                                                  // found. The test on found keeps the first match, as
                                                  // the visit goes on over the remaining fields.
                                                  if (found.empty() && address == variable) found = f.name;
                                                });
  return found;
}

void* ReflectionHelper::GetVariableValueByVariableName(const engine::TypeInfo& ownerType, void* variableOwner,
                                                       std::string_view variableName,
                                                       std::optional<std::type_index> variableType) {
  void* found = nullptr;
  if (!variableOwner) return found;
  engine::TypeRegistry::Instance().ForEachField(
      ownerType, variableOwner, [&found, variableName, variableType](const engine::FieldInfo& f, void* address) {
        if (found) return;
        // The result is the address of the field inside the owner, not a copy: it is valid only as
        // long as the owner, and the caller must cast it to the field's declared type.
        if (variableType ? f.type == *variableType : f.name == variableName) found = address;
      });
  return found;
}

// Climbs one base at a time until the registry has none for the current type, so the answer
// depends on the bases declared at registration.
std::optional<std::type_index> ReflectionHelper::GetHeightestParentTypeByType(std::type_index type) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  const engine::TypeInfo* info = registry.Find(type);
  if (!info) return std::nullopt;
  while (const engine::TypeInfo* base = registry.BaseOf(*info)) info = base;
  return info->type;
}
