#pragma once

#include <cstdint>

namespace YExcel {

// Record numbers and values of the BIFF8 workbook stream.
inline constexpr uint16_t kRecordFormula = 0x0006;
inline constexpr uint16_t kRecordEof = 0x000A;
inline constexpr uint16_t kRecordFilePass = 0x002F;
inline constexpr uint16_t kRecordFont = 0x0031;
inline constexpr uint16_t kRecordContinue = 0x003C;
inline constexpr uint16_t kRecordWindow1 = 0x003D;
inline constexpr uint16_t kRecordCodePage = 0x0042;
inline constexpr uint16_t kRecordBoundSheet = 0x0085;
inline constexpr uint16_t kRecordMulRk = 0x00BD;
inline constexpr uint16_t kRecordXf = 0x00E0;
inline constexpr uint16_t kRecordSst = 0x00FC;
inline constexpr uint16_t kRecordLabelSst = 0x00FD;
inline constexpr uint16_t kRecordExtSst = 0x00FF;
inline constexpr uint16_t kRecordDimensions = 0x0200;
inline constexpr uint16_t kRecordNumber = 0x0203;
inline constexpr uint16_t kRecordLabel = 0x0204;
inline constexpr uint16_t kRecordString = 0x0207;
inline constexpr uint16_t kRecordWindow2 = 0x023E;
inline constexpr uint16_t kRecordRk = 0x027E;
inline constexpr uint16_t kRecordStyle = 0x0293;
inline constexpr uint16_t kRecordBof = 0x0809;

inline constexpr uint16_t kBiff8Version = 0x0600;
inline constexpr uint16_t kBofGlobals = 0x0005;
inline constexpr uint16_t kBofWorksheet = 0x0010;
inline constexpr uint8_t kSheetKindWorksheet = 0;

// The first byte of a FORMULA record's cached value when its last two bytes
// are 0xFFFF.
inline constexpr uint8_t kFormulaString = 0;
inline constexpr uint8_t kFormulaBoolean = 1;

// Largest record body; longer data goes on in CONTINUE records.
inline constexpr uint16_t kMaxRecordData = 8224;

}  // namespace YExcel
