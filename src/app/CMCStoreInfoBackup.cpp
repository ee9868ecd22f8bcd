/*
 * Turns a shop's title and items into a JSON record for a web service and back, and feeds restored
 * items into the shop set-up list. Requests are queued as asynchronous work, and their answers
 * come back through the two completion handlers. Both service addresses stay empty until Reset has
 * run, so it must come before the first request. A load fills the title and items first and then
 * tells an open set-up window; ApplyToShopMakeList later matches those items against the mirror
 * list. A save reads the shop list from the client state, not from the loaded items.
 */
#include "app/CMCStoreInfoBackup.h"

#include <json/value.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "app/CClientState.h"
#include "contents/WebAnswer.h"
#include "contents/WebFormText.h"
#include "contents/WebServiceAddress.h"
#include "contents/merchantstore/MCStoreInfoBackupWorks.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// The load answer's "Type": a record follows, or none is stored.
constexpr int32_t kBackupRecordFound = 1;
constexpr int32_t kBackupNothingStored = 4;
// The save answer's "Type" when the record was stored.
constexpr int32_t kBackupStored = 1;
// The position of a key here is also the index into m_cards, for writing and reading alike, so
// reordering the keys would move cards to other slots in records already stored.
constexpr const char* kCardKeys[] = {"Slot_1", "Slot_2", "Slot_3", "Slot_4"};

// The title as the set-up window's edit takes it: no control bytes, at most
// 36 bytes, never cut inside a double-byte character.
std::string BackupTitleOf(const std::string& title) {
    std::string clean;
    for (const char c : title) {
        // The cast matters where char is signed: bytes from 0x80 up, which make up double-byte
        // characters, would compare as negative and be dropped as control bytes.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    if (clean.size() <= CMCStoreInfoBackup::kMaxTitleBytes) return clean;
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t end = 0;
    while (end < clean.size()) {
        const size_t next = platform::NextCharOffset(codePage, clean, end);
        // With 35 single-byte characters followed by a double-byte one, `end` is 35 and `next` is
        // 37, so the title is cut to 35 bytes. The `next <= end` test ends the loop if the offset
        // ever fails to advance.
        if (next > CMCStoreInfoBackup::kMaxTitleBytes || next <= end) break;
        end = next;
    }
    return clean.substr(0, end);
}

// An integral member within [low, high]; 0 when it is missing, of another
// type or out of range.
int32_t BackupNumber(const Json::Value& object, const char* key, int32_t low, int32_t high) {
    const int32_t value = web_answer::Int(web_answer::Member(object, key), 0);
    // Out-of-range values are not clamped to the nearer bound: a refining level of 300 against 0
    // to 255 gives 0, not 255.
    return value >= low && value <= high ? value : 0;
}

Json::Value OptionObject(const ITEM_RANDOM_OPTION& option) {
    Json::Value object(Json::objectValue);
    object["OptIndex"] = option.m_id;
    object["Value"] = option.m_value;
    object["Parm1"] = option.m_param;
    return object;
}

// The keys written here and in OptionObject are the ones ReadBackupItem looks up, so a renamed key
// has to change on both sides, and records stored under the old name would then read as 0 or
// false.
Json::Value ItemObject(const ITEM_RECORD& item) {
    Json::Value object(Json::objectValue);
    object["ID"] = ItemIdOf(item);
    object["Count"] = item.m_count;
    object["Identified"] = item.m_identified != 0;
    object["RefiningLevel"] = item.m_refine;
    for (size_t slot = 0; slot < std::size(kCardKeys); ++slot) object[kCardKeys[slot]] = item.m_cards[slot];
    // The clamp keeps the loop below inside m_options, and the count written always equals the
    // number of options listed.
    const int32_t optionCount = std::clamp(item.m_optionCount, 0, ITEM_RECORD::kOptionCount);
    object["RandomOptionCount"] = optionCount;
    Json::Value options;  // null without options
    // The first append turns the null value into an array.
    for (int32_t n = 0; n < optionCount; ++n) options.append(OptionObject(item.m_options[n]));
    object["RandomOptionList"] = options;
    object["Price"] = item.m_price;
    return object;
}

// Rebuilds an item from untrusted JSON by passing each number through BackupNumber with the range
// of its field, so one bad member becomes 0 without rejecting the whole item.
ITEM_RECORD ReadBackupItem(const Json::Value& object) {
    constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t kInt16Max = std::numeric_limits<int16_t>::max();
    constexpr int32_t kInt16Min = std::numeric_limits<int16_t>::min();
    ITEM_RECORD item;
    item.SetItemId(BackupNumber(object, "ID", 0, kInt32Max));
    item.m_count = BackupNumber(object, "Count", 0, kInt32Max);
    item.m_identified = web_answer::Bool(web_answer::Member(object, "Identified"), false) ? 1 : 0;
    item.m_refine = BackupNumber(object, "RefiningLevel", 0, std::numeric_limits<uint8_t>::max());
    for (size_t slot = 0; slot < std::size(kCardKeys); ++slot)
        item.m_cards[slot] = BackupNumber(object, kCardKeys[slot], kInt32Min, kInt32Max);
    // The record holds five options: a larger count would name options it has not.
    item.m_optionCount = BackupNumber(object, "RandomOptionCount", 0, ITEM_RECORD::kOptionCount);
    const Json::Value& options = web_answer::Member(object, "RandomOptionList");
    if (options.isArray()) {
        // The list's own length is capped separately, because it need not agree with
        // RandomOptionCount and m_options has no room beyond kOptionCount.
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(options.size(), ITEM_RECORD::kOptionCount);
        for (Json::ArrayIndex n = 0; n < count; ++n) {
            ITEM_RANDOM_OPTION& option = item.m_options[n];
            // The range check comes before the narrowing cast, so 40000 becomes 0 instead of
            // wrapping to a negative id.
            option.m_id = static_cast<int16_t>(BackupNumber(options[n], "OptIndex", kInt16Min, kInt16Max));
            option.m_value = static_cast<int16_t>(BackupNumber(options[n], "Value", kInt16Min, kInt16Max));
            option.m_param =
                static_cast<uint8_t>(BackupNumber(options[n], "Parm1", 0, std::numeric_limits<uint8_t>::max()));
        }
    }
    item.m_price = BackupNumber(object, "Price", 0, kInt32Max);
    item.m_salePrice = item.m_price;
    return item;
}

}  // namespace

// Leaves m_pendingSaves alone, so that saves still under way can count themselves off when their
// answers arrive.
void CMCStoreInfoBackup::Reset() {
    m_loaded = false;
    m_title.clear();
    m_items.clear();
    m_saveUrl = web_service::Url(kSavePath);
    m_loadUrl = web_service::Url(kLoadPath);
}

// Keeps the title and the loaded flag, unlike Reset.
void CMCStoreInfoBackup::ClearItems() { m_items.clear(); }

void CMCStoreInfoBackup::RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName,
                                     int32_t shopKind) {
    if (accountId == 0 || characterId == 0) return;
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    works->Queue<CMCStoreInfoBackupLoadAsyncWork>(m_loadUrl, accountId, characterId, worldName,
                                                  web_form::TokenText(GetClientState().m_webAuthToken), shopKind);
}

void CMCStoreInfoBackup::RequestSave(int32_t shopKind) {
    m_saveKind = shopKind;
    const CClientState& state = GetClientState();
    std::vector<ITEM_RECORD> items;
    for (int32_t n = 0; n < state.GetMyShopItemCount(); ++n) items.push_back(state.GetMyShopItemByOrder(n));
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    // The record is formatted at this point, so later changes to the title or the shop list do not
    // reach a save already queued.
    works->Queue<CMCStoreInfoBackupSaveAsyncWork>(m_saveUrl, static_cast<uint32_t>(state.m_aid),
                                                  static_cast<uint32_t>(state.m_gid), state.m_serverName,
                                                  web_form::TokenText(state.m_webAuthToken),
                                                  FormatRecord(m_title, items), shopKind);
    // Counted only once the work is queued; OnSaveComplete takes it off again.
    ++m_pendingSaves;
}

std::string CMCStoreInfoBackup::FormatRecord(const std::string& title, const std::vector<ITEM_RECORD>& items) {
    Json::Value record(Json::objectValue);
    record["Title"] = title;
    Json::Value list;  // null without items
    for (const ITEM_RECORD& item : items) list.append(ItemObject(item));
    record["Item"] = list;
    Json::Value outer(Json::objectValue);
    outer["data"] = record;
    return web_answer::Write(outer);
}

void CMCStoreInfoBackup::ReadRecord(const Json::Value& record, std::string& title, std::vector<ITEM_RECORD>& items) {
    items.clear();
    title = BackupTitleOf(web_answer::String(web_answer::Member(record, "Title")));
    const Json::Value& list = web_answer::Member(record, "Item");
    // A null or missing list still leaves the title just read, with no items.
    if (!list.isArray()) return;
    for (const Json::Value& element : list) {
        // The limit counts items taken, not elements seen, so skipped elements use up none of it.
        if (items.size() >= kMaxItems) break;
        // A null element still takes a place as an item, while numbers, texts and arrays are
        // skipped.
        if (element.isObject() || element.isNull()) items.push_back(ReadBackupItem(element));
    }
}

void CMCStoreInfoBackup::OnLoadComplete(const AsyncWorkResult& result, const std::string& answer) {
    Json::Value root;
    // A failed or unreadable answer leaves the loaded flag, title and items as they were.
    if (!result.success || !web_answer::Parse(answer, root)) return;
    const int32_t type = web_answer::Int(web_answer::Member(root, "Type"), 0);
    if (type == kBackupNothingStored) {
        // Having nothing stored is a valid answer, so the load counts as done, but the title and
        // items are not touched and no window is told.
        m_loaded = true;
        return;
    }
    if (type != kBackupRecordFound) return;
    const Json::Value& record = web_answer::Member(root, "data");
    ReadRecord(record, m_title, m_items);
    m_loaded = true;
    // A record without a title and items leaves the windows alone.
    if (!web_answer::Member(record, "Item").isNull() || !m_title.empty()) TellSetupWindow();
}

void CMCStoreInfoBackup::OnSaveComplete(const AsyncWorkResult& result, const std::string& answer) {
    // Taken off before any early return, so that a failed save does not stay pending.
    --m_pendingSaves;
    Json::Value root;
    if (!result.success || !web_answer::Parse(answer, root)) return;
    if (web_answer::Int(web_answer::Member(root, "Type"), 0) != kBackupStored) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine,
                        MsgStr(m_saveKind == kBuyingKind ? kMsgSavedBuying : kMsgSavedVending), kSavedLineColour);
}

void CMCStoreInfoBackup::TellSetupWindow() {
    UIWindow* window = g_windowMgr.GetWindow(kVendingSetupWnd);
    if (window == nullptr) window = g_windowMgr.GetWindow(kBuyingSetupWnd);
    // The cast gives null both for no window and for one that is not a restore target, and then
    // nothing is told.
    if (auto* target = dynamic_cast<MerchantShopRestoreTarget*>(window)) target->RestoreFromBackup();
}

void CMCStoreInfoBackup::ApplyToShopMakeList(bool buyingShop, int32_t rowCount) {
    CClientState& state = GetClientState();
    const int32_t kind = buyingShop ? kBuyingKind : kVendingKind;
    size_t n = 0;
    // `handled` counts every item looked at, while `n` moves only past kept ones. With a rowCount
    // of 3 and items A, B, C where B is not found, A is kept, B is erased, C slides into its place
    // and is handled third, leaving A and C.
    for (int32_t handled = 0; handled < rowCount && n < m_items.size(); ++handled) {
        const ITEM_RECORD& saved = m_items[n];
        auto [found, entry] = state.FindEqualMirrorItem(saved);
        if (!found) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(n));
            // `n` stays put because the erase has already brought the next item to this index.
            continue;
        }
        // With 30 in the mirror entry and 10 saved, a vending shop offers 10; with 5 and 10 it
        // offers 5. A buying shop keeps the entry's count.
        if (!buyingShop) entry.m_count = std::min(entry.m_count, saved.m_count);
        // An entry with index 0 is not moved, yet its saved item stays in the backup and uses up a
        // row.
        if (entry.m_index != 0) {
            state.AddShopMakeItem(entry, buyingShop, 0);
            state.RemoveMerchantMirrorItem(entry, kind, 0);
        }
        ++n;
    }
}
