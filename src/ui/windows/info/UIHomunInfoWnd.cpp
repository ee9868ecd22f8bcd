/*
 * Shows the homunculus record and turns the player's clicks into requests. OnCreate builds the
 * child controls and binds the gauges and bars to fields of g_homunRecord, while OnDraw reads the
 * same record for the texts. Child controls report through SendMsg, which passes commands to
 * OnCommand; from there they go to the game mode, the window manager or, for self-feeding,
 * straight to the connection. Feeding is confirmed by a separate box that answers later by
 * message, whereas renaming and removal wait for a modal box.
 */
#include "ui/windows/info/UIHomunInfoWnd.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/guild/UINormalMB.h"
#include "ui/windows/info/CompanionInfoParts.h"

namespace {

using companioninfo::kCommandFeed;
using companioninfo::kModeMsgHomun;
using companioninfo::kModeMsgHomunRename;

constexpr int32_t kMsgPlacement = 34;
constexpr uint32_t kRed = 255;
constexpr uint32_t kWhite = 0xFFFFFF;
// Names of this many bytes or more are refused.
constexpr size_t kNameLimit = 24;
constexpr size_t kStoredNameBytes = 31;
constexpr int32_t kOkBox = 0;
constexpr int32_t kYesNoBox = 2;

// Message-table texts.
constexpr int32_t kMsgFeedQuestion = 601;
constexpr int32_t kMsgTitle = 936;
constexpr int32_t kMsgNameTooLong = 938;
constexpr int32_t kMsgRemoveQuestion = 955;
constexpr int32_t kMsgExperience = 1019;
constexpr int32_t kMsgFullness = 585;
constexpr int32_t kMsgIntimacy = 586;
constexpr int32_t kMsgNotAName = 2812;
constexpr int32_t kMsgBadName = 2948;
constexpr int32_t kMsgRenameQuestion = 2977;
constexpr int32_t kMsgSelfFeeding = 3279;
constexpr int32_t kMsgExperienceShare = 3284;
constexpr int32_t kMsgFeedFailed = 3551;

// Intimacy bands and their texts.
struct IntimacyBand {
    // Inclusive upper end; a band starts one above the previous band's end.
    int32_t high;
    int32_t message;
};
// The entries must stay in rising order of `high`, because the lookup takes the first band that
// fits.
constexpr IntimacyBand kIntimacyBands[] = {{3, 1022},  {10, 1021}, {100, 672}, {250, 673},
                                           {750, 669}, {910, 674}, {1000, 675}};
constexpr int32_t kMsgIntimacyUnknown = 676;

// Sends ten bytes: the 16-bit packet id, the 32-bit option kind and a 32-bit 1 or 0. Without a
// connection the request is dropped.
void SendHomunSelfFeedConfig(bool on) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(UIHomunInfoWnd::kPacketConfig);
    writer.U32(UIHomunInfoWnd::kConfigSelfFeeding);
    writer.U32(on ? 1 : 0);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// Either half of the tag is enough for a match, wherever it stands in the name.
bool HasItemLinkTag(std::string_view name) {
    return name.find("<ITEML>") != std::string_view::npos || name.find("</ITEML>") != std::string_view::npos;
}

}  // namespace

UIHomunInfoWnd::UIHomunInfoWnd() : UIPlainFrameWnd("UIHomunInfoWnd", "") {}

// The feed box is a separate window created with this one as its owner, so it has to go when this
// window goes.
UIHomunInfoWnd::~UIHomunInfoWnd() { CloseFeedBox(); }

void UIHomunInfoWnd::SaveInfo() {
    UIPlainFrameWnd::SaveInfo();
    // The base class saves first, then the size is added. Before message 34 has arrived
    // m_placement is null and no size is kept.
    companioninfo::SaveSize(m_placement, *this);
}

void UIHomunInfoWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    HomunRecord& record = g_homunRecord;
    MakeCloseButton("", 0);

    // An unnamed unit takes its class name. This is written into the record itself, so drawing and
    // RestoreName see it too.
    if (record.m_name.empty()) {
        const char* className = GetClientState().GetJobName(record.m_classId, -1);
        record.m_name = className != nullptr ? className : "";
    }
    m_nameEdit = new UIEditCtrl2();
    m_nameEdit->Create(80, 16);
    m_nameEdit->Move(135, 22);
    // The input takes longer texts than Rename accepts; the limit on a name is enforced there.
    m_nameEdit->m_maxLength = 50;
    m_nameEdit->SetBackColor(232, 232, 232);
    m_nameEdit->SetText(record.m_name.c_str());
    AddChild(m_nameEdit);

    companioninfo::AddButton(*this, "유저인터페이스\\btn_del", 187, 44, kRemoveId);
    companioninfo::AddButton(*this, "유저인터페이스\\btn_skill", 232, 44, kSkillId);
    companioninfo::AddButton(*this, "유저인터페이스\\btn_feed", 210, 105, kFeedId);
    m_renameButton = companioninfo::AddButton(*this, "유저인터페이스\\btn_rewrite", 232, 21, kRenameId);

    // The gauge is given the addresses of the record's fields, not their values. It can therefore
    // follow later changes without being set again, but the record must stay in place as long as
    // the gauge lives.
    auto addGauge = [this](int32_t y, const int32_t* value, const int32_t* maximum) {
        auto* gauge = new UIBarGraphHomun();
        gauge->Create(85, 9);
        gauge->Move(117, y);
        gauge->SetValueSource(value, maximum);
        AddChild(gauge);
        return gauge;
    };
    m_gauge1 = addGauge(73, &record.m_gauge1, &record.m_gauge1Max);
    m_gauge2 = addGauge(88, &record.m_gauge2, &record.m_gauge2Max);

    // Bound by address to the record in the same way as the gauges.
    auto addBar = [this](int32_t y, const int32_t* value, const int32_t* maximum, uint8_t noLowColor) {
        auto* bar = new UIBarGraph4();
        bar->Create(102, 6);
        bar->Move(101, y);
        bar->SetValueSource(value, maximum);
        bar->m_noLowColor = noLowColor;
        AddChild(bar);
        return bar;
    };
    m_expBar = addBar(119, &record.m_exp, &record.m_expMax, 1);
    m_fullnessBar = addBar(145, &record.m_fullness, &record.m_fullnessMax, 0);

    m_selfFeedCheck = new UICheckBox();
    m_selfFeedCheck->SetBitmaps("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
    m_selfFeedCheck->Create(12, 12);
    m_selfFeedCheck->Move(210, 142);
    m_selfFeedCheck->SetCheckSilent(record.m_selfFeeding != 0 ? 1 : 0);
    AddChild(m_selfFeedCheck);

    m_defPushId = kCloseButtonId;
}

// The first band whose upper end is not below the value wins: 3 gives message 1022, 4 gives 1021
// and 251 gives 669. Negative values and values above 1000 give the unknown text.
int32_t UIHomunInfoWnd::IntimacyMessage(int32_t intimacy) {
    if (intimacy < 0) return kMsgIntimacyUnknown;
    for (const IntimacyBand& band : kIntimacyBands) {
        if (intimacy <= band.high) return band.message;
    }
    return kMsgIntimacyUnknown;
}

void UIHomunInfoWnd::OnDraw() {
    const HomunRecord& record = g_homunRecord;
    companioninfo::DrawBackground(*this);
    FillRoundBox(0, m_height - 40, m_width, 40, kWhite);
    companioninfo::DrawCommon(*this, {MsgStr(kMsgTitle), record.m_status, record.m_motion, record.m_level});

    DrawTextAt(100, 105, MsgStr(kMsgExperience), 0, 0, 12, 0, 0, 0);
    DrawTextAt(100, 131, MsgStr(kMsgFullness), 0, 0, 12, 0, 0, 0);
    DrawTextAt(100, 159, MsgStr(kMsgIntimacy), 0, 0, 12, 0, 0, 0);
    DrawTextAt(140, 159, ":", 0, 0, 12, 0, 0, 0);
    // With bit 0 set, the name is drawn as text where the name input stands. The dark copy goes
    // second and one pixel to the right, which leaves a green edge on its left.
    if ((record.m_flags & 1) != 0) {
        DrawTextAt(135, 24, record.m_name.c_str(), 0, 0, 12, 0x00FF00, 0, 0);
        DrawTextAt(136, 24, record.m_name.c_str(), 0, 0, 12, 0x1E1E1E, 0, 0);
    }
    // Class -1 means there is no unit to describe; the labels and common values are still drawn,
    // the unit's own values are not.
    if (record.m_classId != -1) DrawUnitValues();
}

void UIHomunInfoWnd::DrawUnitValues() {
    const HomunRecord& record = g_homunRecord;
    DrawTextRightAligned(200, 104, std::to_string(record.m_expMax).c_str(), 0, 1, 14, 0, 0);
    const std::string fullness = std::to_string(record.m_fullness) + " / 100";
    DrawTextRightAligned(200, 130, fullness.c_str(), 0, 1, 14, 0, 0);
    DrawTextAt(150, 159, MsgStr(IntimacyMessage(record.m_intimacy)), 0, 0, 12, 0, 0, 0);
    DrawMultiLineText(225, 136, MsgStr(kMsgSelfFeeding), m_width - 225, 0, 0, 0, 12, 0, 0);
    DrawMultiLineText(8, 180, MsgStr(kMsgExperienceShare), m_width - 8, 0, 0, 0, 12, kRed, 0);
}

intptr_t UIHomunInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    UINormalMB* feedBox = GetFeedBox();
    // While the feed box is open this window behaves as if blocked: messages from other senders
    // are dropped with 0, including commands from its own buttons and a placement record. The
    // box's own messages pass, so its answer can end this state.
    if (feedBox != nullptr && sender != feedBox) return 0;
    switch (message) {
        case kWndMsgEnter:
            return 0;
        case kWndMsgCommand:
            RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            OnCommand(sender, static_cast<int32_t>(a1), a2);
            return 0;
        case kMsgPlacement:
            // The record is kept for SaveInfo as well as applied now, so it has to outlive this
            // window's use of it.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            UsePlacement(m_placement);
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIHomunInfoWnd::OnCommand(UIWindow* sender, int32_t id, intptr_t a2) {
    switch (id) {
        case kRenameId:
            Rename();
            break;
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kSelfFeedId:
            // a2 carries the new state of the check box, where 1 or more means on. The sender is
            // compared so that another control with the same id cannot change the setting.
            if (sender == m_selfFeedCheck) SendHomunSelfFeedConfig(a2 >= 1);
            break;
        case kSkillId:
            companioninfo::ToggleWindow(kSkillWnd);
            break;
        case kFeedId:
            OpenFeedBox();
            break;
        case kRemoveId:
            Remove();
            break;
        case UINormalMB::kReplyId:
            // The answer counts only when it comes from the box that is open now; a late reply
            // from an earlier box does not match the current serial.
            if (sender != nullptr && sender == GetFeedBox()) OnFeedAnswer(a2);
            break;
        default:
            break;
    }
}

// Serial 0 stands for no box. Otherwise the window manager is asked on each call, so a box that
// has already gone, or a window of another type, comes back as null.
UINormalMB* UIHomunInfoWnd::GetFeedBox() const {
    if (m_feedBoxSerial == 0) return nullptr;
    return dynamic_cast<UINormalMB*>(g_windowMgr.FindWindowBySerial(m_feedBoxSerial));
}

// A second box cannot be opened through the feed button, since SendMsg drops the button's command
// while the first one is found.
void UIHomunInfoWnd::OpenFeedBox() {
    auto* box = new UINormalMB();
    box->Create(this, MsgStr(kMsgFeedQuestion), 2, false, nullptr, 280, 120, nullptr);
    g_windowMgr.AddWindow(box);
    m_feedBoxSerial = box->m_serial;
}

// Yes sends the feed command unless the exchange window is open, in which case a red chat line
// reports the failure instead. The box is closed whatever the answer was.
void UIHomunInfoWnd::OnFeedAnswer(intptr_t answer) {
    if (answer == kAnswerYes) {
        if (g_windowMgr.GetWindow(kExchangeWnd) != nullptr) {
            g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgFeedFailed), kRed);
        } else {
            companioninfo::SendGameModeMsg(kModeMsgHomun, kCommandFeed);
        }
    }
    CloseFeedBox();
}

void UIHomunInfoWnd::CloseFeedBox() {
    if (UINormalMB* box = GetFeedBox()) {
        g_windowMgr.PostRemoveWindow(box);
    }
    // Clearing the serial at once makes GetFeedBox return null from here on, which also lifts the
    // block in SendMsg, even if the box is removed later.
    m_feedBoxSerial = 0;
}

// Checks run from cheap to final: length, link tag, the player's consent, then the word filter.
// The first two refusals leave the typed text in the input so that it can be corrected; a refusal
// after the question puts the old name back.
void UIHomunInfoWnd::Rename() {
    if (m_nameEdit == nullptr) return;
    const std::string name = m_nameEdit->GetText();
    // The size counts bytes, not characters: 23 pass and 24 are refused.
    if (name.size() >= kNameLimit) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNameTooLong), kOkBox);
        return;
    }
    if (HasItemLinkTag(name)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNotAName), kOkBox);
        return;
    }
    std::string question;
    // When the name cannot be formatted into the question, the unformatted message text is shown,
    // so the player is still asked.
    if (!CheckedFormat(question, MsgStr(kMsgRenameQuestion), {name.c_str()}).IsOk()) {
        question = MsgStr(kMsgRenameQuestion);
    }
    // Only a Yes renames: a box that could not be shown answers otherwise.
    if (g_windowMgr.ModalMsgBox(question.c_str(), kYesNoBox) != kAnswerYes) {
        RestoreName();
        return;
    }
    if (CMannerFilter::GetInstance().HasBadWord(name)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgBadName), kOkBox);
        RestoreName();
        return;
    }
    // The message carries a pointer into the local `name`, which is valid only until this method
    // returns.
    companioninfo::SendGameModeMsg(kModeMsgHomunRename, reinterpret_cast<intptr_t>(name.c_str()));
    // The record takes the new name at once, without waiting for a reply, so the next draw already
    // shows it.
    g_homunRecord.m_name = name.substr(0, kStoredNameBytes);
    Invalidate();
}

// Relies on Rename having checked that m_nameEdit is not null.
void UIHomunInfoWnd::RestoreName() {
    m_nameEdit->SetText(g_homunRecord.m_name.c_str());
    Invalidate();
}

void UIHomunInfoWnd::Remove() {
    if (!companioninfo::ConfirmRemoval(kMsgRemoveQuestion, kModeMsgHomun, kWindowId, kSkillWnd)) return;
    // Runs only after a Yes, when the window has already been closed by id; hence nothing here
    // uses a member.
    GetClientState().ResetHomunInfo();
    g_homunRecord.m_presence = 0;
}
