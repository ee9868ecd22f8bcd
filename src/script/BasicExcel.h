#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "script/BasicExcelWorksheet.h"

namespace YExcel {

// An Excel 97-2003 workbook (BIFF8 records in the "Workbook" stream of a
// compound file), read from and written to the game's disk through the
// platform file system. Only plain cell values are kept: numbers and texts.
class BasicExcel {
public:
    // Reads a workbook. False when the file cannot be opened, is not a
    // compound file, or its container or records are damaged; the workbook
    // is then empty. A sound compound file without a workbook stream loads
    // with no sheets.
    bool Load(std::string_view gamePath);

    // Replaces the contents with `sheets` empty sheets named "Sheet1" ...
    void New(size_t sheets);

    size_t GetTotalWorkSheets() const { return m_sheets.size(); }
    // The sheet, or null when there is none at that index.
    BasicExcelWorksheet* GetWorksheet(size_t index);

    // Writes the workbook, replacing an existing file; true on success.
    bool SaveAs(std::string_view gamePath) const;

private:
    std::vector<BasicExcelWorksheet> m_sheets;
};

}  // namespace YExcel
