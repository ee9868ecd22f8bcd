#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

// The shop set-up window's side of a restore: told when a load has finished
// so that it fills itself from the backup (title, rows and prices).
class MerchantShopRestoreTarget {
public:
    virtual ~MerchantShopRestoreTarget() = default;
    virtual void RestoreFromBackup() = 0;
};

// A copy of the player's last own shop (its title and items with price and
// count), kept so that the shop set-up window can fill itself again. The
// copy lives in one file per character and shop kind under SaveData; the
// file name is made from the account and character numbers alone. The file
// is replaced whole on every save, and a damaged file is reported in the log
// and never applied.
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
    // A backup file holds at most this many bytes and items.
    static constexpr uint64_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxItems = 64;

    CMCStoreInfoBackup() = default;
    virtual ~CMCStoreInfoBackup() = default;

    // Forgets the loaded state, the title and the items.
    void Reset();
    // Reads the saved shop of the character and kind. When it is read (or
    // none is saved) the open set-up window is told to fill itself; a
    // damaged file changes nothing and is logged. Ids of 0 load nothing.
    // The character name is not part of the key.
    void RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& characterName, int32_t shopKind);
    // Saves the title and the player's own shop list as the shop of `shopKind`
    // of the current character and reports it in the chat.
    void RequestSave(int32_t shopKind);
    // Moves at most `rowCount` saved items (items dropped on the way count)
    // from the mirror list into the set-up list: each saved item is looked
    // for in the mirror list (same id, cards, identified flag, refine and
    // options); one that is not there is dropped from the backup. A vending
    // shop offers at most the saved count.
    void ApplyToShopMakeList(bool buyingShop, int32_t rowCount);
    void ClearItems();

    // The file of a character's saved shop of a kind.
    static std::string FilePath(uint32_t accountId, uint32_t characterId, int32_t shopKind);
    // The file's text for a title and items (price in m_price, count in m_count).
    static std::string FormatRecord(const std::string& title, const std::vector<ITEM_RECORD>& items);
    // Reads a file's text; false with a reason when it is damaged.
    static bool ParseRecord(const std::string& text, std::string& title, std::vector<ITEM_RECORD>& items,
                            std::string& reason);

    bool m_loaded = false;
    std::string m_title;
    // The kind of the last save request.
    int32_t m_saveKind = 0;
    // The saved items; each keeps its saved price in m_price and m_salePrice.
    std::vector<ITEM_RECORD> m_items;

private:
    static void TellSetupWindow();
};
