/*
 * Lays out one quest from top to bottom as scroll children: description, hunt lines, then
 * information with rewards and an optional NPC picture. Build makes everything, carrying a running
 * y from section to section, because text and bitmap heights are known only at run time. It also
 * fills m_huntTexts, which WriteHuntLines uses on a refresh message to rewrite the hunt progress
 * without a new layout. The quest data is looked up again by m_questId each time, not stored here.
 */
#include "ui/windows/feature1/UIOngoingQuestScrollWnd.h"

#include <algorithm>

#include "data/CRenewQuestMgr.h"
#include "data/ItemDesc.h"
#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/windows/feature1/QuestPaneAids.h"
#include "ui/windows/feature1/QuestWindowAids.h"
#include "ui/windows/feature1/UIRenewQuestScrollBar.h"

namespace {

// The folder has to stay the first of these strings: the ones below are built from it when the
// program starts, in the order they are written.
const std::string kOngoingFolder = "유저인터페이스\\renew_questui\\";
const std::string kHeadingMark = kOngoingFolder + "img_zovoza.bmp";
const std::string kSeparator = kOngoingFolder + "img_line.bmp";
const std::string kRewardFrame = kOngoingFolder + "img_questIocn.bmp";
constexpr const char* kDefaultRewardIcon = "사과";
constexpr int32_t kMsgStrDescriptionHeading = 3401;
constexpr int32_t kMsgStrHuntHeading = 3402;
constexpr int32_t kMsgStrInfoHeading = 3403;
constexpr int32_t kMsgStrInfo1Label = 3404;
constexpr int32_t kMsgStrInfo2Label = 3405;
constexpr int32_t kMsgStrRewardLabel = 3406;
constexpr int32_t kMsgStrRewardCount = 182;
constexpr int32_t kQuestScrollDescriptionWidth = 290;
constexpr int32_t kDescriptionTop = 30;
constexpr int32_t kTextIndent = 32;
constexpr int32_t kValueIndent = 109;
constexpr int32_t kHeadingStep = 22;
constexpr int32_t kHuntStep = 17;
constexpr int32_t kInfoStep = 20;
constexpr int32_t kOngoingNpcRightMargin = 30;
constexpr uint32_t kDescriptionColour = 0x38302E;

}  // namespace

UIOngoingQuestScrollWnd::UIOngoingQuestScrollWnd(int32_t width, int32_t height) : UIScrollWnd(width, height) {
    m_vBarWidth = kBarWidth;
}

void UIOngoingQuestScrollWnd::OnDraw() {
    ClearDC(questpane::kPaneKey);
    if (m_parent != nullptr) m_parent->Invalidate();
}

void UIOngoingQuestScrollWnd::OnWheel(int32_t delta) { questpane::WheelPane(*this, delta, kWheelPixels); }

intptr_t UIOngoingQuestScrollWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
    // The message has been used up by closing the detail window, so nothing more is done with this
    // pane.
    if (questpane::ClosesDetailWindow(message, a1)) return 0;
    if (message == kMsgRefresh) WriteHuntLines();
    return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

UIStaticText* UIOngoingQuestScrollWnd::AddLabel(const std::string& text, int32_t x, int32_t y, int32_t r, int32_t g,
                                                int32_t b) {
    auto* label = new UIStaticText();
    // Sized to the text with 4 pixels to spare, so a text 60 wide gets a label of 64.
    label->Create(GetTextWidth(text.c_str(), 0, 0, kLabelHeight, 1, 0) + 4, kLabelHeight);
    label->SetTextColor(r, g, b);
    label->SetText(text.c_str(), 0);
    label->Move(x, y);
    AddScrollChild(label);
    return label;
}

// Returns the height of the picture itself, for the caller to move y by. A bitmap that cannot be
// loaded returns 0, though the control is still at least 1 by 1.
int32_t UIOngoingQuestScrollWnd::AddBitmap(const std::string& name, int32_t x, int32_t y) {
    auto* bitmap = new UIStaticBitmap();
    bitmap->SetBitmapName(name.c_str());
    bitmap->Create(std::max(bitmap->m_width, 1), std::max(bitmap->m_height, 1));
    bitmap->Move(x, y);
    AddScrollChild(bitmap);
    const CBitmapRes* picture = LoadUIBitmap(name.c_str());
    return picture != nullptr ? picture->GetHeight() : 0;
}

void UIOngoingQuestScrollWnd::Build(uint32_t questId) {
    ClearScrollChildren();
    // These pointers refer to the scroll children dropped above, so they must not outlive them.
    m_huntTexts.clear();
    m_questId = questId;
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    const QuestInfoEntry& quest = quests->GetQuestInfo(questId);

    AddBitmap(kHeadingMark, 9, 9);
    AddLabel(MsgStr(kMsgStrDescriptionHeading), 24, 9, 0, 0, 0);

    auto* description = new UITagTextViewer();
    description->Create(kQuestScrollDescriptionWidth, 200);
    description->Move(kTextIndent, kDescriptionTop);
    description->m_textColour = kDescriptionColour;
    description->m_fontHeight = 12;
    description->m_styleWord = 0;
    AddScrollChild(description);
    for (const std::string& line : quest.descriptions)
        description->SendMsg(this, UITagTextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()));
    // The height can be set only after the lines have been added. Without any line the section gap
    // serves as height, so the next section still keeps its distance.
    description->Resize(kQuestScrollDescriptionWidth,
                        quest.descriptions.empty() ? m_sectionGap : description->GetContentHeight());

    // With a description 48 high and a section gap of 10, the separator lands at 48 + 30 + 10 =
    // 88; if it is 2 high, the hunt heading follows at 98.
    int32_t y = description->m_height + kDescriptionTop + m_sectionGap;
    y += AddBitmap(kSeparator, -1, y) + 8;
    AddBitmap(kHeadingMark, 9, y);
    AddLabel(MsgStr(kMsgStrHuntHeading), 24, y, 0, 0, 0);
    y += kHeadingStep;
    for (int32_t hunt = 0; hunt < quest.HuntsInUse(); ++hunt) {
        auto* line = new UIStaticText();
        // The width is provisional: the line has no text yet, and WriteHuntLines sizes it below.
        line->Create(10, kLabelHeight);
        line->Move(kTextIndent, y);
        AddScrollChild(line);
        m_huntTexts.push_back(line);
        y += kHuntStep;
    }
    WriteHuntLines();
    y += AddBitmap(kSeparator, -1, y) + 8;

    // There may be no picture, in which case the layout is the same. y is not moved on, so the
    // picture stands to the right of the information lines. In a pane 400 wide, a picture 80 wide
    // starts at 400 - 80 - 30 = 290.
    if (UIWindow* npc = questpane::MakeNpcPicture(quest.npcSpriteName, quest.auxText, quest.npcSpriteValue1,
                                                  quest.npcSpriteValue2)) {
        npc->Move(m_width - npc->m_width - kOngoingNpcRightMargin, y);
        AddScrollChild(npc);
    }
    AddBitmap(kHeadingMark, 9, y);
    AddLabel(MsgStr(kMsgStrInfoHeading), 24, y, 0, 0, 0);
    y += kHeadingStep;
    AddLabel(MsgStr(kMsgStrInfo1Label), kTextIndent, y, 0, 0, 0);
    AddLabel(quest.infoText1, kValueIndent, y, 29, 85, 160);
    y += kInfoStep;
    AddLabel(MsgStr(kMsgStrInfo2Label), kTextIndent, y, 0, 0, 0);
    AddLabel(quest.infoText2, kValueIndent, y, 29, 85, 160);
    y += kInfoStep;
    AddLabel(MsgStr(kMsgStrRewardLabel), kTextIndent, y, 0, 0, 0);
    AddRewards(y);

    m_hBar = new UIScrollBar();
    m_hBar->Create(0, m_height - kBarThickness, UIScrollBar::kHorizontal, m_width - kBarWidth);
    AddChild(m_hBar);
    m_vBar = new UIRenewQuestScrollBar();
    // Each bar stops short of the other, which leaves the corner free. The range is updated last,
    // when the content and both bars exist.
    m_vBar->Create(m_width - kBarWidth, 0, UIScrollBar::kVertical, m_height - kBarThickness);
    AddChild(m_vBar);
    UpdateScrollRange();
    Invalidate();
}

// Relies on Build having set m_questId and found the quest manager, which is not checked again
// here. Returns the y below the last reward, or the y passed in when there is none.
int32_t UIOngoingQuestScrollWnd::AddRewards(int32_t y) {
    const QuestInfoEntry& quest = CRenewQuestMgr::GetInstance()->GetQuestInfo(m_questId);
    for (const QuestReward& reward : quest.rewards) {
        // An id of 0 marks an unused slot and takes up no space.
        if (reward.itemId == 0) continue;
        const int32_t frameHeight = AddBitmap(kRewardFrame, kValueIndent, y);
        const ITEM_DESC& item = GetItemDesc(reward.itemId);
        const std::string resource = item.identifiedResName.empty() ? kDefaultRewardIcon : item.identifiedResName;
        AddBitmap("유저인터페이스\\item\\" + resource + ".bmp", 116, y + 7);
        AddLabel(item.identifiedDisplayName, 154, y + 5, 0, 0, 0);
        std::string count;
        // If the count cannot be formatted, the label is left empty rather than showing a partial
        // text.
        if (!CheckedFormat(count, MsgStr(kMsgStrRewardCount), {reward.count}).IsOk()) count.clear();
        AddLabel(count, 154, y + 20, 29, 85, 160);
        // The frame's height sets the step: a frame 40 high at y 300 puts the next reward at 343.
        y += frameHeight + 3;
    }
    return y;
}

void UIOngoingQuestScrollWnd::WriteHuntLines() {
    const CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (quests == nullptr) return;
    const QuestInfoEntry& quest = quests->GetQuestInfo(m_questId);
    // The labels were counted when the pane was built, and the quest may now have another number
    // of hunts. The smaller count keeps the index inside both lists.
    const auto hunts = std::min<size_t>(m_huntTexts.size(), static_cast<size_t>(quest.HuntsInUse()));
    for (size_t index = 0; index < hunts; ++index) {
        const QuestHunt& hunt = quest.hunts[index];
        const std::string text = questwnd::HuntLine(questwnd::HuntLabel(hunt), hunt);
        UIStaticText* label = m_huntTexts[index];
        // The new text may be wider than the old, so the label is resized along with it.
        label->Resize(GetTextWidth(text.c_str(), 0, 0, kLabelHeight, 1, 0) + 4, kLabelHeight);
        label->SetText(text.c_str(), 0);
    }
    Invalidate();
}
