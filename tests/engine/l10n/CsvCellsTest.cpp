/*
 * Checks the CSV reader: each case gives a text and the rows of cells it must yield, compared
 * whole. Malformed texts must instead return false with a message and no rows.
 */
#include "engine/l10n/CsvCells.h"

#include <gtest/gtest.h>

namespace engine::l10n {
namespace {

struct CsvCase {
  const char* name;
  std::string_view text;
  CsvRows rows;
};
// Lets googletest print the case's name when a case fails.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvCellsRead : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCellsRead, GivesTheCells) {
  CsvRows rows;
  std::string error;
  ASSERT_TRUE(ReadCsvCells(GetParam().text, rows, error)) << error;
  EXPECT_EQ(rows, GetParam().rows);
}

// Blank lines give no row, yet empty cells count: ",x," is three cells. Inside quotes a doubled
// quote is one quote, and commas and line breaks are text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvCellsRead,
    ::testing::Values(
        CsvCase{"Plain", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"CrLfAndBlankLines", "a,b\r\n\r\n\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"EmptyCells", ",x,\n", {{"", "x", ""}}},
        CsvCase{"QuotedCommaBreakAndQuote", "t,\"a, \"\"b\"\"\nc\"\n", {{"t", "a, \"b\"\nc"}}},
        CsvCase{"QuotedEmptyCell", "\"\",x", {{"", "x"}}},
        CsvCase{"QuoteInsideUnquotedCellIsText", "a\"b,c", {{"a\"b", "c"}}},
        CsvCase{"Utf8KeptByteForByte", "Term,\xE4\xB8\xAD\xE6\x96\x87\n", {{"Term", "\xE4\xB8\xAD\xE6\x96\x87"}}},
        CsvCase{"Empty", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CsvCellsMalformed, UnclosedQuoteAndTextAfterQuoteAreErrorsWithTheLine) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {{"a,b\n1,\"open\nstill open", "line 2: quoted cell is not closed"},
               {"a\n\"x\"y,z", "line 2: text after a closing quote"}};
  for (const auto& c : cases) {
    // Starts with a row in place to show that a failed read empties the output.
    CsvRows rows{{"stale"}};
    std::string error;
    EXPECT_FALSE(ReadCsvCells(c.text, rows, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(rows.empty());
  }
}

}  // namespace
}  // namespace engine::l10n
