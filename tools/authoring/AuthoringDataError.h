#pragma once
// An input of a generator run is missing or malformed: a table, a rule row, a rule's text.
// The message names the table and, where there is one, the row.

#include <stdexcept>

class AuthoringDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
