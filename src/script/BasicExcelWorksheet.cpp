/*
 * Grows a sheet's cells on demand as rows of differing lengths, while m_totalColumns remembers the
 * widest row.
 */
#include "script/BasicExcelWorksheet.h"

#include <algorithm>

namespace YExcel {

BasicExcelCell* BasicExcelWorksheet::Cell(size_t row, size_t column) {
    if (row >= kMaxRows || column >= kMaxColumns) return nullptr;
    // Either resize may move cells, so pointers from earlier Cell calls must not be kept across
    // this one.
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    std::vector<BasicExcelCell>& cells = m_rows[row];
    if (column >= cells.size()) cells.resize(column + 1);
    m_totalColumns = std::max(m_totalColumns, column + 1);
    return &cells[column];
}

const BasicExcelCell* BasicExcelWorksheet::FindCell(size_t row, size_t column) const {
    if (row >= m_rows.size() || column >= m_rows[row].size()) return nullptr;
    return &m_rows[row][column];
}

}  // namespace YExcel
