/*
 * Turns the record stream of a workbook into worksheets of plain cell values. ReadRecordAt joins a
 * record with its continuations, RecordReader reads values across the joins, and WorkbookParser
 * interprets the records. The globals must be parsed first, because they supply the sheet offsets
 * and the shared strings that label cells refer to by index. Each worksheet is then read from its
 * own offset by the same parser. Failures travel up as false or an empty optional, and
 * ReadBiffWorkbook then discards the sheets gathered so far.
 */
#include "script/BiffReader.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "script/BiffRecords.h"

namespace YExcel {

using platform::ByteReader;

namespace {

// A view into the workbook stream, not a copy, so the stream must outlive the records made from
// it.
struct Segment {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// One record with the CONTINUE records that follow it.
struct Record {
    uint16_t type = 0;
    std::vector<Segment> parts;
    size_t next = 0;  // stream offset of the record after it
};

// Takes the record at `offset` and keeps adding parts while the next header is a CONTINUE. False
// when no whole header is left at `offset` or a length runs past the stream. `offset` is passed by
// value, so callers may give record.next even though `record` is reset first.
bool ReadRecordAt(const std::vector<uint8_t>& stream, size_t offset, Record& record) {
    record = Record();
    bool first = true;
    // Fewer than four bytes left cannot hold a header. After a first record they merely end the
    // loop; the next call, starting at them, returns false.
    while (offset + 4 <= stream.size()) {
        ByteReader header(stream.data() + offset, 4);
        const uint16_t type = *header.U16();
        const uint16_t length = *header.U16();
        if (!first && type != kRecordContinue) break;
        // The loop condition guarantees that this subtraction does not wrap below zero.
        if (length > stream.size() - offset - 4) return false;
        if (first) record.type = type;
        record.parts.push_back({stream.data() + offset + 4, length});
        offset += 4 + size_t{length};
        first = false;
    }
    record.next = offset;
    return !first;
}

// Reads across a record and its CONTINUE parts. Text characters read with
// Chars() follow the rule of split strings: each new part starts with a
// byte that says whether the rest of the characters are one or two bytes.
class RecordReader {
public:
    // Holds a reference to the record's parts, so the reader must not be used after the record is
    // refilled. The record needs at least one part, which a successful ReadRecordAt provides.
    explicit RecordReader(const Record& record) : m_parts(record.parts) {}

    std::optional<uint8_t> U8() {
        if (!MoveToData()) return std::nullopt;
        return m_parts[m_part].data[m_offset++];
    }
    // Built from single bytes, low byte first, so a value split between two parts is still read
    // whole.
    std::optional<uint16_t> U16() {
        const std::optional<uint8_t> low = U8();
        const std::optional<uint8_t> high = low ? U8() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<uint16_t>(*low | (*high << 8));
    }
    std::optional<uint32_t> U32() {
        const std::optional<uint16_t> low = U16();
        const std::optional<uint16_t> high = low ? U16() : std::nullopt;
        if (!high) return std::nullopt;
        return static_cast<uint32_t>(*low) | (static_cast<uint32_t>(*high) << 16);
    }
    std::optional<double> F64() {
        const std::optional<uint32_t> low = U32();
        const std::optional<uint32_t> high = low ? U32() : std::nullopt;
        if (!high) return std::nullopt;
        const uint64_t bits = static_cast<uint64_t>(*low) | (static_cast<uint64_t>(*high) << 32);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool Skip(uint64_t count) {
        while (count > 0) {
            if (!MoveToData()) return false;
            // Stops at the end of the current part; MoveToData then steps into the next one on the
            // following pass.
            const size_t step = static_cast<size_t>(std::min<uint64_t>(count, Left()));
            m_offset += step;
            count -= step;
        }
        return true;
    }
    // `count` characters, starting one or two bytes wide; `wide` is set
    // when any of them was stored two bytes wide.
    bool Chars(size_t count, bool twoBytes, std::u16string& text, bool& wide) {
        wide = twoBytes;
        for (size_t i = 0; i < count; ++i) {
            // Checked with Left() instead of leaving the step to U8(), which would take the new
            // part's flag byte for a character. With 5 narrow characters of which 3 fit in the
            // first part, the second part holds a flag byte and then the other 2.
            if (Left() == 0) {
                if (m_part + 1 >= m_parts.size()) return false;
                ++m_part;
                m_offset = 0;
                const std::optional<uint8_t> flags = U8();
                if (!flags) return false;
                twoBytes = (*flags & 0x01) != 0;
                // Once set, `wide` stays set, even if a later part goes back to one byte per
                // character.
                wide = wide || twoBytes;
            }
            std::optional<uint16_t> c;
            if (twoBytes)
                c = U16();
            else if (const std::optional<uint8_t> narrow = U8())
                c = *narrow;
            if (!c) return false;
            text.push_back(static_cast<char16_t>(*c));
        }
        return true;
    }

private:
    size_t Left() const { return m_parts[m_part].size - m_offset; }
    // Steps over used-up and empty parts, but only when a byte is about to be read. A reader
    // standing exactly at the end of a part therefore stays there, which lets Chars() notice the
    // boundary.
    bool MoveToData() {
        while (m_part < m_parts.size() && Left() == 0) {
            if (m_part + 1 >= m_parts.size()) return false;
            ++m_part;
            m_offset = 0;
        }
        return m_part < m_parts.size();
    }

    const std::vector<Segment>& m_parts;
    size_t m_part = 0;
    size_t m_offset = 0;
};

struct Text {
    std::u16string chars;
    bool wide = false;
};

// XLUnicodeString (16-bit count) or, with `rich` set, the SST's
// XLUnicodeRichExtendedString with its formatting runs and extension.
std::optional<Text> ReadUnicodeString(RecordReader& reader, bool rich) {
    // The run count and the extension size come before the characters, while the data they measure
    // comes after them. Both sizes must therefore be remembered until the text has been read.
    const std::optional<uint16_t> count = reader.U16();
    const std::optional<uint8_t> flags = count ? reader.U8() : std::nullopt;
    if (!flags) return std::nullopt;
    uint16_t runs = 0;
    uint32_t extension = 0;
    if (rich && (*flags & 0x08) != 0) {
        const std::optional<uint16_t> value = reader.U16();
        if (!value) return std::nullopt;
        runs = *value;
    }
    if (rich && (*flags & 0x04) != 0) {
        const std::optional<uint32_t> value = reader.U32();
        if (!value) return std::nullopt;
        extension = *value;
    }
    Text text;
    if (!reader.Chars(*count, (*flags & 0x01) != 0, text.chars, text.wide)) return std::nullopt;
    // A formatting run takes 4 bytes, so 3 runs skip 12. Without these skips the next shared
    // string would be read from the middle of this one's formatting.
    if (!reader.Skip(uint64_t{runs} * 4) || !reader.Skip(extension)) return std::nullopt;
    return text;
}

void StoreText(BasicExcelCell& cell, const Text& text) {
    if (text.wide) {
        cell.SetWString(text.chars);
        return;
    }
    std::string narrow;
    // The cast loses nothing: with `wide` clear, the characters all came from single bytes and are
    // at most 0xFF.
    for (char16_t c : text.chars) narrow.push_back(static_cast<char>(c));
    cell.SetString(narrow);
}

// Unpacks a 32-bit RK number, whose two lowest bits are flags and whose upper 30 bits hold the
// value. 0x134B has both flags set: 0x134B >> 2 is 1234, and dividing by 100 gives 12.34.
void StoreRk(BasicExcelCell& cell, uint32_t rk) {
    const bool divideBy100 = (rk & 0x01) != 0;
    const bool integer = (rk & 0x02) != 0;
    double value = 0;
    if (integer) {
        const int32_t number = static_cast<int32_t>(rk) >> 2;
        if (!divideBy100) {
            // SetInteger keeps negative or very large numbers as narrow text, so -5 is stored as
            // "-5", which GetInteger still reads as -5.
            cell.SetInteger(number);
            return;
        }
        value = number;
    } else {
        // The 30 bits are the top of a double whose other bits are zero. 0x3FF00000 gives 1.0, and
        // 0x3FF00001, with the division flag set, gives 0.01.
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    cell.SetDouble(divideBy100 ? value / 100 : value);
}

// A worksheet announced in the globals; `offset` is where its BOF record starts in the stream.
struct BoundSheet {
    uint32_t offset = 0;
    std::string name;
};

class WorkbookParser {
public:
    explicit WorkbookParser(const std::vector<uint8_t>& stream) : m_stream(stream) {}

    bool ReadGlobals(std::vector<BoundSheet>& boundSheets);
    bool ReadSheet(uint32_t offset, BasicExcelWorksheet& sheet);

private:
    bool ReadBof(size_t offset, uint16_t expectedKind, Record& record);
    bool ReadSst(const Record& record);
    bool ReadCell(const Record& record, BasicExcelWorksheet& sheet);
    bool ReadMulRk(const Record& record, BasicExcelWorksheet& sheet);
    bool ReadFormula(const Record& record, BasicExcelWorksheet& sheet);

    const std::vector<uint8_t>& m_stream;
    // Filled by ReadGlobals and then indexed by the label cells of the sheets.
    std::vector<Text> m_sst;
    // The formula cell whose text comes in the next STRING record.
    struct PendingFormulaText {
        bool pending = false;
        uint16_t row = 0;
        uint16_t column = 0;
    };
    PendingFormulaText m_formulaText;
};

bool WorkbookParser::ReadBof(size_t offset, uint16_t expectedKind, Record& record) {
    if (!ReadRecordAt(m_stream, offset, record) || record.type != kRecordBof) return false;
    RecordReader reader(record);
    const std::optional<uint16_t> version = reader.U16();
    const std::optional<uint16_t> kind = version ? reader.U16() : std::nullopt;
    // Requiring the BIFF8 version here lets the rest of the parser assume that version's record
    // layouts.
    return kind && *version == kBiff8Version && *kind == expectedKind;
}

bool WorkbookParser::ReadGlobals(std::vector<BoundSheet>& boundSheets) {
    Record record;
    if (!ReadBof(0, kBofGlobals, record)) return false;
    for (;;) {
        // Running out of records before EOF is a failure, so a globals part that is cut short is
        // not accepted.
        if (!ReadRecordAt(m_stream, record.next, record)) return false;
        RecordReader reader(record);
        switch (record.type) {
            case kRecordEof:
                return true;
            // FILEPASS marks an encrypted workbook, whose record contents cannot be read as plain
            // values.
            case kRecordFilePass:
                return false;
            case kRecordSst:
                if (!ReadSst(record)) return false;
                break;
            case kRecordBoundSheet: {
                const std::optional<uint32_t> offset = reader.U32();
                const std::optional<uint8_t> state = offset ? reader.U8() : std::nullopt;
                const std::optional<uint8_t> kind = state ? reader.U8() : std::nullopt;
                const std::optional<uint8_t> count = kind ? reader.U8() : std::nullopt;
                const std::optional<uint8_t> flags = count ? reader.U8() : std::nullopt;
                Text name;
                if (!flags || !reader.Chars(*count, (*flags & 0x01) != 0, name.chars, name.wide))
                    return false;
                // Other kinds, such as chart sheets, are left out, so indexes in the result count
                // worksheets alone.
                if (*kind == kSheetKindWorksheet)
                    boundSheets.push_back({*offset, platform::Utf16ToUtf8(name.chars)});
                break;
            }
            default:
                break;
        }
    }
}

bool WorkbookParser::ReadSst(const Record& record) {
    RecordReader reader(record);
    // The total is read just to reach the unique count, which is the number of strings stored.
    const std::optional<uint32_t> total = reader.U32();
    const std::optional<uint32_t> unique = total ? reader.U32() : std::nullopt;
    if (!unique) return false;
    m_sst.clear();
    // Strings are appended as they are read, with no memory reserved from the count. A count
    // larger than the data ends in a failed read.
    for (uint32_t i = 0; i < *unique; ++i) {
        std::optional<Text> text = ReadUnicodeString(reader, true);
        if (!text) return false;
        m_sst.push_back(std::move(*text));
    }
    return true;
}

bool WorkbookParser::ReadSheet(uint32_t offset, BasicExcelWorksheet& sheet) {
    Record record;
    if (!ReadBof(offset, kBofWorksheet, record)) return false;
    int depth = 1;  // charts and other substreams may sit inside a sheet
    // Records are handed to ReadCell only at depth 1, so cells of an embedded chart do not land in
    // the sheet. A sheet with one chart goes 1, 2 at the chart's BOF, 1 at its EOF and 0 at its
    // own.
    while (depth > 0) {
        if (!ReadRecordAt(m_stream, record.next, record)) return false;
        if (record.type == kRecordBof) {
            ++depth;
        } else if (record.type == kRecordEof) {
            --depth;
        } else if (depth == 1 && !ReadCell(record, sheet)) {
            return false;
        }
    }
    return true;
}

bool WorkbookParser::ReadCell(const Record& record, BasicExcelWorksheet& sheet) {
    if (record.type == kRecordMulRk) return ReadMulRk(record, sheet);
    if (record.type == kRecordFormula) return ReadFormula(record, sheet);
    if (record.type == kRecordString) {
        RecordReader reader(record);
        const std::optional<Text> text = ReadUnicodeString(reader, false);
        if (!text) return false;
        // Cell cannot return null here, because ReadFormula marks a text as pending only after the
        // same row and column gave a cell. With nothing pending, the text is parsed and dropped.
        if (m_formulaText.pending) StoreText(*sheet.Cell(m_formulaText.row, m_formulaText.column), *text);
        m_formulaText = {};
        return true;
    }
    const bool isCell = record.type == kRecordNumber || record.type == kRecordRk ||
                        record.type == kRecordLabelSst || record.type == kRecordLabel;
    // Records without a cell value are accepted and ignored, so unknown types do not fail the
    // load.
    if (!isCell) return true;

    RecordReader reader(record);
    const std::optional<uint16_t> row = reader.U16();
    const std::optional<uint16_t> column = row ? reader.U16() : std::nullopt;
    const std::optional<uint16_t> format = column ? reader.U16() : std::nullopt;
    BasicExcelCell* cell = format ? sheet.Cell(*row, *column) : nullptr;
    // Null means a record too short for its three leading fields or a column above 255; a 16-bit
    // row is always within the sheet's limit.
    if (cell == nullptr) return false;
    if (record.type == kRecordNumber) {
        const std::optional<double> value = reader.F64();
        if (!value) return false;
        cell->SetDouble(*value);
    } else if (record.type == kRecordRk) {
        const std::optional<uint32_t> rk = reader.U32();
        if (!rk) return false;
        StoreRk(*cell, *rk);
    } else if (record.type == kRecordLabelSst) {
        const std::optional<uint32_t> index = reader.U32();
        // An index outside the shared strings fails the load instead of leaving the cell empty.
        if (!index || *index >= m_sst.size()) return false;
        StoreText(*cell, m_sst[*index]);
    } else {
        const std::optional<Text> text = ReadUnicodeString(reader, false);
        if (!text) return false;
        StoreText(*cell, *text);
    }
    return true;
}

bool WorkbookParser::ReadMulRk(const Record& record, BasicExcelWorksheet& sheet) {
    // row, first column, (format, rk) per cell, last column
    size_t size = 0;
    for (const Segment& part : record.parts) size += part.size;
    // The fixed fields take 6 bytes and each cell another 6, so 24 bytes mean 3 cells. This check
    // is what allows the reads below to be dereferenced without testing them.
    if (size < 6 || (size - 6) % 6 != 0) return false;
    RecordReader reader(record);
    const uint16_t row = *reader.U16();
    const uint16_t firstColumn = *reader.U16();
    const size_t cells = (size - 6) / 6;
    for (size_t i = 0; i < cells; ++i) {
        reader.U16();
        const uint32_t rk = *reader.U32();
        // The sum is a size_t and does not wrap at 16 bits, so a run that leaves the sheet gets
        // null from Cell.
        BasicExcelCell* cell = sheet.Cell(row, firstColumn + i);
        if (cell == nullptr) return false;
        StoreRk(*cell, rk);
    }
    return true;
}

bool WorkbookParser::ReadFormula(const Record& record, BasicExcelWorksheet& sheet) {
    RecordReader reader(record);
    const std::optional<uint16_t> row = reader.U16();
    const std::optional<uint16_t> column = reader.U16();
    const std::optional<uint16_t> format = reader.U16();
    if (!row || !column || !format) return false;
    const uint16_t rowIndex = *row;
    const uint16_t columnIndex = *column;
    uint8_t value[8] = {};
    for (uint8_t& byte : value) {
        const std::optional<uint8_t> next = reader.U8();
        if (!next) return false;
        byte = *next;
    }
    BasicExcelCell* cell = sheet.Cell(rowIndex, columnIndex);
    if (cell == nullptr) return false;
    // Forgets an earlier formula still waiting for its text, so that a later STRING record cannot
    // be stored in the wrong cell.
    m_formulaText = {};
    // The 8 bytes are a double unless the last two are both 0xFF; then the first byte tells the
    // kind of result.
    const bool special = value[6] == 0xFF && value[7] == 0xFF;
    if (!special) {
        double number = 0;
        // The bytes are copied in file order, which requires a little-endian host.
        std::memcpy(&number, value, sizeof number);
        cell->SetDouble(number);
    } else if (value[0] == kFormulaString) {
        // The text itself is not in this record, so ReadCell fills the cell when the STRING record
        // arrives.
        m_formulaText = {true, rowIndex, columnIndex};
    } else if (value[0] == kFormulaBoolean) {
        cell->SetInteger(value[2] != 0 ? 1 : 0);
    } else {
        // Results of other kinds, such as errors, leave an empty cell.
        cell->EraseContents();
    }
    return true;
}

}  // namespace

bool ReadBiffWorkbook(const std::vector<uint8_t>& stream, std::vector<BasicExcelWorksheet>& sheets) {
    sheets.clear();
    WorkbookParser parser(stream);
    std::vector<BoundSheet> boundSheets;
    bool sound = parser.ReadGlobals(boundSheets);
    for (size_t i = 0; sound && i < boundSheets.size(); ++i) {
        sheets.emplace_back(boundSheets[i].name);
        // The reference to the new sheet stays valid during the call, since nothing is added to
        // `sheets` until it returns.
        sound = parser.ReadSheet(boundSheets[i].offset, sheets.back());
    }
    // One damaged sheet discards the ones already read, so callers get the whole workbook or
    // nothing.
    if (!sound) sheets.clear();
    return sound;
}

}  // namespace YExcel
