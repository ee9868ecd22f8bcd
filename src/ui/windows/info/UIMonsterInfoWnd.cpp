/*
 * Shows the data of one inspected monster: its values, resistances and animated sprite. The data
 * arrives as raw bytes with kMsgSetInfo and is decoded into m_info, while the name is looked up in
 * the live game mode by the actor id taken in OnCreate. OnDraw clears the surface and then calls
 * the drawing helpers, which read m_info. A name too long for its column is shortened when drawn
 * and shown whole in a balloon on hover.
 */
#include "ui/windows/info/UIMonsterInfoWnd.h"

#include <iterator>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

// Message-table texts.
constexpr int32_t kMonsterMsgTitle = 406;
constexpr int32_t kMsgName = 407;
constexpr int32_t kMsgLevel = 408;
constexpr int32_t kMsgHp = 409;
constexpr int32_t kMsgDefence = 270;
constexpr int32_t kMsgSize = 410;
constexpr int32_t kMsgRace = 411;
constexpr int32_t kMsgMagicDefence = 412;
constexpr int32_t kMsgElement = 413;
constexpr int32_t kMsgFirstElementName = 414;
constexpr int32_t kMsgFirstSizeName = 443;

constexpr int32_t kElementCount = 10;
// Element codes repeat their element every 20 steps; ElementTextMsg uses the remainder and drops
// the rest.
constexpr int32_t kElementCycle = 20;
constexpr int32_t kSizeCount = 3;
const char* const kRaceNames[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                                  "Marine",  "Devil",  "Human",  "Angel", "Dragon"};
constexpr int32_t kRaceCount = static_cast<int32_t>(std::size(kRaceNames));

// The hover area of the name line.
constexpr int32_t kNameHoverLeft = 161;
constexpr int32_t kNameHoverRight = 259;
constexpr int32_t kNameHoverTop = 31;
constexpr int32_t kNameHoverBottom = 41;

// The box the monster's sprite is fitted into, and the time its action takes.
constexpr int32_t kSpriteBoxX = 2;
constexpr int32_t kSpriteBoxY = 19;
constexpr int32_t kSpriteBoxWidth = 116;
constexpr int32_t kSpriteBoxHeight = 152;
constexpr int32_t kSpritePeriodMs = 1000;

// Reads the low byte first, whatever the machine's own order, and without any alignment need: the
// bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF gives -1.
int16_t ReadI16(const uint8_t* bytes, size_t offset) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8));
}

int32_t ReadI32(const uint8_t* bytes, size_t offset) {
    // Each byte is widened to unsigned before it is shifted, so a top byte of 0x80 or more does
    // not run into the sign bit of an int.
    const uint32_t value =
        static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
        static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
    return static_cast<int32_t>(value);
}

void DrawLabel(UIWindow& window, int32_t x, int32_t y, const char* text, uint32_t colour = 0) {
    window.DrawTextAt(x, y, text, 0, 0, 12, colour, 0, 0);
}

}  // namespace

// Decodes fixed offsets in a block whose first two bytes are skipped. There is no length argument:
// the caller must supply at least 20 + kResistanceCount readable bytes.
MonsterInfoRecord MonsterInfoRecord::FromBytes(const uint8_t* bytes) {
    MonsterInfoRecord record;
    record.classId = ReadI16(bytes, 2);
    record.level = ReadI16(bytes, 4);
    record.size = ReadI16(bytes, 6);
    record.hp = ReadI32(bytes, 8);
    record.defence = ReadI16(bytes, 12);
    record.race = ReadI16(bytes, 14);
    record.magicDefence = ReadI16(bytes, 16);
    record.elementCode = ReadI16(bytes, 18);
    for (size_t k = 0; k < kResistanceCount; ++k) record.resistances[k] = bytes[20 + k];
    return record;
}

UIMonsterInfoWnd::UIMonsterInfoWnd() { m_id = kWindowId; }

void UIMonsterInfoWnd::OnCreate(int32_t w, int32_t h) {
    auto* ok = new UIBitmapButton();
    ok->SetBitmapName("유저인터페이스\\btn_ok.bmp", UIButton::kStateNormal);
    ok->SetBitmapName("유저인터페이스\\btn_ok_a.bmp", UIButton::kStateHover);
    ok->SetBitmapName("유저인터페이스\\btn_ok_b.bmp", UIButton::kStatePressed);
    ok->Create(ok->m_maxBitmapWidth, ok->m_maxBitmapHeight);
    ok->Move(w - 46, h - 24);
    ok->m_id = kOkId;
    AddChild(ok);
    m_defPushId = kOkId;
    // Copied once, so the window keeps naming the same actor when the mode's inspected monster
    // changes later. Without a live game mode the id is 0.
    m_actorId = g_liveGameMode != nullptr ? g_liveGameMode->m_inspectedMonsterId : 0;
}

intptr_t UIMonsterInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kWndMsgCommand) {
        if (a1 == kOkId) g_windowMgr.PostRemoveWindow(this);
        // Commands with other ids end here too and do not reach the base class.
        return 0;
    }
    if (message == kMsgSetInfo) {
        // The bytes are decoded during the message, so the sender may release its buffer
        // afterwards. A null pointer keeps the previous data and just causes a redraw.
        if (a1 != 0) m_info = MonsterInfoRecord::FromBytes(reinterpret_cast<const uint8_t*>(a1));
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// Cuts the name at the first '#', so "Wolf#2" becomes "Wolf". Without a live game mode the result
// is empty.
std::string UIMonsterInfoWnd::GetMonsterName() const {
    if (g_liveGameMode == nullptr) return std::string();
    std::string name = g_liveGameMode->GetActorName(m_actorId);
    const size_t mark = name.find('#');
    if (mark != std::string::npos) name.resize(mark);
    return name;
}

// Code 43 leaves 3 and gives message 417; code 35 leaves 15, which names no element, and gives -1.
// A negative remainder, as from code -1, is refused as well.
int32_t UIMonsterInfoWnd::ElementTextMsg(int16_t elementCode) {
    const int32_t element = elementCode % kElementCycle;
    if (element < 0 || element >= kElementCount) return -1;
    return kMsgFirstElementName + element;
}

void UIMonsterInfoWnd::OnDraw() {
    // Clearing has to come first, since everything after it draws onto this surface.
    ClearDC(GetColorChipGdi(2, 2));
    const int32_t titleHeight = DrawTitleBar(false, "", 0);
    DrawPanelBack(titleHeight, 0, nullptr);
    DrawButtonBar(2, m_width, 1);
    // The white copy lies one pixel right and below and is drawn first, so the black title stays
    // on top with a light edge.
    DrawLabel(*this, 17, 3, MsgStr(kMonsterMsgTitle), 0xFFFFFF);
    DrawLabel(*this, 16, 2, MsgStr(kMonsterMsgTitle));
    DrawLeftColumn();
    DrawRightColumn();
    DrawResistances();
    DrawMonsterSprite();
}

void UIMonsterInfoWnd::DrawLeftColumn() {
    const std::string name = GetMonsterName();
    // Fits the name to its column; OnMouseHover offers the full text when it is wider than the
    // same kNameWidth.
    const std::string shown = EllipsizeTaggedString(name.c_str(), kNameWidth, 0, 12, 0);
    DrawLabel(*this, 120, 30, MsgStr(kMsgName));
    DrawLabel(*this, 160, 30, shown.c_str());
    DrawLabel(*this, 120, 50, MsgStr(kMsgLevel));
    DrawLabel(*this, 160, 50, std::to_string(m_info.level).c_str());
    DrawLabel(*this, 120, 70, MsgStr(kMsgHp));
    DrawLabel(*this, 160, 70, std::to_string(m_info.hp).c_str());
    DrawLabel(*this, 120, 90, MsgStr(kMsgDefence));
    DrawLabel(*this, 160, 90, std::to_string(m_info.defence).c_str());
}

void UIMonsterInfoWnd::DrawRightColumn() {
    DrawLabel(*this, 260, 30, MsgStr(kMsgSize));
    // Sizes 0 to 2 map to messages 443 to 445. For a value outside the range the label stands
    // alone, which also keeps the race lookup below inside its table.
    if (m_info.size >= 0 && m_info.size < kSizeCount)
        DrawLabel(*this, 300, 30, MsgStr(kMsgFirstSizeName + m_info.size));
    DrawLabel(*this, 260, 50, MsgStr(kMsgRace));
    if (m_info.race >= 0 && m_info.race < kRaceCount) DrawLabel(*this, 300, 50, kRaceNames[m_info.race]);
    DrawLabel(*this, 260, 70, MsgStr(kMsgMagicDefence));
    DrawLabel(*this, 300, 70, std::to_string(m_info.magicDefence).c_str());
    DrawLabel(*this, 260, 90, MsgStr(kMsgElement));
    const int32_t element = ElementTextMsg(m_info.elementCode);
    if (element >= 0) DrawLabel(*this, 300, 90, MsgStr(element));
}

void UIMonsterInfoWnd::DrawResistances() {
    const uint32_t border = GetColorChipGdi(22, 2);
    const uint32_t inside = GetColorChipGdi(2, 2);
    // k counts from 1 because element 0 has no box here; it is both the offset of the element's
    // message and one more than the index of its value. Boxes fill downwards, three to a column: k
    // = 5 uses message 419 and resistances[4], in column 1 and row 1, at (200, 128).
    for (int32_t k = 1; k <= static_cast<int32_t>(MonsterInfoRecord::kResistanceCount); ++k) {
        const int32_t column = (k - 1) / 3;
        const int32_t row = (k - 1) % 3;
        DrawLabelBox(120 + 80 * column, 110 + 18 * row, MsgStr(kMsgFirstElementName + k),
                     m_info.resistances[static_cast<size_t>(k - 1)], border, inside);
    }
}

void UIMonsterInfoWnd::DrawMonsterSprite() {
    const std::string job = GetClientState().GetJobName(m_info.classId, -1);
    const std::string sprName = "몬스터\\" + job + ".spr";
    const std::string actName = "몬스터\\" + job + ".act";
    CResourceCache& cache = CResourceCache::GetInstance();
    // Both the image and the action file must exist before either is loaded; if one is missing,
    // the sprite is left out and the rest of the window stands.
    if (!cache.IsExistStr(sprName) || !cache.IsExistStr(actName)) return;
    const auto* sprite = dynamic_cast<const CSprRes*>(cache.GetResStr(sprName));
    const auto* action = dynamic_cast<const CActRes*>(cache.GetResStr(actName));
    DrawSpriteInBox(sprite, action, kSpriteBoxX, kSpriteBoxY, kSpriteBoxWidth, kSpriteBoxHeight,
                    kSpritePeriodMs, true, nullptr);
}

void UIMonsterInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    // The edges belong to the area, and the coordinates are relative to this window.
    if (x < kNameHoverLeft || x > kNameHoverRight || y < kNameHoverTop || y > kNameHoverBottom) return;
    const std::string name = GetMonsterName();
    // A name that fits its column is already shown whole, so it needs no balloon.
    if (GetTextWidth(name.c_str(), 0, 0, 12, 0, 0) <= kNameWidth) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = x;
    int32_t screenY = y;
    // GetGlobalCoor changes its arguments in place, hence the copies; the balloon is placed in
    // screen coordinates.
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(name.c_str(), screenX, screenY, 0xFFFFFFFF, 0);
}
