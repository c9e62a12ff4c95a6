/*
 * Builds the readable type names and error texts for the service registry. Both message functions
 * go through TypeName, which also names the scene object that Service::Get creates for a behaviour
 * service.
 */
#include "game/shell/Service.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace service_detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Drop the namespaces of the outermost name: the last "::" outside template arguments.
  int depth = 0;
  // For "game::Foo<ns::Bar>" the "::" at index 4 sets start to 6; the one inside the brackets is
  // at depth 1 and ignored, leaving "Foo<ns::Bar>".
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

std::string AlreadyRegisteredText(const std::type_info& type) {
  return "Cant register \"" + TypeName(type) + "\" as service - type already registered";
}

std::string NoLoadedAssetText(const std::type_info& type) {
  return "Service<" + TypeName(type) + ">.Get() can be used only with exists / loaded asset of this type";
}

}  // namespace service_detail
