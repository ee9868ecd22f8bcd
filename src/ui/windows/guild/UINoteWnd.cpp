/*
 * Shows either a read-only text or the player's editable notes on one card. OnCreate makes the
 * scroll area that ShowTextLines fills; ShowPlayerNotes hides that area and lays an edit field
 * over its place. A non-null m_notesEdit marks the notes mode, and m_savedNotes is what the edited
 * text is compared with to decide on a write. The close button and the notes key both go through
 * CloseNote, which keeps the window open when saving fails.
 */
#include "ui/windows/guild/UINoteWnd.h"

#include <cstdio>

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/guild/UINoteWnd_Scroll.h"
#include "ui/windows/guild/PlayerNotesFile.h"
#include "ui/windows/guild/UIStaticText_LF.h"

namespace {

constexpr int32_t kNoteMsgCloseCaption = 3045;
constexpr int32_t kNoteCloseButtonWidth = 60;
constexpr uint32_t kNoteKey = 0xFFFF00FF;
constexpr uint32_t kNoteCardWhite = 0xFFFFFF;
constexpr uint32_t kNoteCardOutline = 0xC8C8C8;
constexpr uint32_t kNoteFieldGrey = 0xF7F7F7;
// The text is narrower than the area by the vertical bar's room.
constexpr int32_t kNoteTextInset = 13;
constexpr int32_t kNoteLineHeight = 12;
constexpr int32_t kNoteBoxWidth = 300;
constexpr int32_t kNoteBoxHeight = 120;

void ShowNoteBox(const std::string& text) {
    g_windowMgr.AddMessageBox(text.c_str(), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kNoteBoxWidth,
                              kNoteBoxHeight, nullptr);
}

}  // namespace

UINoteWnd::UINoteWnd() = default;

UINoteWnd::~UINoteWnd() {
    // A note closed by the manager keeps what was typed; a failure can only
    // be logged now.
    if (m_notesEdit == nullptr) return;
    // The destructor body runs before the base class is torn down, so the edit field is read here.
    // After a successful CloseNote the text equals m_savedNotes and nothing is written twice.
    const char* text = m_notesEdit->GetText();
    const std::string notes = text != nullptr ? text : "";
    std::string reason;
    if (notes != m_savedNotes && !PlayerNotesFile::Save(m_notesPath, notes, reason))
        std::fprintf(stderr, "notes: not saved: %s\n", reason.c_str());
}

void UINoteWnd::OnCreate(int32_t w, int32_t h) {
    auto* close = new UIBasicButton();
    close->SetText(kNoteCloseButtonWidth, MsgStr(kNoteMsgCloseCaption));
    close->Move(w - 68, h - 26);
    close->m_id = kCloseButtonId;
    AddChild(close);

    // At the standard 358 by 275 the area is 323 by 216, and the text inside it 310 wide.
    m_scroll = new UINoteWnd_Scroll(w - 35, h - 59);
    m_scroll->Move(16, 16);
    AddChild(m_scroll);
}

void UINoteWnd::OnDraw() {
    ClearDC(kNoteKey);
    FillRoundBox(0, 0, m_width, m_height, kNoteCardWhite);
    DrawRoundBox(2, 2, m_width - 4, m_height - 4, kNoteCardOutline);
    FillBox(8, 8, m_width - 16, m_height - 38, kNoteFieldGrey);
}

void UINoteWnd::ShowText(int32_t messageId) { ShowTextLines(MsgStr(messageId)); }

void UINoteWnd::ShowTextLines(const char* lines) {
    if (m_scroll == nullptr) return;
    auto* text = new UIStaticText_LF();
    text->Create(m_scroll->m_width - kNoteTextInset, kNoteLineHeight);
    text->Move(0, 0);
    m_scroll->m_text = text;
    text->SetText(lines);
    m_scroll->AddScrollChild(text);
    if (m_scroll->m_hBar != nullptr) m_scroll->m_hBar->SetShow(0);
    if (m_scroll->m_vBar != nullptr) m_scroll->m_vBar->SetShow(0);
    m_scroll->Invalidate();
    Invalidate();
}

bool UINoteWnd::ShowPlayerNotes(const std::string& path) {
    // A second call changes nothing and reports true because the notes are already open; a call
    // before OnCreate reports false.
    if (m_scroll == nullptr || m_notesEdit != nullptr) return m_notesEdit != nullptr;
    if (m_scroll->m_text != nullptr) {
        m_scroll->RemoveScrollChild(m_scroll->m_text, true);
        m_scroll->m_text = nullptr;
    }
    const PlayerNotesFile::Contents contents = PlayerNotesFile::Load(path);
    // Leaving here before m_notesEdit is set is what protects the file: SavePlayerNotes and the
    // destructor both do nothing without an edit field. Any other status goes on to editing.
    if (contents.status == PlayerNotesFile::Status::Damaged) {
        const std::string message = "Your notes are not opened, and the notes file is left as it is: " + contents.reason;
        ShowNoteBox(message);
        ShowTextLines(message.c_str());
        return false;
    }
    m_notesPath = path;
    m_savedNotes = contents.text;
    m_notesEdit = new UIEditCtrl3();
    m_notesEdit->Create(m_scroll->m_width, m_scroll->m_height);
    // The edit field is a child of the note, not of the scroll area, so it takes over that area's
    // position and stays visible when the area is hidden.
    m_notesEdit->Move(m_scroll->m_x, m_scroll->m_y);
    m_notesEdit->m_maxLength = static_cast<int32_t>(PlayerNotesFile::kMaxBytes);
    m_notesEdit->SetBackColor(247, 247, 247);
    m_notesEdit->SetText(m_savedNotes.c_str());
    AddChild(m_notesEdit);
    m_scroll->SetShow(0);
    g_windowMgr.SetFocusEdit(m_notesEdit);
    Invalidate();
    return true;
}

bool UINoteWnd::SavePlayerNotes() {
    // A note without an edit field has nothing to save and counts as a success, so CloseNote can
    // still close a plain text note.
    if (m_notesEdit == nullptr) return true;
    const char* text = m_notesEdit->GetText();
    const std::string notes = text != nullptr ? text : "";
    if (notes == m_savedNotes) return true;
    std::string reason;
    if (!PlayerNotesFile::Save(m_notesPath, notes, reason)) {
        ShowNoteBox("Your notes are not saved and stay open: " + reason);
        return false;
    }
    // Updated only after a successful write; a failed one leaves the texts different, so the next
    // close or the destructor tries again.
    m_savedNotes = notes;
    return true;
}

void UINoteWnd::CloseNote() {
    if (!SavePlayerNotes()) return;
    g_windowMgr.DeleteWindow(kWindowId);
}

void UINoteWnd::TogglePlayerNotes() {
    if (UIWindow* open = g_windowMgr.GetWindow(kWindowId)) {
        // The command takes the same path as the close button, so a failed save keeps the note
        // open. A note showing only a text is closed too, not switched to the notes.
        open->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        return;
    }
    if (auto* note = dynamic_cast<UINoteWnd*>(g_windowMgr.MakeWindow(kWindowId)))
        note->ShowPlayerNotes(PlayerNotesFile::kPath);
}

intptr_t UINoteWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        CloseNote();
        return 0;
    }
    // Unlike the close command, this message also goes on to the base class.
    if (message == kMsgShowText) ShowText(static_cast<int32_t>(a1));
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
