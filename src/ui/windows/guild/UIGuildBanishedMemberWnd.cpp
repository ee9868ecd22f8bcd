/*
 * Fills a scrolling two-column list from the expelled members held in the global guild store.
 * OnCreate asks the game mode for the data and makes one pair of text controls per visible row;
 * these controls are reused for whichever entries are scrolled into view. OnDraw hides them, then
 * refills as many as there are entries from the first visible row on. The refresh message
 * recomputes the scroll range from the store's current size.
 */
#include "ui/windows/guild/UIGuildBanishedMemberWnd.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

constexpr int32_t kBanishedModeMsgGuildInfo = 107;
constexpr int32_t kBanishedInfoKindBasic = 0;
constexpr int32_t kBanishedInfoKindBanished = 4;

// Each text is 4 pixels narrower than its column: 82 - 78 for the name and 292 - 288 for the
// reason.
constexpr std::array<int32_t, 2> kBanishedColumnWidths = {82, 292};
constexpr int32_t kBanishedMsgNameHeader = 407;
constexpr int32_t kBanishedMsgReasonHeader = 462;
constexpr int32_t kBanishedNameTextWidth = 78;
constexpr int32_t kBanishedReasonTextWidth = 288;
constexpr int32_t kBanishedNameX = 8;
constexpr int32_t kBanishedReasonX = 91;
constexpr int32_t kBanishedFontHeight = 12;
constexpr uint32_t kBanishedBlack = 0x000000;

}  // namespace

UIGuildBanishedMemberWnd::UIGuildBanishedMemberWnd() : UIGuildListTab(kPageRows) {}

UIGuildBanishedMemberWnd::~UIGuildBanishedMemberWnd() = default;

int32_t UIGuildBanishedMemberWnd::EntryCount() const {
    return static_cast<int32_t>(g_guildInfoStore.m_expelled.size());
}

void UIGuildBanishedMemberWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    CGuildInfoStore& store = g_guildInfoStore;
    // An empty master name is taken to mean that the basic information has not arrived yet.
    if (store.m_masterName.empty()) SendToMode(kBanishedModeMsgGuildInfo, kBanishedInfoKindBasic);
    // The store's request flags follow the information kinds 0 to 4; the
    // expelled members are kind 4.
    store.m_windowFlag = 1;
    SendToMode(kBanishedModeMsgGuildInfo, kBanishedInfoKindBanished);
    MakeListScrollBar(w, h);
    // OnDraw uses these pointers without a null check, so the full page of controls has to exist
    // before the first draw.
    for (size_t row = 0; row < kPageRows; ++row) {
        m_nameTexts[row] = MakeRowText(kBanishedNameTextWidth);
        m_reasonTexts[row] = MakeRowText(kBanishedReasonTextWidth);
    }
    UpdateScrollRange();
}

// Advances one whole character at a time, so the cut never splits a multibyte one. With two-byte
// characters throughout, offset 258 is accepted and 260 exceeds 259, so 258 bytes are kept.
std::string UIGuildBanishedMemberWnd::ShownReason(const std::string& reason) {
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t end = 0;
    while (end < reason.size()) {
        const size_t next = platform::NextCharOffset(codePage, reason, end);
        // An offset that does not advance also ends the loop, which would otherwise never finish.
        if (next <= end || next > kReasonBufferSize - 1) break;
        end = next;
    }
    const std::string copy = reason.substr(0, end);
    const CMannerFilter& filter = CMannerFilter::GetInstance();
    return filter.HasBadWord(copy) ? filter.FilterText(copy) : copy;
}

// ---- Drawing ----

void UIGuildBanishedMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Rows past the end of a short list are not touched below, so without this they would keep
    // showing earlier text.
    for (size_t row = 0; row < kPageRows; ++row) {
        m_nameTexts[row]->SetShow(0);
        m_reasonTexts[row]->SetShow(0);
    }
    guildgrid::DrawGrid(*this, kBanishedColumnWidths, kPageRows + 1, m_height - 88);
    DrawTextAt(kBanishedNameX, guildgrid::kHeaderTextY, MsgStr(kBanishedMsgNameHeader), 0, 0,
               kBanishedFontHeight, kBanishedBlack, 0, 0);
    DrawTextAt(kBanishedReasonX, guildgrid::kHeaderTextY, MsgStr(kBanishedMsgReasonHeader), 0, 0,
               kBanishedFontHeight, kBanishedBlack, 0, 0);

    const auto& expelled = g_guildInfoStore.m_expelled;
    auto entry = expelled.begin();
    // The clamp keeps the iterator within the list when it has shrunk below the scroll position:
    // with first row 5 and 3 entries it stops at the end and no row is drawn.
    std::advance(entry, std::min(FirstVisibleRow(), EntryCount()));
    int32_t index = FirstVisibleRow();
    for (size_t n = 0; n < kPageRows && entry != expelled.end(); ++n, ++entry, ++index) {
        const int32_t y = guildgrid::kRowPitch * static_cast<int32_t>(n);
        // The selection is an index into the whole list, not a screen row, so the bar scrolls
        // along with its entry.
        if (index == m_selected) FillBox(5, y + kRowsTop, m_width - 24, 18, GetColorChipGdi(6, 2));
        UIStaticText* name = m_nameTexts[n];
        name->SetTextWithEllipsis(StripNamelessTag(entry->name).c_str());
        name->Move(kBanishedNameX, y + guildgrid::kFirstRowTextY);
        name->SetShow(1);
        UIStaticText* reason = m_reasonTexts[n];
        reason->SetTextWithEllipsis(ShownReason(entry->reason).c_str());
        reason->Move(kBanishedReasonX, y + guildgrid::kFirstRowTextY);
        reason->SetShow(1);
    }
}

// ---- Messages ----

intptr_t UIGuildBanishedMemberWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                           intptr_t a3, intptr_t a4) {
    if (message == kMsgRefresh) {
        InvalidateAll();
        UpdateScrollRange();
        return 0;
    }
    return UIGuildListTab::SendMsg(sender, message, a1, a2, a3, a4);
}
