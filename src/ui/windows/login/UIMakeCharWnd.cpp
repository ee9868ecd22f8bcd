/*
 * Lets the player design a new character and hands it to the login mode. The constructor fills a
 * byte record from values the mode stored earlier and works out the file names for the preview.
 * Scroll bars and turn buttons report through SendMsg, which changes the hair or the facing; the
 * next OnDraw looks the files up again by name. OK checks the name, writes it into the record,
 * copies the record into g_newCharacterRecord and then tells the mode, in that order because the
 * message carries no data.
 */
#include "ui/windows/login/UIMakeCharWnd.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/login/CharacterNameRules.h"

namespace {

// Message-table texts.
constexpr int32_t kTitleMsg = 2368;
constexpr int32_t kTurnLeftTipMsg = 2174;
constexpr int32_t kTurnRightTipMsg = 2175;
constexpr int32_t kItemLinkNameMsg = 2812;
constexpr int32_t kShortNameMsg = 21;
constexpr int32_t kBadWordNameMsg = 20;
constexpr int32_t kNonAsciiNameMsg = 190;
constexpr int32_t kBlankEdgeNameMsg = 199;
constexpr int32_t kLongNameMsg = 531;

// Counted in bytes, as std::string::size does, so a name of two double-byte letters already
// reaches 4.
constexpr size_t kMakeMinNameLength = 4;
// The service type whose names are ASCII only.
constexpr int32_t kMakeAsciiNameService = 1;
// Layout shared by WriteStartRecord and StoreChoices: 0 to 5 are the base values, 6 the hair
// colour and 7 the hair style.
constexpr int32_t kStoredValueCount = 8;
constexpr int32_t kBarLength = 130;

bool HasItemLinkTag(std::string_view name) {
    return ContainsAtCharStart(name, kItemLinkOpenTag) || ContainsAtCharStart(name, kItemLinkCloseTag);
}

void ShowBox(int32_t msgId) { g_windowMgr.ModalMsgBox(MsgStr(msgId), 0); }

// May be null, so callers test the result before sending to it.
CMode* CurrentMode() { return g_modeHost.GetCurrentMode(); }

template <typename Res>
const Res* FindRes(const std::string& name) {
    // An empty name means that no file has been chosen, and it never reaches the cache. A resource
    // of another type also gives null, through the dynamic_cast, so callers have one failure case
    // to test.
    if (name.empty()) return nullptr;
    return dynamic_cast<const Res*>(CResourceCache::GetInstance().GetResStr(name));
}

// The motion of (action, frame) of an action file, or null.
const CMotion* FindMotion(const CActRes* act, int32_t action, int32_t frame) {
    // The pointer returned points into the action file's own list, so it must not outlive that
    // resource. Only the frame is range-checked here; the action number goes to GetAction as it
    // is.
    if (act == nullptr) return nullptr;
    const std::vector<CMotion>& motions = act->GetAction(action);
    if (frame < 0 || static_cast<size_t>(frame) >= motions.size()) return nullptr;
    return &motions[static_cast<size_t>(frame)];
}

}  // namespace

UIMakeCharWnd::UIMakeCharWnd() : UIPlainFrameWnd("UIMakeCharWnd", "") {
    // The record gets its full length first, because the patches and the Bytes() indexing below
    // write at fixed offsets inside it.
    m_record.Zeros(kCharacterRecordSize);
    // Must be set before WriteStartRecord, which adjusts the hair style by sex, and before the
    // name builders, which pass it on.
    m_sex = GetClientState().GetSex();
    const intptr_t stored =
        CurrentMode() != nullptr ? CurrentMode()->SendMsg(kLoginMsgGetMakeCharValues, 0, 0, 0) : 0;
    // The mode answers with an address carried in an integer. With no mode it is 0, which becomes
    // a null pointer and selects the all-zero start values.
    WriteStartRecord(reinterpret_cast<const int32_t*>(stored));
    BuildBodyNames();
    BuildHeadNames();
    m_alpha = 128;
    m_targetAlpha = 255;
    // Enter sends this id as a command, so pressing it in the window has the effect of OK.
    m_defPushId = kOkId;
}

UIMakeCharWnd::~UIMakeCharWnd() = default;

void UIMakeCharWnd::WriteStartRecord(const int32_t* storedValues) {
    // Without stored values every value starts at 0.
    std::array<int32_t, kStoredValueCount> values{};
    if (storedValues != nullptr) std::copy_n(storedValues, kStoredValueCount, values.begin());
    std::copy_n(values.begin(), kBaseValueCount, m_baseValues.begin());
    m_hairStyle = values[7];
    // For sex 1, style 13 is replaced by 14 before the record and the file names are made, so both
    // agree on the style.
    if (m_sex == 1 && m_hairStyle == 13) m_hairStyle = 14;
    m_hairColour = 0;
    m_bodyPalette = 0;

    m_record.PatchU32(4, 0);
    m_record.PatchU32(8, 0);
    m_record.PatchU16(48, 0);
    // Offsets count bytes in a packed layout: the 32-bit field at 50 ends exactly where the one at
    // 54 begins, and that one ends at 58.
    m_record.PatchU32(50, 100);
    m_record.PatchU32(54, 100);
    m_record.PatchU16(58, 100);
    m_record.PatchU16(60, 100);
    m_record.PatchU16(kJobOffset, static_cast<uint16_t>(m_job));
    m_record.PatchU16(kHairStyleOffset, static_cast<uint16_t>(m_hairStyle));
    m_record.PatchU16(72, 1);
    m_record.PatchU16(74, 1);
    m_record.PatchU32(78, 0);
    m_record.PatchU16(82, 0);
    m_record.PatchU16(kHairColourOffset, 0);
    m_record.PatchU16(kBodyPaletteOffset, 0);
    for (int32_t i = 0; i < kBaseValueCount; ++i) {
        // Each base value takes one byte, at 112 to 117, so just the low eight bits survive: 300
        // would be stored as 44.
        m_record.Bytes()[kBaseValuesOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(m_baseValues[i]);
    }
    // The slot chosen in the selection window is already in the global record. It is fetched now
    // because OnOk overwrites that record whole, and without this line the slot would become 0.
    m_record.Bytes()[kSlotOffset] = g_newCharacterRecord[kSlotOffset];
}

void UIMakeCharWnd::BuildBodyNames() {
    CClientState& state = GetClientState();
    state.GetBodyActName(m_bodyActName, m_job, m_sex, 0, 0);
    state.GetBodySprName(m_bodySprName, m_job, m_sex, 0, 0);
    // Palette 0 means the sprite's own colours, so no name is needed; DrawLayer makes the same
    // test before using it.
    if (m_bodyPalette != 0) state.GetBodyPaletteName(m_bodyPaletteName, m_job, m_sex, m_bodyPalette, 0, 0);
}

// Has to run again after a change of style, since the action, sprite, offset and palette names all
// depend on it.
void UIMakeCharWnd::BuildHeadNames() {
    CClientState& state = GetClientState();
    state.GetHeadActName(m_headActName, m_job, m_sex, &m_hairStyle);
    state.GetHeadSprName(m_headSprName, m_job, m_sex, &m_hairStyle);
    state.GetImfName(m_imfName, m_job, m_sex, m_hairStyle);
    // The two head calls above take the style by address, so the record is written after them and
    // gets whatever value they leave.
    m_record.PatchU16(kHairStyleOffset, static_cast<uint16_t>(m_hairStyle));
    if (m_hairColour != 0)
        state.GetHeadPaletteName(m_headPaletteName, m_hairStyle, m_job, m_sex, m_hairColour);
}

void UIMakeCharWnd::OnCreate(int32_t /*w*/, int32_t h) {
    m_nameEdit = new UIBitmapEditCtrl();
    m_nameEdit->SetBitmapName("유저인터페이스\\login_interface\\name-edit.bmp");
    // The size passed on is the one the control holds once its bitmap is set, so the bitmap comes
    // first.
    m_nameEdit->Create(m_nameEdit->m_width, m_nameEdit->m_height);
    m_nameEdit->Move(40, 142);
    // The limit equals the whole name field, but the record needs a closing zero, so OnOk still
    // refuses 24 bytes.
    m_nameEdit->m_maxLength = static_cast<int32_t>(kNameSize);
    // This is the same number as kOkId. SendMsg picks by id and not by sender, so a command with
    // 169 from either control runs OnOk.
    m_nameEdit->m_id = kNameEditId;
    AddChild(m_nameEdit);
    g_windowMgr.SetFocusEdit(m_nameEdit);

    UIBitmapButton* ok = AddDialogButton(*this, "btn_ok", kOkId, 57, 0);
    // Placed from the bottom edge: in a window 300 high, a button 20 high lands at y 275.
    ok->Move(57, h - ok->m_height - 5);
    ok->SetToolTip("");
    UIBitmapButton* cancel = AddDialogButton(*this, "btn_cancel", kCancelId, 104, 0);
    cancel->Move(104, h - cancel->m_height - 5);
    cancel->SetToolTip("");

    m_turnLeftButton = new UIBitmapButton();
    // One picture serves all three states, so the arrow looks the same when hovered or pressed.
    for (int32_t face : {UIButton::kStateNormal, UIButton::kStateHover, UIButton::kStatePressed}) {
        m_turnLeftButton->SetBitmapName("유저인터페이스\\scroll1left.bmp", face);
    }
    m_turnLeftButton->Create(m_turnLeftButton->m_maxBitmapWidth, m_turnLeftButton->m_maxBitmapHeight);
    m_turnLeftButton->Move(20, 80);
    m_turnLeftButton->m_id = kTurnLeftId;
    m_turnLeftButton->SetToolTip(MsgStr(kTurnLeftTipMsg));
    AddChild(m_turnLeftButton);

    m_turnRightButton = new UIBitmapButton();
    for (int32_t face : {UIButton::kStateNormal, UIButton::kStateHover, UIButton::kStatePressed}) {
        m_turnRightButton->SetBitmapName("유저인터페이스\\scroll1right.bmp", face);
    }
    m_turnRightButton->Create(m_turnLeftButton->m_maxBitmapWidth, m_turnLeftButton->m_maxBitmapHeight);
    m_turnRightButton->Move(110, 80);
    m_turnRightButton->m_id = kTurnRightId;
    m_turnRightButton->SetToolTip(MsgStr(kTurnRightTipMsg));
    AddChild(m_turnRightButton);

    m_hairStyleBar = new UIScrollBar();
    m_hairStyleBar->Create(10, 190, UIScrollBar::kHorizontal, kBarLength);
    m_hairStyleBar->SetRange(kMaxHairStyleBarPos, 1, kMaxHairStyleBarPos + 1);
    // Bar positions start at 0 but styles at 1, so style 5 sits at position 4. A start style of 0
    // would give -1 and is raised to 0.
    m_hairStyleBar->SetPos(std::max(m_hairStyle - 1, 0));
    AddChild(m_hairStyleBar);

    m_hairColourBar = new UIScrollBar();
    m_hairColourBar->Create(10, 230, UIScrollBar::kHorizontal, kBarLength);
    m_hairColourBar->SetRange(kMaxHairColour, 1, kMaxHairColour + 1);
    // Here position and colour are the same number, with 0 for no palette.
    m_hairColourBar->SetPos(std::max(m_hairColour, 0));
    AddChild(m_hairColourBar);
}

void UIMakeCharWnd::OnDestroy() {}

void UIMakeCharWnd::OnProcess() {}

void UIMakeCharWnd::OnDraw() {
    DrawBitmap(0, 17, LoadUIBitmap("유저인터페이스\\login_interface\\win_make2.bmp"), false);
    DrawTitleBar(true, MsgStr(kTitleMsg), 0);
    DrawButtonBar(2, 0, 1);
    // Comes last so that the figure lies over the background picture.
    DrawPreview();
}

intptr_t UIMakeCharWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    // The bars are null until OnCreate has run, so without the null test a message with no sender
    // would match a bar that does not exist yet. Bar messages other than the three listed go on to
    // the handling below.
    if (sender != nullptr && sender == m_hairStyleBar) {
        switch (message) {
            case UIScrollBar::kMsgScrollHorizontal:
            case UIScrollBar::kMsgPageLeft:
            case UIScrollBar::kMsgPageRight:
                return ScrollHairStyle(message, a1);
            default:
                break;
        }
    }
    if (sender != nullptr && sender == m_hairColourBar) {
        switch (message) {
            case UIScrollBar::kMsgScrollHorizontal:
            case UIScrollBar::kMsgPageLeft:
            case UIScrollBar::kMsgPageRight:
                return ScrollHairColour(message, a1);
            default:
                break;
        }
    }
    if (message == kWndMsgEnter) {
        // This copies the text as typed; OnOk writes the name again once it has passed the checks.
        CopyNameIntoRecord(m_nameEdit->GetText());
        return SendMsg(this, kWndMsgCommand, m_defPushId);
    }
    if (message == kWndMsgCommand) {
        switch (a1) {
            case kOkId:
                OnOk();
                return 0;
            case kCancelId:
                g_windowMgr.PostRemoveWindow(this);
                // The code travels as the first argument of message 0, whereas OnOk and
                // StoreChoices use their codes as the message itself.
                if (CMode* mode = CurrentMode()) mode->SendMsg(0, kLoginMsgBackToCharacterList, 0, 0);
                return 0;
            case kTurnLeftId:
                Turn(1);
                return 0;
            case kTurnRightId:
                Turn(-1);
                return 0;
            default:
                break;
        }
    }
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

namespace {

// The new position of a horizontal bar for one of its messages, kept in 0..maximum.
int32_t SteppedPosition(int32_t position, int32_t message, intptr_t amount, int32_t maximum) {
    // Works in 64 bits so that adding a large 32-bit amount cannot wrap before the clamp. From 21,
    // a scroll of 5 gives 26 and is cut to 22; the page messages ignore the amount and move by
    // one.
    int64_t next = position;
    if (message == UIScrollBar::kMsgScrollHorizontal) next += amount;
    if (message == UIScrollBar::kMsgPageLeft) next -= 1;
    if (message == UIScrollBar::kMsgPageRight) next += 1;
    return static_cast<int32_t>(std::clamp<int64_t>(next, 0, maximum));
}

}  // namespace

// Returns the distance really moved, not the one asked for: at position 21 a scroll of 5 ends at
// 22 and returns 1, and the style becomes 23. At the end of the bar the result is 0.
int32_t UIMakeCharWnd::ScrollHairStyle(int32_t message, intptr_t amount) {
    const int32_t old = m_hairStyleBar->m_pos;
    const int32_t next = SteppedPosition(old, message, amount, kMaxHairStyleBarPos);
    m_hairStyleBar->SetPos(next);
    m_hairStyleBar->Invalidate();
    Invalidate();
    SetHairStyle(next + 1);
    return next - old;
}

int32_t UIMakeCharWnd::ScrollHairColour(int32_t message, intptr_t amount) {
    const int32_t old = m_hairColourBar->m_pos;
    const int32_t next = SteppedPosition(old, message, amount, kMaxHairColour);
    m_hairColourBar->SetPos(next);
    m_hairColourBar->Invalidate();
    Invalidate();
    SetHairColour(next);
    return next - old;
}

void UIMakeCharWnd::SetHairStyle(int32_t style) {
    m_hairStyle = style;
    BuildHeadNames();
}

void UIMakeCharWnd::SetHairColour(int32_t colour) {
    m_hairColour = colour;
    m_record.PatchU16(kHairColourOffset, static_cast<uint16_t>(colour));
    // With colour 0 the old palette name stays behind, which does no harm because DrawLayer looks
    // at the colour number before the name.
    if (m_hairColour != 0) {
        GetClientState().GetHeadPaletteName(m_headPaletteName, m_hairStyle, m_job, m_sex, m_hairColour);
    }
}

// Keeps the action within the eight directions from m_baseAction and wraps at both ends: with base
// 0, a step from 7 goes to 0 and a step back from 0 goes to 7.
void UIMakeCharWnd::Turn(int32_t step) {
    m_curAction += step;
    if (m_curAction >= m_baseAction + kDirections) m_curAction = m_baseAction;
    if (m_curAction < m_baseAction) m_curAction = m_baseAction + kDirections - 1;
    Invalidate();
}

void UIMakeCharWnd::CopyNameIntoRecord(const std::string& name) {
    std::vector<uint8_t>& bytes = m_record.Bytes();
    // The whole field is cleared first, so a short name leaves no tail of a longer one. At most 23
    // bytes are copied, which keeps the last byte zero.
    std::fill_n(bytes.begin() + kNameOffset, kNameSize, 0);
    std::copy_n(name.begin(), std::min(name.size(), kNameSize - 1), bytes.begin() + kNameOffset);
}

void UIMakeCharWnd::OnOk() {
    const char* text = m_nameEdit->GetText();
    const std::string name = text != nullptr ? text : "";
    // Tested before the length, so a tag is reported as such however short the text is. Unlike the
    // failures below that keep the text for correction, this one empties the field.
    if (HasItemLinkTag(name)) {
        ShowBox(kItemLinkNameMsg);
        m_nameEdit->SetText("");
        return;
    }
    if (name.size() < kMakeMinNameLength) {
        ShowBox(kShortNameMsg);
        StoreChoices(name);
        return;
    }
    // The three tests are all made before any box appears, so a name that breaks several rules
    // brings up one box for each.
    const bool clean =
        !CMannerFilter::GetInstance().HasBadWord(name) && !CClientState::HasControlChar(name.c_str());
    // The ASCII rule applies to one service type; for the others this is true without looking at
    // the name.
    const bool plain =
        GetClientState().m_serviceType != kMakeAsciiNameService || CClientState::IsAsciiText(name.c_str());
    const bool blank = CClientState::HasEdgeBlank(name.c_str());
    if (!clean) ShowBox(kBadWordNameMsg);
    if (!plain) ShowBox(kNonAsciiNameMsg);
    if (blank) ShowBox(kBlankEdgeNameMsg);
    if (!clean || !plain || blank) {
        StoreChoices(name);
        return;
    }
    // 23 bytes and the closing zero fill the field, so 24 is the first length that is too long.
    if (name.size() >= kNameSize) {
        ShowBox(kLongNameMsg);
        m_nameEdit->SetText("");
        return;
    }
    CopyNameIntoRecord(name);
    std::copy_n(m_record.Bytes().begin(), kCharacterRecordSize, g_newCharacterRecord.begin());
    // A reserved name ends the method here: no request goes to the mode and the window stays open.
    if (IsReservedCharacterName(name)) return;
    if (CMode* mode = CurrentMode()) mode->SendMsg(kLoginMsgMakeCharacter, 0, 0, 0);
    // StoreChoices still reads members after this call, so the removal must stay a posted one;
    // deleting the window at this point would leave it reading freed memory.
    g_windowMgr.PostRemoveWindow(this);
    StoreChoices(name);
}

void UIMakeCharWnd::StoreChoices(const std::string& name) {
    CMode* mode = CurrentMode();
    if (mode == nullptr) return;
    mode->SendMsg(kLoginMsgStoreNewCharName, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
    // This array lives on the stack, so the address sent below is good only while the call runs.
    std::array<int32_t, kStoredValueCount> values{};
    std::copy(m_baseValues.begin(), m_baseValues.end(), values.begin());
    values[6] = m_hairColour;
    values[7] = m_hairStyle;
    mode->SendMsg(kLoginMsgStoreMakeCharValues, reinterpret_cast<intptr_t>(values.data()), 0, 0);
}

// ---- Preview ----

UIMakeCharWnd::LayerPlacement UIMakeCharWnd::PlaceLayer(int32_t layer) const {
    // Starts out as not drawn, so the early return for a missing file or frame needs no further
    // work.
    LayerPlacement placement;
    const auto* bodyAct = FindRes<CActRes>(m_bodyActName);
    const auto* act = layer == 0 ? bodyAct : FindRes<CActRes>(m_headActName);
    const CMotion* motion = FindMotion(act, m_curAction, m_frame);
    if (motion == nullptr) return placement;
    CImfRes::Offset offset;
    if (const auto* imf = FindRes<CImfRes>(m_imfName)) offset = imf->GetOffset(layer, m_curAction, m_frame);
    if (layer == 1) {
        const CMotion* bodyMotion = FindMotion(bodyAct, m_curAction, m_frame);
        // The head is shifted until its first attach point meets the body's, provided both exist
        // and carry the same attr. With the body's point at (2, -40) and the head's at (1, -3),
        // the offset grows by (1, -37).
        if (bodyMotion != nullptr && !bodyMotion->attachPoints.empty() && !motion->attachPoints.empty() &&
            bodyMotion->attachPoints.front().attr == motion->attachPoints.front().attr) {
            offset.x += bodyMotion->attachPoints.front().x - motion->attachPoints.front().x;
            offset.y += bodyMotion->attachPoints.front().y - motion->attachPoints.front().y;
        }
    }
    // The layer number is also the clip number, so the head comes from clip 1 of its motion and
    // the body from clip 0.
    const CSprClip& clip = motion->GetClip(layer);
    placement.spriteIndex = clip.spriteIndex;
    placement.drawn = clip.spriteIndex != -1;
    placement.x = kPreviewX + clip.x + offset.x;
    placement.y = kPreviewY + clip.y + offset.y;
    return placement;
}

void UIMakeCharWnd::DrawPreview() {
    // The body goes first, so the head covers it where they overlap.
    DrawLayer(0);
    DrawLayer(1);
}

void UIMakeCharWnd::DrawLayer(int32_t layer) {
    CDCBitmap* surface = GetSurface();
    const LayerPlacement placement = PlaceLayer(layer);
    // PlaceLayer sets drawn only after finding this same motion, so the FindMotion result used
    // below is not null.
    if (surface == nullptr || !placement.drawn) return;
    const auto* act = FindRes<CActRes>(layer == 0 ? m_bodyActName : m_headActName);
    const auto* sprite = FindRes<CSprRes>(layer == 0 ? m_bodySprName : m_headSprName);
    if (sprite == nullptr) return;
    const CSprClip& clip = FindMotion(act, m_curAction, m_frame)->GetClip(layer);
    const uint32_t* palette = nullptr;
    const int32_t paletteIndex = layer == 0 ? m_bodyPalette : m_hairColour;
    // A replacement palette has meaning just for sprites stored as colour indexes. In the other
    // cases, and when the file is not found, the pointer stays null.
    if (clip.spriteType == CSprRes::kIndexedList && paletteIndex != 0) {
        const auto* paletteRes = FindRes<CPaletteRes>(layer == 0 ? m_bodyPaletteName : m_headPaletteName);
        if (paletteRes != nullptr) palette = paletteRes->GetColours().data();
    }
    // One clip placed at the origin that PlaceLayer worked out.
    CMotion single;
    single.clips.push_back(clip);
    // The clip's own position is already part of placement, so leaving it in would count it twice.
    // The change is made on a copy, since the original belongs to the shared action file.
    single.clips.front().x = 0;
    single.clips.front().y = 0;
    single.clipCount = 1;
    surface->DrawMotion(0, 0, m_width, m_height, sprite, &single, placement.x, placement.y, 1.0f, palette);
}
