/*
 * Keeps a skill id and a level taken from a drag and draws them as an icon with a number. An
 * accepted drop writes both fields and redraws from the root window; drawing, hovering and
 * right-clicking then look the skill up again by its id, so no skill data is cached here. A
 * negative id marks the slot as empty, which draws the placeholder bitmap and ignores hover and
 * right press. A double click empties the slot.
 */
#include "ui/controls/UIBasicSkillCtrl.h"

#include <array>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kSkillKeyColour = 0xFFFF00FF;
constexpr uint32_t kSkillWhite = 0xFFFFFF;
constexpr uint32_t kSkillBlack = 0x000000;
constexpr int32_t kLevelFontHeight = 11;
constexpr int32_t kSkillDescriptionWnd = 46;
constexpr int32_t kMsgShowSkill = 61;
// The skill description opens this far right of the press.
constexpr int32_t kDescriptionOffsetX = 24;
constexpr int32_t kSkillModeMsgDragEnded = 18;

void SkillEndDrag() {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kSkillModeMsgDragEnded, 0, 0, 0);
}

// A skill the slot may take: learned, present, and with its second status
// word (the skill's type; 0 for a passive skill) set.
bool IsUsableSkill(const CSkillInfo& skill) {
    return skill.m_level != 0 && skill.m_isValid != 0 && skill.m_type != 0;
}

}  // namespace

UIBasicSkillCtrl::UIBasicSkillCtrl() : UIWindow(0) {}

UIBasicSkillCtrl::~UIBasicSkillCtrl() = default;

void UIBasicSkillCtrl::Create() { UIWindow::Create(kSize, kSize); }

void UIBasicSkillCtrl::RedrawTopWindow() { GetRootWindow()->InvalidateAll(); }

void UIBasicSkillCtrl::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    // The kind is tested before the skill id is read, so an item drag never reaches the skill
    // lookup.
    if (drag != nullptr && drag->Kind() != DragRecord::kItemDrag &&
        IsUsableSkill(GetClientState().GetSkillInfoById(drag->SkillId()))) {
        m_skillId = drag->SkillId();
        m_level = drag->SkillLevel();
        RedrawTopWindow();
    }
    // Sent for refused and null drags too, so the mode hears that the drag is over whatever the
    // slot decided.
    SkillEndDrag();
}

void UIBasicSkillCtrl::DrawLevel(int32_t level) {
    const std::string text = std::to_string(level);
    const int32_t length = static_cast<int32_t>(text.size());
    // Right-aligns the number: in a slot 24 wide, a text 10 wide gives d = 14, so the white copies
    // start at x 12, 13 and 14 and the black text at 13. The rightmost copy then ends at the
    // slot's edge.
    const int32_t d = m_width - GetTextWidth(text.c_str(), length, 0, kLevelFontHeight, 0, 0);
    const std::array<std::array<int32_t, 2>, 4> outline = {{{d, 15}, {d - 2, 15}, {d - 1, 16}, {d - 1, 14}}};
    for (const auto& [x, y] : outline)
        DrawTextAt(x, y, text.c_str(), length, 0, kLevelFontHeight, kSkillWhite, 0, 0);
    // Drawn last so that the black digits lie over the four white copies and leave a one-pixel
    // outline.
    DrawTextAt(d - 1, 15, text.c_str(), length, 0, kLevelFontHeight, kSkillBlack, 0, 0);
}

void UIBasicSkillCtrl::OnDraw() {
    ClearDC(kSkillKeyColour);
    if (m_skillId >= 0) {
        const CSkillInfo skill = GetClientState().GetSkillInfoById(m_skillId);
        if (skill.m_isValid != 0) {
            // A stored level of 5 wins over a learned level of 10; a stored 0 shows the 10. If
            // both are 0, the icon is drawn without a number.
            const int32_t level = m_level > 0 ? m_level : skill.m_level;
            char path[260];
            GetClientState().MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
            DrawBitmap(0, 0, dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path)),
                       true);
            if (level != 0) DrawLevel(level);
            return;
        }
    }
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\no_skill.bmp"), false);
}

void UIBasicSkillCtrl::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    // Only the id is reset. m_level keeps its old value, which OnDraw does not read while the id
    // is negative and which the next accepted drop overwrites.
    m_skillId = kNoSkill;
    RedrawTopWindow();
}

void UIBasicSkillCtrl::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    if (m_skillId < 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    const CSkillInfo skill = GetClientState().GetSkillInfoById(m_skillId);
    const char* format = GetClientState().IsTooltipSpecialSkill(m_skillId) ? "%s Use Lv %d (Sp : %d%%)"
                                                                           : "%s Use Lv %d (Sp : %d)";
    std::string text;
    CheckedFormat(text, format,
                  {skill.GetSkillName().c_str(), skill.m_level, skill.GetLevelUseSpAmount(skill.m_level)});
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    mode->ShowBalloonText(text.c_str(), x, y, 0xFFFFFFFF, 0);
}

void UIBasicSkillCtrl::OnRBtnDown(int32_t x, int32_t y) {
    if (m_skillId < 0) return;
    UIWindow* description = g_windowMgr.MakeWindow(kSkillDescriptionWnd);
    if (description == nullptr) return;
    description->SendMsg(nullptr, kMsgShowSkill, m_skillId, 0, 0, 0);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The press is relative to the slot, so the slot's screen origin is added: a slot at screen x
    // 100 pressed at x 10 opens the description at 134.
    description->Move(screenX + x + kDescriptionOffsetX, screenY + y);
}
