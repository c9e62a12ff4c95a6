#pragma once
// A name tag for behaviour services; nothing applies or reads it.

#include <string>
#include <utility>

class BehaviourServiceFilterAttribute {
 public:
  explicit BehaviourServiceFilterAttribute(std::string name) : Name(std::move(name)) {}

  std::string Name;
};
