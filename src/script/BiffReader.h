#pragma once

#include <cstdint>
#include <vector>

#include "script/BasicExcelWorksheet.h"

namespace YExcel {

// Reads the worksheets of a BIFF8 workbook stream: the globals (BOF,
// BOUNDSHEET, SST with its CONTINUE records, EOF), then each worksheet's
// numbers (NUMBER, RK, MULRK), texts (LABELSST, LABEL) and the cached values
// of formulas. Other records are skipped. False, with `sheets` empty, when
// a record, a string or an offset does not fit the stream, or the stream is
// not BIFF8 or is encrypted.
bool ReadBiffWorkbook(const std::vector<uint8_t>& stream, std::vector<BasicExcelWorksheet>& sheets);

}  // namespace YExcel
