/*
 * Places the shared frame controls, restores and stores the window's rectangle, and handles
 * history paging, history saving and typed commands for the windows derived from it. The grip and
 * the input line are made here, but m_history and m_closeButton are only used here, so a derived
 * window must set them before it calls PlaceFrameControls, PageHistory or SaveHistoryTo.
 * TakePlacement remembers the record that SavePlacement later writes to.
 */
#include "ui/windows/chat/UIChatConversationWnd.h"

#include "app/CClientState.h"
#include "ui/SizeGrid.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIResizer.h"

namespace {

constexpr int32_t kConversationGripDirection = UIResizer::kBottomRight;
constexpr uint32_t kConversationGripColour = 0xFFFF00FF;
constexpr int32_t kConversationGripInset = 15;
constexpr uint32_t kConversationSavedColour = 0xFF00;

}  // namespace

// The steps count from the minimum, so widths run 280, 312, 344 and so on rather than in multiples
// of 32.
int32_t UIChatConversationWnd::ClampWidth(int32_t width) {
    return SnapSizeToGrid(width, kMinWidth, kMaxWidth, kSizeStep);
}

int32_t UIChatConversationWnd::ClampHeight(int32_t height) {
    return SnapSizeToGrid(height, kMinHeight, kMaxHeight, kSizeStep);
}

// Moves forward by whole characters while the end stays within the limit. Two characters of two
// bytes each with a limit of 3 give 2 bytes, because the second would end at 4.
std::string UIChatConversationWnd::CutToWholeChars(const std::string& text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = NextServiceChar(text, end);
        // The second test ends the loop when the scan does not advance, which would otherwise
        // repeat for ever.
        if (next > limit || next <= end) break;
        end = next;
    }
    return text.substr(0, end);
}

void UIChatConversationWnd::MakeResizeGrip(int32_t w, int32_t h) {
    m_resizer = new UIResizer();
    m_resizer->Create(16, 16);
    m_resizer->Move(w - kConversationGripInset, h - kConversationGripInset);
    m_resizer->SetDirection(kConversationGripDirection);
    m_resizer->SetBitmapName("유저인터페이스\\btn_resize.bmp");
    m_resizer->SetColors(kConversationGripColour, kConversationGripColour);
    AddChild(m_resizer);
}

void UIChatConversationWnd::MakeInputLine(int32_t w, int32_t h, int32_t id) {
    m_input = new UIChatEditCtrl();
    m_input->Create(w - 30, 16);
    m_input->Move(3, h - 18);
    m_input->m_maxLength = kMaxInputLength;
    m_input->m_id = id;
    m_input->m_keepTextOnEnter = 1;
    AddChild(m_input);
    g_windowMgr.SetFocusEdit(m_input);
}

// The offsets repeat those of MakeResizeGrip and MakeInputLine and have to change together with
// them.
void UIChatConversationWnd::PlaceFrameControls(int32_t w, int32_t h) {
    m_resizer->Move(w - kConversationGripInset, h - kConversationGripInset);
    m_input->Resize(w - 30, 16);
    m_input->Move(3, h - 18);
    m_closeButton->Move(w - 14, 3);
}

void UIChatConversationWnd::PageHistory(int32_t message) {
    if (m_history->m_scrollable == 0) return;
    m_history->SendMsg(this, message == kMsgPageUp ? UIListBox::kMsgPageUp : UIListBox::kMsgPageDown);
}

// A null record detaches the window: it keeps its present place, and SavePlacement then does
// nothing.
void UIChatConversationWnd::TakePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    // Sizing goes through the window's own resize message, so a stored size gets the same handling
    // as a drag of the grip.
    SendMsg(this, kMsgResize, kConversationGripDirection, record->w, record->h);
    Move(record->x, record->y);
}

void UIChatConversationWnd::SavePlacement() const {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

void UIChatConversationWnd::SaveHistoryTo(const std::string& path, bool withKey) {
    if (path.empty()) return;
    const bool saved =
        withKey ? m_history->SaveToFileWithHash(path.c_str()) : m_history->SaveToFile(path.c_str());
    if (!saved) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    PrintChatLine((path + " is Saved.").c_str(), kConversationSavedColour);
}

bool UIChatConversationWnd::ParseCommandLine(const std::string& line, int32_t& kind,
                                             std::array<std::string, 3>& args) {
    CClientState& state = GetClientState();
    // Emotions are tried first; on this return kind and args are left untouched, so the caller
    // must not read them.
    if (state.GetEmotionByText(line.c_str())) return false;
    kind = 0;
    const int32_t messageStart = state.ParseChatCommand(line.c_str(), kind, args);
    // A negative start sets no chat text. A start equal to the line's length is allowed and gives
    // an empty text, while a larger one would make substr throw.
    if (messageStart >= 0 && static_cast<size_t>(messageStart) <= line.size())
        g_windowMgr.SetChatSendText(line.substr(static_cast<size_t>(messageStart)));
    return true;
}

void UIChatConversationWnd::PrintChatLine(const char* text, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, static_cast<intptr_t>(colour));
}
