/*
 * Turns worksheets into one workbook byte stream by walking their cells twice. The first walk
 * writes no bytes and only collects the texts, because the shared string table has to precede the
 * sheets that index into it. The second walk writes each sheet and adds the texts to a fresh table
 * in the same order, so a text gets the index it has in the table already written. Lengths and
 * sheet offsets that are unknown when their fields are reached are written as zero and patched
 * afterwards.
 */
#include "script/BiffWriter.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "script/BiffRecords.h"

namespace YExcel {

using platform::ByteWriter;

namespace {

constexpr uint16_t kCellFormat = 15;  // the first cell XF after the 15 style XFs
constexpr size_t kStyleFormats = 15;
constexpr size_t kFonts = 4;  // font index 4 does not exist in BIFF

// A shared string: its characters and whether they are stored two bytes wide.
using SharedText = std::pair<bool, std::u16string>;

// A text's index is its place in order of first appearance. Width is part of the key, so the same
// characters stored narrow and wide make two entries.
class SharedStrings {
public:
    // Counts every use but stores a text once: adding "a", "b", "a" returns 0, 1, 0 and leaves a
    // total of 3 with 2 unique texts.
    uint32_t Add(const BasicExcelCell& cell) {
        ++m_total;
        SharedText text{cell.GetType() == BasicExcelCell::Type::WString, cell.GetWString()};
        if (!text.first) {
            // Going through uint8_t keeps bytes from 0x80 up in the range 0x80 to 0xFF; a signed
            // char would otherwise be sign-extended, 0xE9 becoming 0xFFE9.
            for (char c : cell.GetString())
                text.second.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
        }
        // The index offered is the size before the push below; emplace ignores it when the text is
        // already known.
        const auto [found, added] = m_indexes.emplace(text, static_cast<uint32_t>(m_order.size()));
        if (added) m_order.push_back(text);
        return found->second;
    }
    uint32_t Total() const { return m_total; }
    const std::vector<SharedText>& Unique() const { return m_order; }

private:
    uint32_t m_total = 0;
    std::map<SharedText, uint32_t> m_indexes;
    std::vector<SharedText> m_order;
};

// Writes records into the stream, patching each length when it is done.
class RecordWriter {
public:
    explicit RecordWriter(ByteWriter& out) : m_out(out) {}
    // One writer can serve many records in turn, but not nested ones, since only the latest start
    // is remembered. Each Begin needs its End before the next Begin.
    void Begin(uint16_t type) {
        m_start = m_out.Size();
        m_out.U16(type);
        m_out.U16(0);
    }
    // The length field sits 2 bytes into the record and excludes the 4-byte header, so a record
    // without a body gets 0.
    void End() { m_out.PatchU16(m_start + 2, static_cast<uint16_t>(m_out.Size() - m_start - 4)); }
    // Body bytes still free. The body must never pass the limit, as the unsigned subtraction would
    // then wrap to a huge value.
    size_t Room() const { return kMaxRecordData - (m_out.Size() - m_start - 4); }
    size_t OffsetInRecord() const { return m_out.Size() - m_start; }

private:
    ByteWriter& m_out;
    size_t m_start = 0;
};

void WriteBof(ByteWriter& out, uint16_t kind) {
    RecordWriter record(out);
    record.Begin(kRecordBof);
    out.U16(kBiff8Version);
    out.U16(kind);
    out.U16(0x0DBB);  // build
    out.U16(0x07CC);  // year
    out.U32(0);
    out.U32(0x06);
    record.End();
}

void WriteEof(ByteWriter& out) {
    RecordWriter record(out);
    record.Begin(kRecordEof);
    record.End();
}

void WriteFormatting(ByteWriter& out) {
    RecordWriter record(out);
    record.Begin(kRecordCodePage);
    out.U16(1200);  // UTF-16 texts
    record.End();

    record.Begin(kRecordWindow1);
    for (uint16_t value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) out.U16(value);
    record.End();

    for (size_t i = 0; i < kFonts; ++i) {
        record.Begin(kRecordFont);
        for (uint16_t value : {200, 0, 0x7FFF, 400, 0}) out.U16(value);
        out.U32(0);  // underline, family, character set, reserved
        const std::string face = "Arial";
        out.U8(static_cast<uint8_t>(face.size()));
        out.U8(0);
        for (char c : face) out.U8(static_cast<uint8_t>(c));
        record.End();
    }

    // Runs one past the style count: indexes 0 to 14 are style XFs and index 15 is the cell XF
    // that kCellFormat refers to.
    for (size_t i = 0; i <= kStyleFormats; ++i) {
        const bool style = i < kStyleFormats;
        record.Begin(kRecordXf);
        out.U16(0);                        // font
        out.U16(0);                        // number format
        out.U16(style ? 0xFFF5 : 0x0001);  // locked; style XF or child of style 0
        out.U8(0x20);                      // bottom aligned
        out.U8(0);
        out.U8(0);
        out.U8(style ? 0xF4 : 0x00);  // attributes taken from the parent
        out.U32(0);                   // borders
        out.U32(0);
        out.U16(0x20C0);  // default pattern colours
        record.End();
    }

    record.Begin(kRecordStyle);
    out.U16(0x8000);  // built-in style of XF 0
    out.U8(0);        // "Normal"
    out.U8(0xFF);
    record.End();
}

// Writes the SST, splitting it into CONTINUE records where it outgrows a
// record, then the EXTSST that indexes it.
void WriteSharedStrings(ByteWriter& out, const SharedStrings& strings) {
    const std::vector<SharedText>& unique = strings.Unique();
    // Rounding up keeps the index at 128 buckets or fewer, so it fits one record: 1000 texts give
    // size 8 and 125 buckets, 2000 give size 16 and again 125.
    const size_t bucketSize = std::max<size_t>(8, (unique.size() + 127) / 128);
    std::vector<std::pair<uint32_t, uint16_t>> buckets;

    RecordWriter record(out);
    record.Begin(kRecordSst);
    out.U32(strings.Total());
    out.U32(static_cast<uint32_t>(unique.size()));
    for (size_t i = 0; i < unique.size(); ++i) {
        const bool wide = unique[i].first;
        const size_t charSize = wide ? 2 : 1;
        // The 3-byte string header must stay together with the first character. A CONTINUE record
        // begun here starts with a new string, so it carries no extra flag byte.
        if (record.Room() < 3 + charSize) {
            record.End();
            record.Begin(kRecordContinue);
        }
        // Taken after any split above, so both offsets point at the string in the record that
        // really holds it. The first string lies at offset 12: the 4-byte header and two 4-byte
        // counts.
        if (i % bucketSize == 0) {
            buckets.emplace_back(static_cast<uint32_t>(out.Size()),
                                 static_cast<uint16_t>(record.OffsetInRecord()));
        }
        out.U16(static_cast<uint16_t>(unique[i].second.size()));
        out.U8(wide ? 1 : 0);
        for (char16_t c : unique[i].second) {
            // A character is never cut in two, and text resuming in a CONTINUE record needs its
            // width flag again. After that flag 8223 bytes remain, so 4111 wide characters fit and
            // one byte stays unused.
            if (record.Room() < charSize) {
                record.End();
                record.Begin(kRecordContinue);
                out.U8(wide ? 1 : 0);
            }
            if (wide)
                out.U16(c);
            else
                out.U8(static_cast<uint8_t>(c));
        }
    }
    record.End();

    record.Begin(kRecordExtSst);
    out.U16(static_cast<uint16_t>(bucketSize));
    for (const auto& [streamOffset, recordOffset] : buckets) {
        out.U32(streamOffset);
        out.U16(recordOffset);
        out.U16(0);
    }
    record.End();
}

void WriteSheetName(ByteWriter& out, const std::string& utf8Name) {
    // Sheet names are limited to 31 characters.
    const std::u16string name = platform::Utf8ToUtf16(utf8Name).substr(0, 31);
    bool wide = false;
    // One character above 0xFF makes the whole name two bytes wide; the length byte counts
    // characters, not bytes.
    for (char16_t c : name) wide = wide || c > 0xFF;
    out.U8(static_cast<uint8_t>(name.size()));
    out.U8(wide ? 1 : 0);
    for (char16_t c : name) {
        if (wide)
            out.U16(c);
        else
            out.U8(static_cast<uint8_t>(c));
    }
}

void WriteCell(ByteWriter& out, uint16_t row, uint16_t column, const BasicExcelCell& cell,
               uint32_t textIndex) {
    RecordWriter record(out);
    const BasicExcelCell::Type type = cell.GetType();
    const int32_t integer = cell.GetInteger();
    // An RK integer has 30 signed bits, -536870912 to 536870911. Integers outside that range are
    // stored as NUMBER doubles.
    const bool fitsRk = integer >= -(1 << 29) && integer < (1 << 29);
    if (type == BasicExcelCell::Type::Int && fitsRk) {
        record.Begin(kRecordRk);
    } else if (type == BasicExcelCell::Type::Int || type == BasicExcelCell::Type::Double) {
        record.Begin(kRecordNumber);
    } else {
        record.Begin(kRecordLabelSst);
    }
    out.U16(row);
    out.U16(column);
    out.U16(kCellFormat);
    if (type == BasicExcelCell::Type::Int && fitsRk) {
        // The low two bits are flags, and 0x02 marks an integer: 5 becomes 0x16 and -1 becomes
        // 0xFFFFFFFE.
        out.U32((static_cast<uint32_t>(integer) << 2) | 0x02);
    } else if (type == BasicExcelCell::Type::Int || type == BasicExcelCell::Type::Double) {
        out.F64(cell.GetDouble());
    } else {
        out.U32(textIndex);
    }
    record.End();
}

// Both passes share this loop so that they meet the texts in the same order; a cell skipped in
// only one of them would shift the later indexes.
void WriteSheet(ByteWriter& out, const BasicExcelWorksheet& sheet, SharedStrings& strings, bool countOnly) {
    RecordWriter record(out);
    if (!countOnly) {
        WriteBof(out, kBofWorksheet);
        record.Begin(kRecordDimensions);
        out.U32(0);
        // The bounds are a first index and one past the last, so the totals go in unchanged.
        out.U32(static_cast<uint32_t>(sheet.GetTotalRows()));
        out.U16(0);
        out.U16(static_cast<uint16_t>(sheet.GetTotalCols()));
        out.U16(0);
        record.End();
        record.Begin(kRecordWindow2);
        out.U16(0x06B6);
        out.U16(0);
        out.U16(0);
        out.U32(0x40);
        out.U16(0);
        out.U16(0);
        out.U32(0);
        record.End();
    }
    for (size_t row = 0; row < sheet.GetTotalRows(); ++row) {
        for (size_t column = 0; column < sheet.GetTotalCols(); ++column) {
            const BasicExcelCell* cell = sheet.FindCell(row, column);
            if (cell == nullptr || cell->GetType() == BasicExcelCell::Type::Undefined) continue;
            const bool text = cell->GetType() == BasicExcelCell::Type::String ||
                              cell->GetType() == BasicExcelCell::Type::WString;
            const uint32_t textIndex = text ? strings.Add(*cell) : 0;
            if (!countOnly) {
                WriteCell(out, static_cast<uint16_t>(row), static_cast<uint16_t>(column), *cell, textIndex);
            }
        }
    }
    if (!countOnly) WriteEof(out);
}

}  // namespace

std::vector<uint8_t> WriteBiffWorkbook(const std::vector<BasicExcelWorksheet>& sheets) {
    // The shared strings go into the globals, ahead of the sheets that use them.
    SharedStrings strings;
    ByteWriter unused;
    for (const BasicExcelWorksheet& sheet : sheets) WriteSheet(unused, sheet, strings, true);

    ByteWriter out;
    WriteBof(out, kBofGlobals);
    WriteFormatting(out);
    std::vector<size_t> sheetOffsetFields;
    RecordWriter record(out);
    for (const BasicExcelWorksheet& sheet : sheets) {
        record.Begin(kRecordBoundSheet);
        // Remembers where this sheet's offset field lies, since the sheet's position is known only
        // once the globals and earlier sheets are written.
        sheetOffsetFields.push_back(out.Size());
        out.U32(0);
        out.U8(0);  // visible
        out.U8(kSheetKindWorksheet);
        WriteSheetName(out, sheet.GetName());
        record.End();
    }
    WriteSharedStrings(out, strings);
    WriteEof(out);

    SharedStrings sheetStrings;  // hands out the same indexes again, in the same order
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Must come before WriteSheet, while the stream's size is still the position of this
        // sheet's BOF.
        out.PatchU32(sheetOffsetFields[i], static_cast<uint32_t>(out.Size()));
        WriteSheet(out, sheets[i], sheetStrings, false);
    }
    return std::move(out.Bytes());
}

}  // namespace YExcel
