// The mailbox's drawing: the waiting notice until the list has come, else
// the six rows of the page with their icons and remaining time, and the
// new-mail count. A row whose mail has run out is taken out of the store.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CDC.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

// Paints the window from the store on each drawing and refreshes the row controls along the way,
// so drawing also changes state. OnDraw picks the notice or the list; the list comes from the
// current tab's map or from m_searchResult, and both paths meet in DrawMailRow. That method draws
// icons and time, then either fills the row's check box and buttons or erases an expired mail. The
// values left in the controls are what the bulk actions read later.
constexpr const char* kInboxDrawFolder = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\";

constexpr int32_t kInboxDrawMsgWaiting = 3190;
constexpr int32_t kInboxDrawMsgWaitingTitle = 3191;
constexpr int32_t kInboxDrawMsgNewMail = 3034;
constexpr int32_t kInboxDrawMsgMinutes = 2850;
constexpr int32_t kInboxDrawMsgHours = 2851;
constexpr int32_t kInboxDrawMsgDays = 2852;
constexpr int32_t kInboxDrawMsgReturned = 2853;
constexpr int32_t kInboxDrawMsgDeleted = 2907;

constexpr uint32_t kInboxDrawTitleColour = 0xC89482;
constexpr uint32_t kInboxDrawReturnedColour = 0x666673;
constexpr uint32_t kInboxDrawTimeColour = 0x0A0AE9;
constexpr uint32_t kInboxDrawReadColour = 0xC8C8C8;
constexpr int32_t kInboxDrawRowHeight = 44;
constexpr int32_t kInboxDrawTextWidth = 140;
constexpr int32_t kInboxDrawNoticeWidth = 248;

void DrawInboxBitmap(UIWindow& window, int32_t x, int32_t y, const char* name) {
    const std::string path = std::string(kInboxDrawFolder) + name;
    window.DrawBitmap(x, y, LoadUIBitmap(path.c_str()), true);
}

// The remaining time as the row shows it: days, else hours, else minutes.
std::string InboxRemainingText(int64_t remaining) {
    int32_t messageId = kInboxDrawMsgMinutes;
    int64_t value = remaining / 60;
    if (remaining / 86400 >= 1) {
        messageId = kInboxDrawMsgDays;
        value = remaining / 86400;
    } else if (remaining / 3600 >= 1) {
        messageId = kInboxDrawMsgHours;
        value = remaining / 3600;
    }
    std::string text;
    CheckedFormat(text, MsgStr(messageId), {static_cast<int32_t>(value)});
    return text;
}

}  // namespace

void UIQuoroInboxWnd::OnDraw() {
    // The order is the layering: clear, then background, then the notice or rows on top.
    ClearDC(kDCColourKey);
    DrawInboxBitmap(*this, 0, 0, "bg_quoro_list.bmp");
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    // This check is what lets DrawRows, DrawNewMailCount and the methods below them use the store
    // without testing it again.
    if (store == nullptr || !store->m_listReceived) return DrawWaitingNotice();
    DrawRows();
    DrawNewMailCount();
}

void UIQuoroInboxWnd::DrawWaitingNotice() {
    DrawInboxBitmap(*this, 31, 154, "img_notice.bmp");
    std::vector<std::string> lines;
    // The text is split to the same width it is centred in below, so each line fits the notice.
    SplitTextLines(MsgStr(kInboxDrawMsgWaiting), lines, kInboxDrawNoticeWidth, 0, 12, 0);
    int32_t y = 229;
    for (const std::string& line : lines) {
        DrawTextCentered(31, y, line.c_str(), kInboxDrawNoticeWidth, 0, 12, 0, 0);
        // Each line moves down by its own measured height plus a gap of 3. The title below has a
        // fixed position and does not move with the number of lines.
        y += GetTextHeight(line.c_str(), 0, 0, 12, 0, 0) + 3;
    }
    DrawTextCentered(31, 270, MsgStr(kInboxDrawMsgWaitingTitle), kInboxDrawNoticeWidth, 0, 18,
                     kInboxDrawTitleColour, 1);
}

void UIQuoroInboxWnd::DrawNewMailCount() {
    const CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    char count[16];
    std::snprintf(count, sizeof count, "%d", store->m_newMailCount);
    // Count and label share x 273: the number ends there and the label starts there, so the label
    // stays put when the count gains a digit.
    DrawTextRightAligned(273, 46, count, 0, 0, 11, kInboxDrawTitleColour, 1);
    DrawTextAt(273, 46, MsgStr(kInboxDrawMsgNewMail), 0, 0, 11, kInboxDrawTitleColour, 1, 0);
}

void UIQuoroInboxWnd::DrawRows() {
    if (m_searchMode) {
        DrawSearchRows();
    } else {
        DrawTabRows();
    }
}

// A found mail that is no longer stored leaves its row as it was.
void UIQuoroInboxWnd::DrawSearchRows() {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    for (int32_t row = 0; row < kRowCount; ++row) {
        const size_t index = static_cast<size_t>(m_page) * kRowCount + static_cast<size_t>(row);
        // Rows past the end are hidden so they don't keep an earlier page's mail. With 8 results,
        // page 1 fills rows 0 and 1 from entries 6 and 7 and hides rows 2 to 5.
        if (index >= m_searchResult.size()) {
            HideRow(row);
            continue;
        }
        const QUORO_MAIL_REF ref = m_searchResult[index];
        const QUORO_MAIL_INFO* mail = store->FindMail(ref.tab, ref.mailId);
        if (mail == nullptr) continue;
        // A copy, because DrawMailRow may erase the stored mail while it still holds a reference
        // to the one passed in.
        const QUORO_MAIL_INFO shown = *mail;
        DrawMailRow(row, ref.tab, ref.mailId, shown);
    }
}

// The current tab's map from the page's first mail on; an expired mail is
// erased and the next mail takes its row in the next drawing.
void UIQuoroInboxWnd::DrawTabRows() {
    CQuoroSystemMgr* store = CQuoroSystemMgr::GetInstance();
    CQuoroSystemMgr::MailMap* map = store->GetMailMap(store->m_currentTab);
    if (map == nullptr) {
        for (int32_t row = 0; row < kRowCount; ++row) HideRow(row);
        return;
    }
    auto it = map->begin();
    // The map has no access by position, so the earlier pages are stepped over: page 2 skips 12
    // mails. If the map ends first, the loop below hides all six rows.
    for (int32_t skipped = 0; skipped < m_page * kRowCount && it != map->end(); ++skipped) ++it;
    for (int32_t row = 0; row < kRowCount; ++row) {
        if (it == map->end()) {
            HideRow(row);
            continue;
        }
        const int64_t mailId = it->first;
        // Copied for the same reason as in the search rows: the map entry can be gone before
        // DrawMailRow returns.
        const QUORO_MAIL_INFO mail = it->second;
        // Must step on before the drawing. Erasing an expired mail invalidates an iterator that
        // still points at it, and the loop could not go on from there.
        ++it;
        DrawMailRow(row, store->m_currentTab, mailId, mail);
    }
}

bool UIQuoroInboxWnd::DrawMailRow(int32_t row, int32_t tab, int64_t mailId, const QUORO_MAIL_INFO& mail) {
    // Tab 2 holds the returned mails; they get their own status icon and a second text line.
    const bool returned = tab == 2;
    DrawRowIcons(row, mail.m_attachmentFlags, mail.m_readFlag, returned);
    DrawRowTime(row, mail.m_time, mail.m_expiry, returned);
    // m_expired carries DrawRowTime's finding to this point. It is reset at once, or the next
    // row's mail would be erased too.
    if (m_expired) {
        m_expired = false;
        // Uses the mail's own tab rather than the current one, since a search row can belong to
        // any tab.
        if (CQuoroSystemMgr::MailMap* map = CQuoroSystemMgr::GetInstance()->GetMailMap(tab)) map->erase(mailId);
        return false;
    }
    SetRow(row, mailId, mail.m_sender, mail.m_title, mail.m_readFlag, mail.m_deleted);
    return true;
}

// A returned mail shows the returned icon whether it was read or not. Rows are 44 pixels apart, so
// row 2 puts its status icon at y 124 + 88 = 212.
void UIQuoroInboxWnd::DrawRowIcons(int32_t row, uint8_t attachmentFlags, uint8_t readFlag, bool returned) {
    const int32_t offset = kInboxDrawRowHeight * row;
    const char* status = returned            ? "icon_status_mail_returned.bmp"
                         : readFlag != 0     ? "icon_status_mail_read.bmp"
                                             : "icon_status_mail_received.bmp";
    DrawInboxBitmap(*this, 36, 124 + offset, status);
    const bool zido = (attachmentFlags & CQuoroSystemMgr::kZidoAttached) != 0;
    const bool items = (attachmentFlags & CQuoroSystemMgr::kItemsAttached) != 0;
    if (!zido && !items) return;
    // The shadow goes first so that the attachment icon lies over it. One combined icon stands for
    // zido and items together.
    DrawInboxBitmap(*this, 216, 139 + offset, "shadow_item_on.bmp");
    const char* icon = zido && items ? "icon_zido_n_item.bmp" : zido ? "icon_zido.bmp" : "icon_item.bmp";
    DrawInboxBitmap(*this, 219, 127 + offset, icon);
}

void UIQuoroInboxWnd::DrawRowTime(int32_t row, int32_t /*time*/, int32_t expiry, bool returned) {
    const int64_t now = platform::GetClock().UnixTime();
    // The expiry is widened to 64 bits before the subtraction so that it can't overflow. A time
    // already past is raised to 0, so an expiry equal to now and one long gone both count as
    // expired.
    const int64_t remaining = std::max<int64_t>(0, static_cast<int64_t>(expiry) - now);
    if (remaining == 0) {
        m_expired = true;
        return;
    }
    const std::string text = InboxRemainingText(remaining);
    const int32_t offset = kInboxDrawRowHeight * row;
    if (returned) {
        // Returned mails use two lines, at 125 and 138, with the label above the time; other mails
        // have one line at 130.
        DrawTextAt(260, 125 + offset, MsgStr(kInboxDrawMsgReturned), 0, 0, 11, kInboxDrawReturnedColour, 0, 0);
        DrawTextAt(260, 138 + offset, text.c_str(), 0, 0, 11, kInboxDrawReturnedColour, 0, 0);
        return;
    }
    DrawTextAt(260, 130 + offset, text.c_str(), 0, 0, 11, kInboxDrawTimeColour, 1, 0);
}

// Runs for each drawn mail and overwrites the row's controls, but leaves the tick alone, so a
// selection survives a redraw.
void UIQuoroInboxWnd::SetRow(int32_t row, int64_t mailId, const std::string& sender, const std::string& title,
                             uint8_t readFlag, bool deleted) {
    UICheckBox* check = m_rowChecks[static_cast<size_t>(row)];
    UITextButton* senderButton = m_senderButtons[static_cast<size_t>(row)];
    UITextButton* titleButton = m_titleButtons[static_cast<size_t>(row)];
    // The tag is taken off the raw title before message references are expanded, so the caption is
    // built from the title without it.
    const auto [noReply, plainTitle] = CTagMgr::StripNrTag(title);
    if (noReply) senderButton->SetToolTip("");
    const std::string shownSender = CTagMgr::ExpandMessageRefs(sender);
    const std::string shownTitle = CTagMgr::ExpandMessageRefs(plainTitle);
    const int32_t rowValue = static_cast<int32_t>(mailId);

    check->SetShow(1);
    // CollectSelection reads this value back as the mail id when a tab is on show.
    check->m_extraValue = rowValue;

    senderButton->m_caption = shownSender;
    // Follows the caption, so the fitting works on the new text; the same order is kept for each
    // caption below.
    senderButton->FitToWidth(kInboxDrawTextWidth, senderButton->m_fontHeight + 2);
    senderButton->m_linkParam = rowValue;
    senderButton->SetActive(true);

    const uint32_t titleColour = readFlag == 1 ? kInboxDrawReadColour : 0;
    titleButton->m_textColour = titleColour;
    titleButton->m_normalColour = titleColour;
    titleButton->m_caption = shownTitle;
    titleButton->FitToWidth(kInboxDrawTextWidth, titleButton->m_fontHeight + 2);
    titleButton->m_linkParam = rowValue;
    titleButton->SetActive(true);

    // A deleted mail is filled in like the others first, and the lines below then replace what
    // differs.
    if (!deleted) return;
    // With -1 here CollectSelection passes over the row even if its box is ticked.
    check->m_extraValue = -1;
    senderButton->SetActive(false);
    titleButton->m_textColour = kInboxDrawReadColour;
    titleButton->m_normalColour = kInboxDrawReadColour;
    titleButton->m_caption = MsgStr(kInboxDrawMsgDeleted);
    titleButton->FitToWidth(kInboxDrawTextWidth, titleButton->m_fontHeight + 2);
    // The title stays active to show the deleted text, but no longer carries a mail id.
    titleButton->m_linkParam = -1;
    titleButton->SetActive(true);
}

void UIQuoroInboxWnd::HideRow(int32_t row) {
    UICheckBox* check = m_rowChecks[static_cast<size_t>(row)];
    check->SetShow(0);
    // SetRow does not touch the tick, so it is removed here; otherwise a mail that later lands in
    // this row would start out selected.
    check->SetCheckSilent(0);
    check->m_extraValue = 0;
    m_senderButtons[static_cast<size_t>(row)]->SetActive(false);
    m_titleButtons[static_cast<size_t>(row)]->SetActive(false);
}
