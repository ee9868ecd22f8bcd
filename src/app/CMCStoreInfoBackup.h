#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contents/AsyncWorkResult.h"
#include "data/ItemRecord.h"

namespace Json {
class Value;
}  // namespace Json

// The shop set-up window's side of a restore: told when a load brought a
// saved shop so that it fills itself from the backup (title, rows and prices).
class MerchantShopRestoreTarget {
public:
    virtual ~MerchantShopRestoreTarget() = default;
    virtual void RestoreFromBackup() = 0;
};

// A copy of the player's last own shop (its title and items with price and
// count) on the merchant-store web service, keyed by account, character,
// world and shop kind, so that the shop set-up window can fill itself again.
// The record is JSON: {"Title": text, "Item": [item objects] or null}. The
// service's answers are untrusted: every value is type-checked, numbers are
// kept within what the client's records hold, the title keeps to one line
// of the title edit's length and at most kMaxItems items are taken.
class CMCStoreInfoBackup {
public:
    static constexpr int32_t kVendingKind = 0;
    static constexpr int32_t kBuyingKind = 1;
    // The chat lines of a finished save, per kind, and their colour.
    static constexpr int32_t kMsgSavedVending = 3685;
    static constexpr int32_t kMsgSavedBuying = 3686;
    static constexpr uint32_t kSavedLineColour = 0x00FFFF;
    // The set-up windows told after a load: the vending one first.
    static constexpr int32_t kVendingSetupWnd = 41;
    static constexpr int32_t kBuyingSetupWnd = 174;
    // Titles longer than the set-up window's title edit are cut.
    static constexpr size_t kMaxTitleBytes = 36;
    // The most items a loaded record gives.
    static constexpr size_t kMaxItems = 64;
    // The service paths.
    static constexpr const char* kLoadPath = "/MerchantStore/load";
    static constexpr const char* kSavePath = "/MerchantStore/save";

    CMCStoreInfoBackup() = default;
    virtual ~CMCStoreInfoBackup() = default;

    // Forgets the loaded state, the title and the items, and takes the
    // service addresses from the client-info file.
    void Reset();
    // Asks the service for the saved shop of the character and kind; ids of
    // 0 ask nothing.
    void RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName, int32_t shopKind);
    // Saves the title and the player's own shop list as the shop of `shopKind`
    // of the current character; the chat reports it once stored.
    void RequestSave(int32_t shopKind);
    // Moves at most `rowCount` saved items (items dropped on the way count)
    // from the mirror list into the set-up list: each saved item is looked
    // for in the mirror list (same id, cards, identified flag, refine and
    // options); one that is not there is dropped from the backup. A vending
    // shop offers at most the saved count.
    void ApplyToShopMakeList(bool buyingShop, int32_t rowCount);
    void ClearItems();

    // Main thread: the answers of the two works.
    void OnLoadComplete(const AsyncWorkResult& result, const std::string& answer);
    void OnSaveComplete(const AsyncWorkResult& result, const std::string& answer);

    // The text the save sends: {"data": record} with the members of every
    // object in key order.
    static std::string FormatRecord(const std::string& title, const std::vector<ITEM_RECORD>& items);
    // The title and items of a stored record (the object under "data").
    static void ReadRecord(const Json::Value& record, std::string& title, std::vector<ITEM_RECORD>& items);

    bool m_loaded = false;
    // Saves queued and not completed yet.
    int32_t m_pendingSaves = 0;
    std::string m_saveUrl;
    std::string m_loadUrl;
    std::string m_title;
    // The kind of the last save request.
    int32_t m_saveKind = 0;
    // The saved items; each keeps its saved price in m_price and m_salePrice.
    std::vector<ITEM_RECORD> m_items;

private:
    static void TellSetupWindow();
};
