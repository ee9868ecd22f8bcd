/*
 * Tests a table of records that is loaded from an Excel workbook or a packed binary file and saved
 * back to the workbook. The fixture builds either input in a temporary folder, the tests load it
 * and look records up by key, and failures are read from recorded message boxes. The last test
 * covers the free functions around one shared table, whose source is chosen by usePackedTable.
 * That table and the flag are global, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "script/BasicExcel.h"
#include "script/CTableMng.h"
#include "support/DiskFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using YExcel::BasicExcel;
using YExcel::BasicExcelWorksheet;
using Type = YExcel::BasicExcelCell::Type;

// The style of a failed load. The box about a duplicate row uses plain MB_OK instead.
constexpr uint32_t kWarning = platform::MB_OK | platform::MB_ICONWARNING;
const char* const kWorkbookFail = "Data\\Table\\EntryQueue.xls Load Fail";

class CTableMngTest : public ::testing::Test {
protected:
    // The folder has to exist before SaveAs or SaveWorkbook can create a file in it.
    CTableMngTest() { m_files.CreateDirectories("Data\\Table"); }
    ~CTableMngTest() override {
        // The destructor body runs before the members are destroyed, so the shared table is
        // released while the services are still installed.
        DestroyTableMng();
        usePackedTable = true;
    }

    // A workbook with the three header rows and whatever `fill` adds.
    template <typename Fill>
    void WriteWorkbook(Fill fill) {
        BasicExcel book;
        book.New(1);
        BasicExcelWorksheet& sheet = *book.GetWorksheet(0);
        // Rows 0 to 2 are headers and data starts at row 3. The header cells hold narrow text,
        // wide text, an integer and a double, so the save test can check that each type survives.
        sheet.Cell(0, 0)->SetString("id");
        sheet.Cell(0, 1)->SetWString(u"\uC774\uB984");
        sheet.Cell(1, 3)->SetInteger(77);
        sheet.Cell(2, 4)->SetDouble(1.5);
        fill(sheet);
        ASSERT_TRUE(book.SaveAs("Data\\Table\\EntryQueue.xls"));
    }

    // Appends one 1845-byte record as it lies in the packed file: id at 0, name at 4, kind9 at
    // 536, value11 at 541, text16 at 1585. The rest stays zero, which also ends the texts. Offset
    // 541 is not a multiple of 4, so the integer is copied with memcpy. The name must stay below
    // 260 bytes.
    static void PutRecord(std::string& bytes, int32_t id, const char* name, uint8_t kind9) {
        std::string record(1845, '\0');
        std::memcpy(&record[0], &id, 4);
        std::memcpy(&record[4], name, std::strlen(name));
        record[536] = static_cast<char>(kind9);
        // Four different bytes, so a wrong offset or byte order changes the value read back.
        const int32_t value11 = 0x01020304;
        std::memcpy(&record[541], &value11, 4);
        record[1585] = 'p';
        bytes += record;
    }
    // The packed file starts with its record count as a 4-byte integer, here in the byte order of
    // the host.
    static std::string Count(int32_t count) { return std::string(reinterpret_cast<const char*>(&count), 4); }
    void WritePacked(const std::string& bytes) {
        testkit::WriteDiskFile(m_folder.File("Data/Table/EntryQueue.bex"), bytes);
    }

    const std::vector<testkit::RecordingMessageBoxes::Shown>& Boxes() const { return m_boxes.ShownBoxes(); }

    // m_services is given the addresses of m_boxes and m_files and therefore has to be declared
    // after them. m_table comes last and is destroyed first.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{{.messageBoxes = &m_boxes, .files = &m_files}};
    CTableMng m_table;
};

TEST_F(CTableMngTest, HeaderRowsOnlyGiveAnEmptyTable) {
    // A workbook without data rows is a valid, empty table and not a failed load.
    WriteWorkbook([](BasicExcelWorksheet&) {});
    EXPECT_TRUE(m_table.LoadWorkbook());
    EXPECT_EQ(m_table.GetEntryCount(), 0u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CTableMngTest, MissingOrForeignWorkbookShowsLoadFail) {
    EXPECT_FALSE(m_table.LoadWorkbook());
    // Not a workbook at all. It has to give the same box as a missing file, so two calls leave two
    // equal boxes.
    testkit::WriteDiskFile(m_folder.File("Data/Table/EntryQueue.xls"), std::string(1024, 'z'));
    EXPECT_FALSE(m_table.LoadWorkbook());
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.text, kWorkbookFail);
        EXPECT_EQ(box.title, "Load Failed");
        EXPECT_EQ(box.style, kWarning);
    }
}

TEST_F(CTableMngTest, RowsBecomeRecords) {
    WriteWorkbook([](BasicExcelWorksheet& sheet) {
        // A text key is read up to its first non-digit, so this row gets the key 42.
        sheet.Cell(3, 0)->SetString("42abc");
        sheet.Cell(3, 1)->SetWString(u"\uC804\uC7A5");  // wide text is stored in the code page
        sheet.Cell(3, 2)->SetInteger(5);                // a number in a text column leaves it empty
        sheet.Cell(3, 3)->SetDouble(-3.7);
        sheet.Cell(3, 4)->SetString("12");
        // 300 is 0x12C, and its low byte 0x2C is 44.
        sheet.Cell(3, 5)->SetInteger(300);  // byte fields keep the low byte
        sheet.Cell(3, 9)->SetInteger(2);
        sheet.Cell(3, 11)->SetInteger(-9);
        sheet.Cell(3, 16)->SetString("pic.bmp");
        // A fractional key is cut, not rounded: 7.9 becomes 7.
        sheet.Cell(4, 0)->SetDouble(7.9);
        sheet.Cell(5, 0)->SetInteger(0);        // skipped
        sheet.Cell(6, 1)->SetString("no key");  // skipped
        sheet.Cell(7, 0)->SetString("abc");     // skipped
        // A row after three skipped ones, to show that a row without a usable key does not end the
        // load.
        sheet.Cell(8, 0)->SetInteger(3);
    });
    EXPECT_TRUE(m_table.LoadWorkbook());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_table.GetEntryCount(), 3u);

    const EntryQueueRecord* record = m_table.FindEntry(42);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, 42);
    // This compares bytes, so the narrow literal has to be compiled to the same encoding the
    // record holds.
    EXPECT_STREQ(record->name, "전장");
    EXPECT_STREQ(record->text2, "");
    EXPECT_EQ(record->value3, -3);
    EXPECT_EQ(record->value4, 12);
    EXPECT_EQ(record->flag5, 44);
    EXPECT_EQ(record->kind9, 2);
    EXPECT_EQ(record->value11, -9);
    EXPECT_STREQ(record->text16, "pic.bmp");
    ASSERT_NE(m_table.FindEntry(7), nullptr);
    EXPECT_NE(m_table.FindEntry(3), nullptr);
    // Key 0 marks a workbook row as unused. The packed file is different: there a record with id 0
    // is kept.
    EXPECT_EQ(m_table.FindEntry(0), nullptr);
}

TEST_F(CTableMngTest, DuplicateKeyKeepsTheFirstRowAndWarns) {
    WriteWorkbook([](BasicExcelWorksheet& sheet) {
        sheet.Cell(3, 0)->SetInteger(10);
        sheet.Cell(3, 1)->SetString("first");
        sheet.Cell(4, 0)->SetInteger(11);
        sheet.Cell(5, 0)->SetInteger(10);
        sheet.Cell(5, 1)->SetString("second");
    });
    // A duplicate does not make the load fail: the result is true and the other rows are kept,
    // even though a "Load Fail" box is shown as well.
    EXPECT_TRUE(m_table.LoadWorkbook());
    EXPECT_EQ(m_table.GetEntryCount(), 2u);
    ASSERT_NE(m_table.FindEntry(10), nullptr);
    EXPECT_STREQ(m_table.FindEntry(10)->name, "first");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "EntryQueue Map Key is already Exist!!!");
    // Rows are counted from 1 in the caption, so the sheet's row index 5 appears as 6.
    EXPECT_EQ(Boxes()[0].title, "Row [6]");
    EXPECT_EQ(Boxes()[0].style, platform::MB_OK);
    EXPECT_EQ(Boxes()[1].text, kWorkbookFail);
}

TEST_F(CTableMngTest, LongWorkbookTextIsCutToFitItsField) {
    WriteWorkbook([](BasicExcelWorksheet& sheet) {
        sheet.Cell(3, 0)->SetInteger(1);
        sheet.Cell(3, 1)->SetString(std::string(400, 'x'));
        // The field holds 259 bytes and a terminator. Each of these characters takes two bytes, so
        // 129 of them, 258 bytes, fit; a cut at 259 would leave half a character.
        sheet.Cell(3, 2)->SetWString(std::u16string(200, u'\uAC00'));  // 400 bytes in code page 949
    });
    EXPECT_TRUE(m_table.LoadWorkbook());
    const EntryQueueRecord* record = m_table.FindEntry(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::strlen(record->name), 259u);
    // The cut falls between two-byte characters.
    EXPECT_EQ(std::strlen(record->text2), 258u);
}

TEST_F(CTableMngTest, PackedFileRecords) {
    std::string bytes = Count(3);
    PutRecord(bytes, 5, "five", 3);
    // The second record with id 5 is dropped in favour of the first. Unlike in the workbook, no
    // box is shown.
    PutRecord(bytes, 5, "again", 1);
    PutRecord(bytes, 0, "zero", 0);
    WritePacked(bytes);

    EXPECT_TRUE(m_table.LoadPacked());
    // The keys 5 and 0 remain out of three records.
    EXPECT_EQ(m_table.GetEntryCount(), 2u);
    const EntryQueueRecord* record = m_table.FindEntry(5);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "five");
    EXPECT_EQ(record->kind9, 3);
    EXPECT_EQ(record->value11, 0x01020304);
    EXPECT_STREQ(record->text16, "p");
    EXPECT_NE(m_table.FindEntry(0), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CTableMngTest, PackedFileEdges) {
    WritePacked(Count(0));
    EXPECT_TRUE(m_table.LoadPacked());
    EXPECT_EQ(m_table.GetEntryCount(), 0u);

    // A text without terminator is cut at its last byte.
    std::string unterminated = Count(1);
    PutRecord(unterminated, 8, "", 0);
    // Byte 8 of the file is the start of the name: 4 bytes of count and 4 of id. All 260 bytes are
    // filled, so no terminator is left and the last byte has to give way to one.
    std::memset(&unterminated[4 + 4], 'n', 260);
    WritePacked(unterminated);
    EXPECT_TRUE(m_table.LoadPacked());
    ASSERT_NE(m_table.FindEntry(8), nullptr);
    EXPECT_EQ(std::strlen(m_table.FindEntry(8)->name), 259u);

    // A count larger than the file: the partly read record is kept, nothing
    // is made up past the end of the data.
    std::string shortFile = Count(1000000);
    PutRecord(shortFile, 9, "nine", 0);
    // Leaves 600 bytes of the only record. value11 at 541 to 544 is still inside, text16 at 1585
    // is not and must read as empty.
    shortFile.resize(4 + 600);
    WritePacked(shortFile);
    EXPECT_TRUE(m_table.LoadPacked());
    // Key 8 of the previous load is gone as well: loading replaces the entries instead of adding
    // to them.
    EXPECT_EQ(m_table.GetEntryCount(), 1u);
    ASSERT_NE(m_table.FindEntry(9), nullptr);
    EXPECT_EQ(m_table.FindEntry(9)->value11, 0x01020304);
    EXPECT_STREQ(m_table.FindEntry(9)->text16, "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CTableMngTest, MissingPackedFileShowsItsName) {
    EXPECT_FALSE(m_table.LoadPacked());
    ASSERT_EQ(Boxes().size(), 1u);
    // The text is the bare path, without the "Load Fail" that follows it for the workbook.
    EXPECT_EQ(Boxes()[0].text, "Data\\Table\\EntryQueue.bex");
    EXPECT_EQ(Boxes()[0].title, "Load Failed");
    EXPECT_EQ(Boxes()[0].style, kWarning);
}

TEST_F(CTableMngTest, SaveWritesHeadersAndRecordsInKeyOrder) {
    WriteWorkbook([](BasicExcelWorksheet& sheet) {
        sheet.Cell(3, 0)->SetInteger(99);  // replaced by the table's rows
    });
    // Unsorted on purpose, with a negative and a very large key, to test both the row order and
    // the way keys are stored.
    const int32_t keys[] = {600000000, 20, -5, 3};
    for (int32_t key : keys) {
        auto record = std::make_unique<EntryQueueRecord>();
        record->id = key;
        std::strcpy(record->name, "전장");
        record->flag8 = 255;
        record->value10 = key;
        ASSERT_TRUE(m_table.AddEntry(key, record));
        // AddEntry takes the pointer by reference and empties it when it takes over the record.
        EXPECT_EQ(record, nullptr);
    }
    ASSERT_TRUE(m_table.SaveWorkbook());
    // No file with the added ".new" may remain once the save has succeeded.
    EXPECT_FALSE(m_files.Exists("Data\\Table\\EntryQueue.xls.new"));

    BasicExcel book;
    ASSERT_TRUE(book.Load("Data\\Table\\EntryQueue.xls"));
    ASSERT_EQ(book.GetTotalWorkSheets(), 1u);
    BasicExcelWorksheet& sheet = *book.GetWorksheet(0);
    EXPECT_EQ(sheet.GetName(), "Sheet1");
    EXPECT_EQ(sheet.Cell(0, 0)->GetString(), "id");
    EXPECT_EQ(sheet.Cell(0, 1)->GetWString(), u"\uC774\uB984");
    EXPECT_EQ(sheet.Cell(1, 3)->GetType(), Type::Int);
    EXPECT_EQ(sheet.Cell(1, 3)->GetInteger(), 77);
    EXPECT_EQ(sheet.Cell(2, 4)->GetDouble(), 1.5);
    // Three header rows and four records. The old row with key 99 no longer counts.
    EXPECT_EQ(sheet.GetTotalRows(), 7u);
    // Ascending by signed value, so -5 comes before 3.
    const int32_t order[] = {-5, 3, 20, 600000000};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.Cell(3 + i, 0)->GetInteger(), order[i]);
        EXPECT_EQ(sheet.Cell(3 + i, 1)->GetWString(), u"\uC804\uC7A5");
        EXPECT_EQ(sheet.Cell(3 + i, 2)->GetType(), Type::Undefined);  // empty text, empty cell
        EXPECT_EQ(sheet.Cell(3 + i, 8)->GetInteger(), 255);
    }
    // Rows 3 and 6 hold the keys -5 and 600000000 and are text cells, while key 3 in row 4 is an
    // integer cell. GetInteger reads both kinds, as the loop above shows.
    EXPECT_EQ(sheet.Cell(3, 0)->GetType(), Type::String);
    EXPECT_EQ(sheet.Cell(6, 0)->GetType(), Type::String);
    EXPECT_EQ(sheet.Cell(4, 0)->GetType(), Type::Int);

    // A second table reads the saved file, which shows that keys stored as text find their way
    // back to the same numbers.
    CTableMng reloaded;
    EXPECT_TRUE(reloaded.LoadWorkbook());
    EXPECT_EQ(reloaded.GetEntryCount(), 4u);
    for (int32_t key : keys) {
        const EntryQueueRecord* record = reloaded.FindEntry(key);
        ASSERT_NE(record, nullptr) << key;
        EXPECT_STREQ(record->name, "전장");
        EXPECT_STREQ(record->text2, "");
        EXPECT_EQ(record->flag8, 255);
        EXPECT_EQ(record->value10, key);
    }
}

TEST_F(CTableMngTest, SaveNeedsTheOldWorkbook) {
    auto record = std::make_unique<EntryQueueRecord>();
    record->id = 1;
    ASSERT_TRUE(m_table.AddEntry(1, record));
    // The header rows are taken from the existing workbook, so without one nothing is written. The
    // failure is reported by the return value only, with no box.
    EXPECT_FALSE(m_table.SaveWorkbook());
    EXPECT_FALSE(m_files.Exists("Data\\Table\\EntryQueue.xls"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CTableMngTest, AddEntryKeepsTheFirstRecord) {
    auto first = std::make_unique<EntryQueueRecord>();
    std::strcpy(first->name, "first");
    auto second = std::make_unique<EntryQueueRecord>();
    EXPECT_TRUE(m_table.AddEntry(4, first));
    EXPECT_FALSE(m_table.AddEntry(4, second));
    // Ownership moves only on success. After a refusal the record is still the caller's to reuse
    // or release.
    EXPECT_NE(second, nullptr);  // the caller keeps it
    EXPECT_STREQ(m_table.FindEntry(4)->name, "first");
    m_table.ClearEntries();
    EXPECT_EQ(m_table.FindEntry(4), nullptr);
}

TEST_F(CTableMngTest, SingletonFunctions) {
    // Offered once without a table and once with one. The refused first attempt has to leave it
    // intact for the second.
    auto record = std::make_unique<EntryQueueRecord>();
    EXPECT_EQ(GetTableMng(), nullptr);
    EXPECT_FALSE(ReloadTable());
    EXPECT_EQ(FindTableEntry(1), nullptr);
    EXPECT_FALSE(AddTableEntry(1, record));
    EXPECT_FALSE(SaveTable());

    // The packed file is the source; a failed load still creates the table.
    WriteWorkbook([](BasicExcelWorksheet& sheet) { sheet.Cell(3, 0)->SetInteger(2); });
    // The workbook is present but not consulted, because usePackedTable is true. The packed file
    // is missing, which gives one box, yet the call succeeds and leaves an empty table.
    EXPECT_TRUE(CreateTableMng());
    ASSERT_NE(GetTableMng(), nullptr);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(FindTableEntry(2), nullptr);

    std::string bytes = Count(1);
    PutRecord(bytes, 6, "six", 0);
    WritePacked(bytes);
    EXPECT_TRUE(ReloadTable());
    ASSERT_NE(FindTableEntry(6), nullptr);
    EXPECT_TRUE(AddTableEntry(1, record));
    EXPECT_NE(FindTableEntry(1), nullptr);

    // The flag is read at each reload, so the same table object can change its source. Reloading
    // drops key 6 and the added key 1 along with the rest.
    usePackedTable = false;
    EXPECT_TRUE(ReloadTable());
    EXPECT_EQ(FindTableEntry(6), nullptr);
    EXPECT_NE(FindTableEntry(2), nullptr);

    DestroyTableMng();
    EXPECT_EQ(GetTableMng(), nullptr);
    EXPECT_EQ(FindTableEntry(2), nullptr);
}

}  // namespace
