/*
 * Checks that each "{[name]}" place with a known value is filled in a single pass, and that other
 * text comes through unchanged.
 */
#include "engine/l10n/FillParameters.h"

#include <gtest/gtest.h>

namespace engine::l10n {
namespace {

TEST(FillParameters, FillsKnownPlacesAndKeepsTheRest) {
  // The value of "name" is itself a place, which shows that inserted text is not scanned again.
  const ParameterValues values{{"level", "12"}, {"name", "{[level]}"}, {"", "empty"}};
  const struct {
    std::string_view text;
    std::string_view filled;
  } cases[] = {
      {"Level {[level]}", "Level 12"},
      {"{[level]}/{[level]}", "12/12"},
      {"{[unknown]} stays", "{[unknown]} stays"},
      {"value not refilled: {[name]}", "value not refilled: {[level]}"},
      {"{[]}", "empty"},
      {"unclosed {[level", "unclosed {[level"},
      {"{[a{[level]}", "{[a12"},
      {"[level] {level}", "[level] {level}"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillParameters(c.text, values), c.filled) << c.text;
}

}  // namespace
}  // namespace engine::l10n
