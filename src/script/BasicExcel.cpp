/*
 * Loads and saves a workbook by passing it through three layers: the platform file system delivers
 * or stores the bytes, CompoundFile unwraps or builds the container, and the BIFF reader and
 * writer convert its stream from and to m_sheets.
 */
#include "script/BasicExcel.h"

#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "script/BiffReader.h"
#include "script/BiffWriter.h"
#include "script/CompoundFile.h"

namespace YExcel {
namespace {

bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& bytes) {
    return platform::ReadWholeFile(platform::GetFileSystem(), gamePath, CFile::kMaxTableSize, bytes).status ==
           platform::FileReadStatus::Read;
}

}  // namespace

bool BasicExcel::Load(std::string_view gamePath) {
    m_sheets.clear();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(gamePath, bytes)) return false;

    CompoundFile container;
    if (container.Open(bytes) != CompoundFile::Status::Ok) return false;
    std::vector<uint8_t> stream;
    CompoundFile::Status status = container.ReadStream(u"Workbook", stream);
    // The second name gets its turn only after StreamMissing, so a "Workbook" stream that fails in
    // another way makes the load fail.
    if (status == CompoundFile::Status::StreamMissing) status = container.ReadStream(u"Book", stream);
    if (status == CompoundFile::Status::StreamMissing) return true;
    if (status != CompoundFile::Status::Ok) return false;
    return ReadBiffWorkbook(stream, m_sheets);
}

void BasicExcel::New(size_t sheets) {
    m_sheets.clear();
    for (size_t i = 0; i < sheets; ++i) m_sheets.emplace_back("Sheet" + std::to_string(i + 1));
}

BasicExcelWorksheet* BasicExcel::GetWorksheet(size_t index) {
    // The pointer goes into m_sheets, so it dangles once Load or New replaces the sheets.
    return index < m_sheets.size() ? &m_sheets[index] : nullptr;
}

bool BasicExcel::SaveAs(std::string_view gamePath) const {
    const std::vector<uint8_t> bytes = CompoundFile::Build(u"Workbook", WriteBiffWorkbook(m_sheets));
    return platform::GetFileSystem().WriteFileAtomically(gamePath, bytes.data(), bytes.size());
}

}  // namespace YExcel
