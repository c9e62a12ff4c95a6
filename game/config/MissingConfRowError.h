#pragma once
// A configuration row that must exist is absent: names the table and the key.

#include <stdexcept>
#include <string>
#include <string_view>

class MissingConfRowError : public std::runtime_error {
 public:
  MissingConfRowError(std::string_view table, int id)
      : std::runtime_error(std::string(table) + " has no row " + std::to_string(id)) {}
};
