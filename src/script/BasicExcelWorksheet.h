#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "script/BasicExcelCell.h"

namespace YExcel {

// A worksheet: a name and a grid of cells that grows to take in every cell
// asked for.
class BasicExcelWorksheet {
public:
    static constexpr size_t kMaxRows = 65536;
    static constexpr size_t kMaxColumns = 256;

    explicit BasicExcelWorksheet(std::string name) : m_name(std::move(name)) {}

    // The sheet's name in UTF-8.
    const std::string& GetName() const { return m_name; }
    // One past the highest row / column index in use.
    size_t GetTotalRows() const { return m_rows.size(); }
    size_t GetTotalCols() const { return m_totalColumns; }

    // The cell at a row and column, or null beyond row 65535 or column 255.
    BasicExcelCell* Cell(size_t row, size_t column);
    // The cell if the grid holds it, without growing the sheet.
    const BasicExcelCell* FindCell(size_t row, size_t column) const;

private:
    std::string m_name;
    std::vector<std::vector<BasicExcelCell>> m_rows;
    size_t m_totalColumns = 0;
};

}  // namespace YExcel
