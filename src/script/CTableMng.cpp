/*
 * Holds entry-queue records in a map keyed by id, fills it from a packed binary file or a
 * spreadsheet, and writes it back to the spreadsheet. Both loaders empty the map first, build one
 * record at a time and pass it to AddEntry, which refuses an id already present, so the first
 * record of an id wins. The spreadsheet code goes through one column-to-member table in both
 * directions, while the packed reader walks the bytes in that same column order. The free
 * functions at the end manage one process-wide instance, and those that use it answer null or
 * false until CreateTableMng has made it.
 */
#include "script/CTableMng.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "script/BasicExcel.h"

namespace {

constexpr std::string_view kWorkbookPath = "Data\\Table\\EntryQueue.xls";
constexpr std::string_view kPackedPath = "Data\\Table\\EntryQueue.bex";
// Loading starts at row index 3, the fourth row of the sheet; saving copies rows 0 to 2 over from
// the existing workbook.
constexpr size_t kHeaderRows = 3;
constexpr size_t kColumns = 17;

using IntField = int32_t EntryQueueRecord::*;
using ByteField = uint8_t EntryQueueRecord::*;
using TextField = char (EntryQueueRecord::*)[EntryQueueRecord::kTextSize];

// The field of each workbook column; exactly one member is set.
struct Column {
    // Readers and writers test `text`, then `byte`, and take `integer` when both are null, so an
    // entry with no member set would go through a null member pointer.
    IntField integer = nullptr;
    ByteField byte = nullptr;
    TextField text = nullptr;
};

// The index is the zero-based workbook column, from 0 for id to 16 for text16. Reordering entries
// changes the meaning of the columns for loading and saving alike; ReadPackedRecord spells out the
// same order separately.
const Column kColumnFields[kColumns] = {
    {&EntryQueueRecord::id, nullptr, nullptr},      {nullptr, nullptr, &EntryQueueRecord::name},
    {nullptr, nullptr, &EntryQueueRecord::text2},   {&EntryQueueRecord::value3, nullptr, nullptr},
    {&EntryQueueRecord::value4, nullptr, nullptr},  {nullptr, &EntryQueueRecord::flag5, nullptr},
    {nullptr, &EntryQueueRecord::flag6, nullptr},   {nullptr, &EntryQueueRecord::flag7, nullptr},
    {nullptr, &EntryQueueRecord::flag8, nullptr},   {nullptr, &EntryQueueRecord::kind9, nullptr},
    {&EntryQueueRecord::value10, nullptr, nullptr}, {&EntryQueueRecord::value11, nullptr, nullptr},
    {nullptr, nullptr, &EntryQueueRecord::text12},  {nullptr, nullptr, &EntryQueueRecord::text13},
    {nullptr, nullptr, &EntryQueueRecord::text14},  {nullptr, nullptr, &EntryQueueRecord::text15},
    {nullptr, nullptr, &EntryQueueRecord::text16},
};

// Shown for a workbook that does not load, for a row with an unobtainable cell and for a repeated
// id; in the last two cases loading goes on afterwards.
void ShowWorkbookLoadFail() {
    platform::GetMessageBoxes().Show("Data\\Table\\EntryQueue.xls Load Fail", "Load Failed",
                                     platform::MB_OK | platform::MB_ICONWARNING);
}

// Copies a text into a field, cut at a character boundary so that it fits
// with its terminator.
void CopyText(char (&field)[EntryQueueRecord::kTextSize], std::string_view text) {
    const uint32_t codePage = platform::GetServices().codePage;
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = platform::NextCharOffset(codePage, text, length);
        // Stopping at kTextSize itself keeps one byte for the terminator: a two-byte character
        // that would end exactly there is dropped whole, not halved.
        if (next >= EntryQueueRecord::kTextSize) break;
        length = next;
    }
    // Clearing the whole field supplies the terminator and wipes the tail of any longer text held
    // before.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), length);
}

// Bounded by the field size, so a field without a terminator is read up to its end and no further.
std::string_view FieldText(const char (&field)[EntryQueueRecord::kTextSize]) {
    return std::string_view(field, strnlen(field, EntryQueueRecord::kTextSize));
}

// A cell that holds neither kind of string leaves the field as it was.
void ReadTextCell(const YExcel::BasicExcelCell& cell, char (&field)[EntryQueueRecord::kTextSize]) {
    if (cell.GetType() == YExcel::BasicExcelCell::Type::String) {
        CopyText(field, cell.GetString());
    } else if (cell.GetType() == YExcel::BasicExcelCell::Type::WString) {
        // Wide text is converted before it is cut, because the field's limit counts bytes of the
        // code page, not UTF-16 units.
        CopyText(field, platform::Utf16ToCodePage(platform::GetServices().codePage, cell.GetWString()));
    }
}

// Reads columns 1 to 16 of a row; false when a cell cannot be obtained.
bool ReadRowFields(YExcel::BasicExcelWorksheet& sheet, size_t row, EntryQueueRecord& record) {
    // Starts at 1 because LoadWorkbook has already read the id from column 0 to decide whether the
    // row counts.
    for (size_t column = 1; column < kColumns; ++column) {
        const YExcel::BasicExcelCell* cell = sheet.Cell(row, column);
        if (cell == nullptr) return false;
        const Column& field = kColumnFields[column];
        if (field.text != nullptr) {
            ReadTextCell(*cell, record.*field.text);
        } else if (field.byte != nullptr) {
            // Keeps the lowest eight bits of the cell's number: 255 stays 255, 300 becomes 44.
            record.*field.byte = static_cast<uint8_t>(cell->GetInteger());
        } else {
            record.*field.integer = cell->GetInteger();
        }
    }
    return true;
}

void WriteRowFields(YExcel::BasicExcelWorksheet& sheet, size_t row, const EntryQueueRecord& record) {
    const uint32_t codePage = platform::GetServices().codePage;
    for (size_t column = 0; column < kColumns; ++column) {
        YExcel::BasicExcelCell* cell = sheet.Cell(row, column);
        const Column& field = kColumnFields[column];
        if (field.text != nullptr) {
            std::u16string wide = platform::CodePageToUtf16(codePage, FieldText(record.*field.text));
            // Caps the cell at kTextSize - 1 UTF-16 units, leaving room for a terminator as in the
            // record's own field.
            if (wide.size() >= EntryQueueRecord::kTextSize) wide.resize(EntryQueueRecord::kTextSize - 1);
            cell->SetWString(wide);
        } else if (field.byte != nullptr) {
            cell->SetInteger(record.*field.byte);
        } else {
            cell->SetInteger(record.*field.integer);
        }
    }
}

void CopyHeaderRows(YExcel::BasicExcelWorksheet& from, YExcel::BasicExcelWorksheet& to) {
    using Type = YExcel::BasicExcelCell::Type;
    for (size_t row = 0; row < kHeaderRows; ++row) {
        for (size_t column = 0; column < from.GetTotalCols(); ++column) {
            // Cells are looked up in the source with FindCell, and absent or undefined ones are
            // skipped, so `to` is asked only for cells that have something to hold.
            const YExcel::BasicExcelCell* cell = from.FindCell(row, column);
            if (cell == nullptr || cell->GetType() == Type::Undefined) continue;
            YExcel::BasicExcelCell* copy = to.Cell(row, column);
            switch (cell->GetType()) {
                case Type::String:
                    copy->SetString(cell->GetString());
                    break;
                case Type::WString:
                    copy->SetWString(cell->GetWString());
                    break;
                case Type::Int:
                    copy->SetInteger(cell->GetInteger());
                    break;
                default:
                    // Any type not named above is carried over as a double.
                    copy->SetDouble(cell->GetDouble());
                    break;
            }
        }
    }
}

// Reads the packed file's fields in order. A field that runs past the end of
// the file keeps the bytes that are there and zeros for the rest.
class PackedReader {
public:
    explicit PackedReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_position >= m_bytes.size(); }
    void Bytes(void* field, size_t size) {
        // `take` never exceeds what is left, so m_position never passes the size and this unsigned
        // subtraction cannot wrap. At the end `take` is 0 and the field becomes all zeros.
        const size_t take = std::min(size, m_bytes.size() - m_position);
        std::memset(field, 0, size);
        std::memcpy(field, m_bytes.data() + m_position, take);
        m_position += take;
    }
    int32_t Int32() {
        uint8_t raw[4];
        Bytes(raw, sizeof raw);
        // The lowest byte comes first, whatever the machine's own order: 10 27 00 00 (hex) gives
        // 10000. The top byte is widened to unsigned before the shift, so FF FF FF FF gives -1
        // without a signed overflow.
        return static_cast<int32_t>(raw[0] | (raw[1] << 8) | (raw[2] << 16) | (uint32_t{raw[3]} << 24));
    }
    uint8_t Byte() {
        uint8_t value = 0;
        Bytes(&value, 1);
        return value;
    }
    void Text(char (&field)[EntryQueueRecord::kTextSize]) {
        Bytes(field, sizeof field);
        // The file may fill the field to its last byte, so a terminator is forced there.
        field[EntryQueueRecord::kTextSize - 1] = '\0';
    }

private:
    // Only a reference is kept: the byte vector must outlive the reader and not change while it is
    // in use.
    const std::vector<uint8_t>& m_bytes;
    size_t m_position = 0;
};

// A record takes 25 + 7 * kTextSize bytes: five 32-bit integers, five single bytes and seven
// texts, with no padding or separators. The calls must stay in file order, since each one starts
// where the previous one stopped.
std::unique_ptr<EntryQueueRecord> ReadPackedRecord(PackedReader& reader) {
    auto record = std::make_unique<EntryQueueRecord>();
    record->id = reader.Int32();
    reader.Text(record->name);
    reader.Text(record->text2);
    record->value3 = reader.Int32();
    record->value4 = reader.Int32();
    record->flag5 = reader.Byte();
    record->flag6 = reader.Byte();
    record->flag7 = reader.Byte();
    record->flag8 = reader.Byte();
    record->kind9 = reader.Byte();
    record->value10 = reader.Int32();
    record->value11 = reader.Int32();
    reader.Text(record->text12);
    reader.Text(record->text13);
    reader.Text(record->text14);
    reader.Text(record->text15);
    reader.Text(record->text16);
    return record;
}

// Null before CreateTableMng and after DestroyTableMng; pointers handed out by GetTableMng do not
// outlive it.
std::unique_ptr<CTableMng> g_tableMng;

}  // namespace

CTableMng::~CTableMng() { ClearEntries(); }

bool CTableMng::Init() { return true; }

void CTableMng::ClearEntries() { m_entries.clear(); }

// The map keeps ownership; the pointer dies with the next ClearEntries, which each load performs.
EntryQueueRecord* CTableMng::FindEntry(int32_t id) {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second.get();
}

bool CTableMng::AddEntry(int32_t id, std::unique_ptr<EntryQueueRecord>& record) {
    // The key is tested before emplace, because emplace may move from the pointer even when the
    // key exists, and the caller would then lose the record it is meant to keep.
    if (!record || m_entries.count(id) != 0) return false;
    m_entries.emplace(id, std::move(record));
    return true;
}

bool CTableMng::LoadPacked() {
    // Clearing comes before reading, so a failed load leaves an empty table, not the previous one.
    ClearEntries();
    std::vector<uint8_t> bytes;
    const platform::FileReadResult read =
        platform::ReadWholeFile(platform::GetFileSystem(), kPackedPath, CFile::kMaxTableSize, bytes);
    if (read.status != platform::FileReadStatus::Read) {
        const std::string refusal = platform::DescribeRefusedRead(kPackedPath, read, CFile::kMaxTableSize);
        // When there is no description of the refusal, the box shows just the path.
        platform::GetMessageBoxes().Show(refusal.empty() ? std::string(kPackedPath) : refusal + ".",
                                         "Load Failed", platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }

    PackedReader reader(bytes);
    // An empty file reads as count 0 and gives an empty table with a true result; a negative count
    // likewise adds nothing.
    const int32_t count = reader.Int32();
    // A count larger than the file holds stops where the data ends.
    for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        std::unique_ptr<EntryQueueRecord> record = ReadPackedRecord(reader);
        const int32_t id = record->id;
        // A repeated id is dropped without a message, and the reader is already past its bytes, so
        // the next record still lines up.
        AddEntry(id, record);
    }
    return true;
}

bool CTableMng::LoadWorkbook() {
    ClearEntries();
    YExcel::BasicExcel workbook;
    if (!workbook.Load(kWorkbookPath)) {
        ShowWorkbookLoadFail();
        return false;
    }
    YExcel::BasicExcelWorksheet* sheet = workbook.GetWorksheet(0);
    if (sheet == nullptr) return false;

    const size_t rows = sheet->GetTotalRows();
    for (size_t row = kHeaderRows; row < rows; ++row) {
        auto record = std::make_unique<EntryQueueRecord>();
        const YExcel::BasicExcelCell* idCell = sheet->Cell(row, 0);
        record->id = idCell != nullptr ? idCell->GetInteger() : 0;
        // An absent id cell counts as 0. Such rows are skipped, not taken as the end, so blank
        // rows may stand between records.
        if (record->id == 0) continue;
        if (!ReadRowFields(*sheet, row, *record)) {
            ShowWorkbookLoadFail();
            continue;
        }
        const int32_t id = record->id;
        if (!AddEntry(id, record)) {
            // Row indexes are zero-based while the sheet numbers from 1: the first data row, index
            // 3, is reported as "Row [4]".
            const std::string caption = "Row [" + std::to_string(row + 1) + "]";
            platform::GetMessageBoxes().Show("EntryQueue Map Key is already Exist!!!", caption,
                                             platform::MB_OK);
            ShowWorkbookLoadFail();
        }
    }
    return true;
}

bool CTableMng::SaveWorkbook() {
    YExcel::BasicExcel oldWorkbook;
    YExcel::BasicExcelWorksheet* oldSheet =
        oldWorkbook.Load(kWorkbookPath) ? oldWorkbook.GetWorksheet(0) : nullptr;
    // The existing workbook is needed for its heading rows, so without it nothing is saved.
    if (oldSheet == nullptr) return false;

    YExcel::BasicExcel newWorkbook;
    newWorkbook.New(1);
    YExcel::BasicExcelWorksheet* newSheet = newWorkbook.GetWorksheet(0);
    CopyHeaderRows(*oldSheet, *newSheet);
    size_t row = kHeaderRows;
    // The map iterates by key, so rows come out in ascending id order, whatever order they were
    // loaded in.
    for (const auto& [id, record] : m_entries) {
        // Giving up here happens before SaveAs, so the file on disk is left as it was.
        if (row >= YExcel::BasicExcelWorksheet::kMaxRows) return false;
        WriteRowFields(*newSheet, row++, *record);
    }

    // The workbook is replaced whole, so that a failed write never leaves
    // the game without its table.
    return newWorkbook.SaveAs(kWorkbookPath);
}

bool CreateTableMng() {
    DestroyTableMng();
    g_tableMng = std::make_unique<CTableMng>();
    if (!g_tableMng->Init()) {
        g_tableMng.reset();
        return false;
    }
    // Needs g_tableMng to be set already. Its result is not passed on: a failed load still leaves
    // a usable, empty table and a true answer.
    ReloadTable();
    return true;
}

CTableMng* GetTableMng() { return g_tableMng.get(); }

// Destroys the current records even when the new load fails, so pointers from FindTableEntry must
// be looked up again afterwards.
bool ReloadTable() {
    if (!g_tableMng) return false;
    return usePackedTable ? g_tableMng->LoadPacked() : g_tableMng->LoadWorkbook();
}

EntryQueueRecord* FindTableEntry(int32_t id) { return g_tableMng ? g_tableMng->FindEntry(id) : nullptr; }

bool AddTableEntry(int32_t id, std::unique_ptr<EntryQueueRecord>& record) {
    return g_tableMng ? g_tableMng->AddEntry(id, record) : false;
}

bool SaveTable() { return g_tableMng ? g_tableMng->SaveWorkbook() : false; }

// May be called when there is no table, as CreateTableMng does on its first run.
void DestroyTableMng() {
    if (g_tableMng) g_tableMng->ClearEntries();
    g_tableMng.reset();
}
