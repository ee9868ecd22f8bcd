/*
 * Runs a search, add and delete dialogue with the server. Button commands enter through SendMsg,
 * which calls Search, Add or Delete; each builds a packet and hands it to SendToolRequest. The
 * replies come back through SendMsg to OnAnswer, which alone decides afterwards which fields and
 * buttons are usable. The number found by a search is kept only as the text of m_foundNumber, and
 * both Add and Delete read it from there, so a search has to succeed before either has a number to
 * send.
 */
#include "ui/windows/guild/UIAccountLimitedToolWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kToolMsgTitle = 3650;
// The labels use consecutive message ids, 3651 to 3655, which OnDraw reaches by adding the loop
// index.
constexpr int32_t kToolMsgFirstLabel = 3651;
constexpr int32_t kToolLabelCount = 5;
constexpr int32_t kToolMsgNameMissing = 2512;
constexpr int32_t kToolMsgItemNumberInvalid = 2508;
constexpr int32_t kToolMsgDateFieldEmpty = 2509;
constexpr int32_t kToolMsgDateFieldOutOfRange = 2510;
constexpr int32_t kToolMsgAddedEntry = 3660;
constexpr int32_t kToolMsgAdded = 2515;
constexpr int32_t kToolMsgAddRefused = 2516;
constexpr int32_t kToolMsgDeleteRefused = 2518;
constexpr int32_t kToolMsgDeleted = 2519;

constexpr int32_t kToolFieldMaxLength = 24;
constexpr int32_t kToolFieldGrey = 242;
constexpr int32_t kToolFieldHeight = 17;
constexpr int32_t kToolLogWrapBytes = 60;
constexpr uint32_t kToolLogColour = 0x969696;
constexpr uint32_t kToolFoundNumberBack = 0xFF969696;
constexpr uint32_t kToolSeparatorColour = 0x99938A;  // red 138, green 147, blue 153
constexpr int32_t kToolLabelFontHeight = 12;

struct ToolFieldPlace {
    int32_t x;
    int32_t y;
    int32_t width;
};
// Stands in the order of the field indexes: name, item number, the four start fields at y 99, then
// the four end fields at y 121. Reordering the entries would move fields away from the labels and
// separators OnDraw paints.
constexpr ToolFieldPlace kToolFieldPlaces[UIAccountLimitedToolWnd::kFieldCount] = {
    {90, 25, 200}, {90, 77, 60},  {90, 99, 35},   {135, 99, 35},  {240, 99, 35},
    {285, 99, 35}, {90, 121, 35}, {135, 121, 35}, {240, 121, 35}, {285, 121, 35},
};

// The ranges of month, day, hour and minute.
struct ToolDateRange {
    int32_t low;
    int32_t high;
};
// CheckDateFields indexes this by the offset from the first field of a date, so the order must
// match that of the fields.
constexpr ToolDateRange kToolDateRanges[4] = {{1, 12}, {1, 31}, {0, 23}, {0, 59}};

// Sends a request when its length is the one the packet table gives its id.
void SendToolRequest(const std::vector<uint8_t>& bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    // Fewer than two bytes hold no packet id to look up.
    if (connection == nullptr || bytes.size() < 2) return;
    // The id stands low byte first: bytes 0x53, 0x0B read as 0x0B53.
    const uint16_t id = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    // The table has to agree with what the builders write: 2 + 50 = 52 bytes for a search, 2 + 4 *
    // 4 = 18 for an add and 2 + 4 = 6 for a delete. Changing a packet's layout without its table
    // entry stops it from being sent.
    if (connection->GetPacketSize(id) != static_cast<int32_t>(bytes.size())) {
        std::fprintf(stderr, "limited tool: request 0x%04X of %zu bytes not sent\n", id, bytes.size());
        return;
    }
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

UIBitmapButton* MakeLimitedToolButton(const char* name, int32_t id) {
    const std::string base = std::string("유저인터페이스\\") + name;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + ".bmp").c_str(), 0);
    button->SetBitmapName((base + "_a.bmp").c_str(), 1);
    button->SetBitmapName((base + "_b.bmp").c_str(), 2);
    button->SetBitmapName((base + "_c.bmp").c_str(), UIBitmapButton::kDisabledFace);
    // The size comes from the bitmaps, so the faces are named before this call.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->SetActive(true);
    button->m_id = id;
    return button;
}

}  // namespace

UIAccountLimitedToolWnd::UIAccountLimitedToolWnd() = default;

UIAccountLimitedToolWnd::~UIAccountLimitedToolWnd() = default;

UIBitmapButton* UIAccountLimitedToolWnd::GetButton(int32_t id) const {
    if (id == kSearchId) return m_searchButton;
    if (id == kAddId) return m_addButton;
    if (id == kDeleteId) return m_deleteButton;
    return nullptr;
}

// The order matters: the log is placed from the height of the add button, so MakeButtons has to
// run first. With a button 20 high the log starts at y 176 and is h - 186 high, which leaves 10
// pixels below it.
void UIAccountLimitedToolWnd::OnCreate(int32_t w, int32_t h) {
    MakeCloseButton("", 0);
    MakeFields();
    m_foundNumber = new UIStaticText();
    m_foundNumber->Create(200, kToolFieldHeight);
    m_foundNumber->Move(90, 47);
    m_foundNumber->m_backgroundColor = kToolFoundNumberBack;
    AddChild(m_foundNumber);
    MakeButtons(w);
    const int32_t addHeight = m_addButton->m_height;
    m_log = new UITextViewer();
    m_log->Create(10, addHeight + 156, w - 20, h - addHeight - 166, 1);
    m_log->m_colour = kToolLogColour;
    AddChild(m_log);
}

void UIAccountLimitedToolWnd::MakeFields() {
    for (size_t i = 0; i < kFieldCount; ++i) {
        auto* field = new UIEditCtrl();
        field->Create(kToolFieldPlaces[i].width, kToolFieldHeight);
        field->Move(kToolFieldPlaces[i].x, kToolFieldPlaces[i].y);
        field->m_maxLength = kToolFieldMaxLength;
        field->SetBackColor(kToolFieldGrey, kToolFieldGrey, kToolFieldGrey);
        AddChild(field);
        // Stored before SetFieldOpen, which finds the field through m_fields and does nothing for
        // a null entry.
        m_fields[i] = field;
        // Only the name can be typed at first; the item number and dates open when a search is
        // answered with a number.
        SetFieldOpen(i, i == kNameIndex);
    }
}

void UIAccountLimitedToolWnd::MakeButtons(int32_t w) {
    m_searchButton = MakeLimitedToolButton("btn_search", kSearchId);
    m_searchButton->Move(w - 70, 22);
    AddChild(m_searchButton);
    m_addButton = MakeLimitedToolButton("btn_AddItem", kAddId);
    m_addButton->Move(15, 151);
    AddChild(m_addButton);
    m_deleteButton = MakeLimitedToolButton("btn_deleteItem", kDeleteId);
    m_deleteButton->Move(260, 151);
    AddChild(m_deleteButton);
    // There is no found number yet, so adding and deleting wait for OnAnswer to enable them.
    SetButtonEnabled(m_addButton, false);
    SetButtonEnabled(m_deleteButton, false);
    m_defPushId = kAddId;
}

void UIAccountLimitedToolWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kToolMsgTitle), 0);
    DrawPanelBack(17, m_width, nullptr);
    for (int32_t i = 0; i < kToolLabelCount; ++i) {
        static constexpr int32_t kLabelYs[kToolLabelCount] = {28, 50, 80, 102, 124};
        DrawTextAt(5, kLabelYs[i], MsgStr(kToolMsgFirstLabel + i), 0, 0, kToolLabelFontHeight, 0, 0, 0);
    }
    FillBox(3, 70, m_width - 6, 2, kToolSeparatorColour);
    FillBox(3, 144, m_width - 6, 2, kToolSeparatorColour);
    // The same marks are drawn for the start row and the end row; the y values are those of the
    // last two labels.
    for (const int32_t y : {102, 124}) {
        DrawTextAt(127, y, "/", 0, 0, kToolLabelFontHeight, 0, 0, 0);
        DrawTextAt(172, y, "(MM/DD)", 0, 0, kToolLabelFontHeight, 0, 0, 0);
        DrawTextAt(278, y, ":", 0, 0, kToolLabelFontHeight, 0, 0, 0);
        DrawTextAt(322, y, "(HH:MM)", 0, 0, kToolLabelFontHeight, 0, 0, 0);
    }
}

void UIAccountLimitedToolWnd::SetFieldOpen(size_t index, bool open) {
    UIEditCtrl* field = m_fields[index];
    if (field == nullptr) return;
    field->m_fillOnly = open ? 0 : 1;
    field->m_readOnly = open ? 0 : 1;
    field->Invalidate();
}

// `last` is included, so callers pass kFieldCount - 1 to reach the end of the array.
void UIAccountLimitedToolWnd::SetFieldsOpen(size_t first, size_t last, bool open) {
    for (size_t i = first; i <= last; ++i) SetFieldOpen(i, open);
}

void UIAccountLimitedToolWnd::SetButtonEnabled(UIBitmapButton* button, bool enabled) {
    if (button == nullptr) return;
    button->m_disabled = !enabled;
    button->Invalidate();
}

void UIAccountLimitedToolWnd::Log(const std::string& text) {
    if (m_log == nullptr) return;
    m_log->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), kToolLogWrapBytes);
    // The item count is read after the text is added, so the scroll target takes in the new lines
    // and the latest entry comes into view.
    m_log->SendMsg(this, UIListBox::kMsgScrollVertical, m_log->GetItemCount());
}

void UIAccountLimitedToolWnd::LogMessage(int32_t messageId) { Log(MsgStr(messageId)); }

// Text that does not begin with a number gives 0, as does a null pointer; "12ab" gives 12. Add
// relies on this to refuse an empty item number with its test for values of 0 or less.
int32_t UIAccountLimitedToolWnd::FieldNumber(size_t index) const {
    const char* text = m_fields[index]->GetText();
    return text != nullptr ? std::atoi(text) : 0;
}

// Stops at the first bad field, so one call logs at most one error. A month of 13 is above the 12
// of the first range: message 2510 is logged, the field is selected and the later parts are not
// looked at.
bool UIAccountLimitedToolWnd::CheckDateFields(size_t first) {
    for (size_t part = 0; part < 4; ++part) {
        UIEditCtrl* field = m_fields[first + part];
        const char* text = field->GetText();
        int32_t error = 0;
        if (text == nullptr || *text == '\0') {
            error = kToolMsgDateFieldEmpty;
        } else {
            const int32_t value = std::atoi(text);
            if (value < kToolDateRanges[part].low || value > kToolDateRanges[part].high) error = kToolMsgDateFieldOutOfRange;
        }
        if (error != 0) {
            LogMessage(error);
            field->SelectAll();
            return false;
        }
    }
    return true;
}

int32_t UIAccountLimitedToolWnd::EnteredTime(size_t first) const {
    const int64_t now = platform::GetClock().UnixTime();
    // Breaking down the present time supplies the year, which the window has no field for; the
    // entered parts then replace the rest.
    platform::LocalDateTime fields = platform::BreakDownLocalTime(now).value_or(platform::LocalDateTime{});
    fields.month = FieldNumber(first);
    fields.day = FieldNumber(first + 1);
    fields.hour = FieldNumber(first + 2);
    fields.minute = FieldNumber(first + 3);
    fields.second = 0;
    // The flag taken from the present moment may not hold for the entered date, which can lie in
    // the other half of the year, so it is not carried over.
    fields.daylight = -1;
    // A date that cannot be converted is sent as 0.
    return platform::MakeLocalTime32(fields).value_or(0);
}

void UIAccountLimitedToolWnd::Search() {
    UIEditCtrl* nameField = m_fields[kNameIndex];
    const char* name = nameField->GetText();
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length == 0) {
        LogMessage(kToolMsgNameMissing);
        nameField->SelectAll();
        return;
    }
    // A name of 50 bytes or more sends nothing and logs nothing. The longest accepted one, 49
    // bytes, still leaves a zero byte at the end of the fixed field.
    if (length >= kNameField) return;
    platform::ByteWriter packet;
    packet.U16(kSearchRequest);
    // Pads with zeros to the full 50 bytes: a 3-byte name is followed by 47 of them, which keeps
    // the packet length constant.
    for (size_t i = 0; i < kNameField; ++i) packet.U8(i < length ? static_cast<uint8_t>(name[i]) : 0);
    SendToolRequest(packet.Bytes());
}

void UIAccountLimitedToolWnd::Add() {
    if (FieldNumber(kItemIndex) <= 0) {
        LogMessage(kToolMsgItemNumberInvalid);
        m_fields[kItemIndex]->SelectAll();
        return;
    }
    // The end date is checked only when the start date passes, so the player sees one error at a
    // time. Both checks come before any packet is built, since EnteredTime does no range checks of
    // its own.
    if (!CheckDateFields(kStartIndex) || !CheckDateFields(kEndIndex)) return;
    const std::string found = m_foundNumber->GetText();
    platform::ByteWriter packet;
    packet.U16(kAddRequest);
    packet.U32(static_cast<uint32_t>(std::atoi(found.c_str())));
    // The order of the values is part of the packet: found number, item number, start time, end
    // time.
    packet.U32(static_cast<uint32_t>(FieldNumber(kItemIndex)));
    packet.U32(static_cast<uint32_t>(EnteredTime(kStartIndex)));
    packet.U32(static_cast<uint32_t>(EnteredTime(kEndIndex)));
    SendToolRequest(packet.Bytes());
}

// Sends the found number alone; the item and date fields play no part, so they are not checked.
void UIAccountLimitedToolWnd::Delete() {
    platform::ByteWriter packet;
    packet.U16(kDeleteRequest);
    packet.U32(static_cast<uint32_t>(std::atoi(m_foundNumber->GetText().c_str())));
    SendToolRequest(packet.Bytes());
}

// Moves the window between its states. A found number opens the fields and both buttons, a
// successful add locks the fields again, and a deletion returns everything to the state before a
// search. An add reply with a value other than 0, 1 or 3 changes nothing, while a delete reply
// counts as done for every value but 1.
void UIAccountLimitedToolWnd::OnAnswer(int32_t kind, int32_t value) {
    if (kind == kReplyFound) {
        m_foundNumber->SetText(std::to_string(value).c_str(), 0);
        SetButtonEnabled(m_addButton, true);
        SetButtonEnabled(m_deleteButton, true);
        SetFieldsOpen(kItemIndex, kFieldCount - 1, true);
    } else if (kind == kReplyAdded && value == 0) {
        const char* name = m_fields[kNameIndex]->GetText();
        std::vector<FormatArg> args;
        args.emplace_back(name != nullptr ? name : "");
        // Ten arguments in all, the name and then nine numbers in field order, which the message's
        // placeholders have to match. If formatting fails, the entry line is left out but the
        // plain success line below is still logged.
        for (size_t i = kItemIndex; i < kFieldCount; ++i) args.emplace_back(FieldNumber(i));
        std::string entry;
        if (CheckedFormat(entry, MsgStr(kToolMsgAddedEntry), args).IsOk()) Log(entry);
        LogMessage(kToolMsgAdded);
        SetButtonEnabled(m_deleteButton, true);
        // The locked fields keep their text, so the registered values stay readable.
        SetFieldsOpen(kItemIndex, kFieldCount - 1, false);
    } else if (kind == kReplyAdded && (value == 1 || value == 3)) {
        LogMessage(kToolMsgAddRefused);
        // The fields stay open after a refusal, but both buttons stay off until another search
        // finds a number.
        SetButtonEnabled(m_addButton, false);
        SetButtonEnabled(m_deleteButton, false);
    } else if (kind == kReplyDeleted && value == 1) {
        LogMessage(kToolMsgDeleteRefused);
    } else if (kind == kReplyDeleted) {
        // The name goes into the log line before the fields are cleared below; clearing first
        // would lose it.
        const char* name = m_fields[kNameIndex]->GetText();
        std::string text;
        if (CheckedFormat(text, MsgStr(kToolMsgDeleted), {name != nullptr ? name : ""}).IsOk()) Log(text);
        m_fields[kNameIndex]->SetText("");
        m_foundNumber->SetText("", 0);
        for (size_t i = kItemIndex; i < kFieldCount; ++i) m_fields[i]->SetText("");
        SetFieldsOpen(kItemIndex, kFieldCount - 1, false);
        SetButtonEnabled(m_addButton, false);
        SetButtonEnabled(m_deleteButton, false);
        InvalidateAll();
    }
}

// For a command `a1` is the button id, for an answer the reply kind with its value in `a2`.
// Commands with other ids and all other messages fall through to the frame window.
intptr_t UIAccountLimitedToolWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand) {
        switch (a1) {
            case kSearchId:
                Search();
                return 0;
            case kAddId:
                Add();
                return 0;
            case kDeleteId:
                Delete();
                return 0;
            case kCloseButtonId:
                // Closing is passed to the current game mode instead of removing the window here;
                // without a mode the click has no effect.
                if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgClose, 0, 0, 0, 0);
                return 0;
            default:
                break;
        }
    } else if (message == kMsgAnswer) {
        OnAnswer(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
