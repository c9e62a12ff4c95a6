#pragma once
// The registry behind the debug options panel: option containers register their properties and
// actions; the panel lists them by category and sort priority and edits them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/DebugOption.h"

namespace engine {

class DebugOptions {
 public:
  DebugOptions() = default;
  DebugOptions(const DebugOptions&) = delete;
  DebugOptions& operator=(const DebugOptions&) = delete;

  // The process-wide registry the panel shows (emptied by every lifecycle reset).
  static DebugOptions& Instance();

  // Sets the panel up; false when it already was.
  bool Initialize();
  bool IsInitialized() const { return initialized_; }

  // Adds a container's members, in declaration order. A container name already registered
  // logs an error (false). Members without a name or repeating one are skipped with an error; a
  // range with min > max is dropped, a step that is not positive becomes 1 (both logged).
  bool Register(std::string container, std::vector<DebugOption> options);
  bool Unregister(std::string_view container);
  bool IsRegistered(std::string_view container) const;

  // Categories in order of first appearance (containers in registration order, members in
  // declaration order).
  std::vector<std::string> Categories() const;
  // Every member: by category (order above), then sort priority, then declaration order.
  std::vector<DebugOption*> Options();
  std::vector<DebugOption*> Options(std::string_view category);

  // The member of that name in the first container having it; null when none.
  DebugOption* Find(std::string_view member);
  DebugOption* Find(std::string_view container, std::string_view member);

  // Forgets every container and the panel set-up.
  void Clear();

 private:
  struct Container {
    std::string name;
    std::vector<DebugOption> options;
  };

  std::vector<Container> containers_;
  bool initialized_ = false;
};

}  // namespace engine
