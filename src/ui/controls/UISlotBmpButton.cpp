/*
 * Draws a character slot in layers and reports presses on it to the parent. SetCharacterSlot
 * stores which record to show and switches the job icon, while OnDraw fetches the record anew from
 * the current mode, so no record pointer is kept between redraws. The slot kind, set by message,
 * picks both the button faces and the selection overlay, and OnProcess advances the counter behind
 * the overlay's frames. A press does not select the slot by itself: m_selected changes when
 * SendMsg receives kMsgSetSelected.
 */
#include "ui/controls/UISlotBmpButton.h"

#include <string>
#include <vector>

#include "3dlib/CDC.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

constexpr int32_t kButtonOkId = 169;
constexpr int32_t kButtonRightClickValue = 211;
constexpr const char* kJobIconFolder = "유저인터페이스\\renewalparty\\";
constexpr const char* kSlotFolder = "유저인터페이스\\select_character_ver3\\";
constexpr const char* kSlot2Faces[] = {"img_slot2_normal.bmp", "img_slot2_over.bmp", "img_slot2_press.bmp"};
constexpr const char* kSlotFaces[] = {"img_slot_normal.bmp", "img_slot_over.bmp", "img_slot_press.bmp"};
constexpr const char* kAddOnsBitmap = "유저인터페이스\\Add_Ons.bmp";
constexpr int32_t kMsgFirstCharacterHint = 2797;
constexpr int32_t kMsgDateFormat = 3104;
constexpr int32_t kMsgTimeFormat = 3349;
constexpr uint32_t kFutureColour = 0x0000FF;
constexpr uint32_t kPastColour = 0xFF0000;

std::string JobIconName(int32_t job) {
    return std::string(kJobIconFolder) + "icon_jobs_" + std::to_string(job) + ".bmp";
}

std::string SlotPath(const char* name) { return std::string(kSlotFolder) + name; }

// Without a login mode the result is -1, which keeps "unknown" apart from an account with 0
// characters; the hint is drawn for 0 alone.
int32_t CharacterCount() {
    const auto* login = GetLoginModeLink();
    return login != nullptr ? login->GetCharacterCount() : -1;
}

}  // namespace

const CharacterRecord* GetCharacterSlotRecord(int32_t slot) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return nullptr;
    // The mode answers with the record's address as an integer, so an answer of 0 becomes a null
    // pointer.
    return reinterpret_cast<const CharacterRecord*>(
        mode->SendMsg(UILoginModeLink::kMsgGetCharacterRecord, slot, 0, 0));
}

UISlotBmpButton::UISlotBmpButton(int32_t slotIndex) : m_slotIndex(slotIndex) {}

UISlotBmpButton::~UISlotBmpButton() = default;

void UISlotBmpButton::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    if (m_jobIcon != nullptr) return;
    auto* icon = new UIStaticBitmap();
    // The icon of job 0 gives the control its size; SetCharacterSlot later changes just the bitmap
    // name.
    icon->SetBitmapName(JobIconName(0).c_str());
    icon->Create(icon->m_width, icon->m_height);
    icon->Move(118, 14);
    m_jobIcon = icon;
    AddChild(icon);
}

void UISlotBmpButton::OnProcess() {
    ++m_frameCounter;
    // At 5 ticks per frame, counts 0 to 39 give frames 0 to 7, and count 40 would give frame 8, so
    // it restarts at 0. The test for a positive tick count comes first because it guards the
    // division.
    if (m_ticksPerFrame > 0 && m_frameCounter / m_ticksPerFrame > kOverlayFrames - 1) m_frameCounter = 0;
}

void UISlotBmpButton::SetCharacterSlot(int32_t slot) {
    m_characterSlot = slot;
    // Before OnCreate there is no icon to update, but the stored slot is still used by OnDraw.
    if (m_jobIcon == nullptr) return;
    // A negative slot is never asked for; it hides the icon just as a missing record does.
    const CharacterRecord* record = slot >= 0 ? GetCharacterSlotRecord(slot) : nullptr;
    if (record == nullptr) {
        m_jobIcon->SetShow(0);
        return;
    }
    m_jobIcon->SetShow(1);
    m_jobIcon->SetBitmapName(JobIconName(record->Job()).c_str());
}

void UISlotBmpButton::DrawSelectionOverlay() {
    std::string name;
    // Kind 0 has one still overlay, kind 1 a numbered one per frame: count 12 at 5 ticks shows
    // frame 2. For other kinds the name stays empty and no overlay is drawn.
    if (m_slotKind == 0) {
        name = SlotPath("img_slot2_select.bmp");
    } else if (m_slotKind == 1) {
        const int32_t frame = m_ticksPerFrame > 0 ? m_frameCounter / m_ticksPerFrame : 0;
        name = SlotPath(("img_slot_select" + std::to_string(frame) + ".bmp").c_str());
    }
    if (!name.empty()) DrawBitmap(0, 0, LoadUIBitmap(name.c_str()), true);
}

void UISlotBmpButton::DrawFirstCharacterHint() {
    // The balloon is placed from the button's width but the text from a fixed 33. The two left
    // edges meet when the button is 158 wide, as 158 / 2 - 46 = 33.
    DrawBitmap(m_width / 2 - 46, 26, LoadUIBitmap(SlotPath("balloon.bmp").c_str()), true);
    std::vector<std::string> lines;
    WrapTextToLines(MsgStr(kMsgFirstCharacterHint), lines, 20);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines stand 13 pixels apart, at y 34, 47, 60 and so on, each centred in a width of 92.
        DrawTextCentered(33, 34 + static_cast<int32_t>(i) * 13, lines[i].c_str(), 92, 0, 11, 0xFFFFFF, 0);
    }
}

void UISlotBmpButton::DrawRecord(const CharacterRecord& record) {
    // The counters and the deletion time are signed values on the wire.
    const auto slotChanges = static_cast<int32_t>(record.U32(CharacterRecord::kSlotChangeCounterOffset));
    const auto renames = static_cast<int32_t>(record.U32(CharacterRecord::kRenameCounterOffset));
    const auto time = static_cast<int32_t>(record.U32(CharacterRecord::kDeletionTimeOffset));
    // Either counter above zero is enough for the mark; read as signed, a negative counter does
    // not raise it.
    if (slotChanges > 0 || renames > 0) {
        const auto* addOns =
            dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(kAddOnsBitmap));
        DrawBitmap(19, 25, addOns, true);
    }
    if (time == 0) return;
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(time);
    if (!local) return;
    // A time equal to the present already takes the past colour.
    const uint32_t colour = time > platform::GetClock().UnixTime() ? kFutureColour : kPastColour;
    std::string date;
    std::string clock;
    // The formats come from the message table, so each result is checked by itself: if one fails,
    // the other line is still drawn.
    const bool dateOk = CheckedFormat(date, MsgStr(kMsgDateFormat),
                                      {static_cast<int32_t>(local->month), static_cast<int32_t>(local->day)})
                            .IsOk();
    const bool clockOk =
        CheckedFormat(clock, MsgStr(kMsgTimeFormat),
                      {static_cast<int32_t>(local->hour), static_cast<int32_t>(local->minute),
                       static_cast<int32_t>(local->second)})
            .IsOk();
    if (dateOk)
        DrawTextAt(79 - GetTextWidth(date.c_str(), 0, 0, 11, 0, 0) / 2, 40, date.c_str(), 0, 0, 11, colour, 0,
                   0);
    if (clockOk)
        DrawTextAt(79 - GetTextWidth(clock.c_str(), 0, 0, 11, 0, 0) / 2, 52, clock.c_str(), 0, 0, 11, colour,
                   0, 0);
}

void UISlotBmpButton::OnDraw() {
    ClearDC(kDCColourKey);
    UIBitmapButton::OnDraw();
    // Layers go from back to front: the overlay covers the face, and the record's mark and times
    // are painted over both.
    if (!m_disabled && m_selected) DrawSelectionOverlay();
    if (m_slotIndex == 0 && CharacterCount() == 0) DrawFirstCharacterHint();
    if (m_characterSlot < 0) return;
    if (const CharacterRecord* record = GetCharacterSlotRecord(m_characterSlot)) DrawRecord(*record);
}

void UISlotBmpButton::SendToParent(int32_t message, intptr_t a1, intptr_t a2) {
    if (m_parent != nullptr) m_parent->SendMsg(this, message, a1, a2, 0, 0);
}

void UISlotBmpButton::OnLBtnDown(int32_t x, int32_t y) {
    UIButton::OnLBtnDown(x, y);
    // The selection message precedes the command, so the parent can update the selection before it
    // handles the press. It carries no slot index; the sender identifies the slot.
    SendToParent(kMsgSetSelected, 0, 0);
    SendToParent(kWndMsgCommand, m_id, 0);
}

void UISlotBmpButton::OnLBtnDblClk(int32_t x, int32_t y) {
    // The full press is repeated first, so the parent gets this slot's own command before the OK
    // command that acts on it.
    OnLBtnDown(x, y);
    SendToParent(kWndMsgCommand, kButtonOkId, 0);
}

void UISlotBmpButton::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // A right press sends no selection message and skips the button's press handling; the value in
    // the last argument marks it for the parent.
    SendToParent(kWndMsgCommand, m_id, kButtonRightClickValue);
}

intptr_t UISlotBmpButton::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (message == kMsgSetSelected) {
        m_selected = a1 != 0;
        return 0;
    }
    if (message == kMsgSetSlotKind) {
        m_slotKind = static_cast<int32_t>(a1);
        // A kind other than 0 or 1 is stored but leaves the current faces in place.
        const char* const* faces = m_slotKind == 0 ? kSlot2Faces : m_slotKind == 1 ? kSlotFaces : nullptr;
        if (faces != nullptr) {
            for (int32_t face = 0; face < 3; ++face) SetBitmapName(SlotPath(faces[face]).c_str(), face);
        }
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
