// The party booking: the answers to registering and withdrawing the own
// booking, the pages of a booking search, and the bookings that the server
// announces, changes and removes while the player looks.
//
// A page's entry count comes from its own length field, which must lie
// within the packet; an entry is never read past the packet's end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UISeekPartyListWnd.h"
#include "ui/windows/chat/UISeekPartyMBWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"

namespace {

// Applies the server's party booking packets to the booking data held in the client state, and
// refreshes the windows that show it. The list, new entry, jobs and removal handlers change that
// data first and then invalidate the list window, so that it redraws from the new state. Whether
// the list window is open decides how pages and new entries are treated. The register and result
// handlers deal with the player's own booking: the first swaps the form window for the booking
// window, the second closes the booking window again.
constexpr PacketHandlerEntry kSeekPartyPacketHandlers[] = {
    {0x0803, &CGameMode::OnSeekPartyRegisterAnswer}, {0x0805, &CGameMode::OnSeekPartyList},
    {0x0807, &CGameMode::OnSeekPartyResult},         {0x0809, &CGameMode::OnSeekPartyNewEntry},
    {0x080A, &CGameMode::OnSeekPartyJobs},           {0x080B, &CGameMode::OnSeekPartyRemoved},
};

constexpr size_t kSeekAnswerLength = 4;
// Packet id 2, total length 2 and the byte for further pages 1; the entries start at offset 5.
constexpr size_t kSeekListHead = 5;
constexpr size_t kSeekNewEntryLength = 2 + SeekPartyEntry::kSize;
// After the packet id and the 4-byte booking id, 12 bytes remain. They hold six 16-bit jobs, so
// SeekPartyEntry::kJobCount must not exceed six.
constexpr size_t kSeekJobsLength = 18;
constexpr size_t kSeekRemovedLength = 6;

constexpr int16_t kSeekRegisterRefusedResult = 2;
constexpr int32_t kSeekMsgRegisterRefused = 1941;
constexpr int32_t kSeekMsgRegisterFailed = 1826;
constexpr int32_t kSeekMsgNoBookingFound = 1827;
constexpr int32_t kSeekMsgWithdrawRefused = 1828;
constexpr int32_t kSeekMsgWithdrawnByServer = 1829;

constexpr int32_t kSeekBoxWidth = 280;
constexpr int32_t kSeekBoxHeight = 120;

void SeekPartyBox(int32_t message) {
    g_windowMgr.ModalMsgBox(MsgStr(message), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kSeekBoxWidth,
                            kSeekBoxHeight);
}

CSeekPartyData& SeekPartyBookings() { return GetClientState().m_seekPartyData; }

// The result is null when GetWindow gives null and also when the window under this id has another
// type, so callers need just one test.
UISeekPartyListWnd* OpenSeekPartyList() {
    return dynamic_cast<UISeekPartyListWnd*>(g_windowMgr.GetWindow(UISeekPartyListWnd::kWindowId));
}

void InvalidateSeekPartyList() { g_windowMgr.InvalidateWindow(UISeekPartyListWnd::kWindowId); }

}  // namespace

PacketHandlerList SeekPartyPacketHandlers() { return kSeekPartyPacketHandlers; }

void CGameMode::OnSeekPartyRegisterAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSeekAnswerLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    // Result 2 shows text 1941 and any other value but 0 shows 1826. Both return before the
    // windows change, so the form stays for another try.
    if (result != 0)
        return SeekPartyBox(result == kSeekRegisterRefusedResult ? kSeekMsgRegisterRefused
                                                                 : kSeekMsgRegisterFailed);
    SeekPartyBookings().m_registrationTime = Now();
    g_windowMgr.MakeWindow(UISeekPartyWnd::kWindowId);
    auto* own = dynamic_cast<UISeekPartyWnd*>(g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId));
    auto* form = dynamic_cast<UISeekPartyMBWnd*>(g_windowMgr.GetWindow(UISeekPartyMBWnd::kWindowId));
    // If either window is missing, the jobs are not carried over and the form is not deleted.
    if (own == nullptr || form == nullptr) return;
    // The jobs live in the form window, so they must be copied before the form is deleted below.
    own->SetWantedJobs(form->GetRegisteredJobs());
    g_windowMgr.DeleteWindow(UISeekPartyMBWnd::kWindowId);
}

void CGameMode::OnSeekPartyList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSeekListHead);
    if (!reader) return CountDroppedPacket();
    const size_t totalLength = reader->U16();
    // The length field sets the bound for the entries below, so it must cover the head and stay
    // within the received bytes. Bytes beyond it are ignored.
    if (totalLength < kSeekListHead || totalLength > static_cast<size_t>(length)) return CountDroppedPacket();
    const uint8_t more = reader->U8();
    CSeekPartyData& seek = SeekPartyBookings();
    // Set before the window test, so the answer counts as received even when the player has closed
    // the list.
    seek.m_listReceived = 1;
    // Without the list window the page is dropped: no entry is stored and no box appears.
    if (OpenSeekPartyList() == nullptr) return;
    // A page with nothing but its head means that the search found no booking. No further page is
    // then expected.
    if (totalLength == kSeekListHead) {
        SeekPartyBox(kSeekMsgNoBookingFound);
        seek.m_more = false;
    } else {
        std::vector<SeekPartyEntry> entries;
        // The division drops an incomplete entry at the end: two entries and 3 stray bytes give 2.
        const size_t count = (totalLength - kSeekListHead) / SeekPartyEntry::kSize;
        for (size_t i = 0; i < count; ++i) {
            const size_t at = kSeekListHead + i * SeekPartyEntry::kSize;
            // Read gets the bytes left up to the stated length. An entry that it refuses is left
            // out, and the following ones are still tried because the offset depends on i alone.
            if (auto entry = SeekPartyEntry::Read(packet + at, totalLength - at)) entries.push_back(*entry);
        }
        seek.AddListPage(entries, more);
    }
    InvalidateSeekPartyList();
}

void CGameMode::OnSeekPartyResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSeekAnswerLength);
    if (!reader) return CountDroppedPacket();
    switch (reader->I16()) {
        case 0:
        case 1:
            g_windowMgr.DeleteWindow(UISeekPartyWnd::kWindowId);
            break;
        // Result 2 leaves the booking window open, while result 3 shows its text and closes the
        // window too.
        case 2:
            SeekPartyBox(kSeekMsgWithdrawRefused);
            break;
        case 3:
            SeekPartyBox(kSeekMsgWithdrawnByServer);
            g_windowMgr.DeleteWindow(UISeekPartyWnd::kWindowId);
            break;
        default:
            break;
    }
}

void CGameMode::OnSeekPartyNewEntry(const uint8_t* packet, int32_t length) {
    // The sign is tested before the cast, since a negative length would turn into a huge size_t
    // and pass.
    if (packet == nullptr || length < 0 || static_cast<size_t>(length) < kSeekNewEntryLength)
        return CountDroppedPacket();
    const std::optional<SeekPartyEntry> entry = SeekPartyEntry::Read(packet + 2, SeekPartyEntry::kSize);
    if (!entry) return CountDroppedPacket();
    UISeekPartyListWnd* list = OpenSeekPartyList();
    // The level filter belongs to the window. With the window closed the entry is therefore stored
    // unfiltered through AddNewEntry, without alarm or redraw.
    if (list == nullptr) return SeekPartyBookings().AddNewEntry(*entry);
    // With the window open, an entry outside the filter is neither stored nor announced.
    if (list->MatchesLevelFilter(*entry)) {
        SeekPartyBookings().AddAcceptedEntry(*entry);
        list->PlayPartyAlarm();
    }
    InvalidateSeekPartyList();
}

void CGameMode::OnSeekPartyJobs(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSeekJobsLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->I32();
    std::array<int16_t, SeekPartyEntry::kJobCount> jobs{};
    // Replaces the whole set of jobs, in packet order; the booking id has to be read before them.
    for (int16_t& job : jobs) job = reader->I16();
    SeekPartyBookings().UpdateJobs(id, jobs);
    InvalidateSeekPartyList();
}

void CGameMode::OnSeekPartyRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSeekRemovedLength);
    if (!reader) return CountDroppedPacket();
    SeekPartyBookings().RemoveEntry(reader->I32());
    InvalidateSeekPartyList();
}
