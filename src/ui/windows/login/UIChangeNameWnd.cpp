/*
 * Runs the rename dialogue from a borrowed character record to a packet on the connection. A
 * message hands in the record and fills the edit field; Enter and the OK button both end up as the
 * same command, which starts OnOk. OnOk takes the text through the local checks and a yes/no
 * question, then leaves the rename with the login mode and sends it. The steps after the checks
 * work on m_recordCopy, so the record that was handed in is read but not written.
 */
#include "ui/windows/login/UIChangeNameWnd.h"

#include <algorithm>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/CodePage.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/DialogButton.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/login/CharacterNameRules.h"

namespace {

// Message-table texts.
constexpr int32_t kMsgLinkInName = 2812;
constexpr int32_t kMsgLineFeedInName = 3334;
constexpr int32_t kMsgNonAsciiName = 2018;
constexpr int32_t kMsgShortName = 21;
constexpr int32_t kMsgBadWordName = 20;
constexpr int32_t kMsgBlankEdgeName = 199;
constexpr int32_t kMsgLongName = 531;
constexpr int32_t kMsgConfirmRename = 1213;

constexpr int32_t kOkBox = 0;
constexpr int32_t kYesNoBox = 2;
// Counted in bytes, so two double-byte characters are enough to meet it.
constexpr size_t kMinNameLength = 4;
// The service type whose names are ASCII only.
constexpr int32_t kAsciiNameService = 1;

// Subtracted from the window's height, while the two offsets below are subtracted from its width;
// the buttons keep their distance to the bottom right corner.
constexpr int32_t kButtonRightGap = 24;
constexpr int32_t kOkRightOffset = 93;
constexpr int32_t kCancelRightOffset = 46;
constexpr int32_t kEditX = 60;
constexpr int32_t kEditY = 44;

}  // namespace

UIChangeNameWnd::UIChangeNameWnd() : UIPlainFrameWnd("UIChangeNameWnd", "") {}

UIChangeNameWnd::~UIChangeNameWnd() = default;

void UIChangeNameWnd::OnCreate(int32_t w, int32_t h) {
    m_okButton = AddDialogButton(*this, "btn_ok", kOkId, w - kOkRightOffset, h - kButtonRightGap);
    m_cancelButton =
        AddDialogButton(*this, "btn_cancel", kCancelId, w - kCancelRightOffset, h - kButtonRightGap);

    m_nameEdit = new UIBitmapEditCtrl();
    m_nameEdit->SetBitmapName("유저인터페이스\\login_interface\\name-edit.bmp");
    // The bitmap is named before this call because the size passed in is read from the control
    // itself.
    m_nameEdit->Create(m_nameEdit->m_width, m_nameEdit->m_height);
    m_nameEdit->Move(kEditX, kEditY);
    // The limit is the full size of the record's name field, yet CheckName refuses a name of that
    // size, so the longest accepted name is one byte shorter.
    m_nameEdit->m_maxLength = static_cast<int32_t>(CharacterRecord::kNameSize);
    // This id and the OK button's are both 169. SendMsg looks at the id and not at the sender, so
    // a command with 169 counts as OK whichever control it came from.
    m_nameEdit->m_id = kNameEditId;
    AddChild(m_nameEdit);
    g_windowMgr.SetFocusEdit(m_nameEdit);
    m_defPushId = kOkId;
}

void UIChangeNameWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\login_interface\\change_name.bmp"), false);
}

intptr_t UIChangeNameWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                  intptr_t /*a3*/, intptr_t /*a4*/) {
    switch (message) {
        case kMsgSetRecord:
            // The pointer is stored as given and read again on OK, so the record must stay valid
            // until then or be replaced by another message. Sent before OnCreate, the message
            // keeps the record but leaves no text in the field.
            m_record = reinterpret_cast<const CharacterRecord*>(a1);
            if (m_record != nullptr && m_nameEdit != nullptr) m_nameEdit->SetText(m_record->Name().c_str());
            return 0;
        case kWndMsgEnter:
            // Enter becomes the command of the default button, which OnCreate sets to OK.
            return SendMsg(this, kWndMsgCommand, m_defPushId);
        case kWndMsgCommand:
            if (a1 == kOkId) OnOk();
            if (a1 == kCancelId) g_windowMgr.PostRemoveWindow(this);
            return 0;
        default:
            return 0;
    }
}

// Each early return leaves the window open, so the player can change the name and try again.
void UIChangeNameWnd::OnOk() {
    const char* text = m_nameEdit->GetText();
    const std::string name = text != nullptr ? text : "";
    if (!CheckName(name)) return;
    // Without a record there is no character to rename.
    if (m_record == nullptr) return;
    // The copy is made before the question is asked. After a No it still holds the refused name,
    // which does no harm because the next OK copies the record afresh.
    m_recordCopy = *m_record;
    m_recordCopy.SetName(name);
    if (IsReservedCharacterName(name)) return;
    if (!Confirm(name)) return;
    // Stored before the request goes out, so the pending change is already in place when an answer
    // arrives.
    StorePendingNameChange(name);
    SendChangeName();
    g_windowMgr.PostRemoveWindow(this);
}

// A link tag, a line feed, forbidden non-ASCII text and an overlong name clear the field. A short
// name, a bad word or a blank at either edge leaves the text there to be corrected.
bool UIChangeNameWnd::CheckName(const std::string& name) {
    if (CTagMgr::HasLinkTag(name)) {
        Refuse(kMsgLinkInName, true);
        return false;
    }
    if (name.find('\n') != std::string::npos) {
        Refuse(kMsgLineFeedInName, true);
        return false;
    }
    if (GetClientState().m_serviceType == kAsciiNameService && !CClientState::IsAsciiText(name.c_str())) {
        Refuse(kMsgNonAsciiName, true);
        return false;
    }
    // An empty field is refused here too, as a name of length 0.
    if (name.size() < kMinNameLength) {
        Refuse(kMsgShortName, false);
        return false;
    }
    // Both results are worked out before any box is shown, so a name with a bad word and a blank
    // edge gets both boxes, one after the other.
    const bool clean = !CMannerFilter::GetInstance().HasBadWord(name);
    const bool edgeBlank = CClientState::HasEdgeBlank(name.c_str());
    if (!clean) Refuse(kMsgBadWordName, false);
    if (edgeBlank) Refuse(kMsgBlankEdgeName, false);
    if (!clean || edgeBlank) return false;
    // Two limits apply: bytes against the record field and display columns against 24. Eleven
    // double-byte characters measure 22 columns and pass the second test; twelve measure 24 and
    // are refused.
    if (name.size() >= CharacterRecord::kNameSize || !IsNameWidthBelow(name.c_str(), kNameWidthLimit)) {
        Refuse(kMsgLongName, true);
        return false;
    }
    return true;
}

void UIChangeNameWnd::Refuse(int32_t msgId, bool clear) {
    g_windowMgr.ModalMsgBox(MsgStr(msgId), kOkBox);
    if (clear && m_nameEdit != nullptr) m_nameEdit->SetText("");
}

bool UIChangeNameWnd::Confirm(const std::string& name) {
    std::string question;
    // When the table's text does not accept the name as its one argument, the unformatted text is
    // asked instead, so the player still gets a question.
    if (!CheckedFormat(question, MsgStr(kMsgConfirmRename), {name.c_str()}).IsOk()) {
        question = MsgStr(kMsgConfirmRename);
    }
    // Only a Yes renames: a box that could not be shown answers otherwise.
    return g_windowMgr.ModalMsgBox(question.c_str(), kYesNoBox) == kAnswerYes;
}

// Takes the id from m_recordCopy, so OnOk must have filled the copy first. Outside the login mode
// nothing is kept.
void UIChangeNameWnd::StorePendingNameChange(const std::string& name) {
    if (UILoginModeLink* login = GetLoginModeLink()) login->KeepPendingNameChange(m_recordCopy.CharacterId(), name);
}

void UIChangeNameWnd::SendChangeName() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kPacketChangeName);
    writer.U32(m_recordCopy.CharacterId());
    // The name goes out at its full field width, not just up to its end. After the 2-byte packet
    // id and the 4-byte character id it starts at offset 6, whatever its length.
    for (size_t i = 0; i < CharacterRecord::kNameSize; ++i)
        writer.U8(m_recordCopy.U8(CharacterRecord::kNameOffset + i));
    std::vector<uint8_t> bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(kPacketChangeName);
    // Send is given the length from the packet table and not the buffer's size, so a shorter
    // buffer is padded with zero bytes to make that whole range readable.
    if (bytes.size() < static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

// Trail bytes of code page 949: 0x41-0x5A, 0x61-0x7A and 0x81-0xFE.
bool UIChangeNameWnd::IsNameWidthBelow(const char* text, int32_t limit) {
    // A null text has width 0, which is below any positive limit.
    if (text == nullptr) return 0 < limit;
    const auto isTrail = [](uint8_t byte) {
        return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
    };
    int32_t width = 0;
    // For the bytes 0x41 0xB0 0xA1 the letter adds 1 and the lead and trail pair adds 2, giving a
    // width of 3.
    for (const char* p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<uint8_t>(*p);
        if (!platform::IsLeadByte(platform::kCodePageKorean, byte)) {
            if (byte < 0x80) ++width;
            continue;
        }
        // A lead byte counts nothing; the byte after it counts 2 when it is
        // a trail byte and nothing when it is not.
        const auto next = static_cast<uint8_t>(p[1]);
        // A lead byte at the very end has no partner. Stopping here keeps the two steps forward
        // below from passing the closing zero and reading beyond the text.
        if (next == 0) break;
        if (isTrail(next)) width += 2;
        ++p;
    }
    return width < limit;
}
