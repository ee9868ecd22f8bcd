#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Writes a minimal BIFF8 workbook record by record, for tests that need
// record kinds or layouts the workbook kit does not write itself: one
// worksheet named "Sheet1", a shared string table split into CONTINUE
// records at a chosen size, and the cell records added in order.
class WorkbookBuilder {
public:
    // A shared string, stored one byte a character unless `wide`.
    WorkbookBuilder& SharedString(const std::u16string& text, bool wide);
    // Largest body of the SST and of each CONTINUE record after it.
    WorkbookBuilder& SstPartSize(size_t bytes);

    WorkbookBuilder& Number(uint16_t row, uint16_t column, double value);
    WorkbookBuilder& Rk(uint16_t row, uint16_t column, uint32_t rk);
    WorkbookBuilder& MulRk(uint16_t row, uint16_t firstColumn, const std::vector<uint32_t>& rks);
    WorkbookBuilder& LabelSst(uint16_t row, uint16_t column, uint32_t index);
    WorkbookBuilder& Label(uint16_t row, uint16_t column, const std::u16string& text, bool wide);
    WorkbookBuilder& FormulaNumber(uint16_t row, uint16_t column, double value);
    // A formula whose cached value is a text, given in the STRING record after it.
    WorkbookBuilder& FormulaText(uint16_t row, uint16_t column, const std::u16string& text);
    // Any record of the worksheet, as it is.
    WorkbookBuilder& Record(uint16_t type, const std::vector<uint8_t>& body);

    // The workbook stream, and the stream inside a compound file.
    std::vector<uint8_t> Stream() const;
    std::vector<uint8_t> File() const;

    // RK values: an integer, and an integer meant to be divided by 100.
    static uint32_t RkInteger(int32_t value);
    static uint32_t RkHundredths(int32_t value);

private:
    struct Text {
        std::u16string chars;
        bool wide = false;
    };
    std::vector<Text> m_strings;
    size_t m_sstPartSize = 8224;
    std::vector<uint8_t> m_cells;
};

}  // namespace testkit
