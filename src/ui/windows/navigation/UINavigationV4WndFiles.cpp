#include <algorithm>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/FolderUtils.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"

// Navigationdata files: text files of map cells the player keeps in the
// client's "Navigationdata" folder, listed in the drop-down list window and
// loaded into the target list, one target per line.

namespace {

constexpr const char* kFileDataFolder = "Navigationdata\\";
constexpr const char* kFileDataPattern = "*.txt";
// A line is read in pieces of at most this many bytes.
constexpr size_t kFileLinePieceBytes = 1023;
// A data file larger than this is not a list of cells: it is not read.
constexpr uint64_t kFileMaxDataFileBytes = 4 * 1024 * 1024;
constexpr int32_t kFileListRowHeight = 16;
constexpr int32_t kFileListWidth = 160;
constexpr int32_t kFileListMaxHeight = 160;
constexpr int32_t kFileMsgAddText = 31;
constexpr int32_t kFileMsgSelectRow = 40;
constexpr int32_t kFileListLeftFromRight = 165;
constexpr int32_t kFileListTop = 36;

bool FileIsSeparator(char c) { return c == '\t' || c == ' ' || c == ',' || c == '\n'; }

// The lines of the file as the reader takes them: up to and including a
// line feed, or 1023 bytes of a longer line.
std::vector<std::string> FileSplitPieces(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> pieces;
    std::string piece;
    for (uint8_t byte : bytes) {
        piece.push_back(static_cast<char>(byte));
        if (byte == '\n' || piece.size() == kFileLinePieceBytes) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::vector<std::string> UINavigationV4Wnd::SplitDataLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (!FileIsSeparator(c)) {
            word.push_back(c);
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void UINavigationV4Wnd::ListNaviDataFiles() {
    g_windowMgr.DeleteWindow(UIComboBoxWnd::kWindowId);
    m_fileList.clear();
    FindFilesToVector(m_fileList, kFileDataFolder, kFileDataPattern);
    if (m_fileList.empty()) return;
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(UIComboBoxWnd::kWindowId));
    if (list == nullptr) return;
    for (const std::string& name : m_fileList) list->SendMsg(this, kFileMsgAddText, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, kFileMsgSelectRow, 0);
    const int32_t rows = static_cast<int32_t>(m_fileList.size());
    list->Resize(kFileListWidth, std::min(kFileListRowHeight * rows, kFileListMaxHeight));
    list->SetOwner(this);
    int32_t x = m_width - kFileListLeftFromRight;
    int32_t y = kFileListTop;
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

bool UINavigationV4Wnd::LoadNaviDataFile(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(m_fileList.size()) || m_fileList[static_cast<size_t>(i)].empty())
        return false;
    std::vector<uint8_t> bytes;
    const std::string path = kFileDataFolder + m_fileList[static_cast<size_t>(i)];
    const platform::FileReadResult read =
        platform::ReadWholeFile(platform::GetFileSystem(), path, kFileMaxDataFileBytes, bytes);
    if (read.status != platform::FileReadStatus::Read) return false;
    CNaviMgr& navi = *CNaviMgr::CreateInstance();
    navi.ClearTargetList();
    for (const std::string& piece : FileSplitPieces(bytes)) navi.ParseNaviDataLines(SplitDataLine(piece));
    navi.GroupTargetsOnePerRow();
    if (navi.GetTargetListCount() > 0) RecordReplayBytes(CNaviMgr::kReplayTargetList, navi.SerializeTargetList());
    FillResultList();
    SendMsg(this, kWndMsgCommand, kIdDataFileLoaded);
    return true;
}
