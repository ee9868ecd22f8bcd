/*
 * Shows an NPC's text in a viewer child and reports button clicks to the current mode. Requests
 * arrive through SendMsg: text messages fill the viewer and set the NPC id, button messages set
 * what the next click sends, and a command message runs the click. After an accepted click on
 * "next" the old text stays until new text arrives, which m_clearPending records. Buttons go in
 * two steps, DropButton first and OnProcess later. GetSaveData and Restore carry the lines and the
 * clear flag through a tagged byte block.
 */
#include "ui/windows/basic/UISayDialogWnd.h"

#include <algorithm>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CReplayMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/windows/basic/NpcDialogShared.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

// The viewer fills the window less a 10-pixel margin and the button row.
constexpr int32_t kViewerMargin = 10;
constexpr int32_t kViewerWidthLoss = 20;
// 10 pixels above and 30 below: in a window 180 high the viewer ends at y 150, just over the
// button row at y 156.
constexpr int32_t kViewerHeightLoss = 40;
// Lines wrap short of the viewer's right edge, leaving room for its bar.
constexpr int32_t kViewerWrapLoss = 65;
constexpr uint32_t kViewerBackColour = 0xFFF2F2F2;
// Buttons line up leftwards from the right edge, 4 pixels apart, 24 pixels
// above the bottom.
constexpr int32_t kButtonGap = 4;
constexpr int32_t kButtonRowFromBottom = 24;

}  // namespace

UISayDialogWnd::UISayDialogWnd() = default;

UISayDialogWnd::~UISayDialogWnd() = default;

void UISayDialogWnd::OnCreate(int32_t w, int32_t h) {
    m_textViewer = new UITagTextViewer();
    m_textViewer->Create(w - kViewerWidthLoss, h - kViewerHeightLoss);
    m_textViewer->m_backColour = kViewerBackColour;
    // In a window 280 wide the text wraps at 215 while the viewer itself is 260 wide.
    m_textViewer->m_layoutWidth = w - kViewerWrapLoss;
    m_textViewer->Move(kViewerMargin, kViewerMargin);
    AddChild(m_textViewer);
    m_npcId = 0;
    m_defPushId = kNoWindowId;
    m_clearPending = 0;
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, m_width, m_height); }

void UISayDialogWnd::OnProcess() {
    for (UIBitmapButton* button : m_droppedButtons) RemoveChild(button, 1);
    // Emptied in the same pass, or the next frame would remove the same buttons a second time.
    m_droppedButtons.clear();
}

void UISayDialogWnd::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    // The viewer is null until OnCreate has run; a resize before that touches the window alone.
    if (m_textViewer != nullptr) m_textViewer->Resize(w - kViewerWidthLoss, h - kViewerHeightLoss);
}

void UISayDialogWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

std::vector<uint8_t> UISayDialogWnd::GetSaveData() {
    // The order of the blocks matters to Restore: the lines come first and the clear flag after
    // them. With the flag first, the first restored line would find it set, clear the viewer and
    // reset the flag.
    std::vector<uint8_t> bytes = MakeTaggedBlock(kTagStart, {});
    const auto append = [&bytes](const std::vector<uint8_t>& block) {
        bytes.insert(bytes.end(), block.begin(), block.end());
    };
    if (m_textViewer != nullptr) {
        for (const std::string& line : m_textViewer->m_texts) {
            append(MakeTaggedBlock(kTagLine, std::vector<uint8_t>(line.begin(), line.end())));
        }
    }
    // Stored as four bytes, lowest first, so a flag of 1 becomes 1, 0, 0, 0.
    const auto clear = static_cast<uint32_t>(m_clearPending);
    append(MakeTaggedBlock(kTagClearPending,
                           {static_cast<uint8_t>(clear), static_cast<uint8_t>(clear >> 8),
                            static_cast<uint8_t>(clear >> 16), static_cast<uint8_t>(clear >> 24)}));
    append(MakeTaggedBlock(kTagEnd, {}));
    return bytes;
}

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    // A true result drops the whole message, text and button requests as well as clicks.
    if (RefuseWhileMailComposeOpen()) return 0;
    switch (message) {
        case kWndMsgCommand:
            OnButtonClick(a1, a2, a3, a4);
            return 0;
        case kMsgLineUp:
        case kMsgLineDown:
            if (m_textViewer != nullptr) m_textViewer->SendMsg(this, message);
            return 0;
        case kMsgShowNext:
            ShowButton(kNextButtonId, kModeMsgNext, "btn_next");
            return 0;
        case kMsgAddText:
            AddText(reinterpret_cast<const char*>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgRemoveButton:
            // DropButton leaves the default id alone, so it is reset here; otherwise Enter would
            // stay tied to a button that is going away.
            m_defPushId = kNoWindowId;
            DropButton(kNextButtonId);
            Invalidate();
            return 0;
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgShowClose:
            ShowButton(kCloseEnterId, kModeMsgClose, "btn_close");
            return 0;
        case kMsgClear:
            if (m_textViewer != nullptr) m_textViewer->ClearText();
            return 0;
        case kMsgSetPending:
            m_pendingMessage = static_cast<int32_t>(a1);
            return 0;
        case kMsgAddButton:
            AddButton(static_cast<int32_t>(a1), reinterpret_cast<const char*>(a2));
            return 0;
        case kMsgDropButton:
            DropButton(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            // A negative length counts as 0; cast directly, it would turn into a huge size_t.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UISayDialogWnd::OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    // During playback a4 supplies the mode message, in the same position in which the next
    // statement passes it to the recorder.
    if (CReplayMgr::GetInstance().IsPlaying()) m_pendingMessage = static_cast<int32_t>(a4);
    // Handed to the recorder before the click is judged, so a click that OnNextClick turns away is
    // passed on too.
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                      m_pendingMessage);
    const auto id = static_cast<int32_t>(a1);
    // "next" and "close" share this id, so both take the guarded path; other ids go straight to
    // the mode.
    if (id == kNextButtonId) {
        OnNextClick();
    } else if (id != kNoWindowId) {
        TellMode(id);
    }
}

void UISayDialogWnd::OnNextClick() {
    if (!AcceptNpcDialogClick()) return;
    // The mode may close this window while it handles the request (the
    // "close" button): then nothing of it may be touched any more.
    const int32_t serial = m_serial;
    // Only a change from listed to missing counts as closed. A window that the manager did not
    // list beforehand would be missing afterwards in any case.
    const bool listed = g_windowMgr.FindWindowBySerial(serial) != nullptr;
    TellMode(kNextButtonId);
    if (listed && g_windowMgr.FindWindowBySerial(serial) == nullptr) return;
    m_clearPending = 1;
    SendMsg(this, kMsgRemoveButton);
}

void UISayDialogWnd::TellMode(int32_t buttonId) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    mode->SendMsg(m_pendingMessage, m_npcId, buttonId, 0, 0);
}

void UISayDialogWnd::AddText(const char* text, int32_t npcId) {
    // A null text shows nothing and leaves a pending clear in place, but the NPC id below is still
    // taken over.
    if (text != nullptr && m_textViewer != nullptr) {
        if (m_clearPending != 0) {
            m_textViewer->ClearText();
            m_clearPending = 0;
        }
        m_textViewer->SendMsg(this, UITagTextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text));
    }
    m_npcId = npcId;
}

void UISayDialogWnd::ShowButton(int32_t defaultButton, int32_t pendingMessage, const char* baseName) {
    // Only the Enter id differs here between the two buttons: the button itself gets kNextButtonId
    // either way. What tells the mode "next" from "close" is the pending message, 22 or 89.
    m_defPushId = defaultButton;
    m_pendingMessage = pendingMessage;
    AddButton(kNextButtonId, baseName);
    Invalidate();
}

void UISayDialogWnd::AddButton(int32_t id, const char* baseName) {
    if (baseName == nullptr) return;
    const std::string base = std::string("유저인터페이스\\") + baseName;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    // The size comes from the bitmaps, so their names must be set before this.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    int32_t taken = 0;
    // In a window 280 wide, a first button of width 42 lands at 280 - 4 - 42 = 234. For a second
    // one taken is 46, which puts it at 188, so it ends 4 pixels short of the first.
    for (const UIBitmapButton* shown : m_buttons) taken += shown->m_width + kButtonGap;
    button->Move(m_width - kButtonGap - taken - button->m_width, m_height - kButtonRowFromBottom);
    button->m_id = id;
    AddChild(button);
    m_buttons.push_back(button);
}

void UISayDialogWnd::DropButton(int32_t id) {
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
                                    [id](const UIBitmapButton* button) { return button->m_id == id; });
    // Only the first match, the oldest button with this id, is taken off; an unknown id changes
    // nothing.
    if (found == m_buttons.end()) return;
    UIBitmapButton* button = *found;
    m_buttons.erase(found);
    // Its top left corner goes to the window's bottom right corner, so it lies outside the
    // window's area until OnProcess removes it.
    button->Move(m_width, m_height);
    // The manager forgets it (hover, capture); the window deletes it at the
    // next frame, when no click runs through it any more.
    g_windowMgr.PostRemoveWindow(button);
    m_droppedButtons.push_back(button);
}

void UISayDialogWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // An invalid record is reset in place, so its owner sees the defaults too. Only the position
    // is used here, not the saved size.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UISayDialogWnd::Restore(const uint8_t* bytes, size_t length) {
    for (const SavedBlock& block : ReadSavedBlocks(bytes, length, kTagStart, kTagEnd)) {
        if (block.tag == kTagLine) {
            const std::string line = SavedLineText(block);
            // The saved block holds no NPC id, so 0 is passed, and m_npcId stays 0 until a later
            // text message sets it.
            SendMsg(this, kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()), 0);
        } else if (block.tag == kTagClearPending) {
            uint32_t value = 0;
            // A payload shorter than four bytes fills just the low bytes, and bytes beyond the
            // fourth are ignored.
            for (size_t i = 0; i < std::min<size_t>(block.length, 4); ++i)
                value |= uint32_t{block.payload[i]} << (8 * i);
            m_clearPending = static_cast<int32_t>(value);
        }
    }
}
