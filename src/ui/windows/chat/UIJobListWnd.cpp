/*
 * Shows the own booking's wanted jobs as check boxes and turns the boxes back into a job list for
 * the server. The boxes carry no job codes: FillWantedJobs and SendTickedJobs both walk the same
 * ordered map, and the position in that walk pairs an entry with its box. The map must therefore
 * keep its keys between filling and sending. OnCreate makes no boxes, so FillWantedJobs has to run
 * before OK can send a job.
 */
#include "ui/windows/chat/UIJobListWnd.h"

#include <map>
#include <string>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/PartyBookingCommon.h"

namespace {

constexpr const char* kJobListTitleText = "Job List";
constexpr int32_t kJobListMsgNoneTicked = 1767;
// Job names: codes 0 to 4 from 1711 on, the others from 1624 on.
constexpr int32_t kJobListMsgFirstBaseJob = 1711;
constexpr int32_t kJobListMsgFirstJob = 1624;
constexpr int16_t kJobListFirstNamedJob = 5;
constexpr int32_t kJobListBoxWidth = 120;
constexpr int32_t kJobListBoxHeight = 15;
constexpr int32_t kJobListBoxX = 10;
constexpr int32_t kJobListBoxTop = 25;
constexpr int32_t kJobListBoxStep = 25;
constexpr int16_t kJobListNoJob = -1;

std::map<int16_t, uint8_t>& OwnWantedJobs() { return GetClientState().m_seekPartyData.m_wantedJobs; }

// The names lie in two runs of message ids: code 4 gives 1711 + 4 = 1715, while code 5 gives 1624
// + 5 = 1629.
const char* JobListJobName(int16_t code) {
    return MsgStr(code >= kJobListFirstNamedJob ? kJobListMsgFirstJob + code : kJobListMsgFirstBaseJob + code);
}

}  // namespace

UIJobListWnd::UIJobListWnd() = default;

UIJobListWnd::~UIJobListWnd() = default;

void UIJobListWnd::OnCreate(int32_t w, int32_t h) {
    m_title = new UIStaticText();
    m_title->Create(w - 32, 15);
    m_title->Move(16, 2);
    AddChild(m_title);
    m_title->SetTextWithEllipsis(kJobListTitleText);
    MakeCloseButton("", 0);
    m_okButton = party_booking::MakeNamedButton(*this, "btn_ok", kOkId, w - 92, h - 24);
    m_jobBoxes.fill(nullptr);
}

void UIJobListWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    GetColorChip(2, 2, red, green, blue);
    // The body starts under the 17 pixel title and ends 21 pixels above the bottom edge, where the
    // button bar goes. The colour is packed with red in the lowest byte.
    FillBox(0, 17, m_width, m_height - 38, static_cast<uint32_t>(red | green << 8 | blue << 16));
    DrawButtonBar(0, m_width, 2);
}

void UIJobListWnd::FillWantedJobs() {
    for (UICheckBox*& box : m_jobBoxes) {
        if (box != nullptr) RemoveChild(box, 1);
        // Without this, a slot that the new map no longer reaches would keep pointing at a removed
        // box.
        box = nullptr;
    }
    size_t index = 0;
    const std::string folder = "유저인터페이스\\basic_interface\\";
    for (const auto& [code, ticked] : OwnWantedJobs()) {
        // Entries past the sixth get no box; SendTickedJobs stops at the same count, so they are
        // not sent either.
        if (index >= kJobBoxes) break;
        auto* box = new UICheckBox();
        box->Create(kJobListBoxWidth, kJobListBoxHeight);
        box->SetBitmapsAndLabel((folder + "grp_online.bmp").c_str(), (folder + "grp_offline.bmp").c_str(),
                                JobListJobName(code));
        box->Move(kJobListBoxX, kJobListBoxTop + kJobListBoxStep * static_cast<int32_t>(index));
        box->SetCheckSilent(ticked != 0 ? 1 : 0);
        AddChild(box);
        m_jobBoxes[index] = box;
        ++index;
    }
    Invalidate();
}

void UIJobListWnd::SendTickedJobs() {
    platform::ByteWriter packet;
    packet.U16(kUpdateRequest);
    bool anyTicked = false;
    size_t index = 0;
    for (auto& [code, ticked] : OwnWantedJobs()) {
        if (index >= kJobBoxes) break;
        const UICheckBox* box = m_jobBoxes[index];
        const bool keep = box != nullptr && box->m_state == 1;
        // An unticked job keeps its place as 0xFFFF and the list is not closed up: ticked,
        // unticked, ticked goes out as code, 0xFFFF, code.
        packet.U16(static_cast<uint16_t>(keep ? code : kJobListNoJob));
        // The booking's map takes the new ticks here, before it is known whether a packet will be
        // sent.
        ticked = keep ? 1 : 0;
        anyTicked = anyTicked || keep;
        ++index;
    }
    // Fills the unused places, so the packet has a fixed size: 2 bytes of id and 6 * 2 bytes of
    // jobs, 14 in all.
    for (; index < kJobBoxes; ++index) packet.U16(static_cast<uint16_t>(kJobListNoJob));
    if (!anyTicked) {
        party_booking::ShowBox(MsgStr(kJobListMsgNoneTicked));
        // The window stays open here, so the player can tick a job and press OK again.
        return;
    }
    party_booking::SendRequest(packet.Bytes());
    g_windowMgr.DeleteWindow(kWindowId);
}

intptr_t UIJobListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == kWndMsgCommand) {
        if (a1 == kCloseButtonId) {
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        }
        if (a1 == kOkId) {
            SendTickedJobs();
            return 0;
        }
    } else if (message == kMsgPlacement) {
        UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
