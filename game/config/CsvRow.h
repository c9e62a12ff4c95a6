#pragma once

#include <string>
#include <vector>

namespace CsvHandle {

// One line of a CSV file: its cells and its text.
class CsvRow : public std::vector<std::string> {
 public:
  using std::vector<std::string>::vector;
  std::string LineText;
};

}  // namespace CsvHandle
