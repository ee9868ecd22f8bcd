/*
 * Paints the skill window: the frame and the skill-point line first, then either the simple list
 * or the tree grid with the player's figure below it. Skills are read from the window's own tab
 * copies and compared with the client's skill bundle, so that planned raises stand out by colour
 * and by a "+n" mark. Drawing the figure records its look and steps in m_figureShown, and
 * FigureMovedOn compares the present state with that record to tell whether a repaint is due. A
 * full paint clears m_fullRedraw; from then on the grid layout repaints just the figure until the
 * flag is set again.
 */
#include <algorithm>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/item/UINewSkillListWnd.h"
#include "ui/windows/item/UISkillListWnd.h"

namespace {

// ClearDC fills the whole window with this colour first, so it stays wherever DrawFrame paints
// nothing over it, such as left of the panel.
constexpr uint32_t kSkillWndKey = 0xFFFF00FF;
constexpr uint32_t kSkillWndWhite = 0xFFFFFF;
constexpr uint32_t kSkillWndBlack = 0x000000;
constexpr uint32_t kSkillWndFrame = 0xC3C3C3;
constexpr uint32_t kSkillWndRed = 0x0000FF;
// Colours of the tree grid (0x00BBGGRR).
constexpr uint32_t kRequiredFill = 0xCCC0FF;
constexpr uint32_t kRequiredOutline = 0xC1B6FF;
constexpr uint32_t kRaisableBox = 0xF0C4AF;
// Used for a level in the window's copy that is above the bundle's level, which means the raise is
// planned but not yet in the bundle.
constexpr uint32_t kGridPlannedColour = 0xFF3C7F;
constexpr uint32_t kGridCastLevelColour = 0x7F3CFF;
constexpr uint32_t kListPlannedColour = 0xFF0000;
// Text greys: the tree grid's, the simple list's, and a skill not learned.
constexpr uint32_t kGridGrey = 0x66;
constexpr uint32_t kListGrey = 0x00;
constexpr uint32_t kUnlearnedGrey = 0x78;
// Tints of DrawTintedBitmap.
constexpr int32_t kTintGrey = 0;
constexpr int32_t kTintRed = 1;
constexpr int32_t kTintBlue = 3;
constexpr int32_t kTintNone = -1;

// Message-table texts.
constexpr int32_t kMsgSkillTitle = 283;
constexpr int32_t kMsgPointsFormat = 284;
constexpr int32_t kMsgPassive = 286;
constexpr int32_t kMsgPointsLabel = 2343;

// Counted in bytes of the finished string, so the ^rrggbb colour codes use up the limit along with
// the visible text.
constexpr size_t kPointsLineLimit = 79;
constexpr int32_t kGridFontHeight = 11;
constexpr int32_t kListFontHeight = 12;
constexpr int32_t kSkillNameWidth = 48;
// The client language whose level label reads "Nv :".
constexpr int kNvLanguage = 12;

// The figure: the action it shows, the time each step lasts and the steps
// it runs before it starts over, and where its feet stand.
constexpr int32_t kFigureAction = 23;
// FigureStep divides by the layer's motion count as well, so with 4 motions a step stays on screen
// for 4 * 300 = 1200 ms.
constexpr double kFigureStepMs = 300.0;
constexpr int32_t kFigureSteps = 3;
constexpr int32_t kFigureX = 48;
constexpr int32_t kFigureBottom = 25;

constexpr const char* kFallbackIcon = "유저인터페이스\\item\\am_berserkpitcher.bmp";

template <typename Res>
const Res* SkillWndRes(const std::string& name) {
    // An empty name gives null without asking the cache. DrawCharacter relies on this: a palette
    // that is not set keeps an empty name and ends up as no palette. A resource of another type
    // also gives null, through the dynamic_cast.
    if (name.empty()) return nullptr;
    return dynamic_cast<const Res*>(CResourceCache::GetInstance().GetResStr(name));
}

const CMotion* FigureMotion(const CActRes* act, int32_t frame) {
    // A null act or a frame outside the action gives null, so a caller can pass a failed lookup
    // straight in and test just the result. The negative test must come before the cast to size_t,
    // which would turn -1 into a huge index.
    if (act == nullptr) return nullptr;
    const std::vector<CMotion>& motions = act->GetAction(kFigureAction);
    if (frame < 0 || static_cast<size_t>(frame) >= motions.size()) return nullptr;
    return &motions[static_cast<size_t>(frame)];
}

// Repeats one byte in all three colour channels: 0x78 becomes 0x787878. The level must not exceed
// 0xFF, or it would carry into the next channel.
uint32_t Grey(uint32_t level) { return level * 0x010101; }

CBitmapRes* SkillIconBitmap(const char* path) {
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path));
}

const char* LevelLabel() { return GetLanguageSettings().languageKind == kNvLanguage ? "Nv :" : "Lv :"; }

std::string FormatInt(const char* format, int32_t value) {
    std::string text;
    CheckedFormat(text, format, {value});
    return text;
}

}  // namespace

// Gives 0 while there is no tab control, so the panel then starts at the window's left edge.
int32_t UINewSkillListWnd::TabStripWidth() const { return m_tabCtrl != nullptr ? m_tabCtrl->m_width : 0; }

int32_t UINewSkillListWnd::ShownCastLevel(const CSkillInfo& skill) {
    // For a skill at level 5, a stored cast level of 3 shows 3, while 0 or 7 shows 5.
    const int32_t cast = GetClientState().GetSkillLevelById(skill.m_id);
    return cast <= 0 || cast > skill.m_level ? skill.m_level : cast;
}

bool UINewSkillListWnd::DrawSkillIcon(const CSkillInfo& skill, int32_t x, int32_t y, int32_t tint) {
    char path[260];
    GetClientState().MakeItemBmpPath(skill.m_idName.c_str(), path, sizeof path);
    CBitmapRes* icon = SkillIconBitmap(path);
    // The fall-back replaces just the picture; the tint still applies, so the skill's state stays
    // readable. Callers use the false result to skip marks that belong on an icon.
    if (icon == nullptr) icon = SkillIconBitmap(kFallbackIcon);
    if (icon == nullptr) return false;
    if (tint == kTintNone) {
        DrawBitmap(x, y, icon, true);
    } else {
        DrawTintedBitmap(tint, x, y, icon, true, false);
    }
    return true;
}

void UINewSkillListWnd::OnDraw() {
    // The grid and the frame are left as they were painted last, so a change to levels, plan, tab
    // or scroll position shows up only if m_fullRedraw is set. The simple list has no such
    // shortcut and is painted in full each time.
    if (!IsSimpleList() && m_fullRedraw == 0) {
        FillBox(TabStripWidth() + 10, 302, 45, 60, kSkillWndWhite);
        DrawCharacter();
        return;
    }
    DrawFrame();
    DrawPointsLine();
    if (IsSimpleList()) {
        DrawList();
    } else {
        DrawGrid();
        DrawCharacter();
    }
    // Cleared in the simple list too, so a switch from there to the tree grid has to set the flag
    // again, or just the figure would be painted.
    m_fullRedraw = 0;
}

void UINewSkillListWnd::DrawFrame() {
    const int32_t t = TabStripWidth();
    ClearDC(kSkillWndKey);
    // The fill leaves out the top 20 and bottom 32 pixels, where the bars go. The bars are drawn
    // after the two outlines and so cover them there.
    FillBox(t, 20, m_width - t, m_height - 32 - 20, kSkillWndWhite);
    DrawRoundBox(t, 0, m_width - t, m_height, kSkillWndFrame);
    DrawRoundBox(t + 2, 2, m_width - t - 4, m_height - 4, kSkillWndFrame);

    // The width between two end pieces of 12 pixels each; the middle pieces start at t + 12.
    const int32_t span = m_width - t - 24;
    DrawBitmap(t, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\skill_upbar_left.bmp"), false);
    if (const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\skill_upbar_right.bmp"))
        DrawBitmap(m_width - right->GetWidth(), 0, right, false);
    const CBitmapRes* topMiddle = LoadUIBitmap("유저인터페이스\\basic_interface\\skill_upbar_mid.bmp");
    // The count is rounded up so that no gap is left: a span of 536 takes (536 + 4) / 5 = 108
    // pieces, which cover 540 pixels.
    for (int32_t k = 0; k < (span + 4) / 5; ++k) DrawBitmap(t + 12 + 5 * k, 0, topMiddle, false);

    if (const CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\skill_botbar_left.bmp"))
        DrawBitmap(t, m_height - left->GetHeight(), left, false);
    if (const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\skill_botbar_right.bmp"))
        DrawBitmap(m_width - right->GetWidth(), m_height - right->GetHeight(), right, false);
    const CBitmapRes* bottomMiddle = LoadUIBitmap("유저인터페이스\\basic_interface\\skill_botbar_mid.bmp");
    // The width test also guards the division below against zero.
    if (bottomMiddle != nullptr && bottomMiddle->GetWidth() > 0) {
        const int32_t step = bottomMiddle->GetWidth();
        const int32_t count = (span + step - 1) / step;
        for (int32_t k = 0; k < count; ++k)
            DrawBitmap(t + 12 + 5 * k, m_height - bottomMiddle->GetHeight(), bottomMiddle, false);
    }

    const char* title = MsgStr(kMsgSkillTitle);
    // The white copy, one pixel right and down, has to go first so that the black title lies over
    // it like a raised letter.
    DrawTextAt(41, 6, title, 0, 0, kListFontHeight, kSkillWndWhite, 0, 0);
    DrawTextAt(40, 5, title, 0, 0, kListFontHeight, kSkillWndBlack, 0, 0);
}

void UINewSkillListWnd::DrawPointsLine() {
    std::string text;
    if (IsSimpleList()) {
        CheckedFormat(text, MsgStr(kMsgPointsFormat), {m_pointsLeft});
        DrawTextAt(30, m_height - 23, text.c_str(), 0, 0, kListFontHeight, kSkillWndBlack, 0, 0);
        return;
    }
    const int32_t total = GetClientState().GetStatusValue(CClientState::kStatusSkillPoints);
    const int32_t left = m_pointsLeft;
    // Points count as planned when fewer are left than the client holds. With 10 held and 7 left
    // the line reads "7(3) / 10" after the label; with nothing planned it shows just the total.
    if (left < total) {
        CheckedFormat(text, "%s^0000ff%d^000000(^ff0000%d^000000) / %d",
                      {MsgStr(kMsgPointsLabel), left, total - left, total});
    } else {
        CheckedFormat(text, "%s%d", {MsgStr(kMsgPointsLabel), total});
    }
    if (text.size() > kPointsLineLimit) text.resize(kPointsLineLimit);
    uint32_t colour = kSkillWndBlack;
    DrawColorTextBk(80, m_height - 23, text.c_str(), 0, colour, 0, kListFontHeight, 0);
}

// ---- Tree grid ----

void UINewSkillListWnd::DrawGrid() {
    const CBitmapRes* empty = LoadUIBitmap("유저인터페이스\\basic_interface\\no_skill.bmp");
    for (int32_t i = 0; i < kArrowButtonCount; ++i)
        DrawBitmap(76 + 68 * (i % kGridColumns), 44 + 56 * (i / kGridColumns), empty, true);
    // m_layout1 is the skill's cell in the whole tree, counted row by row, and -1 keeps it off the
    // grid. Taking off the scrolled rows gives the cell on screen: 16 with m_firstRow 1 becomes 9,
    // which is column 2, row 1. Cells outside 0 to 41 are scrolled out of view.
    for (const CSkillInfo& skill : GetTabList(m_currentTab, false)) {
        if (skill.m_layout1 == -1) continue;
        const int32_t cell = skill.m_layout1 - kGridColumns * m_firstRow;
        if (cell < 0 || cell >= kArrowButtonCount) continue;
        DrawGridSkill(skill, cell);
    }
}

void UINewSkillListWnd::DrawGridSkill(const CSkillInfo& skill, int32_t cell) {
    const int32_t x = 72 + 68 * (cell % kGridColumns);
    const int32_t y = 56 * (cell / kGridColumns);
    // Being a prerequisite of the hovered skill wins over being raisable, for the box and for the
    // tint alike. The extra tab never shows prerequisites, since its skills lie outside the tree.
    const bool required = !IsExtraTab(m_currentTab) && HasRequirement(skill.m_id);
    const bool raisable = m_pointsLeft > 0 && skill.m_isValid != 0 && skill.m_upgradable != 0;
    if (required || raisable) {
        FillBox(x + 3, y + 43, 26, 26, required ? kRequiredFill : kRaisableBox);
        DrawBox(x + 2, y + 42, 28, 28, required ? kRequiredOutline : kRaisableBox);
    } else {
        // White also wipes a coloured fill.
        FillBox(x + 3, y + 43, 26, 26, kSkillWndWhite);
    }

    uint32_t grey = kGridGrey;
    int32_t tint = kTintNone;
    if (required) {
        tint = kTintRed;
    } else if (raisable) {
        tint = kTintBlue;
    } else if (skill.m_level == 0) {
        tint = kTintGrey;
    }
    if (DrawSkillIcon(skill, x + 4, y + 44, tint)) {
        if (required) {
            const std::string needed = RequiredLevelText(skill);
            if (!needed.empty())
                DrawOutlinedText(x + 30, y + 58, needed.c_str(), 0, kSkillWndWhite, kSkillWndBlack, 0,
                                 kGridFontHeight, 1, 0);
        } else if (!raisable && skill.m_level == 0) {
            grey = kUnlearnedGrey;
        }
        const CSkillInfo* record = GetClientState().m_skillBundle.FindSkill(skill.m_id);
        // The plan holds target levels, not increments, so the level already learned is taken off:
        // a target of 5 over an m_level2 of 3 gives "+2". An unplanned skill has target 0, which
        // gives zero or less and no mark.
        const int32_t planned = GetPlannedLevel(skill.m_id) - (record != nullptr ? record->m_level2 : 0);
        if (record != nullptr && planned > 0) {
            const std::string mark = FormatInt("+%d", planned);
            DrawTextAt(x + 30, y + 44, mark.c_str(), 0, 0, kGridFontHeight, kSkillWndRed, 0, 0);
        }
    }

    DrawGridLevels(skill, cell, x + 4, y + 70, grey);

    const std::string name = skill.GetSkillName();
    const int32_t width = GetTextWidth(name.c_str(), 0, 0, kGridFontHeight, 0, 0);
    const std::string shown = CutTextWithEllipsis(name.c_str(), kSkillNameWidth, 0, kGridFontHeight, 0);
    // A short name is centred in the 48 pixels from x - 8: one 30 wide starts at x + 1. A name
    // that fills or exceeds the space starts at its left edge, already cut with an ellipsis.
    const int32_t nameX = width < kSkillNameWidth ? x - 8 + (kSkillNameWidth - width) / 2 : x - 8;
    DrawTextAt(nameX, y + 30, shown.c_str(), 0, 0, kGridFontHeight, Grey(grey), 0, 0);

    const CSkillInfo* record = GetClientState().m_skillBundle.FindSkill(skill.m_id);
    // Marks a skill whose level in the bundle is above its m_level2. It is drawn after the icon so
    // that it lies on top.
    if (record != nullptr && record->m_level > record->m_level2)
        DrawBitmap(x + 8, y + 58, LoadUIBitmap("유저인터페이스\\basic_interface\\item_skill.bmp"), true);
}

void UINewSkillListWnd::DrawGridLevels(const CSkillInfo& skill, int32_t cell, int32_t x0, int32_t y,
                                       uint32_t grey) {
    if (skill.m_level == 0) return;
    // Adding the scrolled rows back turns the screen cell into the tree cell that GetSkillAt
    // expects. Without it a scrolled grid would compare the level with that of another skill.
    const int32_t real = GetSkillAt(cell + kGridColumns * m_firstRow, true).m_level;
    const uint32_t lastColour = skill.m_level > real ? kGridPlannedColour : Grey(grey);
    // Returns the width of the text it drew, so the pieces below, each in its own colour, can be
    // set one after another.
    const auto outlined = [this](int32_t x, int32_t atY, const std::string& text, uint32_t colour) {
        DrawOutlinedText(x, atY, text.c_str(), 0, colour, kSkillWndWhite, 0, kGridFontHeight, 1, 0);
        return GetTextWidth(text.c_str(), 0, 0, kGridFontHeight, 1, 0);
    };
    CClientState& state = GetClientState();
    if (!IsLevelUseSkillById(skill.m_id)) {
        const std::string level = FormatInt("%d", skill.m_level);
        outlined(x0 + (24 - GetTextWidth(level.c_str(), 0, 0, kGridFontHeight, 1, 0)) / 2, y, level,
                 lastColour);
        return;
    }
    const int32_t cast = ShownCastLevel(skill);
    std::string both;
    CheckedFormat(both, "%d / %d", {cast, skill.m_level});
    // The whole text is measured first to centre it on the 24 pixels of the icon. The result may
    // lie left of x0: a text 34 wide starts at x0 - 5.
    int32_t x = x0 + (24 - GetTextWidth(both.c_str(), 0, 0, kGridFontHeight, 1, 0)) / 2;
    x += outlined(x, y, FormatInt("%d", cast), cast != skill.m_level ? kGridCastLevelColour : Grey(grey));
    x += outlined(x, y, " / ", Grey(grey));
    const CSkillInfo* record = state.m_skillBundle.FindSkill(skill.m_id);
    const int32_t bundleLevel = record != nullptr ? record->m_level : 0;
    const int32_t planned = GetPlannedLevel(skill.m_id);
    // The highest of the planned level, the bundle's level and the extra list's level is shown, so
    // a skill also granted at a higher level outside the tree shows that one.
    int32_t shownLevel = planned > bundleLevel ? planned : bundleLevel;
    if (const CSkillInfo* extra = state.m_skillBundle.FindExtraSkill(skill.m_id);
        extra != nullptr && extra->m_level > shownLevel) {
        shownLevel = extra->m_level;
    }
    outlined(x, y, FormatInt("%d", shownLevel), lastColour);
}

// ---- Simple list ----

void UINewSkillListWnd::DrawList() {
    const CSkillInfoList& list = GetTabList(m_currentTab, false);
    const int32_t first = m_firstRow * m_columns;
    const int32_t size = static_cast<int32_t>(list.size());
    // The second test stops at the end of a short list: with 4 skills and m_firstRow 3 in one
    // column, just position 3 is drawn and the other rows stay empty.
    for (int32_t row = 0; row < m_visibleRows * m_columns && first + row < size; ++row)
        DrawListRow(*std::next(list.begin(), first + row), first + row, row);
}

void UINewSkillListWnd::DrawListRow(const CSkillInfo& skill, int32_t position, int32_t row) {
    const int32_t y = 32 * row;
    // m_hoverIndex is a position in the list, not a row on screen, so it is compared with
    // position. The fill comes first because the icon and texts go over it.
    if (position == m_hoverIndex)
        FillBox(104, y + 32, 164, 28, GetColorChipGdi(UISkillListWnd::HoverChipColumn(skill), 2));
    uint32_t grey = kListGrey;
    if (skill.m_level == 0) {
        if (DrawSkillIcon(skill, 44, y + 34, kTintGrey)) grey = kUnlearnedGrey;
    } else {
        DrawSkillIcon(skill, 44, y + 34, kTintNone);
    }
    const int32_t real = GetSkillAt(position, true).m_level;
    const uint32_t levelColour = skill.m_level > real ? kListPlannedColour : Grey(grey);
    constexpr int32_t tx = 112;
    const int32_t textY = y + 47;
    CClientState& state = GetClientState();
    // A skill at level 0 gets neither level nor SP text, just its icon and name.
    if (skill.m_level != 0) {
        const bool levelUse = IsLevelUseSkillById(skill.m_id);
        DrawTextAt(levelUse && m_planPending == 0 ? tx + 12 : tx + 1, textY, LevelLabel(), 0, 0,
                   kListFontHeight, Grey(grey), 0, 0);
        if (levelUse) {
            const int32_t cast = ShownCastLevel(skill);
            // Follows the label's shift above: label and number both stand further left while a
            // plan is pending.
            int32_t x = m_planPending != 0 ? tx + 25 : tx + 37;
            const std::string castText = FormatInt("%2d", cast);
            DrawTextAt(x, textY, castText.c_str(), 0, 0, kListFontHeight,
                       cast != skill.m_level ? kSkillWndRed : Grey(grey), 0, 0);
            x += GetTextWidth(castText.c_str(), 0, 0, kListFontHeight, 0, 0) + 7;
            DrawTextAt(x, textY, "/ ", 0, 0, kListFontHeight, Grey(grey), 0, 0);
            x += GetTextWidth("/ ", 0, 0, kListFontHeight, 0, 0);
            const std::string level = FormatInt("%2d", skill.m_level);
            DrawTextAt(x, textY, level.c_str(), 0, 0, kListFontHeight, levelColour, 0, 0);
        } else {
            const std::string level = FormatInt("%d", skill.m_level);
            DrawTextAt(tx + 25, textY, level.c_str(), 0, 0, kListFontHeight, levelColour, 0, 0);
        }
        std::string sp;
        if (skill.m_type == 0) {
            sp = MsgStr(kMsgPassive);
        } else {
            // Starts with the cost at the level shown, planned raises included. A level-use skill
            // already held in the bundle takes its stored cost instead, and then the cost at the
            // chosen cast level if that is not zero and the cast level is within the level shown.
            // At level 5 with cast level 3, the cost of level 3 is shown.
            int32_t amount = skill.GetLevelUseSpAmount(skill.m_level);
            const CSkillInfo* held = GetTabList(m_currentTab, true).Find(skill.m_id);
            if (levelUse && held != nullptr && held->m_level != 0) {
                amount = held->m_spCost;
                const int32_t cast = state.GetSkillLevelById(skill.m_id);
                const int32_t castAmount = skill.GetLevelUseSpAmount(cast);
                if (castAmount != 0 && cast <= skill.m_level) amount = castAmount;
            }
            sp = FormatInt(state.IsTooltipSpecialSkill(skill.m_id) ? "Sp : %d%%" : "Sp : %d", amount);
        }
        DrawTextAt(tx + 100, textY, sp.c_str(), 0, 0, kListFontHeight, Grey(grey), 0, 0);
    }
    const std::string name = skill.GetSkillName();
    DrawTextAt(tx, y + 35, name.c_str(), 0, 0, kListFontHeight, Grey(grey), 0, 0);
}

// ---- The figure ----

int32_t UINewSkillListWnd::FigureStep(uint32_t now, int32_t motions) const {
    // With 4 motions and 1500 ms gone, 1500 / 300 = 5 and 5 / 4 = step 1. motions must not be 0;
    // both callers check that first. The unsigned subtraction stays right when the millisecond
    // clock wraps round.
    return static_cast<int32_t>((now - m_animStart) / kFigureStepMs) / motions;
}

bool UINewSkillListWnd::FigureMovedOn() const {
    if (IsSimpleList()) return false;
    FigureShown now = m_figureShown;
    now.look = PlayerBareLook();
    const uint32_t time = platform::GetClock().TimeGetTime();
    for (size_t layer = 0; layer < now.steps.size(); ++layer) {
        // A layer with motion count 0 keeps its recorded step and so never asks for a repaint.
        // Past the last step the value 3 differs from the recorded 2, which brings on the repaint
        // that restarts the run.
        if (now.motions[layer] > 0) now.steps[layer] = FigureStep(time, now.motions[layer]);
    }
    return now != m_figureShown;
}

void UINewSkillListWnd::DrawCharacter() {
    CClientState& state = GetClientState();
    // Resets steps and motion counts to 0, so a layer that returns early below counts as one that
    // does not move.
    m_figureShown = FigureShown{.look = PlayerBareLook()};
    const int32_t job = m_figureShown.look.job;
    const int32_t sex = m_figureShown.look.sex;
    int32_t headType = m_figureShown.look.hairStyle;
    std::string bodyAct;
    std::string bodySpr;
    std::string headAct;
    std::string headSpr;
    std::string bodyPalette;
    std::string headPalette;
    std::string imf;
    state.GetBodyActName(bodyAct, job, sex, 0, 0);
    state.GetBodySprName(bodySpr, job, sex, 0, 0);
    // headType is passed by pointer to both head calls, and the palette and layer order names
    // further down use the same variable, so these calls have to stay ahead of them.
    state.GetHeadActName(headAct, job, sex, &headType);
    state.GetHeadSprName(headSpr, job, sex, &headType);
    if (state.m_bodyPalette != 0) state.GetBodyPaletteName(bodyPalette, job, sex, state.m_bodyPalette, 0, 0);
    if (state.m_headPalette != 0)
        state.GetHeadPaletteName(headPalette, headType, job, sex, state.m_headPalette);
    // The layer order file is only brought into the cache.
    state.GetImfName(imf, job, sex, headType);
    if (!imf.empty()) CResourceCache::GetInstance().GetResStr(imf);
    // The body goes first so that the head lies over it. Both layers time themselves from
    // m_animStart.
    DrawCharacterLayer(0, bodyAct, bodySpr, bodyPalette, bodyAct);
    DrawCharacterLayer(1, headAct, headSpr, headPalette, bodyAct);
}

void UINewSkillListWnd::DrawCharacterLayer(int32_t layer, const std::string& actName,
                                           const std::string& sprName, const std::string& paletteName,
                                           const std::string& bodyActName) {
    if (actName.empty() || sprName.empty()) return;
    const auto* act = SkillWndRes<CActRes>(actName);
    const auto* sprite = SkillWndRes<CSprRes>(sprName);
    CDCBitmap* surface = GetSurface();
    if (act == nullptr || sprite == nullptr || surface == nullptr) return;
    const int32_t motions = act->GetMotionCount(kFigureAction);
    if (motions < 1) return;
    const uint32_t now = platform::GetClock().TimeGetTime();
    int32_t frame = FigureStep(now, motions);
    // Steps run 0, 1, 2. Setting m_animStart here also restarts the layer drawn next, which keeps
    // body and head together.
    if (frame >= kFigureSteps) {
        frame = 0;
        m_animStart = now;
    }
    // Recorded before the checks that can still leave the layer undrawn; otherwise FigureMovedOn
    // would not know of a layer whose present step has no picture.
    m_figureShown.steps[static_cast<size_t>(layer)] = frame;
    m_figureShown.motions[static_cast<size_t>(layer)] = motions;
    const CMotion* motion = FigureMotion(act, frame);
    if (motion == nullptr) return;
    // The layer number serves as clip index too: the body uses clip 0 of its motion and the head
    // clip 1.
    const CSprClip& clip = motion->GetClip(layer);
    if (clip.spriteIndex == -1) return;

    int32_t dx = 0;
    int32_t dy = 0;
    CClientState& state = GetClientState();
    // Runs for both layers, so body and head shift alike. It has to come before the head's
    // adjustment, which adds to the values the script sets.
    if (state.IsDoramJob(state.m_job) && state.m_luaState != nullptr)
        state.m_luaState->CallFunc("OffsetItemPos_GetOffsetForDoram", "ddd>dd", 0, kFigureAction, state.m_sex,
                                   &dx, &dy);
    if (layer == 1) {
        const CMotion* body = FigureMotion(SkillWndRes<CActRes>(bodyActName), frame);
        // Moves the head so that its attach point meets the body's in the same step: a body point
        // at y -40 and a head point at y -5 give dy -35. Points with different attr values do not
        // belong together and cause no shift.
        if (body != nullptr && !body->attachPoints.empty() && !motion->attachPoints.empty() &&
            body->attachPoints.front().attr == motion->attachPoints.front().attr) {
            dx += body->attachPoints.front().x - motion->attachPoints.front().x;
            dy += body->attachPoints.front().y - motion->attachPoints.front().y;
        }
    }
    const uint32_t* palette = nullptr;
    if (clip.spriteType == CSprRes::kIndexedList) {
        if (const auto* colours = SkillWndRes<CPaletteRes>(paletteName))
            palette = colours->GetColours().data();
    }
    // A motion holding just this layer's clip, so other clips of the motion are not drawn. Its
    // offset is zeroed because clip.x and clip.y go into the draw position below.
    CMotion single;
    single.clips.push_back(clip);
    single.clips.front().x = 0;
    single.clips.front().y = 0;
    single.clipCount = 1;
    surface->DrawMotion(0, 0, m_width, m_height, sprite, &single, kFigureX + clip.x + dx,
                        m_height - kFigureBottom + clip.y + dy, 1.0f, palette);
}
