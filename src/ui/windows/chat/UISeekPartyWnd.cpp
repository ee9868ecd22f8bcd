/*
 * Shows the player's own standing booking with a level range, an animated picture and a running
 * clock. The booking's data lies in the client state; the window itself keeps only its buttons,
 * the picture and the clock. OnProcess advances picture and clock together and OnDraw paints what
 * it left. The cancel button carries the close button's id, so both end in Withdraw, which sends
 * the request and closes the job list but leaves this window open.
 */
#include "ui/windows/chat/UISeekPartyWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIJobListWnd.h"

namespace {

constexpr uint16_t kOwnWithdrawRequest = 0x0806;
constexpr int32_t kOwnMsgCaption = 1754;
constexpr int32_t kOwnJobListWnd = 170;

// The animations: the name in the picture files and the last frame.
struct OwnAnimation {
    const char* name;
    int32_t lastFrame;
};
// Indexed by picture type. The last frame is inclusive: 5 means frames 0 to 5, six pictures.
constexpr OwnAnimation kOwnAnimations[UISeekPartyWnd::kPictureTypes] = {
    {"bibibic", 5}, {"bibibic", 5}, {"달기린", 17}, {"달기린", 11}, {"boya", 11},
};

CSeekPartyData& OwnBookings() { return GetClientState().m_seekPartyData; }

uint32_t OwnTickNow() { return platform::GetClock().TimeGetTime(); }

}  // namespace

// The clock starts from the registration time, not from zero, so a window made later still shows
// the booking's full age. Unsigned subtraction keeps the difference right when the tick counter
// wraps.
UISeekPartyWnd::UISeekPartyWnd() : m_elapsed(OwnTickNow() - OwnBookings().m_registrationTime) {}

UISeekPartyWnd::~UISeekPartyWnd() = default;

std::string UISeekPartyWnd::MakeCaption() {
    const int32_t level = OwnBookings().m_ownLevel;
    // The upper end is cut at the level cap, so near the cap the range shown gets narrower.
    const int32_t last = std::min(CSeekPartyData::LevelCap(), level + party_booking::kLevelSpan);
    char caption[128];
    std::snprintf(caption, sizeof(caption), "%s - %d~%d", MsgStr(kOwnMsgCaption), level, last);
    return caption;
}

// 3661000 ms gives "01:01:01". The hours wrap as well: after 60 hours the text is back at
// "00:00:00". No field passes 59, so the text always fits the buffer.
std::string UISeekPartyWnd::FormatElapsed(uint32_t elapsedMs) {
    char text[16];
    std::snprintf(text, sizeof(text), "%02u:%02u:%02u", elapsedMs / 3600000 % 60, elapsedMs / 60000 % 60,
                  elapsedMs / 1000 % 60);
    return text;
}

std::string UISeekPartyWnd::PictureName(int32_t type, int32_t frame) {
    // The clamp keeps the table index valid for any type; the frame is used as given. Type 0 with
    // frame 3 ends in "type_00\seekparty_bibibic_00_3.bmp".
    const int32_t t = std::clamp(type, 0, kPictureTypes - 1);
    char name[160];
    std::snprintf(name, sizeof(name),
                  "유저인터페이스\\basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", t,
                  kOwnAnimations[t].name, t, frame);
    return name;
}

void UISeekPartyWnd::OnCreate(int32_t w, int32_t /*h*/) {
    party_booking::MakeCaption(*this, 16, 2, w - 32, 15, MakeCaption().c_str(), false);
    MakeCloseButton("", 0);
    MakeMiniButton("", 0);
    m_cancelButton = party_booking::MakeNamedButton(*this, "btn_cancel", kCloseButtonId, 0, 0);
    m_rewriteButton = party_booking::MakeNamedButton(*this, "btn_rewrite", kRewriteId, 0, 0);
    // The buttons are made at 0, 0 and get their real position here.
    PlaceButtons();
    m_interval = 1000;
    m_pictureType = platform::GetRandom().Rand() % kPictureTypes;
}

// Ties both buttons to the bottom right corner. It must run again whenever the window's height
// changes, as after minimising.
void UISeekPartyWnd::PlaceButtons() {
    if (m_cancelButton != nullptr) m_cancelButton->Move(m_width - 46, m_height - 24);
    if (m_rewriteButton != nullptr) m_rewriteButton->Move(m_width - 92, m_height - 24);
}

void UISeekPartyWnd::OnProcess() {
    const uint32_t now = OwnTickNow();
    if (now - m_lastStep <= m_interval) return;
    m_frame = m_frame < kOwnAnimations[m_pictureType].lastFrame ? m_frame + 1 : 0;
    // The clock gains the nominal interval, not the time measured since the last step, and moves
    // in the same step as the picture.
    m_elapsed += m_interval;
    m_lastStep = now;
    Invalidate();
}

void UISeekPartyWnd::OnDraw() {
    DrawTitleBar(true, "", 0);
    FillBox(0, 17, m_width, m_height - 38, GetColorChipGdi(2, 2));
    if (!m_minimised) {
        const std::string picture = ResolveUIResPath(PictureName(m_pictureType, m_frame));
        // The existence test takes the resolved path, while LoadUIBitmap is given the plain name.
        // A picture that does not exist is left out and the rest is still drawn.
        if (CResourceCache::GetInstance().IsExist(picture.c_str()))
            DrawBitmap(1, 18, LoadUIBitmap(PictureName(m_pictureType, m_frame).c_str()), true);
    }
    // Drawn when minimised too: the minimised height of 44 leaves room for the title bar and for
    // this bar with the clock and buttons.
    DrawButtonBar(2, m_width, 1);
    DrawTextAt(10, m_height - 20, FormatElapsed(m_elapsed).c_str(), 0, 0, 12, 0, 0, 0);
}

void UISeekPartyWnd::SetWantedJobs(const party_booking::JobSlots& jobs) {
    std::map<int16_t, uint8_t>& wanted = OwnBookings().m_wantedJobs;
    wanted.clear();
    for (const int16_t job : jobs) {
        // Stopping at the first negative code works because the registration form fills its slots
        // from the front, leaving the free ones at the end.
        if (job < 0) break;
        wanted[job] = 1;
    }
}

void UISeekPartyWnd::Withdraw() {
    platform::ByteWriter packet;
    packet.U16(kOwnWithdrawRequest);
    party_booking::SendRequest(packet.Bytes());
    g_windowMgr.DeleteWindow(kOwnJobListWnd);
}

intptr_t UISeekPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    if (message == kWndMsgCommand) {
        switch (a1) {
            case kCloseButtonId:
                Withdraw();
                return 0;
            case kMiniButtonId:
                ToggleMinimised(kMinimisedHeight);
                PlaceButtons();
                Invalidate();
                return 0;
            case kRewriteId:
                g_windowMgr.MakeWindow(kOwnJobListWnd);
                // The cast gives null when the window is missing or of another type, and then
                // nothing is filled.
                if (auto* jobs = dynamic_cast<UIJobListWnd*>(g_windowMgr.GetWindow(kOwnJobListWnd)))
                    jobs->FillWantedJobs();
                return 0;
            default:
                break;
        }
    } else if (message == kMsgPlacement) {
        UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
