/*
 * Checks how CSV text becomes typed rows, and how rows are written back. Read passes a text to
 * CsvHelper, which splits lines into cells, undoes quotes and escapes, and converts each cell by
 * the type of the member that DescribeColumns binds to its header name; a short line or an
 * unreadable cell throws for the whole text. Case tables cover single cells, failures, messages
 * and consecutive rows. The later tests use the cell buffer, a column setter, the stream writer
 * and reader, and converter registration, where the order of registering and first reading
 * matters.
 */
#include "game/config/CsvHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "game/config/CsvFileReader.h"
#include "game/config/CsvFileWriter.h"

namespace {

using CsvHandle::CsvError;
using CsvHandle::CsvHelper;

enum class Camp { None = 0, Friend = 1, Enemy = 2 };

// Name, Hp and Speed start at values other than the zero value an empty cell gives. A test can
// therefore tell an absent column, which leaves Hp at -1, from an empty cell, which makes it 0.
struct Row {
  int ID = -1;
  std::string Name = "unset";
  int Hp = -1;
  float Speed = -1.f;
  bool Boss = true;
  Camp Side = Camp::None;
  std::vector<int> Drops;
  std::vector<std::string> Tags;
  std::uint8_t Small = 9;
  std::int64_t Big = 0;
  double Kept = 42.0;  // no column binds it

  // Binding goes by header name, so a text may leave columns out or order them differently, as the
  // case with the header ID,Hp,Name does.
  static void DescribeColumns(CsvHandle::Refect<Row>& r) {
    r.Add("ID", &Row::ID).Add("Name", &Row::Name).Add("Hp", &Row::Hp).Add("Speed", &Row::Speed);
    r.Add("Boss", &Row::Boss).Add("Side", &Row::Side).Add("Drops", &Row::Drops).Add("Tags", &Row::Tags);
    r.Add("Small", &Row::Small).Add("Big", &Row::Big);
  }
};

}  // namespace

// An explicit specialization has to be declared in a namespace that encloses the primary template,
// so the unnamed namespace is closed before it and opened again after. A cell may give either the
// name or the number: "enemy" reads as Enemy and "1" as Friend.
template <>
struct CsvHandle::CsvEnumNames<Camp> {
  static EnumInfo Info() { return {{{"None", 0}, {"Friend", 1}, {"Enemy", 2}}}; }
};

namespace {

std::vector<Row> Read(const std::string& text) {
  return CsvHelper::ReadContent<Row>(text, '#');
}

TEST(CsvHelperTest, NotesHeaderAndLineEnds) {
  // The text mixes LF, CRLF and a lone CR as line ends, starts with a UTF-8 byte order mark and
  // has no end on its last line. A note may have a quote before its #, and one between rows is
  // skipped too. The empty line is not a row, so three rows remain.
  const auto rows = Read(
      "\xEF\xBB\xBF# designer note\n\"#quoted note\r\n  ID,Name,Hp  \r\n1,Ann,10\r\n\r\n#skipped\n2,Bob,20\r3,Cy,30");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ID, 1);
  EXPECT_EQ(rows[0].Name, "Ann");
  EXPECT_EQ(rows[2].Hp, 30);
  EXPECT_EQ(rows[0].Speed, -1.f);  // column absent: constructed value
  // The two notes above the header count; "#skipped" stands below it and is left out.
  EXPECT_EQ(CsvHelper::LastFileTitleNote().size(), 2u);
}

struct CellCase {
  const char* name;
  const char* line;  // a data line under the header ID,Name,Hp
  const char* expectName;
  int expectHp;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCellTest, CellReadsAs) {
  const auto rows = Read(std::string("ID,Name,Hp\n") + GetParam().line);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, GetParam().expectName);
  EXPECT_EQ(rows[0].Hp, GetParam().expectHp);
}

// Quotes protect the comma while the line is split, and backslashes are resolved within the cell:
// "a\,b" stays one cell and then reads a,b. Blanks are trimmed even inside quotes, but those
// around an inner comma stay. The unfinished fourth cell of OpenQuoteDropped is discarded; the row
// still passes because three cells are enough for the header.
INSTANTIATE_TEST_SUITE_P(Cells, CsvCellTest,
                         ::testing::Values(CellCase{"QuotedComma", "1,\"a,b\",5", "a,b", 5},
                                           CellCase{"DoubledQuote", "1,\"say \"\"hi\"\"\",5", "say \"hi\"", 5},
                                           CellCase{"QuotesInsideUnquoted", "1,ab\"c,5", "ab\"c", 5},
                                           CellCase{"EmptyCellsAreZero", "1,,", "", 0},
                                           CellCase{"BlanksTrimmedEvenWhenQuoted", "1,\"  padded , x \",  7 ",
                                                    "padded , x", 7},
                                           CellCase{"QuotedBackslashComma", "1,\"a\\,b\",5", "a,b", 5},
                                           CellCase{"DoubleBackslash", "1,a\\\\b,5", "a\\b", 5},
                                           CellCase{"ExtraCellsIgnored", "1,x,5,extra,more", "x", 5},
                                           CellCase{"OpenQuoteDropped", "1,x,5,\"open", "x", 5}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(CsvHelperTest, TypedColumnsArraysAndEnums) {
  // The Drops cell holds 1, 2 and x; the blank before 2 does no harm and x becomes 0. In Tags the
  // escaped comma belongs to the first element, so a\,b,c gives two elements and not three. TRUE
  // and enemy show that bool and enum names ignore case.
  const auto rows = Read(
      "ID,Speed,Boss,Side,Drops,Tags,Small,Big\n"
      "1,2.5,TRUE,enemy,\"1, 2,x\",\"a\\,b,c\",255,-9223372036854775808\n"
      "2,-1e3,false,1,,,0,9223372036854775807\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Speed, 2.5f);
  EXPECT_TRUE(rows[0].Boss);
  EXPECT_EQ(rows[0].Side, Camp::Enemy);
  EXPECT_EQ(rows[0].Drops, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(rows[0].Tags, (std::vector<std::string>{"a,b", "c"}));
  // The byte has to be parsed as a number. Taken as a character, the cell would give 50, the code
  // of '2'.
  EXPECT_EQ(rows[0].Small, 255);
  // The magnitude of INT64_MIN is one more than INT64_MAX, so a parser that reads the digits first
  // and negates afterwards would overflow here.
  EXPECT_EQ(rows[0].Big, INT64_MIN);
  EXPECT_EQ(rows[1].Speed, -1000.f);
  EXPECT_FALSE(rows[1].Boss);
  EXPECT_EQ(rows[1].Side, Camp::Friend);
  // An empty array cell gives no elements, not a single zero or a single empty text.
  EXPECT_TRUE(rows[1].Drops.empty());
  EXPECT_TRUE(rows[1].Tags.empty());
  EXPECT_EQ(rows[1].Big, INT64_MAX);
  EXPECT_EQ(rows[1].Kept, 42.0);
}

TEST(CsvHelperTest, NumbersIgnoreTheMachineLocale) {
  // Setting a global locale returns the one before it, which is kept for restoring. The German
  // locale writes decimals with a comma, so a parser that followed the global locale would stop at
  // the point and read 0.25 as 0.
  std::locale previous = std::locale::global(std::locale("C"));
  try {
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    // locale not installed: the check below still runs under the C locale
  }
  const auto rows = Read("ID,Speed\n1,0.25\n");
  // The global locale belongs to the whole process. It is restored before rows.at(0), which throws
  // if there is no row and would leave the changed locale to later tests.
  std::locale::global(previous);
  EXPECT_EQ(rows.at(0).Speed, 0.25f);
}

struct BadCase {
  const char* name;
  const char* text;
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvFailureTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CsvFailureTest, WholeTableFails) {
  EXPECT_THROW(Read(GetParam().text), CsvError);
}

// The two integer overflows are one past the limit: 2147483648 for a 32-bit int and 256 for a
// byte. A line of blanks is not an empty line; it counts as one cell where the header names two.
// Without quotes a backslash does not stop a comma from separating, so 1,a\,b,5 splits into 1, a\,
// b and 5: Name ends in a lone backslash and Hp gets b.
INSTANTIATE_TEST_SUITE_P(
    Failures, CsvFailureTest,
    ::testing::Values(BadCase{"Empty", ""}, BadCase{"OnlyNotes", "#a\n#b\n"},
                      BadCase{"TooFewCells", "ID,Name,Hp\n1,x\n"}, BadCase{"LineOfBlanks", "ID,Name\n   \n"},
                      BadCase{"IntWithPoint", "ID,Hp\n1,2.5\n"}, BadCase{"IntOverflow", "ID,Hp\n1,2147483648\n"},
                      BadCase{"ByteOverflow", "ID,Small\n1,256\n"}, BadCase{"BadBool", "ID,Boss\n1,yes\n"},
                      BadCase{"UnknownEnum", "ID,Side\n1,Neutral\n"},
                      BadCase{"TrailingBackslash", "ID,Name\n1,abc\\\n"},
                      BadCase{"UnquotedBackslashComma", "ID,Name,Hp\n1,a\\,b,5\n"},
                      BadCase{"HexFloat", "ID,Speed\n1,0x1p3\n"}, BadCase{"InfinityWord", "ID,Speed\n1,inf\n"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CsvHelperTest, ErrorNamesTheLineAndColumn) {
  try {
    Read("ID,Hp\n1,2\n2,oops\n");
    FAIL() << "expected a failure";
  } catch (const CsvError& e) {
    EXPECT_NE(std::string(e.what()).find("data line 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Hp"), std::string::npos) << e.what();
  }
}

// Several rows through one reader: each row's cells replace the last row's, quoted cells whose
// quotes were taken out share one text, escaped cells share one scratch text.
struct ExpectRow {
  int id;
  std::string name;
  int hp;
  std::vector<std::string> tags;
};
struct RowsCase {
  const char* name;
  const char* text;
  std::vector<ExpectRow> rows;
};
void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CsvRowsTest, EveryRowReadsItsOwnCells) {
  const auto rows = Read(GetParam().text);
  // The loop indexes both lists with the same i, so unequal sizes have to end the test before it
  // starts.
  ASSERT_EQ(rows.size(), GetParam().rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExpectRow& want = GetParam().rows[i];
    EXPECT_EQ(rows[i].ID, want.id) << "row " << i;
    EXPECT_EQ(rows[i].Name, want.name) << "row " << i;
    EXPECT_EQ(rows[i].Hp, want.hp) << "row " << i;
    EXPECT_EQ(rows[i].Tags, want.tags) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReusedCells, CsvRowsTest,
    ::testing::Values(
        RowsCase{.name = "EmptyCellsAfterAFullRow",
                 .text = "ID,Name,Hp\n1,\"a,b\",5,extra,more\n2,,\n",
                 .rows = {{1, "a,b", 5, {}}, {2, "", 0, {}}}},
        RowsCase{.name = "DecodedQuotesThenPlainCells",
                 .text = "ID,Name,Hp\n1,\"say \"\"hi\"\", there\",5\n2,plain,6\n",
                 .rows = {{1, "say \"hi\", there", 5, {}}, {2, "plain", 6, {}}}},
        RowsCase{.name = "TwoDecodedCellsInALongerRow",
                 .text = "ID,Name,Tags\n1,\"x\"\"y\",\n"
                         "2,\"a long name with \"\"quotes\"\" and, commas\",\"first \"\"tag\"\" text,second tag\"\n",
                 .rows = {{1, "x\"y", -1, {}},
                          {2, "a long name with \"quotes\" and, commas", -1, {"first \"tag\" text", "second tag"}}}},
        RowsCase{.name = "QuotedCellOverSeparatorsAtTheRowEnd",
                 .text = "ID,Hp,Name\n1,5,\"a,b,c\"\n2,6,\"d\"\n3,7,e\n",
                 .rows = {{1, "a,b,c", 5, {}}, {2, "d", 6, {}}, {3, "e", 7, {}}}},
        RowsCase{.name = "NewlineEndsAnOpenQuotedCell",
                 .text = "ID,Name,Hp\n1,Ann,5,\"open\n2,Bob\",6\n",
                 .rows = {{1, "Ann", 5, {}}, {2, "Bob\"", 6, {}}}},
        RowsCase{.name = "EscapedCommasInArraysRowAfterRow",
                 .text = "ID,Tags\n1,\"a\\,b,c\"\n2,\"d\\,e\\,f,g\"\n3,h\n",
                 .rows = {{1, "unset", -1, {"a,b", "c"}}, {2, "unset", -1, {"d,e,f", "g"}}, {3, "unset", -1, {"h"}}}},
        RowsCase{.name = "LongEscapedCellThenShortOne",
                 .text = "ID,Name\n1,a long\\\\escaped\\\\name\n2,x\\\\\n3,y\n",
                 .rows = {{1, "a long\\escaped\\name", -1, {}}, {2, "x\\", -1, {}}, {3, "y", -1, {}}}}),
    [](const auto& c) { return std::string(c.param.name); });

struct ErrorCase {
  const char* name;
  const char* text;
  const char* message;  // a part of the error text
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvErrorTextTest, ErrorNamesTheLine) {
  try {
    Read(GetParam().text);
    FAIL() << "expected a failure";
  } catch (const CsvError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Note lines count towards the number in the message while empty lines do not: in
// BlankLinesAreNotCounted the note is 1, the header 2, "#skipped" 3, the good row 4 and the
// failing row 5. The short row is reported with its own two cells, although the row before it had
// six.
INSTANTIATE_TEST_SUITE_P(Lines, CsvErrorTextTest,
                         ::testing::Values(ErrorCase{.name = "ShortRowAfterALongOne",
                                                     .text = "ID,Name,Hp\n1,\"a,b\",5,extra,more,x\n2,Bob\n",
                                                     .message = "data line 3 has 2 cells, the header names 3"},
                                           ErrorCase{
                                               .name = "BlankLinesAreNotCounted",
                                               .text = "# note\r\n\r\nID,Hp\r\n\r\n#skipped\r\n1,2\r\n\n\n2,oops\r\n",
                                               .message = "data line 5, column Hp: cannot read 'oops'"},
                                           ErrorCase{.name = "QuoteEscapeAtTheCellEnd",
                                                     .text = "ID,Name\n1,ok\n2,\"ab\"x\n",
                                                     .message = "data line 3: escape character at the end of 'ab\"'"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(CsvCellBufferTest, ALineReplacesTheCellsOfTheLastOne) {
  CsvHandle::CsvCellBuffer cells;
  cells.Split("1,\"a \"\"b\"\"\",\"c,d\",\"e\"\"\",tail");
  // The cells are views, so they are compared before the next Split replaces them. The doubled
  // quotes come out single, also at the very end of a cell, where "e""" reads as e".
  EXPECT_EQ(std::vector<std::string_view>(cells.begin(), cells.end()),
            (std::vector<std::string_view>{"1", "a \"b\"", "c,d", "e\"", "tail"}));
  cells.Split("x");
  EXPECT_EQ(std::vector<std::string_view>(cells.begin(), cells.end()), (std::vector<std::string_view>{"x"}));
  // SplitCells returns strings of its own, and it drops an unfinished quoted cell just as a table
  // read does.
  EXPECT_EQ(CsvHelper::SplitCells("p,\"q\"\"r\",\"open"), (std::vector<std::string>{"p", "q\"r"}));
}

TEST(CsvHelperTest, ColumnSetterStoresLikeTheReader) {
  const auto& refect = CsvHandle::Refect<Row>::Get();
  Row row;
  // A setter takes the text of one cell that is already split. Trimming, escapes and element
  // conversion thus happen in the setter, and it throws on an unreadable number as a table read
  // would. Find is dereferenced unchecked, so the names have to be ones that DescribeColumns adds.
  refect.Find("Hp")->set(row, " 7 ");
  refect.Find("Name")->set(row, "a\\,b");
  refect.Find("Drops")->set(row, "1,x,3");
  EXPECT_EQ(row.Hp, 7);
  EXPECT_EQ(row.Name, "a,b");
  EXPECT_EQ(row.Drops, (std::vector<int>{1, 0, 3}));
  EXPECT_THROW(refect.Find("Hp")->set(row, "x"), CsvError);
}

TEST(CsvFileTest, WriterQuotesAndReaderReadsBack) {
  std::stringstream io;
  CsvHandle::CsvFileWriter writer(io);
  CsvHandle::CsvRow out{"a", "b,c", "d\"e", ""};
  writer.WriteRow(out);
  // Cells get quotes only where they hold a comma or a quote, and inner quotes are doubled.
  // LineText keeps the line without the line end that goes to the stream; the empty fourth cell
  // shows only as the trailing comma.
  EXPECT_EQ(out.LineText, "a,\"b,c\",\"d\"\"e\",");
  EXPECT_EQ(io.str(), "a,\"b,c\",\"d\"\"e\",\n");

  CsvHandle::CsvFileReader reader(io);
  // The row starts with five old cells so that a leftover would be seen. Four cells were written
  // but three come back, since this reader gives no cell for the empty text after the last comma,
  // whereas CsvHelper counts it as an empty cell.
  CsvHandle::CsvRow in{"old1", "old2", "old3", "old4", "old5"};
  ASSERT_TRUE(reader.ReadRow(in));
  EXPECT_EQ(in, (CsvHandle::CsvRow{"a", "b,c", "d\"e"}));
  EXPECT_FALSE(reader.ReadRow(in));
}

TEST(CsvFileTest, ReaderDropsTextAfterClosingQuoteAndStopsAtEmptyLine) {
  std::stringstream io("\"x\"junk,y\r\n\nafter\n");
  CsvHandle::CsvFileReader reader(io);
  CsvHandle::CsvRow row;
  ASSERT_TRUE(reader.ReadRow(row));
  EXPECT_EQ(row, (CsvHandle::CsvRow{"x", "y"}));
  // An empty line ends the input for this reader, so "after" is not reached. CsvHelper skips such
  // lines instead.
  EXPECT_FALSE(reader.ReadRow(row));
}

}  // namespace

namespace {

struct Pair {
  int a = 0, b = 0;
};

// Writes its tag into b, so a parsed row shows which of the registered converters did the work.
struct PairConvert : CsvHandle::ICustomConvert {
  int tag;
  explicit PairConvert(int t) : tag(t) {}
  std::optional<std::any> Parse(std::type_index, std::string_view text, const CsvHandle::EnumInfo*) const override {
    // With no value returned, the field does not keep its constructed -1 but becomes a zero Pair.
    if (text.empty()) return std::nullopt;
    return std::any(Pair{std::stoi(std::string(text)), tag});
  }
};

struct PairRow {
  int ID = 0;
  Pair P{-1, -1};
  static void DescribeColumns(CsvHandle::Refect<PairRow>& r) { r.Add("ID", &PairRow::ID).Add("P", &PairRow::P); }
};

// Has the same columns as PairRow but is a type of its own: it is read before a converter for Pair
// exists and PairRow only afterwards, so the two readings do not share a column binding.
struct UnconvertedRow {
  int ID = 0;
  Pair P{-1, -1};
  static void DescribeColumns(CsvHandle::Refect<UnconvertedRow>& r) {
    r.Add("ID", &UnconvertedRow::ID).Add("P", &UnconvertedRow::P);
  }
};

TEST(CsvConvertRegistryTest, TypesWithoutConverterKeepTheirValueAndRegistrationFollowsCanReplace) {
  // Built before any converter serves Pair: the field keeps its constructed value.
  EXPECT_EQ(CsvHelper::ReadContent<UnconvertedRow>("ID,P\n1,5\n").at(0).P.a, -1);

  CsvHelper::RegisterConvert(std::make_shared<PairConvert>(1), {{typeid(Pair)}, true});   // added: none yet
  CsvHelper::RegisterConvert(std::make_shared<PairConvert>(2), {{typeid(Pair)}, true});   // kept: CanReplace
  CsvHelper::RegisterConvert(std::make_shared<PairConvert>(3), {{typeid(Pair)}, false});  // replaces
  const auto rows = CsvHelper::ReadContent<PairRow>("ID,P\n1,5\n2,\n");
  EXPECT_EQ(rows.at(0).P.a, 5);
  // Tag 3 belongs to the last registration: the second gave way to the first, and the third took
  // its place.
  EXPECT_EQ(rows.at(0).P.b, 3);
  EXPECT_EQ(rows.at(1).P.a, 0);  // empty cell: zero value
}

}  // namespace
