#pragma once

#include <cstdint>
#include <vector>

#include "script/BasicExcelWorksheet.h"

namespace YExcel {

// A BIFF8 workbook stream for `sheets`: globals with the default fonts, cell
// formats and style, the shared strings, then each sheet's cells (integers
// as RK, other numbers as NUMBER, texts as LABELSST).
std::vector<uint8_t> WriteBiffWorkbook(const std::vector<BasicExcelWorksheet>& sheets);

}  // namespace YExcel
