/*
 * Shows one application at a time and turns the leader's click into an answer. The manager sends
 * kMsgShowRequest with a pointer to the request; ShowRequest copies its values and refills the
 * controls that OnCreate made. Accept and refuse arrive as commands and go through Answer, which
 * hands the reply to the current mode and then calls the manager's ShowNext. That call can send
 * the next request to this same window before Answer returns, so whatever concerns the shown
 * applicant has to happen before it.
 */
#include "ui/windows/feature2/UIRequestJoinPartyWnd.h"

#include <cstring>
#include <string>
#include <utility>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"

namespace {

constexpr int32_t kJoinMsgTitle = 3505;
constexpr int32_t kJoinMsgAccept = 3489;
constexpr int32_t kJoinMsgRefuse = 3490;
constexpr int32_t kJoinMsgRequest = 3378;
constexpr int32_t kJoinMsgNotes = 3518;
constexpr int32_t kJoinFontHeight = 12;
constexpr int32_t kJoinButtonPadding = 10;
constexpr int32_t kJoinRequestTextMax = 1023;
constexpr int32_t kJoinNotesWrapBytes = 30;
constexpr int32_t kJoinNotesLineHeight = 15;
constexpr uint32_t kJoinNotesColour = 0xFFD7C6BC;
// The level is centred under the job icon, at most four digits.
constexpr int32_t kJoinLevelCentreX = 25;
constexpr int32_t kJoinLevelY = 56;
constexpr int32_t kJoinLevelMax = 9999;
// The request text sits higher when it fills exactly three lines.
constexpr int32_t kJoinViewerX = 43;
constexpr int32_t kJoinViewerFullY = 20;
constexpr int32_t kJoinViewerY = 30;
constexpr size_t kJoinViewerFullLines = 3;
constexpr const char* kJoinBackground = "유저인터페이스\\UIadventurerAgency\\bg_agency_admit.bmp";
constexpr const char* kJoinJobIconFolder = "유저인터페이스\\renewalparty\\";
constexpr const char* kJoinDefaultJobIcon = "유저인터페이스\\renewalparty\\icon_jobs_4046.bmp";
constexpr const char* kJoinBlockOn = "유저인터페이스\\uiadventureragency\\btn_block_on.bmp";
constexpr const char* kJoinBlockOff = "유저인터페이스\\uiadventureragency\\btn_block_off.bmp";
// The job id's sex table: the player's own.
constexpr int32_t kJoinOwnSex = -1;

void SetJoinJobIconFaces(UIBitmapButton& icon, const std::string& path) {
    // The three faces get the same bitmap, so the icon looks alike in each button state.
    for (int32_t face = 0; face < 3; ++face) icon.SetBitmapName(path.c_str(), face);
}

}  // namespace

UIRequestJoinPartyWnd::UIRequestJoinPartyWnd() = default;
UIRequestJoinPartyWnd::~UIRequestJoinPartyWnd() = default;

void UIRequestJoinPartyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_jobIcon = new UIBitmapButton();
    m_jobIcon->Create(25, 25);
    // A placeholder icon until ShowRequest sets the applicant's job.
    SetJoinJobIconFaces(*m_jobIcon, kJoinDefaultJobIcon);
    m_jobIcon->Move(12, 29);
    AddChild(m_jobIcon);

    m_levelText = new UIStaticText();
    m_levelText->Create(25, 14);
    m_levelText->SetText("1", 0);
    m_levelText->Move(16, kJoinLevelY);
    AddChild(m_levelText);

    // Accept starts at x 122 and refuse at 169. Each button is as wide as its caption plus 10, so
    // a 30 pixel caption gives a 40 pixel button.
    int32_t x = 122;
    for (const auto& [id, textId] :
         {std::pair{kAcceptId, kJoinMsgAccept}, std::pair{kRefuseId, kJoinMsgRefuse}}) {
        auto* button = new UIBasicButton();
        const char* caption = MsgStr(textId);
        button->SetText(GetTextWidth(caption, 0, 0, kJoinFontHeight, 0, 0) + kJoinButtonPadding, caption);
        button->Move(x, 136);
        button->m_id = id;
        AddChild(button);
        x = 169;
    }

    m_requestViewer = new UITextViewer();
    m_requestViewer->Create(kJoinViewerX, kJoinViewerFullY, 167, 60, 1);
    AddChild(m_requestViewer);

    m_blockBox = new UICheckBox();
    m_blockBox->Create(24, 47);
    m_blockBox->SetBitmaps(kJoinBlockOn, kJoinBlockOff);
    m_blockBox->Move(7, 81);
    // Blocking starts unticked, and SendMsg unticks it again after each answer, so a tick never
    // carries over to the next applicant.
    m_blockBox->SetCheckSilent(0);
    m_blockBox->m_id = kBlockId;
    AddChild(m_blockBox);

    m_notesViewer = new UITextViewer();
    m_notesViewer->Create(31, 81, 182, 47, 1);
    m_notesViewer->m_textColor = kJoinNotesColour;
    m_notesViewer->m_lineHeight = kJoinNotesLineHeight;
    AddChild(m_notesViewer);
    m_notesViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(MsgStr(kJoinMsgNotes)),
                           kJoinNotesWrapBytes);

    MakeBigCloseButton("", 0);
}

void UIRequestJoinPartyWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(kJoinBackground), true);
    DrawTitleBar(true, MsgStr(kJoinMsgTitle), 0);
}

// The values are copied because the manager passes a pointer to a local variable that is gone once
// its call ends. The window serves many requests in turn, so everything that depends on the
// applicant is set again here.
void UIRequestJoinPartyWnd::ShowRequest(const PARTY_JOIN_REQUEST& request) {
    m_characterId = request.characterId;
    m_accountId = request.accountId;
    m_job = request.job;
    m_level = request.level;

    // Job 7, for example, gives icon_jobs_7.bmp in the renewalparty folder.
    SetJoinJobIconFaces(*m_jobIcon,
                        std::string(kJoinJobIconFolder) + "icon_jobs_" + std::to_string(m_job) + ".bmp");
    // The request carries no sex, so the job name is looked up with the player's own.
    m_jobIcon->SetToolTip(GetClientState().GetJobName(m_job, kJoinOwnSex));

    // Only the shown text is capped: level 12000 reads 9999, while m_level keeps the received
    // value.
    const std::string level = std::to_string(m_level > kJoinLevelMax ? kJoinLevelMax : m_level);
    m_levelText->SetText(level.c_str(), 0);
    // Half the text width is taken off the centre: a text 14 pixels wide starts at 25 - 7 = 18.
    // This has to be redone for each request, as the width changes with the digits.
    m_levelText->Move(kJoinLevelCentreX - GetTextWidth(level.c_str(), 0, 0, kJoinFontHeight, 0, 0) / 2,
                      kJoinLevelY);

    // The viewer still holds the previous applicant's text, which would also spoil the line count
    // below.
    m_requestViewer->ClearItems();
    std::string text;
    // The length is bounded by the field, so a name that fills all 24 bytes is not read past its
    // end.
    const std::string name(request.name, strnlen(request.name, sizeof(request.name)));
    CheckedFormat(text, MsgStr(kJoinMsgRequest), {name.c_str()});
    if (text.size() > kJoinRequestTextMax) text.resize(kJoinRequestTextMax);
    m_requestViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), 0);
    // The lines can be counted only after the text was added. Three lines put the viewer at y 20;
    // any other count, such as two, puts it at y 30.
    const bool full = m_requestViewer->m_items.size() == kJoinViewerFullLines;
    m_requestViewer->Move(kJoinViewerX, full ? kJoinViewerFullY : kJoinViewerY);
    InvalidateAll();
}

void UIRequestJoinPartyWnd::Answer(bool accept) {
    // The answer goes out before the next request replaces the shown ids.
    uint32_t accountId = m_accountId;
    // The mode gets the address of the local copy, which is valid only during this call. Without a
    // current mode no answer is sent, but the next request is still shown.
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->SendMsg(kModeMsgAnswer, static_cast<intptr_t>(m_characterId), accept ? 1 : 0,
                      reinterpret_cast<intptr_t>(&accountId), 0);
    if (UIRequestJoinPartyMgr* requests = UIRequestJoinPartyMgr::GetInstance()) requests->ShowNext();
}

intptr_t UIRequestJoinPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    if (message == UIRequestJoinPartyMgr::kMsgShowRequest) {
        // A null pointer leaves the shown request as it is; the message counts as handled either
        // way.
        if (const auto* request = reinterpret_cast<const PARTY_JOIN_REQUEST*>(a1)) ShowRequest(*request);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kAcceptId:
            Answer(true);
            // A window that the last answer closed is removed after this
            // message: its controls are still there.
            m_blockBox->SetCheckSilent(0);
            break;
        case kRefuseId: {
            // The block comes before Answer: ShowNext inside it may overwrite m_accountId with the
            // next applicant's, and it skips waiting requests of accounts that are already
            // blocked.
            if (m_blockBox->m_state != 0) {
                if (UIRequestJoinPartyMgr* requests = UIRequestJoinPartyMgr::GetInstance())
                    requests->BlockAccount(m_accountId);
            }
            Answer(false);
            m_blockBox->SetCheckSilent(0);
            break;
        }
        case kCloseButtonId:
            // Closing takes the same path as the refuse button, so a ticked box blocks the account
            // here too.
            SendMsg(this, kWndMsgCommand, kRefuseId);
            break;
        default:
            break;
    }
    return 0;
}
