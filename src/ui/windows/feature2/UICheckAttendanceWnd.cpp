/*
 * Shows the attendance grid, sends the claim for today's slot and redraws when the server's state
 * arrives. Rewards and dates come from CCheckAttendanceMgr, while kMsgState brings the attended
 * days and whether today is open. Slots count from 0 and reward days from 1, so m_attendedDays is
 * both the number of days done and the slot to claim next. A claim leaves that count alone: the
 * click becomes a command, SendAttendanceRequest sends the packet, and TakeState later moves the
 * grid on. OnCreate must precede kMsgState, as TakeState works on the children it makes.
 */
#include "ui/windows/feature2/UICheckAttendanceWnd.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CCheckAttendanceMgr.h"
#include "data/ItemRecord.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/windows/feature2/UICheckAttendanceWnd_Banner.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

const std::string kAttendanceFolder = "유저인터페이스\\check_attendance\\";
// Red goes in the lowest byte, and each part must stay within 0 to 255 or it spills into the next:
// (165, 60, 97) gives 0x613CA5.
constexpr uint32_t AttendanceRgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

constexpr int32_t kAttendanceGridLeft = 26;
constexpr int32_t kAttendanceGridTop = 95;
constexpr int32_t kAttendanceColumns = 5;
constexpr int32_t kAttendanceRows = 4;
// The pitch is the slot size plus a gap of 4 pixels each way: 58 + 4 and 60 + 4. HitSlot depends
// on that difference.
constexpr int32_t kAttendanceSlotPitchX = 62;
constexpr int32_t kAttendanceSlotPitchY = 64;
constexpr int32_t kAttendanceSlotWidth = 58;
constexpr int32_t kAttendanceSlotHeight = 60;
constexpr int32_t kAttendanceStatusWidth = 112;
constexpr int32_t kAttendanceBannerWidth = 441;
constexpr int32_t kAttendanceBannerStripHeight = 41;
constexpr int32_t kAttendanceBannerTop = 85;
constexpr int32_t kAttendanceConfirmX = 170;
constexpr int32_t kAttendanceConfirmY = 376;
constexpr int32_t kAttendanceBalloonRise = 20;
constexpr uint32_t kAttendanceOpaqueWhite = 0xFFFFFFFF;

constexpr int32_t kAttendanceMsgTitle = 3465;
constexpr int32_t kAttendanceMsgPeriod = 3466;
constexpr int32_t kAttendanceMsgDay = 3467;
constexpr int32_t kAttendanceMsgTodayOpen = 3468;
constexpr int32_t kAttendanceMsgAttended = 3469;
constexpr int32_t kAttendanceMsgDaysLeftHead = 3470;
constexpr int32_t kAttendanceMsgDaysLeftTail = 3471;
constexpr int32_t kAttendanceMsgConfirm = 3045;

uint32_t AttendanceNowMs() { return platform::GetClock().TimeGetTime(); }

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
int64_t AttendanceDaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // The year is made to start in March, so January and February belong to the year before and a
    // leap day falls at the very end.
    year -= month <= 2 ? 1 : 0;
    // Eras are 400 years long. Taking 399 off a negative year makes the division round down, so
    // yearOfEra stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // With March as month 0 the fraction gives the days before the month: April is month 1, and
    // (153 + 2) / 5 is 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves the zero to the start of 1970. That day has era 4
    // and dayOfEra 135080, so 584388 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

ITEM_RECORD AttendanceRewardItem(int32_t day) {
    ITEM_RECORD item;
    const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance();
    // Without a manager the caller gets a default record, so callers need no null test of their
    // own. The day counts from 1.
    if (manager == nullptr) return item;
    const CCheckAttendanceMgr::Reward reward = manager->GetAttendanceReward(day);
    item.SetItemId(reward.itemId);
    item.m_count = reward.count;
    item.m_identified = 1;
    return item;
}

std::string AttendanceFormatted(int32_t message, std::initializer_list<FormatArg> args) {
    std::string text;
    // If the message and its arguments do not fit together, the raw message is shown in place of a
    // partial text.
    if (!CheckedFormat(text, MsgStr(message), args).IsOk()) text = MsgStr(message);
    return text;
}

}  // namespace

UICheckAttendanceWnd::UICheckAttendanceWnd() {
    // The day count is read once, here. Without a manager it stays 0, and then TakeState never
    // opens a day and no rewards are drawn.
    if (const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance())
        m_rewardDays = manager->GetRewardDayCount();
    MarkTexturesBelow();
}

int32_t UICheckAttendanceWnd::CountDaysLeft(int32_t endDate, int64_t now) {
    platform::LocalDateTime end;
    // The date is packed as year, month and day digits: one ending in 0315 gives month 3 and day
    // 15.
    end.year = endDate / 10000;
    end.month = endDate / 100 % 100;
    end.day = endDate % 100;
    const std::optional<int32_t> endTime = platform::MakeLocalTime32(end);
    if (!endTime) return 0;
    // The remaining seconds are then read as a moment in 1970, whose day of the year is the
    // answer. With a UTC clock, 3 days and 5 hours fall on the fourth day of January, 3 days after
    // the first. The year start subtracted at the end is that of the same year.
    const int64_t difference = *endTime - now;
    if (difference <= 0) return 0;
    // The day of the year of the difference read as a local time.
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(difference);
    if (!local) return 0;
    return static_cast<int32_t>(AttendanceDaysFromCivil(local->year, local->month, local->day) -
                                AttendanceDaysFromCivil(local->year, 1, 1));
}

void UICheckAttendanceWnd::OnCreate(int32_t w, int32_t /*h*/) {
    const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance();
    m_daysLeft = CountDaysLeft(manager != nullptr ? manager->endDate : 0, platform::GetClock().UnixTime());

    m_confirmButton = new UIBmpTextButton();
    m_confirmButton->SetBitmapName((kAttendanceFolder + "bt_ok_normal.bmp").c_str(), 0);
    m_confirmButton->SetBitmapName((kAttendanceFolder + "bt_ok_normal.bmp").c_str(), 1);
    m_confirmButton->SetBitmapName((kAttendanceFolder + "bt_ok_press.bmp").c_str(), 2);
    // The lower limit of 1 keeps the button from being created with a zero size if the bitmaps
    // give none.
    m_confirmButton->Create(std::max(m_confirmButton->m_maxBitmapWidth, 1),
                            std::max(m_confirmButton->m_maxBitmapHeight, 1));
    m_confirmButton->m_caption = MsgStr(kAttendanceMsgConfirm);
    for (int32_t state = 0; state <= 2; ++state) {
        m_confirmButton->AddText(state, 14, AttendanceRgb(49, 49, 49), true, false, UIBmpTextButton::kCentred,
                                 UIBmpTextButton::kCentred);
    }
    m_confirmButton->Move(kAttendanceConfirmX, kAttendanceConfirmY);
    m_confirmButton->m_id = kConfirmButtonId;
    AddChild(m_confirmButton);

    m_bannerStrip = new UICheckAttendanceWnd_Banner();
    m_bannerStrip->Create(kAttendanceBannerWidth, kAttendanceBannerStripHeight);
    // Centres the strip: for a width of 488 it starts at 244 - 220 = 24.
    m_bannerStrip->Move(w / 2 - kAttendanceBannerWidth / 2, kAttendanceBannerTop);
    AddChild(m_bannerStrip);
}

void UICheckAttendanceWnd::AddBanner(const char* image, const char* address, int32_t windowId, int32_t argument) {
    if (m_bannerStrip != nullptr) m_bannerStrip->AddBanner(image, address, windowId, argument);
}

int32_t UICheckAttendanceWnd::BannerShift() const {
    return m_bannerStrip != nullptr && m_bannerStrip->HasBanners() ? kBannerHeight : 0;
}

int32_t UICheckAttendanceWnd::GridTop() const { return kAttendanceGridTop + BannerShift(); }

// ---- State from the server ----

void UICheckAttendanceWnd::TakeState(int32_t value) {
    CLuaBridge* lua = GetClientState().m_luaState;
    // The script runs before the HasBanners test so that banners it adds count for the layout. The
    // indicators come after it because their places depend on the number of banners.
    if (lua != nullptr && lua->CallFunc("set_checkAttendance_banner", "")) m_bannerStrip->BuildIndicators();
    if (m_bannerStrip->HasBanners()) {
        m_bannerStrip->SetShow(1);
        Resize(kWidth, kHeight + kBannerHeight);
        m_confirmButton->Move(kAttendanceConfirmX, kAttendanceConfirmY + kBannerHeight);
    } else {
        m_bannerStrip->SetShow(0);
        Resize(kWidth, kHeight);
        m_confirmButton->Move(kAttendanceConfirmX, kAttendanceConfirmY);
    }
    // The last digit is the state of today and the rest the attended days: 70 means 7 days with
    // today open, 71 means 7 days with today closed. Once all reward days are attended, today
    // stays closed whatever the digit.
    m_attendedDays = value / 10;
    m_todayOpen = value % 10 == 0 && m_attendedDays < m_rewardDays ? 1 : 0;
    Invalidate();
}

void UICheckAttendanceWnd::SendAttendanceRequest() const {
    CMorConnection* connection = CMorConnection::GetInstance();
    // A replay has no live server to answer, so nothing is sent while one plays.
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying()) return;
    const int32_t length = connection->GetPacketSize(kAttendanceRequestPacket);
    if (length <= 0) return;
    std::vector<uint8_t> packet(static_cast<size_t>(length), 0);
    // The packet id goes in low byte first, 0xEF and then 0x0A; the rest of the packet stays zero.
    packet[0] = static_cast<uint8_t>(kAttendanceRequestPacket & 0xFF);
    if (packet.size() > 1) packet[1] = static_cast<uint8_t>(kAttendanceRequestPacket >> 8);
    connection->Send(length, packet.data());
}

intptr_t UICheckAttendanceWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kSlotButtonId) {
        if (m_todayOpen == 1) SendAttendanceRequest();
    } else if (message == kWndMsgCommand && a1 == kConfirmButtonId) {
        // Return at once, so that nothing here uses the window after its deletion has been asked
        // for.
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    } else if (message == kMsgState) {
        TakeState(static_cast<int32_t>(a1));
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- Grid and mouse ----

int32_t UICheckAttendanceWnd::HitSlot(int32_t x, int32_t y) const {
    const int32_t column0 = x - kAttendanceGridLeft;
    const int32_t top = GridTop();
    // The last column ends at 4 * 62 + 58 = 306 and the last line at 3 * 64 + 60 = 252. These
    // limits also keep the divisions below away from negative numbers.
    if (column0 < 0 || column0 > 306 || y < top || y > top + 252) return -1;
    const int32_t column = column0 / kAttendanceSlotPitchX % kAttendanceColumns;
    const int32_t line = (y - top) / kAttendanceSlotPitchY % kAttendanceRows;
    // A remainder beyond the slot size lies in the gap. At x 86 the offset is 60, more than 58, so
    // no slot is hit; at x 90 it is 64, which is column 1 with remainder 2.
    if (column0 % kAttendanceSlotPitchX > kAttendanceSlotWidth || (y - top) % kAttendanceSlotPitchY > kAttendanceSlotHeight) return -1;
    return line * kAttendanceColumns + column;
}

void UICheckAttendanceWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the slot to claim next reacts. A miss gives -1, which no attended count from the
    // server's non-negative values equals.
    if (HitSlot(x, y) != m_attendedDays) return;
    m_slotLook = kSlotLookPressed;
    Invalidate();
}

void UICheckAttendanceWnd::OnLBtnUp(int32_t x, int32_t y) {
    const int32_t slot = HitSlot(x, y);
    // The click takes the same path as a button command, so the test for an open day stays in
    // SendMsg.
    if (slot == m_attendedDays) SendMsg(this, kWndMsgCommand, kSlotButtonId, slot);
}

void UICheckAttendanceWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t slot = HitSlot(x, y);
    if (slot < 0 || slot >= m_rewardDays) return;
    std::string name;
    AttendanceRewardItem(slot + 1).CopyName(name);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (name.empty() || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(name.c_str(), screenX + x, screenY + y - kAttendanceBalloonRise, 0xFFFFFFFF, 0);
}

void UICheckAttendanceWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t slot = HitSlot(x, y);
    if (slot < 0 || slot >= m_rewardDays) return;
    UIItemCollectionWnd::Show(AttendanceRewardItem(slot + 1));
}

void UICheckAttendanceWnd::OnProcess() {
    if (m_bannerStrip != nullptr) m_bannerStrip->OnProcess();
    // The blinking stops when today is closed or the slot is pressed; otherwise the next tick
    // would replace the pressed look.
    if (m_todayOpen != 1 || m_slotLook == kSlotLookPressed) return;
    // The look changes every 100 ms: 1250 ms gives 12 % 2 = 0 and 1300 ms gives 1. A redraw is
    // asked for only when it differs.
    const auto look = static_cast<int32_t>(AttendanceNowMs() / 100 % 2);
    if (look == m_slotLook) return;
    m_slotLook = look;
    Invalidate();
}

// ---- Drawing ----

void UICheckAttendanceWnd::OnDraw() {
    const int32_t shift = BannerShift();
    const std::string background = kAttendanceFolder + (shift != 0 ? "attendance_bg_ad.bmp" : "attendance_bg.bmp");
    if (auto* bitmap = dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(background.c_str())))
        DrawBitmap(0, 0, bitmap, false);

    const std::string title = AttendanceFormatted(kAttendanceMsgTitle, {GetClientState().m_serverName.c_str()});
    DrawTextCentered(0, 41, title.c_str(), m_width, 0, 13, AttendanceRgb(102, 63, 32), 1);
    const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance();
    const int32_t start = manager != nullptr ? manager->startDate : 0;
    const int32_t end = manager != nullptr ? manager->endDate : 0;
    const std::string period =
        AttendanceFormatted(kAttendanceMsgPeriod, {start / 100 % 100, start % 100, end / 100 % 100, end % 100});
    DrawTextCentered(0, 70, period.c_str(), m_width, 0, 12, AttendanceRgb(164, 80, 57), 1);

    DrawTextCentered(345, shift + 289, MsgStr(kAttendanceMsgDaysLeftHead), 109, 0, 14, AttendanceRgb(57, 89, 89), 1);
    if (m_daysLeft > 0)
        DrawTextCentered(368, shift + 309, std::to_string(m_daysLeft).c_str(), 54, 0, 22, 0xFFFFFF, 1);
    DrawTextAt(425, shift + 318, MsgStr(kAttendanceMsgDaysLeftTail), 0, 0, 12, AttendanceRgb(57, 89, 89), 1, 0);
    DrawStatusText(shift);

    if (m_todayOpen == 1) {
        const char* look = m_slotLook == 1 ? "bt_slot_b.bmp" : m_slotLook == 2 ? "bt_slot_press.bmp" : "bt_slot_a.bmp";
        const std::string path = kAttendanceFolder + look;
        if (auto* bitmap = dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path.c_str()))) {
            DrawBitmap(m_attendedDays % kAttendanceColumns * kAttendanceSlotPitchX + kAttendanceGridLeft,
                       m_attendedDays / kAttendanceColumns * kAttendanceSlotPitchY + kAttendanceGridTop + shift, bitmap, true);
        }
    }
    DrawRewards(shift);
}

void UICheckAttendanceWnd::DrawStatusText(int32_t shift) {
    const std::string status = m_todayOpen == 1 ? AttendanceFormatted(kAttendanceMsgTodayOpen, {m_attendedDays + 1})
                                                : AttendanceFormatted(kAttendanceMsgAttended, {m_attendedDays});
    if (status.empty()) return;
    std::vector<std::string> lines;
    size_t from = 0;
    // The message marks a line break with a backslash and an n, two characters, hence the step of
    // 2. Each piece is then wrapped to the width on its own.
    while (from <= status.size()) {
        const size_t escape = status.find("\\n", from);
        const std::string piece = status.substr(from, escape == std::string::npos ? std::string::npos : escape - from);
        std::vector<std::string> wrapped;
        SplitTextLines(piece.c_str(), wrapped, kAttendanceStatusWidth, 0, 12, 1);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        if (escape == std::string::npos) break;
        from = escape + 2;
    }
    const auto n = static_cast<int32_t>(lines.size());
    // Centres the lines in a band 77 high that starts at 95: two lines give (77 - 30) / 2 + 95,
    // cut to 118.
    const auto top = static_cast<int32_t>((77 - 15 * n) * 0.5 + 95);
    for (int32_t k = 0; k < n; ++k) {
        // The second line follows after 12 pixels and later ones after 15, so three lines stand at
        // 111, 123 and 138 before the shift.
        const int32_t y = shift + top + (k == 0 ? 0 : 15 * k - 3);
        DrawTextCentered(343, y, lines[static_cast<size_t>(k)].c_str(), kAttendanceStatusWidth, 0, 12, AttendanceRgb(165, 60, 97), 1);
    }
}

void UICheckAttendanceWnd::DrawRewards(int32_t shift) {
    for (int32_t day = 1; day <= m_rewardDays; ++day) {
        const int32_t column = (day - 1) % kAttendanceColumns;
        const int32_t line = (day - 1) / kAttendanceColumns;
        const ITEM_RECORD item = AttendanceRewardItem(day);
        DrawItemIcon(column * kAttendanceSlotPitchX + 43, line * kAttendanceSlotPitchY + 109 + shift, &item, true, false);
        const std::string label = AttendanceFormatted(kAttendanceMsgDay, {day});
        DrawTextCentered(column * kAttendanceSlotPitchX + kAttendanceGridLeft, line * kAttendanceSlotPitchY + 140 + shift, label.c_str(), 58, 0,
                         12, AttendanceRgb(59, 79, 164), 1);
    }
}

void UICheckAttendanceWnd::DrawTextures() {
    const int32_t top = GridTop();
    int32_t windowX = 0;
    int32_t windowY = 0;
    GetGlobalCoor(windowX, windowY);
    // The server's day count is not trusted to fit the grid: stamps stop at
    // its last slot.
    const int32_t stamps = std::min(m_attendedDays, kAttendanceColumns * kAttendanceRows);
    for (int32_t slot = 0; slot < stamps; ++slot) {
        // Only the latest attended day gets the complete stamp, and only while today is closed.
        // With 7 days and today closed, slots 0 to 5 use the off picture and slot 6 the stamp.
        const bool stamped = slot == m_attendedDays - 1 && m_todayOpen == 0;
        const std::string name = kAttendanceFolder + (stamped ? "bt_slot_complete.tga" : "bt_slot_off.tga");
        CTexture* texture = CTextureCache::GetInstance().GetTexture(name.c_str(), false, false);
        if (texture == nullptr) continue;
        // Textures are placed in screen coordinates, unlike the bitmaps in OnDraw, so the window's
        // global position is added.
        RenderTextureRect(static_cast<float>(windowX + slot % kAttendanceColumns * kAttendanceSlotPitchX + kAttendanceGridLeft),
                          static_cast<float>(windowY + top + slot / kAttendanceColumns * kAttendanceSlotPitchY),
                          static_cast<float>(texture->GetUsedWidth()), static_cast<float>(texture->GetUsedHeight()),
                          kAttendanceOpaqueWhite, texture);
    }
    UIFrameWnd::DrawTextures();
}
