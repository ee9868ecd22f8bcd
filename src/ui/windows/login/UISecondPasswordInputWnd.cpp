/*
 * Runs a mouse-driven code entry: it lays out digit keys in an order derived from a seed, turns
 * clicks into recorded characters, walks through the entry steps and sends the result to the
 * server. BuildKeypad has to run first, since it creates the controls and fills m_permutation,
 * which RecordDigit later searches. Clicks arrive in SendMsg; OK and Next lead to Advance, which
 * uses the inherited entry state to choose between a refusal, the next step and SendRequest. The
 * drawing code reads that same state, so a step that changes it also asks for a redraw.
 */
#include "ui/windows/login/UISecondPasswordInputWnd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr const char* kKeypadFolder = "유저인터페이스\\";
constexpr const char* kKeyFolder = "유저인터페이스\\basic_interface\\";
constexpr const char* kPanelBitmap = "유저인터페이스\\basic_interface\\2ndpassword_bg.bmp";

constexpr int32_t kKeypadMsgQuitQuestion = 17;
constexpr int32_t kMsgCurrentCodeLabel = 1012;
constexpr int32_t kMsgNewCodeLabel = 1013;
constexpr int32_t kMsgConfirmLabel = 1014;
constexpr int32_t kMsgCodesDiffer = 1016;
constexpr int32_t kMsgFourDigits = 1887;
constexpr int32_t kKeypadMsgTitle = 1899;
constexpr int32_t kMsgSetUpPrompt = 1905;
constexpr int32_t kMsgClickHint = 1906;
constexpr int32_t kMsgCheckPrompt = 2566;

constexpr int32_t kKeypadBoxOk = 0;
constexpr int32_t kKeypadBoxYesNo = 2;
constexpr int32_t kButtonBarStyle = 2;

// The entry fields: label, field box, the white inside and the star row of
// entries 1 to 3.
struct EntryField {
    int32_t labelMsg;
    int32_t labelY;
    int32_t boxY;
    int32_t starY;
};
// Row 0 belongs to entry 1, so the drawing code indexes this table with entry - 1.
constexpr EntryField kFields[UIStorePasswordInputWnd::kEntryCount] = {
    {kMsgCurrentCodeLabel, 76, 89, 91},
    {kMsgNewCodeLabel, 112, 127, 130},
    {kMsgConfirmLabel, 152, 166, 168},
};
constexpr int32_t kFieldX = 414;
constexpr int32_t kFieldWidth = 100;
constexpr int32_t kFieldHeight = 16;
constexpr int32_t kStarX = 416;
constexpr int32_t kStarPitch = 5;
constexpr int32_t kKeypadTextHeight = 12;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kActiveLabel = 0xE6E6E6;
constexpr uint32_t kActiveLabelShade = 0x000000;
constexpr uint32_t kGreyLabel = 0xF0F0F0;
constexpr uint32_t kGreyLabelShade = 0xE6E6E6;
constexpr uint32_t kGreyBox = 0xE6E6E6;
constexpr uint32_t kCurrentCodeBox = 0xFAC8AA;
constexpr uint32_t kNewCodeBox = 0xFAE6C8;

// The big buttons: id, place and the bitmaps of the normal, hover, pressed
// and disabled faces.
struct BigButton {
    int32_t id;
    int32_t x;
    int32_t y;
    const char* faces[4];
};
// OK and Next share one place, (414, 192), so only one of them may be active at a time; ShowOk
// sees to that. The order of the rows must match the slots array in MakeBigButtons, which assigns
// the member pointers by index.
constexpr BigButton kBigButtons[] = {
    {UISecondPasswordInputWnd::kOkId,
     414,
     192,
     {"btn_big_ok", "btn_big_ok_a", "btn_big_ok_b", "btn_big_ok_b"}},
    {UISecondPasswordInputWnd::kChangeId,
     414,
     220,
     {"btn_big_change", "btn_big_change_a", "btn_big_change_b", "btn_big_change_c"}},
    {UISecondPasswordInputWnd::kNextId,
     414,
     192,
     {"btn_big_next", "btn_big_next_a", "btn_big_next_b", "btn_big_next_b"}},
    {UISecondPasswordInputWnd::kCancelId,
     414,
     276,
     {"btn_big_cancel", "btn_big_cancel_a", "btn_big_cancel_b", "btn_big_cancel_b"}},
};

// The state codes of the login mode that shape the buttons.
constexpr int32_t kCodeCheck = 2;
constexpr int32_t kCodeNewWithChange = 4;
constexpr int32_t kCodeNew = 5;

// Random placement gives up after this many rejected draws (a uniform source
// is accepted about once in four draws) and takes the lower-right corner.
constexpr int32_t kMaxPlacementDraws = 1000;

// The faces are set before Create because the button's size comes from its largest bitmap width
// and height. The caller has to hand the returned button to a parent with AddChild.
UIBitmapButton* MakeButton(const std::string& folder, const char* const* faces, int32_t faceCount) {
    auto* button = new UIBitmapButton();
    for (int32_t face = 0; face < faceCount; ++face) {
        button->SetBitmapName((folder + faces[face] + ".bmp").c_str(), face);
    }
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    return button;
}

// Null is accepted, so DisableControls also works before BuildKeypad has made the controls.
void SetDisabled(UIBitmapButton* button) {
    if (button == nullptr) return;
    button->m_disabled = true;
    button->Invalidate();
}

void WipeBytes(std::vector<uint8_t>& bytes) {
    // Writing through a volatile pointer stops the compiler from dropping stores to a buffer that
    // nobody reads again.
    volatile uint8_t* target = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i) target[i] = 0;
}

}  // namespace

UISecondPasswordInputWnd::UISecondPasswordInputWnd() = default;

UISecondPasswordInputWnd::~UISecondPasswordInputWnd() = default;

UISecondPasswordInputWnd::Place UISecondPasswordInputWnd::KeyPosition(int32_t position) {
    // Three keys stand in a row: position 5 is column 2, row 1, so (339, 138), and the reset key's
    // position 10 is column 1, row 3, so (279, 258).
    return {kKeypadLeft + kKeyPitch * (position % 3), kKeypadTop + kKeyPitch * (position / 3)};
}

UISecondPasswordInputWnd::Place UISecondPasswordInputWnd::PlaceAtRandom(int32_t screenWidth,
                                                                        int32_t screenHeight) {
    const int32_t freeWidth = screenWidth - kWidth;
    const int32_t freeHeight = screenHeight - kHeight;
    const Place corner{std::max(freeWidth, 0), std::max(freeHeight, 0)};
    // Below 3 pixels of free room no draw can land beyond the half.
    if (freeWidth < 3 || freeHeight < 3) return corner;
    platform::RandomSource& random = platform::GetRandom();
    for (int32_t draw = 0; draw < kMaxPlacementDraws; ++draw) {
        const int32_t x = random.Rand() % freeWidth;
        const int32_t y = random.Rand() % freeHeight;
        // On a 1024 by 768 screen the free area is 484 by 403, so x must fall in 243 to 483 and y
        // in 202 to 402.
        if (x > freeWidth / 2 && y > freeHeight / 2) return {x, y};
        // A rejected draw uses up four numbers instead of two, so these discards also decide which
        // later pair is accepted.
        random.Rand();
        random.Rand();
    }
    return corner;
}

void UISecondPasswordInputWnd::BuildKeypad(uint32_t seed) {
    DestroyChildren();
    // The old keys went with DestroyChildren, so the stored pointers must not outlive it. The
    // other control pointers are overwritten by the two Make calls and the texts below.
    m_digitKeys.fill(nullptr);
    m_permutation = CSecondPwdRandom::ShuffledDigits(seed);
    MakeBigButtons();
    MakeKeys();

    ShowOk(false);
    const UILoginModeLink* login = GetLoginModeLink();
    // Without a login mode the code is 0, which leaves Next showing and the change button enabled.
    const int32_t code = login != nullptr ? login->GetSecondPasswordCode() : 0;
    if (code == kCodeCheck) ShowOk(true);
    if (code == kCodeNewWithChange || code == kCodeNew) SetDisabled(m_changeButton);

    // Each build starts with the set-up prompt, so SetInputMode(0) has to come after BuildKeypad
    // for the check prompt to show.
    m_prompt = MakeText(300, 200, 30, kMsgSetUpPrompt);
    m_hint = MakeText(320, 200, 50, kMsgClickHint);
    Invalidate();
}

void UISecondPasswordInputWnd::MakeBigButtons() {
    UIBitmapButton** slots[] = {&m_okButton, &m_changeButton, &m_nextButton, &m_cancelButton};
    for (int32_t i = 0; i < kButtonCount; ++i) {
        const BigButton& spec = kBigButtons[i];
        UIBitmapButton* button = MakeButton(kKeypadFolder, spec.faces, 4);
        button->Move(spec.x, spec.y);
        button->m_id = spec.id;
        AddChild(button);
        *slots[i] = button;
    }
}

void UISecondPasswordInputWnd::MakeKeys() {
    for (int32_t position = 0; position < CSecondPwdRandom::kDigitCount; ++position) {
        const int32_t digit = m_permutation[static_cast<size_t>(position)];
        const std::string name = std::to_string(digit);
        const std::string faces[] = {name + "-a", name + "-b", name + "-c"};
        const char* const faceNames[] = {faces[0].c_str(), faces[1].c_str(), faces[2].c_str()};
        UIBitmapButton* key = MakeButton(kKeyFolder, faceNames, 3);
        const Place place = KeyPosition(position);
        key->Move(place.x, place.y);
        // The id carries the digit, not the position: the key for digit 7 gets id 285 wherever it
        // stands, and RecordDigit translates it back to a position.
        key->m_id = kFirstDigitId + digit;
        AddChild(key);
        m_digitKeys[static_cast<size_t>(position)] = key;
    }
    const char* const resetFaces[] = {"reset-a", "reset-b", "reset-c"};
    m_resetKey = MakeButton(kKeyFolder, resetFaces, 3);
    const Place place = KeyPosition(kResetPosition);
    m_resetKey->Move(place.x, place.y);
    m_resetKey->m_id = kResetId;
    AddChild(m_resetKey);
}

UIStaticText* UISecondPasswordInputWnd::MakeText(int32_t width, int32_t x, int32_t y, int32_t msgId) {
    auto* text = new UIStaticText();
    text->Create(width, 15);
    text->Move(x, y);
    text->SetText(MsgStr(msgId), 0);
    AddChild(text);
    return text;
}

void UISecondPasswordInputWnd::SetInputMode(int32_t mode) {
    m_mode = mode;
    if (mode == 0 && m_prompt != nullptr) m_prompt->SetText(MsgStr(kMsgCheckPrompt), 0);
}

void UISecondPasswordInputWnd::Reshuffle() {
    // The layout is used only to place the keys. m_permutation stays as built, because the
    // recorded characters must still refer to the order drawn from the seed. If layout[0] is 4,
    // the key from slot 0 moves to (279, 138) but goes on recording '0'.
    const CSecondPwdRandom::Digits layout =
        CSecondPwdRandom::ShuffledDigits(platform::GetClock().TimeGetTime());
    for (size_t slot = 0; slot < m_digitKeys.size(); ++slot) {
        if (m_digitKeys[slot] == nullptr) continue;
        const Place place = KeyPosition(layout[slot]);
        m_digitKeys[slot]->Move(place.x, place.y);
    }
    Invalidate();
}

int32_t UISecondPasswordInputWnd::FindDigitPosition(int32_t digit) const {
    // If m_permutation starts with 3, 7, 1, digit 7 is found at position 1.
    const auto found = std::find(m_permutation.begin(), m_permutation.end(), digit);
    return found == m_permutation.end() ? -1 : static_cast<int32_t>(found - m_permutation.begin());
}

void UISecondPasswordInputWnd::DisableControls() {
    for (UIBitmapButton* key : m_digitKeys) SetDisabled(key);
    for (UIBitmapButton* button : {m_resetKey, m_okButton, m_changeButton, m_nextButton, m_cancelButton}) {
        SetDisabled(button);
    }
}

void UISecondPasswordInputWnd::ShowOk(bool ok) {
    if (m_okButton != nullptr) m_okButton->SetActive(ok);
    if (m_nextButton != nullptr) m_nextButton->SetActive(!ok);
}

// OK and Next are handled alike, so which of them is showing affects only the look and never the
// flow. The message is then passed to UIFrameWnd, stepping over the direct base class.
intptr_t UISecondPasswordInputWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                           intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand) {
        if (a1 == kOkId || a1 == kNextId) {
            Advance();
        } else if (a1 == kCancelId) {
            AskQuit();
        } else if (a1 == kChangeId) {
            StartChange();
        } else if (a1 >= kFirstDigitId && a1 < kFirstDigitId + CSecondPwdRandom::kDigitCount) {
            RecordDigit(static_cast<int32_t>(a1 - kFirstDigitId));
        } else if (a1 == kResetId) {
            ResetEntries();
        }
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UISecondPasswordInputWnd::Refuse(int32_t msgId) { g_windowMgr.ModalMsgBox(MsgStr(msgId), kKeypadBoxOk); }

void UISecondPasswordInputWnd::RecordDigit(int32_t digit) {
    // The click is counted before the check, so with four digits required the fifth click is
    // refused and nothing is appended.
    ++m_digitCount;
    if (m_digitCount > m_requiredDigitCount) {
        Refuse(kMsgFourDigits);
        return;
    }
    const int32_t position = FindDigitPosition(digit);
    if (position < 0) return;
    // What is stored is the position as a character, not the digit on the key: a click on digit 7
    // at position 1 appends '1'.
    AppendToActiveEntry(static_cast<char>('0' + position));
    Invalidate();
}

bool UISecondPasswordInputWnd::ActiveEntryIsComplete() const {
    return std::strlen(GetEntry(ActiveEntry())) == static_cast<size_t>(m_requiredDigitCount);
}

// The state constants serve as entry numbers here. The length check looks at the active entry, so
// callers first make sure the confirmation step is active; it also keeps two empty entries from
// passing as equal.
bool UISecondPasswordInputWnd::ConfirmationAgrees() const {
    return ActiveEntryIsComplete() && std::strcmp(GetEntry(kStateConfirm), GetEntry(kStateNewCode)) == 0;
}

void UISecondPasswordInputWnd::StartNewCode() {
    Restart(kStateNewCode);
    Invalidate();
}

// Each step either moves on or shows a message and restarts a step. The branches that return early
// leave the redraw to StartNewCode or to the disabling of the controls, while the others reach the
// Invalidate at the end.
void UISecondPasswordInputWnd::Advance() {
    const bool complete = ActiveEntryIsComplete();
    switch (m_entryState) {
        case kStateCheck:
            if (complete) return SendRequest(kCheckPacket, {1});
            Refuse(kMsgFourDigits);
            Restart(kStateCheck);
            ShowOk(false);
            break;
        case kStateCurrentCode:
            if (complete) return StartNewCode();
            Refuse(kMsgFourDigits);
            Restart(kStateCurrentCode);
            break;
        case kStateNewCode:
            if (complete) {
                Restart(kStateConfirm);
                ShowOk(true);
                break;
            }
            Refuse(kMsgFourDigits);
            Restart(kStateNewCode);
            break;
        case kStateConfirm:
            if (ConfirmationAgrees()) return SendRequest(kChangePacket, {1, 3});
            // A full confirmation that differs sends the player back to the new code, whereas one
            // that is too short repeats only the confirmation.
            if (complete) {
                Refuse(kMsgCodesDiffer);
                Restart(kStateNewCode);
                ShowOk(false);
                break;
            }
            Refuse(kMsgFourDigits);
            Restart(kStateConfirm);
            break;
        default:
            return;
    }
    Invalidate();
}

// The packet is a 2-byte id, a 4-byte value and the entries: 10 bytes for one four-digit entry, 14
// for two.
void UISecondPasswordInputWnd::SendRequest(uint16_t packetId, std::initializer_list<int32_t> entries) {
    if (CMorConnection* connection = CMorConnection::GetInstance()) {
        const UILoginModeLink* login = GetLoginModeLink();
        platform::ByteWriter writer;
        writer.U16(packetId);
        writer.U32(login != nullptr ? login->GetSecondPasswordValue() : 0);
        for (const int32_t entry : entries) {
            const char* text = GetEntry(entry);
            // Exactly m_requiredDigitCount characters are copied without looking for a terminator,
            // so an entry passed in must already hold that many.
            for (int32_t i = 0; i < m_requiredDigitCount; ++i) writer.U8(static_cast<uint8_t>(text[i]));
        }
        std::vector<uint8_t>& bytes = writer.Bytes();
        const int32_t length = connection->GetPacketSize(packetId);
        // Zero bytes fill the packet up to the length the connection has for this id, because Send
        // reads that many bytes from the buffer.
        if (bytes.size() < static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
        connection->Send(length, bytes.data());
        WipeBytes(bytes);
    }
    // This runs even when there is no connection, so a request step always ends with the controls
    // disabled.
    DisableControls();
}

void UISecondPasswordInputWnd::StartChange() {
    // The flag makes DrawEntryFields show the new-code and confirmation fields in their active
    // colours from the first step of the change.
    m_changeFlag = 1;
    Restart(kStateCurrentCode);
    ShowOk(false);
    SetDisabled(m_changeButton);
    Invalidate();
}

void UISecondPasswordInputWnd::ResetEntries() {
    EmptyEntries(1);
    int32_t state = kStateCheck;
    // The check step restarts itself. Any later step falls back to the start of its flow: the new
    // code when there is no current one to enter, otherwise the current code, so a reset during
    // the confirmation of a change begins again at entry 1.
    if (m_entryState != kStateCheck) state = IsNewPassword() ? kStateNewCode : kStateCurrentCode;
    Restart(state);
    ShowOk(state != kStateCurrentCode);
    Reshuffle();
}

void UISecondPasswordInputWnd::AskQuit() {
    if (g_windowMgr.ModalMsgBox(MsgStr(kKeypadMsgQuitQuestion), kKeypadBoxYesNo) != kAnswerYes) return;
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(MM_QUIT, 0, 0, 0);
    // Removal is queued rather than immediate because SendMsg still passes the message to
    // UIFrameWnd on this object after AskQuit returns.
    g_windowMgr.PostRemoveWindow(this);
}

void UISecondPasswordInputWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(true, MsgStr(kKeypadMsgTitle), 0);
    DrawPanelBack(titleHeight, kWidth, kPanelBitmap);
    DrawButtonBar(kButtonBarStyle, 0, 1);
    // The fields go before the stars, since their filled boxes would otherwise cover them.
    DrawEntryFields();
    for (int32_t entry = 1; entry <= kEntryCount; ++entry) {
        const size_t length = std::strlen(GetEntry(entry));
        for (size_t i = 0; i < length; ++i) {
            // Four recorded digits give stars at x 416, 421, 426 and 431.
            DrawTextAt(kStarX + kStarPitch * static_cast<int32_t>(i), kFields[entry - 1].starY, "*", 1, 0,
                       kKeypadTextHeight, 0, 0, 0);
        }
    }
}

void UISecondPasswordInputWnd::DrawEntryFields() {
    const bool newPassword = IsNewPassword();
    // Entry 1 is active unless a new password is being set, and entries 2 and 3 are active for a
    // new password or after StartChange. A plain check therefore shows only entry 1 in colour.
    const bool laterActive = newPassword || m_changeFlag != 0;
    for (int32_t entry = 1; entry <= kEntryCount; ++entry) {
        const EntryField& field = kFields[entry - 1];
        const bool active = entry == 1 ? !newPassword : laterActive;
        const uint32_t activeBox = entry == 1 ? kCurrentCodeBox : kNewCodeBox;
        DrawBoldText(kFieldX, field.labelY, MsgStr(field.labelMsg), active ? kActiveLabel : kGreyLabel,
                     active ? kActiveLabelShade : kGreyLabelShade, 0, 0, kKeypadTextHeight);
        FillBox(kFieldX, field.boxY, kFieldWidth, kFieldHeight, active ? activeBox : kGreyBox);
        // The white area is inset by one pixel on each side, 98 by 14 in a 100 by 16 box, which
        // leaves the box colour as a frame. A later field without it stays a solid block until its
        // step is reached; the >= test relies on the confirmation state ranking above the new-code
        // state.
        const bool whiteInside = entry == 1 ||
                                 (entry == 2 && (newPassword || m_entryState >= kStateNewCode)) ||
                                 (entry == 3 && m_entryState == kStateConfirm);
        if (whiteInside) FillBox(kFieldX + 1, field.boxY + 1, kFieldWidth - 2, kFieldHeight - 2, kWhite);
    }
}
