/*
 * Lets the player tick a limited number of characters in a grid and sends the ids of the chosen
 * ones to the server. The constructor fixes the character count and the grid width, on which the
 * layout in OnCreate depends; OnCreate then makes the check boxes and has FillCell copy each
 * record into a cell of coordinates, resource names and palettes. OnDraw works from those cells,
 * while hovering and confirming ask the login mode for the records again. The details balloon is a
 * separate window, tracked by its serial number and filled as the mouse moves.
 */
#include "ui/windows/login/UISelCharForUServerWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"
#include "data/CharacterRecord.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/DialogButton.h"
#include "ui/windows/login/UICharInfoBalloonText.h"

namespace {

// Message-table texts.
constexpr int32_t kMsgTooManyChosen = 1212;
constexpr int32_t kMsgConfirmSelection = 1211;
constexpr int32_t kMsgNoneChosen = 1217;

constexpr int32_t kSelCharOkBox = 0;
constexpr int32_t kSelCharYesNoBox = 2;
constexpr int32_t kManyColumns = 9;
constexpr int32_t kFewColumns = 6;
constexpr int32_t kCheckBoxSize = 10;
constexpr int32_t kHiddenPosition = -100;
constexpr int32_t kSelCharOkRightOffset = 46;
constexpr int32_t kOkBottomOffset = 24;

// The hover area: columns from x 27 every 81 pixels, rows from y 95 every
// 135 pixels, with the band between the two rows left out.
constexpr int32_t kHoverLeft = 27;
constexpr int32_t kHoverRightMargin = 26;
constexpr int32_t kHoverTop = 95;
constexpr int32_t kHoverBottom = 364;
constexpr int32_t kHoverGapTop = 210;
constexpr int32_t kHoverGapBottom = 250;
constexpr int32_t kHoverRowStep = 135;

constexpr int32_t kBalloonWidth = 140;
constexpr int32_t kBalloonHeight = 200;
constexpr int32_t kBalloonNameMargin = 60;
constexpr int32_t kBalloonFontHeight = 12;
constexpr int32_t kBalloonOffsetX = 20;
constexpr int32_t kBalloonHiddenPosition = -400;
constexpr int32_t kBalloonScreenMargin = 3;
constexpr uint32_t kBalloonTextColour = 0xFFFFFF;
constexpr uint32_t kBalloonShadowColour = 0x000000;
constexpr uint32_t kBalloonBackColour = 0x88000000;

// Jobs whose body palette is at least 1 while their body style is 0 or less.
constexpr int32_t kFirstPaletteJob = 4001;
constexpr int32_t kLastPaletteJob = 4007;
// Headgear ids drawn 7 pixels higher in the second headgear layer.
constexpr int32_t kRaisedHeadgearA = 181;
constexpr int32_t kRaisedHeadgearB = 197;
constexpr int32_t kRaisedHeadgearLift = 7;

constexpr const char* kFewBackground = "유저인터페이스\\login_interface\\selCharForIntergration.bmp";
constexpr const char* kManyBackground = "유저인터페이스\\login_interface\\selCharForIntergration2.bmp";

constexpr const char* kStatLabels[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};

template <typename Res>
const Res* FindUServerRes(const std::string& name) {
    // An empty name yields null without a cache lookup, and the cast yields null for a resource of
    // another type, so callers need just one null test.
    if (name.empty()) return nullptr;
    return dynamic_cast<const Res*>(CResourceCache::GetInstance().GetResStr(name));
}

// The mode answers with the record's address packed in the message result. Callers read the record
// at once and copy what they need instead of keeping the pointer.
CharacterRecord* RecordOfSlot(int32_t slot) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return nullptr;
    return reinterpret_cast<CharacterRecord*>(mode->SendMsg(UILoginModeLink::kMsgGetCharacterRecord, slot, 0, 0));
}

// Whether two motions both have a first attach point and the two carry the
// same attach id.
bool MatchingAttachPoints(const CMotion* a, const CMotion* b) {
    return a != nullptr && b != nullptr && !a->attachPoints.empty() && !b->attachPoints.empty() &&
           a->attachPoints.front().attr == b->attachPoints.front().attr;
}

// Queues `clipIndex` of `motion` at (x, y) of the window.
void QueueClip(UIWindow& window, int32_t x, int32_t y, const CMotion& motion, int32_t clipIndex,
               const CSprRes& sprite, const uint32_t* palette) {
    const CSprClip& clip = motion.GetClip(clipIndex);
    // An index of -1 marks a clip with no image, so nothing is queued for it.
    if (clip.spriteIndex == -1) return;
    const CSprImage* image = sprite.GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return;
    // With no palette given, the sprite's own colours are used, which covers both uncoloured
    // layers and palette files that were not found.
    if (palette == nullptr) palette = sprite.GetPalette().data();
    window.AddSpriteQuad(x, y, 0, 0, image, &clip, 1.0f, 0, 0xFFFFFFFF, palette, 1.0f);
}

}  // namespace

int32_t UISelCharForUServerWnd::GetCharacterCount() {
    const auto* login = GetLoginModeLink();
    if (login == nullptr) return 0;
    // The clamp keeps the count within the fixed arrays of cells, flags and check boxes, and turns
    // a negative count into 0.
    return std::clamp(login->GetCharacterCount(), 0, kMaxCells);
}

UISelCharForUServerWnd::UISelCharForUServerWnd() : UIPlainFrameWnd("UISelCharForUServerWnd", "") {
    m_startTime = platform::GetClock().TimeGetTime();
    m_characterCount = GetCharacterCount();
    // FillCell divides by this value, so it has to be set before OnCreate fills the cells.
    m_columns = m_characterCount > kFewCharacters ? kManyColumns : kFewColumns;
    // Every cell counts as empty until FillCell has run for it; OnDraw skips the ones still
    // flagged.
    m_emptyFlags.fill(1);
}

// The balloon belongs to the window manager; it is queued for removal so
// that no details balloon is left behind when the window closes under it.
UISelCharForUServerWnd::~UISelCharForUServerWnd() { RemoveBalloon(); }

void UISelCharForUServerWnd::OnCreate(int32_t w, int32_t h) {
    m_okButton = AddDialogButton(*this, "btn_ok", kOkId, w - kSelCharOkRightOffset, h - kOkBottomOffset);
    m_defPushId = kOkId;

    for (int32_t i = 0; i < m_characterCount; ++i) {
        auto* box = new UICheckBox();
        box->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", "");
        box->Create(kCheckBoxSize, kCheckBoxSize);
        // A box starts outside the window and is brought in by FillCell, so a slot without a
        // record shows no box.
        box->Move(kHiddenPosition, kHiddenPosition);
        AddChild(box);
        m_checkBoxes[static_cast<size_t>(i)] = box;
    }
    // The sex goes into every resource name that FillCell builds, so it is read before the cells
    // are filled.
    m_sex = GetClientState().GetSex();
    for (int32_t i = 0; i < m_characterCount; ++i) {
        if (const CharacterRecord* record = RecordOfSlot(i)) FillCell(i, *record);
    }
}

void UISelCharForUServerWnd::FillCell(int32_t index, const CharacterRecord& record) {
    const auto i = static_cast<size_t>(index);
    // Cells fill row by row: with 9 columns index 10 lands in column 1 of row 1, with 6 columns it
    // lands in column 4 of row 1.
    const int32_t column = index % m_columns;
    const int32_t row = index / m_columns;
    m_checkBoxes[i]->Move(kBoxX + kColumnStep * column, kBoxY + kRowStep * row);

    Cell& cell = m_cells[i];
    cell.x = kCellX + kColumnStep * column;
    cell.y = kCellY + kRowStep * row;
    cell.job = record.Job();
    cell.robe = static_cast<int32_t>(record.U32(CharacterRecord::kRobeOffset));
    m_emptyFlags[i] = 0;

    CClientState& state = GetClientState();
    const int32_t job = cell.job;
    const int32_t bodyStyle = record.I16(CharacterRecord::kBodyStyleOffset);
    int32_t head = record.I16(CharacterRecord::kHeadOffset);  // the head builders correct it
    state.GetBodyActName(cell.actNames[kBody], job, m_sex, bodyStyle, 0);
    state.GetBodySprName(cell.sprNames[kBody], job, m_sex, bodyStyle, 0);
    // The head builders receive the address of head and may change it. The headgear, head palette
    // and imf names below use the result, so they must come after these two calls.
    state.GetHeadActName(cell.actNames[kHead], job, m_sex, &head);
    state.GetHeadSprName(cell.sprNames[kHead], job, m_sex, &head);
    // The order sets the drawing layer: middle, upper, lower. The upper headgear is thus the
    // second layer, which is why m_headgear2 keeps that id for the height adjustment in DrawCell.
    const int32_t headgears[] = {record.I16(CharacterRecord::kMiddleHeadgearOffset),
                                 record.I16(CharacterRecord::kUpperHeadgearOffset),
                                 record.I16(CharacterRecord::kLowerHeadgearOffset)};
    for (int32_t n = 0; n < 3; ++n) {
        const auto layer = static_cast<size_t>(kHeadgear1 + n);
        state.GetAccessoryActName(cell.actNames[layer], job, m_sex, head, headgears[n]);
        state.GetAccessorySprName(cell.sprNames[layer], job, m_sex, head, headgears[n]);
        cell.headgearIds[layer] = headgears[n];
    }
    m_headgear2[i] = record.I16(CharacterRecord::kUpperHeadgearOffset);

    cell.bodyPalette = record.U16(CharacterRecord::kClothesColourOffset);
    if (job >= kFirstPaletteJob && job <= kLastPaletteJob && bodyStyle <= 0) {
        // Job 4003 with body style 0 and clothes colour 0 ends up with palette 1, so a palette
        // name is built for it below; a colour of 5 stays 5.
        cell.bodyPalette = std::max(cell.bodyPalette, 1);
    }
    // Palette 0 means the sprite's own colours, so no name is built and DrawCell looks nothing up.
    if (cell.bodyPalette != 0) {
        state.GetBodyPaletteName(cell.bodyPaletteName, job, m_sex, cell.bodyPalette, bodyStyle, 0);
    }
    cell.headPalette = record.U16(CharacterRecord::kHairColourOffset);
    if (cell.headPalette != 0)
        state.GetHeadPaletteName(cell.headPaletteName, head, job, m_sex, cell.headPalette);
    state.GetImfName(cell.imfName, job, m_sex, head);
}

void UISelCharForUServerWnd::OnProcess() {
    // The headgears animate: the picture is drawn again every frame.
    Invalidate();
}

void UISelCharForUServerWnd::OnDraw() {
    // This test must stay the counterpart of the one in the constructor that picks the number of
    // columns, or the picture would not fit the grid.
    const char* background = m_characterCount <= kFewCharacters ? kFewBackground : kManyBackground;
    DrawBitmap(0, 0, LoadUIBitmap(background), false);
    for (int32_t i = 0; i < m_characterCount; ++i) {
        const auto index = static_cast<size_t>(i);
        if (m_emptyFlags[index] != 0) continue;
        // Quads are queued in drawing order, so the robe comes first and the character covers it.
        DrawRobe(m_cells[index]);
        DrawCell(m_cells[index], i);
    }
}

void UISelCharForUServerWnd::DrawRobe(const Cell& cell) {
    if (cell.robe < 1) return;
    CClientState& state = GetClientState();
    std::string actName;
    std::string sprName;
    state.GetRobeActName(actName, cell.job, m_sex, cell.robe, 0);
    state.GetRobeSprName(sprName, cell.job, m_sex, cell.robe, 0);
    const auto* act = FindUServerRes<CActRes>(actName);
    const auto* sprite = FindUServerRes<CSprRes>(sprName);
    if (act == nullptr || sprite == nullptr) return;
    // The robe is a still picture: the first clip of motion (0, 0), placed at the cell's origin
    // with no attach-point correction.
    QueueClip(*this, cell.x, cell.y, act->GetMotion(0, 0), 0, *sprite, nullptr);
}

// Despite the name, the offset replaces dx and dy instead of adding to them, so DrawCell calls
// this right after zeroing both. They stay untouched for other jobs, without a script state or
// when the script call fails.
void UISelCharForUServerWnd::AddDoramOffset(const Cell& cell, int32_t headgearId, int32_t& dx,
                                            int32_t& dy) const {
    if (!GetClientState().IsDoramJob(cell.job)) return;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    // The script writes into locals, so a call that fails cannot leave a half-written offset in
    // the caller's values.
    int32_t x = 0;
    int32_t y = 0;
    if (!lua->CallFunc("OffsetItemPos_GetOffsetForDoram", "ddd>dd", headgearId, cell.baseDirection, m_sex, &x,
                       &y)) {
        return;
    }
    dx = x;
    dy = y;
}

// Layers are drawn from the body upwards, and the order matters for more than overlap: the head is
// placed from the body's motion and each headgear from the head's. A layer whose act or sprite is
// not found is left out, and the rest are still drawn.
void UISelCharForUServerWnd::DrawCell(const Cell& cell, int32_t index) {
    const CActRes* headAct = FindUServerRes<CActRes>(cell.actNames[kHead]);
    const CMotion* bodyMotion = nullptr;
    const CMotion* headMotion = nullptr;
    const int32_t headgear2 = m_headgear2[static_cast<size_t>(index)];
    for (int32_t layer = kBody; layer < kLayerCount; ++layer) {
        const auto j = static_cast<size_t>(layer);
        const auto* act = FindUServerRes<CActRes>(cell.actNames[j]);
        const auto* sprite = FindUServerRes<CSprRes>(cell.sprNames[j]);
        if (act == nullptr || sprite == nullptr) continue;
        const CMotion* motion = &act->GetMotion(cell.action, cell.motion);
        int32_t dx = 0;
        int32_t dy = 0;
        AddDoramOffset(cell, cell.headgearIds[j], dx, dy);
        if (layer == kBody) bodyMotion = motion;
        if (layer == kHead) {
            headMotion = motion;
            if (MatchingAttachPoints(bodyMotion, headMotion)) {
                // The head is shifted until its attach point meets the body's: with the body's at
                // (2, -50) and the head's at (1, -3), the shift is (1, -47).
                dx += bodyMotion->attachPoints.front().x - headMotion->attachPoints.front().x;
                dy += bodyMotion->attachPoints.front().y - headMotion->attachPoints.front().y;
                m_headOffsetX = dx;
                m_headOffsetY = dy;
            }
        }
        if (layer >= kHeadgear1) {
            int32_t frame = cell.motion;
            const CMotion* animated =
                GetClientState().GetLayerMotion(headAct, act, cell.action, cell.motion, m_startTime, &frame);
            // The animated motion takes over only when it exists and its frame differs from the
            // cell's. The swap has to precede the attach-point test, since the new motion brings
            // its own attach points.
            if (animated != nullptr && frame != cell.motion) motion = animated;
            if (MatchingAttachPoints(motion, headMotion)) {
                dx += headMotion->attachPoints.front().x - motion->attachPoints.front().x;
                dy += headMotion->attachPoints.front().y - motion->attachPoints.front().y;
            }
            // The headgear is first aligned with the head's own attach point and then moved along
            // with the head. Continuing the numbers above, a headgear point at (0, -5) gives (1,
            // 2), plus (1, -47) makes (2, -45), which puts it on the body's point (2, -50).
            dx += m_headOffsetX;
            dy += m_headOffsetY;
            if (layer == kHeadgear2 && (headgear2 == kRaisedHeadgearA || headgear2 == kRaisedHeadgearB)) {
                dy -= kRaisedHeadgearLift;
            }
        }
        const uint32_t* palette = nullptr;
        const bool ownPalette =
            (layer == kBody && cell.bodyPalette != 0) || (layer == kHead && cell.headPalette != 0);
        if (ownPalette) {
            const auto* paletteRes =
                FindUServerRes<CPaletteRes>(layer == kBody ? cell.bodyPaletteName : cell.headPaletteName);
            if (paletteRes != nullptr) palette = paletteRes->GetColours().data();
        }
        // The head is drawn from clip 1 of its motion, every other layer from clip 0.
        QueueClip(*this, cell.x + dx, cell.y + dy, *motion, layer == kHead ? 1 : 0, *sprite, palette);
    }
}

// ---- Hover balloon ----

int32_t UISelCharForUServerWnd::SlotAt(int32_t x, int32_t y) const {
    if (x < kHoverLeft || x >= m_width - kHoverRightMargin) return -1;
    if (y < kHoverTop || y > kHoverBottom) return -1;
    if (y > kHoverGapTop && y < kHoverGapBottom) return -1;
    const int32_t column = (x - kHoverLeft) / kColumnStep;
    const int32_t row = (y - kHoverTop) / kHoverRowStep;
    // With 9 columns, the point (200, 260) gives column 173 / 81 = 2 and row 165 / 135 = 1, so
    // slot 11. The result can lie past the last character; OnMouseMove shows details only if a
    // record comes back for it.
    return column + row * m_columns;
}

UIWindow* UISelCharForUServerWnd::GetBalloon() const {
    // The window manager owns the balloon and may remove it at any time, so it is looked up by
    // serial number instead of through a stored pointer. Serial 0 stands for no balloon.
    return m_balloonSerial != 0 ? g_windowMgr.FindWindowBySerial(m_balloonSerial) : nullptr;
}

void UISelCharForUServerWnd::OnMouseMove(int32_t x, int32_t y) {
    auto* balloon = dynamic_cast<UICharInfoBalloonText*>(GetBalloon());
    if (balloon == nullptr) {
        balloon = new UICharInfoBalloonText();
        balloon->Create(kBalloonWidth, kBalloonHeight);
        g_windowMgr.AddWindow(balloon);
        // ShowBalloon and RemoveBalloon find the balloon through this serial, so it must be stored
        // before either is called.
        m_balloonSerial = balloon->GetSerial();
    }
    // The balloon is hidden and emptied on each move, so details of the previous slot cannot
    // linger while a removal is still queued.
    balloon->Move(kBalloonHiddenPosition, kBalloonHiddenPosition);
    balloon->m_lines.clear();
    m_balloonLines.clear();

    const int32_t slot = SlotAt(x, y);
    const CharacterRecord* record = slot >= 0 ? RecordOfSlot(slot) : nullptr;
    if (record != nullptr) {
        ShowBalloon(x, y, *record);
    } else {
        RemoveBalloon();
    }
    UIPlainFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::ShowBalloon(int32_t x, int32_t y, const CharacterRecord& record) {
    auto* balloon = dynamic_cast<UICharInfoBalloonText*>(GetBalloon());
    if (balloon == nullptr) return;
    const std::string name = record.Name();
    // Labels and values alternate, and the six stats appended below bring the list to 24 strings.
    m_balloonLines = {
        "Name", name,
        "Job",  GetClientState().GetJobName(record.Job(), -1),
        "Lv. ", std::to_string(record.BaseLevel()),
        "EXP",  std::to_string(static_cast<int32_t>(record.U32(CharacterRecord::kBaseExpOffset))),
        "HP",   std::to_string(static_cast<int32_t>(record.U32(CharacterRecord::kHpOffset))),
        "SP",   std::to_string(record.I16(CharacterRecord::kSpOffset))};
    for (size_t stat = 0; stat < std::size(kStatLabels); ++stat) {
        m_balloonLines.emplace_back(kStatLabels[stat]);
        m_balloonLines.push_back(std::to_string(record.Stat(stat)));
    }

    const int32_t nameWidth = GetTextWidth(name.c_str(), 0, 0, kBalloonFontHeight, 0, 0);
    // A name 100 pixels wide gives max(140, 160) = 160. The resize has to come before the clamping
    // below, which uses the balloon's width and height.
    balloon->Resize(std::max(kBalloonWidth, nameWidth + kBalloonNameMargin), kBalloonHeight);
    balloon->m_textColor = kBalloonTextColour;
    balloon->m_shadowColor = kBalloonShadowColour;
    balloon->SetBackColor(kBalloonBackColour);
    balloon->m_lines = m_balloonLines;
    balloon->Invalidate();

    int32_t screenX = x + kBalloonOffsetX;
    int32_t screenY = y;
    GetGlobalCoor(screenX, screenY);
    const ScreenSize screen = CurrentScreenSize();
    // The balloon may overhang the screen edge by 3 pixels: at 800 pixels wide, a 140-pixel
    // balloon stays between -3 and 663. The inner max keeps the upper limit from dropping below
    // the lower one when the balloon is larger than the screen, a case std::clamp does not allow.
    screenX =
        std::clamp(screenX, -kBalloonScreenMargin,
                   std::max(-kBalloonScreenMargin, screen.width - balloon->m_width + kBalloonScreenMargin));
    screenY =
        std::clamp(screenY, -kBalloonScreenMargin,
                   std::max(-kBalloonScreenMargin, screen.height - balloon->m_height + kBalloonScreenMargin));
    balloon->Move(screenX, screenY);
}

void UISelCharForUServerWnd::RemoveBalloon() {
    if (UIWindow* balloon = GetBalloon()) g_windowMgr.PostRemoveWindow(balloon);
    // Clearing the serial makes the next mouse move create a new balloon rather than reuse the one
    // waiting for removal.
    m_balloonSerial = 0;
}

// ---- Messages ----

intptr_t UISelCharForUServerWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kOkId) {
        OnOk();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCheckBoxId) {
        OnCheckBox(dynamic_cast<UICheckBox*>(sender));
        return 0;
    }
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UISelCharForUServerWnd::OnCheckBox(UICheckBox* box) {
    if (box == nullptr) return;
    // The box already holds its new state when the message arrives, so a fresh tick adds one and a
    // cleared tick takes one away.
    m_checkedCount += box->m_state != 0 ? 1 : -1;
    if (m_checkedCount <= kMaxChosen) return;
    g_windowMgr.ModalMsgBox(MsgStr(kMsgTooManyChosen), kSelCharOkBox);
    box->SetCheck(0);
}

void UISelCharForUServerWnd::OnOk() {
    if (g_windowMgr.ModalMsgBox(MsgStr(kMsgConfirmSelection), kSelCharYesNoBox) != kAnswerYes) return;
    std::vector<uint32_t> ids;
    // The boxes themselves are read here, not m_checkedCount, and collecting stops at kMaxChosen,
    // so the list always fits the packet. The ids come out in slot order, whatever order they were
    // ticked in.
    for (int32_t j = 0; j < m_characterCount && ids.size() < static_cast<size_t>(kMaxChosen); ++j) {
        const UICheckBox* box = m_checkBoxes[static_cast<size_t>(j)];
        if (box == nullptr || box->m_state == 0) continue;
        if (const CharacterRecord* record = RecordOfSlot(j)) ids.push_back(record->CharacterId());
    }
    // With nothing chosen the window stays open for another try.
    if (ids.empty()) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNoneChosen), kSelCharOkBox);
        return;
    }
    SendSelection(ids);
    g_windowMgr.PostRemoveWindow(this);
}

void UISelCharForUServerWnd::SendSelection(const std::vector<uint32_t>& ids) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kPacketSelect);
    writer.U32(static_cast<uint32_t>(GetClientState().m_aid));
    writer.U32(static_cast<uint32_t>(ids.size()));
    // The packet always carries kMaxChosen id fields. Two chosen characters give a count of 2,
    // their two ids and zeros in the remaining fields.
    for (int32_t n = 0; n < kMaxChosen; ++n) {
        writer.U32(static_cast<size_t>(n) < ids.size() ? ids[static_cast<size_t>(n)] : 0);
    }
    std::vector<uint8_t> bytes = writer.Bytes();
    const int32_t length = connection->GetPacketSize(kPacketSelect);
    // Zero bytes are added if the connection's length for this packet is greater than what was
    // written, since Send is told that length.
    if (bytes.size() < static_cast<size_t>(length)) bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}
