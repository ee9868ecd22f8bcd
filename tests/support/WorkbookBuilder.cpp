/*
 * Assembles a BIFF8 workbook as raw bytes. The cell methods encode their record at once and append
 * it to m_cells, so call order is file order; shared strings and the part size are merely stored
 * and laid out when Stream runs, so they can be set before or after the cells. Stream writes the
 * workbook globals first, then the sheet with the collected cells, and File wraps that stream in a
 * compound file. Both are const and rebuild their result from the stored state, so a builder can
 * be extended and written again.
 */
#include "support/WorkbookBuilder.h"

#include <cstring>

#include "script/CompoundFile.h"

namespace testkit {
namespace {

// Low byte first whatever the host's byte order: 0x0203 goes out as 03 02. The wider writers build
// on this one.
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, static_cast<uint16_t>(value));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

// The bit pattern is copied out through memcpy, which avoids an aliasing cast, and goes out low
// half first.
void PutDouble(std::vector<uint8_t>& out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(out, static_cast<uint32_t>(bits));
    Put32(out, static_cast<uint32_t>(bits >> 32));
}

// A narrow character keeps just its low 8 bits, so text with characters above 0xFF needs `wide`.
void PutChars(std::vector<uint8_t>& out, const std::u16string& text, bool wide) {
    for (char16_t c : text) {
        if (wide)
            Put16(out, c);
        else
            out.push_back(static_cast<uint8_t>(c));
    }
}

// The length field has 16 bits, so a body must stay below 65536 bytes for the header to agree with
// what follows.
void PutRecord(std::vector<uint8_t>& out, uint16_t type, const std::vector<uint8_t>& body) {
    Put16(out, type);
    Put16(out, static_cast<uint16_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Six bytes at the start of a single-cell record. MulRk does not use this, because it repeats the
// third word for every value.
std::vector<uint8_t> CellHeader(uint16_t row, uint16_t column) {
    std::vector<uint8_t> body;
    Put16(body, row);
    Put16(body, column);
    Put16(body, 15);
    return body;
}

// A 16-byte body. Stream passes 0x0005 for the workbook globals and 0x0010 for the worksheet.
std::vector<uint8_t> Bof(uint16_t kind) {
    std::vector<uint8_t> body;
    Put16(body, 0x0600);
    Put16(body, kind);
    Put32(body, 0);
    Put32(body, 0);
    Put32(body, 6);
    return body;
}

}  // namespace

WorkbookBuilder& WorkbookBuilder::SharedString(const std::u16string& text, bool wide) {
    m_strings.push_back({text, wide});
    return *this;
}

// Read when Stream runs, so the last call before that counts for the whole table.
WorkbookBuilder& WorkbookBuilder::SstPartSize(size_t bytes) {
    m_sstPartSize = bytes;
    return *this;
}

WorkbookBuilder& WorkbookBuilder::Number(uint16_t row, uint16_t column, double value) {
    std::vector<uint8_t> body = CellHeader(row, column);
    PutDouble(body, value);
    return Record(0x0203, body);
}

WorkbookBuilder& WorkbookBuilder::Rk(uint16_t row, uint16_t column, uint32_t rk) {
    std::vector<uint8_t> body = CellHeader(row, column);
    Put32(body, rk);
    return Record(0x027E, body);
}

// One record for a run of neighbouring cells. The closing word is the last column: three values
// from column 2 give 2 + 3 - 1 = 4. `rks` must hold at least one value, or the last column would
// lie before the first.
WorkbookBuilder& WorkbookBuilder::MulRk(uint16_t row, uint16_t firstColumn,
                                        const std::vector<uint32_t>& rks) {
    std::vector<uint8_t> body;
    Put16(body, row);
    Put16(body, firstColumn);
    for (uint32_t rk : rks) {
        Put16(body, 15);
        Put32(body, rk);
    }
    Put16(body, static_cast<uint16_t>(firstColumn + rks.size() - 1));
    return Record(0x00BD, body);
}

// `index` counts the SharedString calls from 0. It is not checked, so a test can also point past
// the table.
WorkbookBuilder& WorkbookBuilder::LabelSst(uint16_t row, uint16_t column, uint32_t index) {
    std::vector<uint8_t> body = CellHeader(row, column);
    Put32(body, index);
    return Record(0x00FD, body);
}

WorkbookBuilder& WorkbookBuilder::Label(uint16_t row, uint16_t column, const std::u16string& text,
                                        bool wide) {
    std::vector<uint8_t> body = CellHeader(row, column);
    Put16(body, static_cast<uint16_t>(text.size()));
    body.push_back(wide ? 1 : 0);
    PutChars(body, text, wide);
    return Record(0x0204, body);
}

WorkbookBuilder& WorkbookBuilder::FormulaNumber(uint16_t row, uint16_t column, double value) {
    std::vector<uint8_t> body = CellHeader(row, column);
    PutDouble(body, value);
    Put16(body, 0);  // flags
    Put32(body, 0);  // chain
    Put16(body, 0);  // no formula tokens
    return Record(0x0006, body);
}

WorkbookBuilder& WorkbookBuilder::FormulaText(uint16_t row, uint16_t column, const std::u16string& text) {
    std::vector<uint8_t> body = CellHeader(row, column);
    // These eight bytes stand where FormulaNumber puts its double. FF FF at the end marks the
    // result as not a number, and the leading 0 says it is a string held in the next record.
    body.insert(body.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
    Put16(body, 0);
    Put32(body, 0);
    Put16(body, 0);
    // Both records are added in one call, so no other record can come between the formula and its
    // text.
    Record(0x0006, body);
    std::vector<uint8_t> value;
    Put16(value, static_cast<uint16_t>(text.size()));
    value.push_back(1);
    PutChars(value, text, true);
    return Record(0x0207, value);
}

WorkbookBuilder& WorkbookBuilder::Record(uint16_t type, const std::vector<uint8_t>& body) {
    PutRecord(m_cells, type, body);
    return *this;
}

std::vector<uint8_t> WorkbookBuilder::Stream() const {
    std::vector<uint8_t> out;
    PutRecord(out, 0x0809, Bof(0x0005));

    std::vector<uint8_t> boundSheet;
    // The 4 skips the type and length words of the record about to be written. The BOF record
    // takes 4 + 16 = 20 bytes, so the offset field lies at byte 24.
    const size_t sheetOffsetField = out.size() + 4;
    // A placeholder: the sheet's position is known once the string table and the end of the
    // globals are written.
    Put32(boundSheet, 0);
    // Two zero bytes for a visible worksheet, the name's length 6, a 0 for one byte a character,
    // then the name.
    boundSheet.insert(boundSheet.end(), {0, 0, 6, 0, 'S', 'h', 'e', 'e', 't', '1'});
    PutRecord(out, 0x0085, boundSheet);

    // The SST's bytes, cut into parts; a string's characters that go on in
    // the next part get that part's leading compression byte.
    std::vector<std::vector<uint8_t>> parts(1);
    // The total and the unique count are the same number, since equal strings are not merged.
    Put32(parts[0], static_cast<uint32_t>(m_strings.size()));
    Put32(parts[0], static_cast<uint32_t>(m_strings.size()));
    for (const Text& text : m_strings) {
        const size_t charSize = text.wide ? 2 : 1;
        // A string's 3-byte header must not be split, and a character has to fit behind it. With a
        // limit of 16, the counts take 8 bytes and a narrow string's header 3, so five characters
        // fill the part and the sixth opens the next one after its flag byte.
        if (parts.back().size() + 3 + charSize > m_sstPartSize) parts.emplace_back();
        Put16(parts.back(), static_cast<uint16_t>(text.chars.size()));
        parts.back().push_back(text.wide ? 1 : 0);
        for (char16_t c : text.chars) {
            // The test covers the whole character, so a wide one is never cut between its two
            // bytes.
            if (parts.back().size() + charSize > m_sstPartSize) {
                parts.emplace_back();
                parts.back().push_back(text.wide ? 1 : 0);
            }
            PutChars(parts.back(), std::u16string(1, c), text.wide);
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) PutRecord(out, i == 0 ? 0x00FC : 0x003C, parts[i]);
    PutRecord(out, 0x000A, {});

    const uint32_t sheetOffset = static_cast<uint32_t>(out.size());
    // Fills in the placeholder with the position of the sheet's BOF, counted from the start of the
    // stream.
    for (size_t i = 0; i < 4; ++i) out[sheetOffsetField + i] = static_cast<uint8_t>(sheetOffset >> (8 * i));
    PutRecord(out, 0x0809, Bof(0x0010));
    out.insert(out.end(), m_cells.begin(), m_cells.end());
    PutRecord(out, 0x000A, {});
    return out;
}

std::vector<uint8_t> WorkbookBuilder::File() const {
    return YExcel::CompoundFile::Build(u"Workbook", Stream());
}

// The low two bits of an RK are flags, and 0x02 marks an integer: 5 becomes 0x14 | 0x02 = 0x16.
// The shift drops the top two bits, so the value must fit in 30 signed bits; the cast comes first
// to shift an unsigned number.
uint32_t WorkbookBuilder::RkInteger(int32_t value) { return (static_cast<uint32_t>(value) << 2) | 0x02; }

// Bit 0 asks the reader to divide by 100: 1234 becomes 0x134B and reads as 12.34.
uint32_t WorkbookBuilder::RkHundredths(int32_t value) { return RkInteger(value) | 0x01; }

}  // namespace testkit
