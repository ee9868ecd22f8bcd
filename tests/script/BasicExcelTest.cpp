/*
 * Tests the Excel workbook reader and writer at three levels: single cells with their conversions,
 * the growth of a worksheet, and whole files saved or loaded through a temporary folder.
 * WorkbookBuilder composes record streams by hand, so the loader meets record kinds and damage
 * that a saved workbook would not show. File tests write book.xls first and then load it by name
 * through the installed file system. A failed load is expected to leave no worksheets behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "script/BasicExcel.h"
#include "script/CompoundFile.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/WorkbookBuilder.h"

namespace {

using YExcel::BasicExcel;
using YExcel::BasicExcelCell;
using Type = YExcel::BasicExcelCell::Type;
using testkit::WorkbookBuilder;

// Gives each test its own folder and installs a file system rooted there, so BasicExcel finds
// files by bare name.
class BasicExcelTest : public ::testing::Test {
protected:
    // Every call uses the same name, so a later file takes the place of the earlier one for the
    // next Load.
    void WriteFile(const std::vector<uint8_t>& bytes) {
        testkit::WriteDiskFile(m_folder.File("book.xls"), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<uint8_t> ReadFile() {
        const std::string bytes = testkit::ReadDiskFile(m_folder.File("book.xls"));
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    // The order of these members matters: the file system needs the folder's path, and the
    // services hold a pointer to the file system. Destruction runs in reverse, so the services go
    // first and the folder last.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::ScopedServices m_services{{.files = &m_files}};
};

TEST(BasicExcelCellTest, ReadsAsInteger) {
    struct Case {
        const char* what;
        BasicExcelCell cell;
        int32_t expected;
    };
    // Builds a cell inside an expression, so that each table row can hold a finished cell although
    // cells are filled through setters.
    auto make = [](auto set) {
        BasicExcelCell cell;
        set(cell);
        return cell;
    };
    // Doubles lose their fraction toward zero and are clamped to the int32_t range, with NaN read
    // as 0. Narrow text is read as leading blanks, a sign and digits, stopping at the first other
    // character. Wide text gives 0 even when it holds digits.
    const Case cases[] = {
        {"integer", make([](BasicExcelCell& c) { c.SetInteger(12345); }), 12345},
        {"double truncates", make([](BasicExcelCell& c) { c.SetDouble(7.9); }), 7},
        {"negative double truncates toward zero", make([](BasicExcelCell& c) { c.SetDouble(-7.9); }), -7},
        {"huge double is clamped", make([](BasicExcelCell& c) { c.SetDouble(1e20); }),
         std::numeric_limits<int32_t>::max()},
        {"NaN", make([](BasicExcelCell& c) { c.SetDouble(std::nan("")); }), 0},
        {"digits then letters", make([](BasicExcelCell& c) { c.SetString("42abc"); }), 42},
        {"blank and sign", make([](BasicExcelCell& c) { c.SetString("  -15x"); }), -15},
        {"letters only", make([](BasicExcelCell& c) { c.SetString("abc"); }), 0},
        {"beyond int32", make([](BasicExcelCell& c) { c.SetString("99999999999"); }),
         std::numeric_limits<int32_t>::max()},
        {"lowest int32", make([](BasicExcelCell& c) { c.SetString("-2147483648"); }),
         std::numeric_limits<int32_t>::min()},
        {"wide text", make([](BasicExcelCell& c) { c.SetWString(u"42"); }), 0},
        {"empty", BasicExcelCell(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cell.GetInteger(), c.expected) << c.what;
}

// Integers from 0 to 500000000 keep the Int type and all others are stored as text. GetInteger
// parses that text, so the number comes back unchanged either way; code that looks at GetType must
// expect both.
TEST(BasicExcelCellTest, SetIntegerKeepsOnlyTheIntegerRange) {
    const struct {
        int32_t value;
        Type type;
    } cases[] = {{0, Type::Int},
                 {500000000, Type::Int},
                 {500000001, Type::String},
                 {-1, Type::String},
                 {std::numeric_limits<int32_t>::min(), Type::String}};
    for (const auto& c : cases) {
        BasicExcelCell cell;
        cell.SetInteger(c.value);
        EXPECT_EQ(cell.GetType(), c.type) << c.value;
        EXPECT_EQ(cell.GetInteger(), c.value);
    }
}

TEST(BasicExcelCellTest, EmptyTextLeavesTheCellEmpty) {
    BasicExcelCell cell;
    // Gives the cell a value first, so the check shows that empty text clears old content and does
    // not merely leave a new cell alone.
    cell.SetInteger(5);
    cell.SetString("");
    EXPECT_EQ(cell.GetType(), Type::Undefined);
    cell.SetWString(u"");
    EXPECT_EQ(cell.GetType(), Type::Undefined);
}

// Asking for a cell enlarges the sheet to index + 1 in each direction, so Cell(4, 2) makes 5 rows
// and 3 columns. Beyond row 65535 or column 255 the call returns null and the size stays as it
// was, so callers must check the pointer.
TEST(BasicExcelWorksheetTest, GrowsToTakeInCellsWithinTheLimits) {
    YExcel::BasicExcelWorksheet sheet("Sheet1");
    EXPECT_EQ(sheet.GetTotalRows(), 0u);
    ASSERT_NE(sheet.Cell(4, 2), nullptr);
    EXPECT_EQ(sheet.GetTotalRows(), 5u);
    EXPECT_EQ(sheet.GetTotalCols(), 3u);
    EXPECT_NE(sheet.Cell(65535, 255), nullptr);
    EXPECT_EQ(sheet.Cell(65536, 0), nullptr);
    EXPECT_EQ(sheet.Cell(0, 256), nullptr);
    EXPECT_EQ(sheet.GetTotalRows(), 65536u);
    EXPECT_EQ(sheet.GetTotalCols(), 256u);
}

TEST_F(BasicExcelTest, SavedWorkbookLoadsBack) {
    BasicExcel book;
    book.New(1);
    YExcel::BasicExcelWorksheet* sheet = book.GetWorksheet(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(book.GetWorksheet(1), nullptr);
    // The largest value that is still kept as Int, so the type check after loading works at the
    // edge of the range.
    sheet->Cell(0, 0)->SetInteger(500000000);
    sheet->Cell(0, 1)->SetDouble(-2.25);
    sheet->Cell(1, 0)->SetString("narrow \xE9");
    sheet->Cell(1, 3)->SetWString(u"\uC804\uC7A5");
    sheet->Cell(2, 0)->SetString("narrow \xE9");  // shared with (1, 0)
    // Enough text to split the shared strings into CONTINUE records, with
    // strings cut in the middle.
    for (uint16_t row = 3; row < 60; ++row) {
        // These 57 rows hold different wide strings of 500 bytes each, 28500 bytes in all, more
        // than three records of the 8224 data bytes that the format allows.
        sheet->Cell(row, 1)->SetWString(std::u16string(250, static_cast<char16_t>(u'\uAC00' + row)));
        // The letter repeats every 26 rows, so rows 3 and 29 hold equal text, and the odd length
        // differs from that of the wide strings.
        sheet->Cell(row, 2)->SetString(std::string(301, static_cast<char>('a' + row % 26)));
    }
    ASSERT_TRUE(book.SaveAs("book.xls"));

    // A second object makes sure that the values come from the file and not from the memory of the
    // first.
    BasicExcel loaded;
    // The file was saved in lower case, so this also requires a lookup that ignores case.
    ASSERT_TRUE(loaded.Load("BOOK.XLS"));
    ASSERT_EQ(loaded.GetTotalWorkSheets(), 1u);
    YExcel::BasicExcelWorksheet* read = loaded.GetWorksheet(0);
    EXPECT_EQ(read->GetName(), "Sheet1");
    // The last row written is 59 and the rightmost column is 3, from the cell at (1, 3), which
    // gives 60 rows and 4 columns.
    EXPECT_EQ(read->GetTotalRows(), 60u);
    EXPECT_EQ(read->GetTotalCols(), 4u);
    EXPECT_EQ(read->Cell(0, 0)->GetType(), Type::Int);
    EXPECT_EQ(read->Cell(0, 0)->GetInteger(), 500000000);
    EXPECT_EQ(read->Cell(0, 1)->GetType(), Type::Double);
    // -2.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(read->Cell(0, 1)->GetDouble(), -2.25);
    EXPECT_EQ(read->Cell(1, 0)->GetType(), Type::String);
    EXPECT_EQ(read->Cell(1, 0)->GetString(), "narrow \xE9");
    EXPECT_EQ(read->Cell(2, 0)->GetString(), "narrow \xE9");
    // A position inside the sheet that was never filled must come back empty, not with a
    // neighbour's value.
    EXPECT_EQ(read->Cell(1, 1)->GetType(), Type::Undefined);
    EXPECT_EQ(read->Cell(1, 3)->GetType(), Type::WString);
    EXPECT_EQ(read->Cell(1, 3)->GetWString(), u"\uC804\uC7A5");
    for (uint16_t row = 3; row < 60; ++row) {
        EXPECT_EQ(read->Cell(row, 1)->GetWString(),
                  std::u16string(250, static_cast<char16_t>(u'\uAC00' + row)));
        EXPECT_EQ(read->Cell(row, 2)->GetString(), std::string(301, static_cast<char>('a' + row % 26)));
    }
}

TEST_F(BasicExcelTest, ReadsEveryCellRecordKind) {
    WorkbookBuilder builder;
    // The flag after each text selects two-byte characters. It decides the cell type on loading:
    // text stored with one byte per character is read with GetString, the other with GetWString.
    builder.SharedString(u"plain", false)
        .SharedString(u"\uD55C\uAE00 wide", true)
        .Number(0, 0, 7.9)
        .Rk(0, 1, WorkbookBuilder::RkInteger(-42))
        .Rk(0, 2, WorkbookBuilder::RkHundredths(1234))
        .MulRk(1, 2,
               {WorkbookBuilder::RkInteger(1), WorkbookBuilder::RkInteger(2), WorkbookBuilder::RkInteger(3)})
        .LabelSst(2, 0, 0)
        .LabelSst(2, 1, 1)
        .Label(3, 0, u"label", false)
        .Label(3, 1, u"\uAC00", true)
        .FormulaNumber(4, 0, 3.5)
        .FormulaText(4, 1, u"result")
        .Record(0x0201, {5, 0, 9, 0, 15, 0});  // a BLANK cell is skipped
    WriteFile(builder.File());

    BasicExcel book;
    ASSERT_TRUE(book.Load("book.xls"));
    YExcel::BasicExcelWorksheet* sheet = book.GetWorksheet(0);
    ASSERT_NE(sheet, nullptr);
    // The skipped BLANK cell is in row 5, so counting it would give 6 rows.
    EXPECT_EQ(sheet->GetTotalRows(), 5u);
    EXPECT_EQ(sheet->Cell(0, 0)->GetType(), Type::Double);
    EXPECT_EQ(sheet->Cell(0, 0)->GetInteger(), 7);
    EXPECT_EQ(sheet->Cell(0, 1)->GetType(), Type::String);  // negative integers are kept as text
    EXPECT_EQ(sheet->Cell(0, 1)->GetInteger(), -42);
    EXPECT_EQ(sheet->Cell(0, 2)->GetType(), Type::Double);
    // 1234 hundredths become 12.34, which has no exact binary form, hence the comparison with a
    // tolerance.
    EXPECT_DOUBLE_EQ(sheet->Cell(0, 2)->GetDouble(), 12.34);
    // One MULRK record fills neighbouring cells, here columns 2, 3 and 4 of row 1.
    EXPECT_EQ(sheet->Cell(1, 2)->GetInteger(), 1);
    EXPECT_EQ(sheet->Cell(1, 3)->GetInteger(), 2);
    EXPECT_EQ(sheet->Cell(1, 4)->GetInteger(), 3);
    EXPECT_EQ(sheet->Cell(2, 0)->GetString(), "plain");
    EXPECT_EQ(sheet->Cell(2, 1)->GetWString(), u"\uD55C\uAE00 wide");
    EXPECT_EQ(sheet->Cell(3, 0)->GetString(), "label");
    EXPECT_EQ(sheet->Cell(3, 1)->GetWString(), u"\uAC00");
    EXPECT_EQ(sheet->Cell(4, 0)->GetDouble(), 3.5);
    // A formula cell takes the result stored with it, and a text result arrives as wide text even
    // when it is plain ASCII.
    EXPECT_EQ(sheet->Cell(4, 1)->GetWString(), u"result");
}

TEST_F(BasicExcelTest, SharedStringsSplitAcrossContinueRecords) {
    // Parts of 20 bytes cut the strings in the middle; the second string
    // changes from one-byte to two-byte characters at the cut.
    WorkbookBuilder builder;
    // The first string needs 26 bytes and the second 11 * 2 = 22, so neither fits into one part of
    // 20. Where a CONTINUE record resumes a string, a new flag byte gives the character width for
    // the rest.
    builder.SstPartSize(20)
        .SharedString(u"abcdefghijklmnopqrstuvwxyz", false)
        .SharedString(u"\uAC00\uAC01\uAC02\uAC03\uAC04\uAC05\uAC06\uAC07\uAC08\uAC09\uAC0A", true)
        .SharedString(u"tail", false)
        .LabelSst(0, 0, 0)
        .LabelSst(0, 1, 1)
        .LabelSst(0, 2, 2);
    WriteFile(builder.File());

    BasicExcel book;
    ASSERT_TRUE(book.Load("book.xls"));
    YExcel::BasicExcelWorksheet* sheet = book.GetWorksheet(0);
    EXPECT_EQ(sheet->Cell(0, 0)->GetString(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(sheet->Cell(0, 1)->GetWString(),
              u"\uAC00\uAC01\uAC02\uAC03\uAC04\uAC05\uAC06\uAC07\uAC08\uAC09\uAC0A");
    // The short last string shows that the reader is still in step after the cuts; a miscounted
    // flag byte would shift it.
    EXPECT_EQ(sheet->Cell(0, 2)->GetString(), "tail");
}

TEST_F(BasicExcelTest, LoadFailures) {
    BasicExcel book;
    EXPECT_FALSE(book.Load("missing.xls"));

    WriteFile(std::vector<uint8_t>(2000, 'x'));
    EXPECT_FALSE(book.Load("book.xls"));

    // A sound compound file without a workbook stream has no sheets.
    WriteFile(YExcel::CompoundFile::Build(u"Other", std::vector<uint8_t>(10, 1)));
    // Success therefore does not promise a sheet, and callers must check GetWorksheet for null.
    EXPECT_TRUE(book.Load("book.xls"));
    EXPECT_EQ(book.GetWorksheet(0), nullptr);
}

TEST_F(BasicExcelTest, DamagedRecordsFailTheLoad) {
    struct Case {
        const char* what;
        WorkbookBuilder builder;
    };
    WorkbookBuilder badSstIndex;
    // The table holds one string, so index 0 is its only valid entry.
    badSstIndex.SharedString(u"one", false).LabelSst(0, 0, 1);
    WorkbookBuilder shortNumber;
    // After 6 bytes for row, column and format, a NUMBER record needs 8 bytes for the double; this
    // one has 2.
    shortNumber.Record(0x0203, {0, 0, 0, 0, 15, 0, 1, 2});
    WorkbookBuilder longLabel;
    // The length field claims 200 characters, but only two follow.
    longLabel.Record(0x0204, {0, 0, 0, 0, 15, 0, 200, 0, 0, 'a', 'b'});
    WorkbookBuilder columnTooLarge;
    columnTooLarge.Rk(0, 300, WorkbookBuilder::RkInteger(1));
    WorkbookBuilder lengthPastTheEnd;
    lengthPastTheEnd.Record(0x0203, {}).Record(0x0006, std::vector<uint8_t>(3, 0));
    const Case cases[] = {
        {"shared string index past the table", badSstIndex}, {"NUMBER record too short", shortNumber},
        {"LABEL longer than its record", longLabel},         {"column beyond 255", columnTooLarge},
        {"FORMULA record too short", lengthPastTheEnd},
    };
    for (const Case& c : cases) {
        WriteFile(c.builder.File());
        BasicExcel book;
        EXPECT_FALSE(book.Load("book.xls")) << c.what;
        // Sheets read before the damage was met must not remain visible.
        EXPECT_EQ(book.GetTotalWorkSheets(), 0u) << c.what;
    }

    // A record length that runs past the end of the stream.
    std::vector<uint8_t> stream = WorkbookBuilder().Rk(0, 0, WorkbookBuilder::RkInteger(1)).Stream();
    // An EOF record is only its header, two bytes of type and two of length, so cutting 4 bytes
    // removes it exactly.
    stream.resize(stream.size() - 4);  // the closing EOF record
    // Little-endian header of a NUMBER record with length 0x7FFF, so 32767 bytes are announced and
    // 2 are present.
    stream.insert(stream.end(), {0x03, 0x02, 0xFF, 0x7F, 0, 0});
    WriteFile(YExcel::CompoundFile::Build(u"Workbook", stream));
    BasicExcel book;
    EXPECT_FALSE(book.Load("book.xls"));
}

// Truncates and flips bytes of a valid workbook: every load must end in a
// clean success or failure; ASan catches any read out of bounds.
TEST_F(BasicExcelTest, DamagedFilesNeverCrash) {
    WorkbookBuilder builder;
    builder.SstPartSize(40)
        .SharedString(u"first text that spans parts", false)
        .SharedString(u"\uAC00\uAC01\uAC02\uAC03\uAC04\uAC05\uAC06\uAC07\uAC08\uAC09\uAC0A\uAC0B", true)
        .LabelSst(3, 1, 0)
        .LabelSst(3, 2, 1)
        .Number(3, 0, 12)
        .MulRk(4, 0, {WorkbookBuilder::RkInteger(5), WorkbookBuilder::RkInteger(6)})
        .Label(4, 2, u"label", false)
        .FormulaText(5, 0, u"cached");
    const std::vector<uint8_t> stream = builder.Stream();
    const std::vector<uint8_t> file = builder.File();

    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    // Unsigned arithmetic wraps by definition, and each call yields a value from 0 to 32767.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    size_t failures = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = file;
        if (round % 4 == 0) {
            // The remainder is always below the file size, so at least one byte is lost, and the
            // result may even be empty.
            damaged.resize(next() % file.size());
        } else {
            // Hit the header, the directory and FAT, or the workbook stream.
            const int flips = 1 + static_cast<int>(next() % 4);
            for (int i = 0; i < flips; ++i) {
                // The offsets depend on the layout of the built file: a 512-byte header, then the
                // stream, with the last 1024 bytes as the third target. The file must have at
                // least 1024 bytes, or the unsigned subtraction would wrap.
                const size_t where = round % 4 == 1   ? next() % 512
                                     : round % 4 == 2 ? 512 + next() % stream.size()
                                                      : file.size() - 1024 + next() % 1024;
                // The mask runs from 1 to 255 and is never 0, so each flip changes its byte,
                // though a second hit on the same place can undo it.
                damaged[where] ^= static_cast<uint8_t>(1 + next() % 255);
            }
        }
        WriteFile(damaged);
        BasicExcel book;
        // Some damage hits bytes the loader does not depend on, so success is accepted and only
        // failed loads are checked further.
        if (!book.Load("book.xls")) {
            ++failures;
            EXPECT_EQ(book.GetTotalWorkSheets(), 0u);
        }
    }
    // Guards the test itself: if no round failed, the damage would not be reaching the loader's
    // checks.
    EXPECT_GT(failures, 0u);
}

}  // namespace
