/*
 * Reads a whole table file into one string with bare line feeds, or returns nothing when it cannot
 * be opened.
 */
#include "game/config/FileCsvLoader.h"

#include <filesystem>
#include <fstream>

namespace StandardAsset::CsvTable {

std::optional<std::string> FileCsvLoader::LoadTable(std::string_view path) {
  std::ifstream in{std::filesystem::path(path), std::ios::binary};
  if (!in) return std::nullopt;
  std::string text, line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Separators go before later lines, so "a\r\nb\r\n" becomes "a\nb".
    if (!first) text.push_back('\n');
    first = false;
    text += line;
  }
  return text;
}

}  // namespace StandardAsset::CsvTable
