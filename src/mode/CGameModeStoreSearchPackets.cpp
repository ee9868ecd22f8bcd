// The store search: the server opens the search window, delivers pages of
// offers from the players' shops and reports failed searches.
//
// Every offer count comes from the packet's own length; a record never
// reads past it.

#include <cstddef>
#include <cstdint>

#include "data/StoreSearchState.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr PacketHandlerEntry kStoreSearchPacketHandlers[] = {
    {0x083A, &CGameMode::OnSearchWindowOpen},
    {0x0836, &CGameMode::OnSearchResult},
    {0x0837, &CGameMode::OnSearchFailed},
};

constexpr int32_t kStoreSearchWnd = 181;
// Message 60 of the search window with (1, code): an answer of the server.
constexpr int32_t kSearchWndMsgAnswer = 60;
constexpr intptr_t kSearchAnswerFlag = 1;
constexpr intptr_t kSearchAnswerNewSearch = 372;
constexpr intptr_t kSearchAnswerPage = 169;

constexpr size_t kSearchOpenLength = 5;
constexpr size_t kSearchFailedLength = 3;
constexpr size_t kSearchResultHead = 7;
constexpr size_t kSearchRecordSize = 141;
constexpr size_t kSearchOptionSlots = 5;

void TellSearchWindow(intptr_t code) {
    g_windowMgr.SendMsgIfOpen(kStoreSearchWnd, kSearchWndMsgAnswer, kSearchAnswerFlag, code);
}

// One 141-byte offer record.
STORE_SEARCH_RESULT ReadSearchRecord(PacketFieldReader& reader) {
    STORE_SEARCH_RESULT result;
    result.firstId = reader.U32();
    result.secondId = reader.U32();
    result.shopTitle = reader.Text(STORE_SEARCH_RESULT::kShopTitleSize);
    ITEM_RECORD& item = result.item;
    item.SetItemId(static_cast<int32_t>(reader.U32()));
    item.m_type = reader.U8();
    result.price = reader.I32();
    result.count = reader.U16();
    item.m_refine = reader.U8();
    for (int32_t& card : item.m_cards) card = static_cast<int32_t>(reader.U32());
    item.m_identified = 1;
    // The slots with an option id count; the first that many slots are kept
    // as they stand, in slot order.
    ITEM_RANDOM_OPTION slots[kSearchOptionSlots];
    int32_t optionCount = 0;
    for (ITEM_RANDOM_OPTION& slot : slots) {
        slot.m_id = reader.I16();
        slot.m_value = reader.I16();
        slot.m_param = reader.U8();
        if (slot.m_id != 0) ++optionCount;
    }
    item.m_optionCount = optionCount;
    for (int32_t n = 0; n < optionCount; ++n) item.m_options[n] = slots[n];
    return result;
}

}  // namespace

PacketHandlerList StoreSearchPacketHandlers() { return kStoreSearchPacketHandlers; }

void CGameMode::OnSearchWindowOpen(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSearchOpenLength);
    if (!reader) return CountDroppedPacket();
    STORE_SEARCH_STATE& search = GetStoreSearchState();
    search.confirmOption = reader->U16();
    search.searchesLeft = reader->U8();
    g_windowMgr.MakeWindow(kStoreSearchWnd);
}

void CGameMode::OnSearchResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSearchResultHead);
    if (!reader) return CountDroppedPacket();
    const size_t totalLength = reader->U16();
    if (totalLength < kSearchResultHead || totalLength > static_cast<size_t>(length))
        return CountDroppedPacket();
    const uint8_t firstPage = reader->U8();
    const uint8_t moreResults = reader->U8();
    const uint8_t searchesLeft = reader->U8();
    STORE_SEARCH_STATE& search = GetStoreSearchState();
    if (firstPage != 0) {
        TellSearchWindow(kSearchAnswerNewSearch);
        search.results.clear();
    }
    search.moreResults = moreResults;
    search.searchesLeft = searchesLeft;
    const size_t count = (totalLength - kSearchResultHead) / kSearchRecordSize;
    for (size_t i = 0; i < count; ++i) search.results.push_back(ReadSearchRecord(*reader));
    TellSearchWindow(kSearchAnswerPage);
}

void CGameMode::OnSearchFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSearchFailedLength);
    if (!reader) return CountDroppedPacket();
    TellSearchWindow(reader->U8());
}
