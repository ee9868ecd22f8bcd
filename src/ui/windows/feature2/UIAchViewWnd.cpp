/*
 * Shows one achievement in detail: its description, its conditions with or without gauges, its
 * rewards, and a button that asks the server for the reward. OnCreate makes all controls once, and
 * Refresh hides them and shows again those the current achievement needs, so no control is created
 * or freed on a change. SetAchievement is the way in; Refresh must be called again when the
 * progress changes, as drawing does not update the condition texts or the button. Clicks on a
 * condition are passed to the achievement window, which jumps to the linked achievement.
 */
#include "ui/windows/feature2/UIAchViewWnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/feature2/UIAchTV.h"
#include "ui/windows/feature2/UIAchievementWnd.h"
#include "ui/windows/feature2/UICustomGageBar.h"
#include "ui/windows/feature2/UIToolTipBitmapWnd.h"

namespace {

constexpr uint32_t kDetailNameColour = achievementart::Rgb(57, 82, 165);
constexpr uint32_t kDetailDoneColour = achievementart::Rgb(125, 151, 201);
constexpr uint32_t kDetailOpenColour = achievementart::Rgb(54, 87, 153);
constexpr uint32_t kDetailUnderwayColour = achievementart::Rgb(230, 137, 65);
constexpr uint32_t kDetailWhite = 0xFFFFFF;
constexpr int32_t kDetailDescriptionWrap = 50;
constexpr int32_t kDetailConditionWrap = 56;
constexpr int32_t kDetailRewardTop = 304;
constexpr int32_t kDetailRewardStep = 70;
constexpr int32_t kDetailRewardGap = 8;

// Ids below 1 mean that there is no reward of that kind.
bool DetailHasReward(const AchieveInfo& info) {
    return info.rewardItem >= 1 || info.rewardTitle >= 1 || info.rewardBuff >= 1;
}

UIAchTV* DetailMakeViewer(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* viewer = new UIAchTV();
    viewer->Create(x, y, w, h, 1);
    return viewer;
}

UIToolTipBitmapWnd* DetailMakeIcon() {
    auto* icon = new UIToolTipBitmapWnd();
    icon->Create(1, 1);
    icon->SetShow(0);
    return icon;
}

// Asks the script for the buff's text, passing two integers and taking one string back. A missing
// script state, a failed call or a null result gives an empty description. The returned string is
// a copy, so it does not depend on the script's buffer.
std::string DetailBuffDescription(int32_t buffId) {
    CLuaBridge* lua = GetClientState().m_luaState;
    const char* text = nullptr;
    if (lua == nullptr || !lua->CallFunc("GetStateIconDescript", "dd>s", buffId, 1, &text) || text == nullptr)
        return {};
    return text;
}

}  // namespace

void UIAchViewWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_receiveButton = new UIBitmapButton();
    const std::string prefix = achievementart::PathOf("btn_receive");
    m_receiveButton->SetBitmapName((prefix + "_out.bmp").c_str(), 0);
    m_receiveButton->SetBitmapName((prefix + "_over.bmp").c_str(), 1);
    m_receiveButton->SetBitmapName((prefix + "_press.bmp").c_str(), 2);
    m_receiveButton->SetBitmapName((prefix + "_disable.bmp").c_str(), 3);
    // The size comes from the largest bitmap, so the four bitmaps must be set before Create; the
    // minimum of 1 keeps the size valid when none of them could be loaded.
    m_receiveButton->Create(std::max(m_receiveButton->m_maxBitmapWidth, 1),
                            std::max(m_receiveButton->m_maxBitmapHeight, 1));
    m_receiveButton->Move(90, 372);
    m_receiveButton->m_id = kReceiveButtonId;
    m_receiveButton->SetActive(false);
    m_receiveButton->m_invalidateParent = true;
    AddChild(m_receiveButton);

    m_description = DetailMakeViewer(12, 34, 300, 60);
    m_description->m_achTextColour = kDetailDoneColour;
    m_description->m_outlineColour = kDetailWhite;
    AddChild(m_description);
    // A viewer and a gauge are made for the largest number of conditions and start hidden. Their
    // places here are provisional, since ShowCondition moves them to suit the achievement's
    // layout.
    for (int32_t k = 0; k < kMaxConditions; ++k) {
        UIAchTV* viewer = DetailMakeViewer(28, 99 + 19 * k, 280, 40);
        viewer->SetShow(0);
        AddChild(viewer);
        m_conditions[static_cast<size_t>(k)] = viewer;
        auto* gauge = new UICustomGageBar();
        gauge->Create(254, 10, 0, 100);
        gauge->m_fillColour = achievementart::Rgb(113, 138, 199);
        gauge->m_backColour = kDetailWhite;
        gauge->m_outerColour = kDetailWhite;
        gauge->m_innerColour = achievementart::Rgb(150, 168, 218);
        gauge->SetShow(0);
        AddChild(gauge);
        m_conditionGauges[static_cast<size_t>(k)] = gauge;
    }
    m_titleIcon = DetailMakeIcon();
    m_buffIcon = DetailMakeIcon();
    m_itemIcon = DetailMakeIcon();
    AddChild(m_titleIcon);
    AddChild(m_buffIcon);
    AddChild(m_itemIcon);
}

void UIAchViewWnd::SetAchievement(int32_t id, const AchieveInfo* info) {
    m_achievementId = id;
    // The pointer is kept, not the data, and is used again on later draws, so the caller must keep
    // the record alive until another one is set. Null empties the pane.
    m_info = info;
    Refresh();
}

void UIAchViewWnd::Refresh() {
    m_description->ClearItems();
    m_description->Invalidate();
    for (int32_t k = 0; k < kMaxConditions; ++k) {
        // Clearing a viewer also resets its strike-through. ShowCondition relies on this, as it
        // turns the strike-through on for finished conditions but never off.
        m_conditions[static_cast<size_t>(k)]->ClearItems();
        m_conditions[static_cast<size_t>(k)]->Invalidate();
        m_conditions[static_cast<size_t>(k)]->SetShow(0);
        m_conditionGauges[static_cast<size_t>(k)]->SetShow(0);
    }
    m_titleIcon->SetShow(0);
    m_buffIcon->SetShow(0);
    m_itemIcon->SetShow(0);
    m_receiveButton->SetActive(false);
    if (m_info == nullptr) return Invalidate();

    const AchievementState state = GetClientState().GetAchievementInfo(m_achievementId);
    m_description->SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(m_info->text3.c_str()),
                           kDetailDescriptionWrap);
    // With a reward and m_state 0 the button appears, but stays disabled until the achievement is
    // completed. Any other m_state leaves it inactive.
    if (DetailHasReward(*m_info) && state.m_state == 0) {
        m_receiveButton->SetActive(true);
        m_receiveButton->m_disabled = state.m_achieved != 1;
    }
    // Conditions beyond the limit are left out, which also keeps k inside the viewer and gauge
    // arrays.
    const auto count = std::min<size_t>(m_info->resources.size(), kMaxConditions);
    for (size_t k = 0; k < count; ++k) ShowCondition(static_cast<int32_t>(k), state.m_progress[k]);
    if (DetailHasReward(*m_info)) ShowRewards();
    Invalidate();
}

void UIAchViewWnd::ShowCondition(int32_t k, int32_t progress) {
    const AchieveResource& condition = m_info->resources[static_cast<size_t>(k)];
    UIAchTV* viewer = m_conditions[static_cast<size_t>(k)];
    viewer->SetShow(1);
    // This id is what a click on the text sends back as the achievement to jump to; with -1 the
    // viewer ignores clicks.
    viewer->m_id = condition.value2;
    std::string text = condition.text;
    const bool withGauge = m_info->uiType == 1;
    if (withGauge) {
        // Progress 3 of 10 gives the condition's text followed by "( 3 / 10 )".
        CheckedFormat(text, "%s ( %d / %d )", {condition.text.c_str(), progress, condition.targetCount});
        UICustomGageBar* gauge = m_conditionGauges[static_cast<size_t>(k)];
        gauge->SetShow(1);
        gauge->m_value = progress;
        gauge->m_maximum = condition.targetCount;
        // Rows with a gauge are 36 pixels apart, against 19 without: condition 2 has its text at y
        // 177 and its gauge at y 195.
        gauge->Move(28, 123 + 36 * k);
        gauge->Invalidate();
        viewer->Move(28, 105 + 36 * k);
        // For a target of 10, progress 10 is struck through in the done colour, 3 gets the
        // underway colour and 0 the open colour.
        if (progress == condition.targetCount) {
            viewer->m_achTextColour = kDetailDoneColour;
            viewer->m_strikeThrough = 1;
        } else {
            viewer->m_achTextColour = progress != 0 ? kDetailUnderwayColour : kDetailOpenColour;
        }
    } else {
        viewer->Move(28, 97 + 19 * k);
        // Without a gauge the progress works as a flag: 1 or more is done, and the target count is
        // not consulted.
        if (progress < 1) {
            viewer->m_achTextColour = kDetailOpenColour;
        } else {
            viewer->m_achTextColour = kDetailDoneColour;
            viewer->m_strikeThrough = 1;
        }
    }
    viewer->SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), kDetailConditionWrap);
}

// Fills and shows the icons of the rewards that exist; their places are worked out later by
// LayOutRewards. Title and buff icons get a text for their tooltip, the item icon gets the item's
// id instead.
void UIAchViewWnd::ShowRewards() {
    if (m_info->rewardTitle >= 1) {
        const std::string title = GetClientState().GetTitleString(m_info->rewardTitle);
        m_titleIcon->Set("reward_title.bmp", title.c_str(), 0);
        m_titleIcon->SetShow(1);
    }
    if (m_info->rewardBuff >= 1) {
        const std::string description = DetailBuffDescription(m_info->rewardBuff);
        m_buffIcon->Set("reward_buff.bmp", description.c_str(), 0);
        m_buffIcon->SetShow(1);
    }
    if (m_info->rewardItem >= 1) {
        m_itemIcon->Set("reward_item.bmp", nullptr, m_info->rewardItem);
        m_itemIcon->SetShow(1);
    }
}

void UIAchViewWnd::OnDraw() {
    achievementart::Draw(*this, 0, 0, "bg_detail.bmp", false);
    if (m_info == nullptr) return;
    // Read again at each draw, so the completion stamp follows the client state even without a
    // Refresh.
    const AchievementState state = GetClientState().GetAchievementInfo(m_achievementId);
    if (state.m_achieved == 1) achievementart::Draw(*this, 264, 3, "detail_stamp.bmp", true);
    DrawTextAt(15, 14, m_info->name.c_str(), 0, 0, 12, kDetailNameColour, 1, 0);
    const auto count = static_cast<int32_t>(std::min<size_t>(m_info->resources.size(), kMaxConditions));
    for (int32_t k = 0; k < count; ++k) {
        // The bullets sit 6 pixels below the top of the texts placed by ShowCondition, so these
        // offsets and row steps must match the ones there.
        const int32_t y = m_info->uiType == 1 ? 111 + 36 * k : 103 + 19 * k;
        achievementart::Draw(*this, 20, y, "detail_bullet.bmp", true);
    }
    if (DetailHasReward(*m_info)) LayOutRewards();
}

// Centres the visible icons in a row. The extra gap is added back because n icons have n - 1 gaps
// between them: in a pane 320 wide, three icons 62 wide start at (320 - 24 - 186 + 8) / 2 = 59 and
// stand at 59, 129 and 199. The fixed step of 70 is an icon of 62 plus the gap of 8, so other
// widths shift the row off centre.
void UIAchViewWnd::LayOutRewards() {
    std::vector<UIToolTipBitmapWnd*> shown;
    for (UIToolTipBitmapWnd* icon : {m_titleIcon, m_buffIcon, m_itemIcon}) {
        if (icon->m_isShown != 0) shown.push_back(icon);
    }
    int32_t widths = 0;
    for (const UIToolTipBitmapWnd* icon : shown) widths += icon->m_width;
    const auto n = static_cast<int32_t>(shown.size());
    int32_t x = (m_width - kDetailRewardGap * n - widths + kDetailRewardGap) / 2;
    for (UIToolTipBitmapWnd* icon : shown) {
        icon->Move(x, kDetailRewardTop);
        x += kDetailRewardStep;
    }
}

void UIAchViewWnd::SendRewardRequest() const {
    CMorConnection* connection = CMorConnection::GetInstance();
    // Nothing is sent without a connection or while a replay is playing.
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying()) return;
    // The length comes from the connection's packet table; a length of 0 or less means the packet
    // cannot be sent.
    const int32_t length = connection->GetPacketSize(kRewardRequestPacket);
    if (length <= 0) return;
    platform::ByteWriter writer;
    writer.U16(kRewardRequestPacket);
    writer.U32(static_cast<uint32_t>(m_achievementId));
    std::vector<uint8_t> packet = writer.Bytes();
    // Send is given the full table length, so the buffer must have that size. The two fields take
    // 6 bytes; a longer packet is filled up with zeros, for instance 4 of them at a length of 10.
    packet.resize(static_cast<size_t>(length));
    connection->Send(length, packet.data());
}

intptr_t UIAchViewWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                               intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kWndMsgCommand && a1 == kReceiveButtonId) SendRewardRequest();
    if (message == UIAchTV::kMsgLinkClicked && a1 != -1) {
        // The jump needs the achievement window as direct parent; under any other parent the cast
        // gives null and the click does nothing.
        if (auto* window = dynamic_cast<UIAchievementWnd*>(m_parent))
            window->JumpToAchievement(static_cast<int32_t>(a1));
    }
    return 0;
}
