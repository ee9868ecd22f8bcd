/*
 * Shows the account's characters in a row of slots with one slot selected, and turns button
 * commands into requests to the login mode. Character records are not kept here: GetRecord asks
 * the mode for them whenever drawing, button display or a command needs one. The selected slot is
 * shared through one byte of g_newCharacterRecord, written before a request is sent. Start and
 * Delete can be held disabled until the mode reports the second password as accepted, which
 * OnProcess polls.
 */
#include "ui/windows/login/UINewSelectCharWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "ui/UILoginModeLink.h"
#include "data/CharacterRecord.h"
#include "script/MsgStr.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UISlotBmpButton.h"

namespace {

constexpr const char* kSelectFolder = "유저인터페이스\\select_character_ver3\\";
constexpr uint32_t kKeyColour = 0xFFFF00FF;
constexpr uint32_t kSelectCaptionColour = 0x313131;
constexpr uint32_t kLabelColour = 0x5A4A3A;
constexpr uint32_t kValueColour = 0x000000;
constexpr int32_t kTextHeight = 12;
constexpr int32_t kSelectCaptionHeight = 12;

// The slot faces: "img_slot" for a slot with a character, "img_slot2" for an empty one.
constexpr int32_t kFilledSlotKind = 1;
constexpr int32_t kEmptySlotKind = 0;

constexpr int32_t kSelectMsgQuitQuestion = 17;
constexpr int32_t kSelectBoxYesNo = 2;
constexpr int32_t kEmailOk = 169;

// The six base values, in record order.
constexpr const char* kStatCaptions[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};

// Without a current mode the answer is 0, which GetRecord turns into a null record, so the slots
// then count as empty.
intptr_t SelectSendToMode(int32_t message, intptr_t a1 = 0) {
    CMode* mode = g_modeHost.GetCurrentMode();
    return mode != nullptr ? mode->SendMsg(message, a1, 0, 0) : 0;
}


bool IsClickable(const UIButton* button) { return button != nullptr && !button->m_disabled; }

bool SecondPasswordAccepted() {
    // A missing login mode counts as not accepted, so the buttons keep waiting.
    const UILoginModeLink* login = GetLoginModeLink();
    return login != nullptr && login->IsSecondPasswordAccepted();
}

// Takes 64-bit values so that unsigned 32-bit points above 2147483647 do not turn negative.
std::string CurrentOfMax(int64_t current, int64_t maximum) {
    return std::to_string(current) + " / " + std::to_string(maximum);
}

uint64_t BaseExperience(const CharacterRecord& record) {
    // The low half is stored first. A low half of 5 with a high half of 1 gives 4294967301. The
    // cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    return static_cast<uint64_t>(record.U32(CharacterRecord::kBaseExpOffset)) |
           (static_cast<uint64_t>(record.U32(CharacterRecord::kBaseExpOffset + 4)) << 32);
}

}  // namespace

UINewSelectCharWnd::UINewSelectCharWnd() {
    m_defPushId = kStartButtonId;
    // Every slot gets its figure now, filled or not, because DrawTextures uses them without a null
    // test.
    for (std::unique_ptr<UICharacterFigure>& figure : m_figures)
        figure = std::make_unique<UICharacterFigure>();
    MarkTexturesBelow();
}

UINewSelectCharWnd::~UINewSelectCharWnd() = default;

// Gives null for an empty slot, which is how the rest of the window tells filled from empty. The
// pointer is the mode's, so it is fetched afresh at each use and not stored.
const CharacterRecord* UINewSelectCharWnd::GetRecord(int32_t slot) {
    return reinterpret_cast<const CharacterRecord*>(
        SelectSendToMode(UILoginModeLink::kMsgGetCharacterRecord, slot));
}

void UINewSelectCharWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeSlots();
    const int32_t right = m_width - kGridX - kButtonWidth;
    // Start and Make are given the same place. ShowButtonsForSelection shows one and hides the
    // other, so they do not cover each other.
    m_startButton = MakeButton("btn_start", "Start", kStartButtonId, kGridX);
    m_deleteButton = MakeButton("btn_delete", "Delete", kDeleteButtonId, kGridX + kButtonWidth + kSlotGap);
    m_renameButton =
        MakeButton("btn_rename", "Rename", kRenameButtonId, kGridX + 2 * (kButtonWidth + kSlotGap));
    m_makeButton = MakeButton("btn_make", "Make", kMakeButtonId, kGridX);
    m_leaveButton = MakeButton("btn_exit", "Exit", kLeaveButtonId, right);
    // Has to follow the creation of slots and buttons, since it marks the slot and then shows or
    // hides all four selection buttons.
    SelectSlot(0);
}

void UINewSelectCharWnd::MakeSlots() {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        auto* button = new UISlotBmpButton(slot);
        // The face is settled from the records present when the window is made, whereas the
        // buttons below ask again at each selection.
        const bool filled = GetRecord(slot) != nullptr;
        button->SendMsg(this, UISlotBmpButton::kMsgSetSlotKind, filled ? kFilledSlotKind : kEmptySlotKind);
        button->Create(kSlotWidth, kSlotHeight);
        button->Move(SlotX(slot), SlotY(slot));
        // Ids run on from kFirstSlotId in slot order; SendMsg subtracts the same base to get the
        // slot back.
        button->m_id = kFirstSlotId + slot;
        AddChild(button);
        button->SetCharacterSlot(slot);
        m_slots[static_cast<size_t>(slot)] = button;
    }
}

UIBmpTextButton* UINewSelectCharWnd::MakeButton(const char* baseName, const char* caption, int32_t id,
                                                int32_t x) {
    auto* button = new UIBmpTextButton();
    // One base name gives the four face files: "btn_start" becomes "btn_start_normal.bmp",
    // "_over", "_press" and "_disable".
    const std::string base = std::string(kSelectFolder) + baseName;
    button->SetBitmapName((base + "_normal.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_over.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_press.bmp").c_str(), UIButton::kStatePressed);
    button->SetBitmapName((base + "_disable.bmp").c_str(), UIBitmapButton::kDisabledFace);
    button->Create(kButtonWidth, kButtonHeight);
    button->Move(x, kButtonY);
    button->m_id = id;
    button->m_caption = caption;
    // The caption is added to every face, or it would vanish when the state changes. The loop
    // relies on the disabled face having the highest state number.
    for (int32_t state = UIButton::kStateNormal; state <= UIBitmapButton::kDisabledFace; ++state) {
        button->AddText(state, kSelectCaptionHeight, kSelectCaptionColour, true, false,
                        UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    }
    AddChild(button);
    return button;
}

// Accepts just the Start and Delete ids; any other id is ignored and does not start the wait
// either.
void UINewSelectCharWnd::DisableButton(int32_t id) {
    UIBmpTextButton* button = id == kStartButtonId    ? m_startButton
                              : id == kDeleteButtonId ? m_deleteButton
                                                      : nullptr;
    if (button == nullptr) return;
    button->m_disabled = true;
    button->Invalidate();
    // From here on OnProcess checks for the accepted password and lifts the block.
    m_waitingForSecondPassword = true;
}

void UINewSelectCharWnd::EnableAfterSecondPassword() {
    if (!m_waitingForSecondPassword || !SecondPasswordAccepted()) return;
    m_waitingForSecondPassword = false;
    // Both buttons are released together, whichever of them was disabled.
    for (UIBmpTextButton* button : {m_startButton, m_deleteButton}) {
        if (button == nullptr) continue;
        button->m_disabled = false;
        button->Invalidate();
    }
}

void UINewSelectCharWnd::SelectSlot(int32_t slot) {
    // A slot outside the grid leaves the selection as it was, which keeps m_selectedSlot usable as
    // an index.
    if (slot < 0 || slot >= kSlotCount) return;
    m_selectedSlot = slot;
    for (int32_t index = 0; index < kSlotCount; ++index) {
        UISlotBmpButton* button = m_slots[static_cast<size_t>(index)];
        if (button == nullptr) continue;
        // Each slot is told its state, not just the new one, so the former selection loses its
        // mark.
        button->SendMsg(this, UISlotBmpButton::kMsgSetSelected, index == slot ? 1 : 0);
        button->Invalidate();
    }
    StoreSelectedSlot();
    ShowButtonsForSelection();
    Invalidate();
}

void UINewSelectCharWnd::StoreSelectedSlot() const {
    // The creation window reads its slot from g_newCharacterRecord when it is constructed, so this
    // byte must be current before that window opens.
    g_newCharacterRecord[CharacterRecord::kSlotOffset] = static_cast<uint8_t>(m_selectedSlot);
}

void UINewSelectCharWnd::ShowButtonsForSelection() {
    // OnCreate makes the buttons together, so the first one stands for all four: if it is null,
    // the selection came too early to show anything.
    if (m_startButton == nullptr) return;
    const bool filled = GetRecord(m_selectedSlot) != nullptr;
    m_startButton->SetShow(filled ? 1 : 0);
    m_deleteButton->SetShow(filled ? 1 : 0);
    m_renameButton->SetShow(filled ? 1 : 0);
    m_makeButton->SetShow(filled ? 0 : 1);
}

void UINewSelectCharWnd::OnProcess() { EnableAfterSecondPassword(); }

void UINewSelectCharWnd::OnDraw() {
    // Clearing first removes the previous character's text, so selecting an empty slot leaves the
    // panel blank.
    ClearDC(kKeyColour);
    if (const CharacterRecord* record = GetRecord(m_selectedSlot)) DrawCharacterPanel(*record);
}

CharacterLook UINewSelectCharWnd::LookOf(const CharacterRecord& record) {
    CharacterLook look;
    look.job = record.Job();
    // Each field is read at its stored width: one byte for the sex, signed 16 bits for most styles
    // and colours, 32 bits for the robe.
    look.sex = record.U8(CharacterRecord::kSexOffset);
    look.bodyStyle = record.I16(CharacterRecord::kBodyStyleOffset);
    look.hairStyle = record.I16(CharacterRecord::kHeadOffset);
    look.bottomHeadgear = record.I16(CharacterRecord::kLowerHeadgearOffset);
    look.topHeadgear = record.I16(CharacterRecord::kUpperHeadgearOffset);
    look.middleHeadgear = record.I16(CharacterRecord::kMiddleHeadgearOffset);
    look.robe = static_cast<int32_t>(record.U32(CharacterRecord::kRobeOffset));
    look.bodyPalette = record.I16(CharacterRecord::kClothesColourOffset);
    look.headPalette = record.I16(CharacterRecord::kHairColourOffset);
    return look;
}

void UINewSelectCharWnd::DrawTextures() {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const CharacterRecord* record = GetRecord(slot);
        if (record == nullptr) continue;
        UICharacterFigure& figure = *m_figures[static_cast<size_t>(slot)];
        // The look is set again on every draw, so a changed record shows without any notice to
        // this window.
        figure.SetLook(LookOf(*record));
        // Figures go straight to the screen, so the window position is added to the slot's place
        // and the offset inside it.
        figure.DrawOnScreen(m_x + SlotX(slot) + kFigureX, m_y + SlotY(slot) + kFigureY, GetColor());
    }
    // Drawn after the figures, so the window's own textures lie over them.
    UIFrameWnd::DrawTextures();
}

void UINewSelectCharWnd::DrawCharacterPanel(const CharacterRecord& record) {
    const std::string name = record.Name();
    const int32_t sex = record.U8(CharacterRecord::kSexOffset);
    const std::string lines[][2] = {
        {"Name", name},
        {"Job", GetClientState().GetJobName(record.Job(), sex)},
        {"Lv", std::to_string(record.BaseLevel())},
        {"EXP", std::to_string(BaseExperience(record))},
        {"HP",
         CurrentOfMax(record.U32(CharacterRecord::kHpOffset), record.U32(CharacterRecord::kMaxHpOffset))},
        {"SP",
         CurrentOfMax(record.I16(CharacterRecord::kSpOffset), record.I16(CharacterRecord::kMaxSpOffset))},
    };
    int32_t y = kPanelY;
    for (const auto& line : lines) {
        DrawTextAt(kPanelX, y, line[0].c_str(), 0, 0, kTextHeight, kLabelColour, 0, 0);
        DrawTextAt(kPanelValueX, y, line[1].c_str(), 0, 0, kTextHeight, kValueColour, 0, 0);
        y += kPanelLineHeight;
    }
    // Continues with the y left by the loop above: six lines are already used, so STR lands on the
    // seventh.
    for (size_t stat = 0; stat < std::size(kStatCaptions); ++stat) {
        DrawTextAt(kPanelX, y, kStatCaptions[stat], 0, 0, kTextHeight, kLabelColour, 0, 0);
        DrawTextAt(kPanelValueX, y, std::to_string(record.Stat(stat)).c_str(), 0, 0, kTextHeight,
                   kValueColour, 0, 0);
        y += kPanelLineHeight;
    }
}

intptr_t UINewSelectCharWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    // Stops here and is not passed to the base class; this is the message SelectSlot sends to the
    // slots.
    if (message == UISlotBmpButton::kMsgSetSelected) return 0;
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // Slot ids are a range and are handled before the switch: kFirstSlotId + 2 selects slot 2. A
    // command that matches nothing is swallowed with 0 and does not reach the base class.
    if (a1 >= kFirstSlotId && a1 < kFirstSlotId + kSlotCount) {
        SelectSlot(static_cast<int32_t>(a1 - kFirstSlotId));
        return 0;
    }
    switch (a1) {
        case kStartButtonId:
        // A double click brings no slot number of its own to Start, which works on the slot
        // selected at that moment.
        case kSlotDoubleClickId:
            Start();
            break;
        case kDeleteButtonId:
            Delete();
            break;
        case kMakeButtonId:
            Make();
            break;
        case kRenameButtonId:
            Rename();
            break;
        case kLeaveButtonId:
            Leave();
            break;
        default:
            break;
    }
    return 0;
}

void UINewSelectCharWnd::Start() {
    // The button is tested here as well because a double click gets here without it, and would
    // otherwise get round the wait for the second password.
    if (!IsClickable(m_startButton) || GetRecord(m_selectedSlot) == nullptr) return;
    // Written again just before the request, because the record is global and the creation
    // window's OK overwrites all of it.
    StoreSelectedSlot();
    SelectSendToMode(UILoginModeLink::kMsgRequestSubState, kLoginSubStateEnterMap);
}

void UINewSelectCharWnd::Delete() {
    if (!IsClickable(m_deleteButton) || GetRecord(m_selectedSlot) == nullptr) return;
    // Any result other than OK ends the method before the mode hears of the deletion.
    if (g_windowMgr.RunEmailAddressBox() != kEmailOk) return;
    StoreSelectedSlot();
    // The message names no slot, so the byte stored on the line before is what identifies the
    // character.
    SelectSendToMode(kLoginMsgDeleteCharacter);
}

void UINewSelectCharWnd::Make() {
    // Creation needs an empty slot; a filled one is left alone even if the command arrives.
    if (GetRecord(m_selectedSlot) != nullptr) return;
    StoreSelectedSlot();
    SelectSendToMode(UILoginModeLink::kMsgRequestSubState, kLoginSubStateMakeCharacter);
}

void UINewSelectCharWnd::Rename() {
    const CharacterRecord* record = GetRecord(m_selectedSlot);
    if (record == nullptr) return;
    if (UIWindow* rename = g_windowMgr.MakeWindow(kRenameWindowId)) {
        // Passes the address of the mode's record and not a copy, so the rename window depends on
        // that record staying in place.
        rename->SendMsg(this, kMsgRenameRecord, reinterpret_cast<intptr_t>(record));
    }
}

void UINewSelectCharWnd::Leave() {
    // The save is requested before the question, so it happens whatever the answer is.
    if (CAccountLinkedUserDataMgr* userData = CAccountLinkedUserDataMgr::GetInstance())
        userData->RequestSave();
    // Both answers leave this window's step: yes quits the program, and anything else goes back to
    // the connection choice.
    if (g_windowMgr.ModalMsgBox(MsgStr(kSelectMsgQuitQuestion), kSelectBoxYesNo) == kAnswerYes) {
        SelectSendToMode(MM_QUIT);
        return;
    }
    SelectSendToMode(UILoginModeLink::kMsgBackToConnectionChoice);
}
