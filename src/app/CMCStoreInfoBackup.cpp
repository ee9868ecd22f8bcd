#include "app/CMCStoreInfoBackup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kBackupFolder = "SaveData";
constexpr const char* kBackupHeader = "MerchantStore 1";
constexpr const char* kBackupTitleKey = "Title";
constexpr const char* kBackupItemKey = "Item";
constexpr int64_t kBackupMaxCount = 30000;
constexpr int64_t kBackupMaxRefine = 255;

// The title as the file keeps it: no control bytes (a line end would end
// the line), at most 36 bytes, never cut inside a double-byte character.
std::string BackupTitleOf(const std::string& title) {
    std::string clean;
    for (const char c : title) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    if (clean.size() <= CMCStoreInfoBackup::kMaxTitleBytes) return clean;
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t end = 0;
    while (end < clean.size()) {
        const size_t next = platform::NextCharOffset(codePage, clean, end);
        if (next > CMCStoreInfoBackup::kMaxTitleBytes || next <= end) break;
        end = next;
    }
    return clean.substr(0, end);
}

// One whole decimal field within [low, high].
bool ReadBackupField(std::istringstream& fields, int64_t low, int64_t high, int64_t& value) {
    std::string token;
    if (!(fields >> token)) return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(token.c_str(), &end, 10);
    if (errno != 0 || end == token.c_str() || *end != '\0') return false;
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool ReadBackupItem(const std::string& rest, ITEM_RECORD& item) {
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t kInt16Max = std::numeric_limits<int16_t>::max();
    constexpr int64_t kInt16Min = std::numeric_limits<int16_t>::min();
    std::istringstream fields(rest);
    int64_t id = 0;
    int64_t count = 0;
    int64_t identified = 0;
    int64_t refine = 0;
    int64_t optionCount = 0;
    int64_t price = 0;
    if (!ReadBackupField(fields, 1, kInt32Max, id) || !ReadBackupField(fields, 0, kBackupMaxCount, count) ||
        !ReadBackupField(fields, 0, 1, identified) || !ReadBackupField(fields, 0, kBackupMaxRefine, refine)) {
        return false;
    }
    item = ITEM_RECORD();
    item.SetItemId(static_cast<int32_t>(id));
    item.m_count = static_cast<int32_t>(count);
    item.m_identified = static_cast<uint8_t>(identified);
    item.m_refine = static_cast<int32_t>(refine);
    for (int32_t& card : item.m_cards) {
        int64_t value = 0;
        if (!ReadBackupField(fields, kInt32Min, kInt32Max, value)) return false;
        card = static_cast<int32_t>(value);
    }
    if (!ReadBackupField(fields, 0, ITEM_RECORD::kOptionCount, optionCount)) return false;
    item.m_optionCount = static_cast<int32_t>(optionCount);
    for (ITEM_RANDOM_OPTION& option : item.m_options) {
        int64_t optionId = 0;
        int64_t value = 0;
        int64_t param = 0;
        if (!ReadBackupField(fields, kInt16Min, kInt16Max, optionId) ||
            !ReadBackupField(fields, kInt16Min, kInt16Max, value) || !ReadBackupField(fields, 0, 255, param)) {
            return false;
        }
        option.m_id = static_cast<int16_t>(optionId);
        option.m_value = static_cast<int16_t>(value);
        option.m_param = static_cast<uint8_t>(param);
    }
    if (!ReadBackupField(fields, 0, kInt32Max, price)) return false;
    std::string extra;
    if (fields >> extra) return false;
    item.m_price = static_cast<int32_t>(price);
    item.m_salePrice = item.m_price;
    return true;
}

// The line's key and what follows the first space.
void SplitBackupLine(const std::string& line, std::string& key, std::string& rest) {
    const size_t space = line.find(' ');
    key = line.substr(0, space);
    rest = space == std::string::npos ? std::string() : line.substr(space + 1);
}

}  // namespace

void CMCStoreInfoBackup::Reset() {
    m_loaded = false;
    m_title.clear();
    m_items.clear();
}

void CMCStoreInfoBackup::ClearItems() { m_items.clear(); }

std::string CMCStoreInfoBackup::FilePath(uint32_t accountId, uint32_t characterId, int32_t shopKind) {
    return std::string(kBackupFolder) + "\\MerchantStore_" + std::to_string(accountId) + "_" +
           std::to_string(characterId) + "_" + std::to_string(shopKind == kBuyingKind ? 1 : 0) + ".txt";
}

std::string CMCStoreInfoBackup::FormatRecord(const std::string& title, const std::vector<ITEM_RECORD>& items) {
    std::string text = std::string(kBackupHeader) + "\n";
    text += std::string(kBackupTitleKey) + " " + BackupTitleOf(title) + "\n";
    for (const ITEM_RECORD& item : items) {
        const int32_t optionCount = std::clamp(item.m_optionCount, 0, ITEM_RECORD::kOptionCount);
        std::ostringstream line;
        line << kBackupItemKey << ' ' << ItemIdOf(item) << ' ' << item.m_count << ' '
             << (item.m_identified != 0 ? 1 : 0) << ' ' << item.m_refine;
        for (const int32_t card : item.m_cards) line << ' ' << card;
        line << ' ' << optionCount;
        for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n) {
            const ITEM_RANDOM_OPTION& option = item.m_options[n];
            const bool used = n < optionCount;
            line << ' ' << (used ? option.m_id : 0) << ' ' << (used ? option.m_value : 0) << ' '
                 << (used ? static_cast<int32_t>(option.m_param) : 0);
        }
        line << ' ' << std::max(item.m_price, 0) << '\n';
        text += line.str();
    }
    return text;
}

bool CMCStoreInfoBackup::ParseRecord(const std::string& text, std::string& title, std::vector<ITEM_RECORD>& items,
                                     std::string& reason) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.empty() || lines[0] != kBackupHeader) {
        reason = "it does not start with \"" + std::string(kBackupHeader) + "\"";
        return false;
    }
    std::string key;
    std::string rest;
    if (lines.size() < 2) {
        reason = "the title line is missing";
        return false;
    }
    SplitBackupLine(lines[1], key, rest);
    if (key != kBackupTitleKey) {
        reason = "line 2 is not the title";
        return false;
    }
    std::string readTitle = rest;
    std::vector<ITEM_RECORD> readItems;
    for (size_t n = 2; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        SplitBackupLine(lines[n], key, rest);
        ITEM_RECORD item;
        if (key != kBackupItemKey || !ReadBackupItem(rest, item)) {
            reason = "line " + std::to_string(n + 1) + " is not an item of the saved shop";
            return false;
        }
        if (readItems.size() >= kMaxItems) {
            reason = "it holds more than " + std::to_string(kMaxItems) + " items";
            return false;
        }
        readItems.push_back(item);
    }
    title = BackupTitleOf(readTitle);
    items = std::move(readItems);
    return true;
}

void CMCStoreInfoBackup::RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& /*characterName*/,
                                     int32_t shopKind) {
    if (accountId == 0 || characterId == 0) return;
    const std::string path = FilePath(accountId, characterId, shopKind);
    std::vector<uint8_t> bytes;
    platform::FileSystem& files = platform::GetFileSystem();
    const platform::FileReadResult read = platform::ReadWholeFile(files, path, kMaxFileBytes, bytes);
    if (read.status == platform::FileReadStatus::Read) {
        std::string title;
        std::vector<ITEM_RECORD> items;
        std::string reason;
        if (!ParseRecord(std::string(bytes.begin(), bytes.end()), title, items, reason)) {
            std::fprintf(stderr, "merchant store backup: %s is damaged (%s); the saved shop is not restored\n",
                         path.c_str(), reason.c_str());
        } else {
            m_title = title;
            m_items = std::move(items);
            m_loaded = true;
        }
    } else if (read.status == platform::FileReadStatus::Missing) {
        m_loaded = true;
    } else {
        std::fprintf(stderr, "merchant store backup: %s\n",
                     platform::DescribeRefusedRead(path, read, kMaxFileBytes).c_str());
    }
    // The window is told in every case, so that its restore button comes back.
    TellSetupWindow();
}

void CMCStoreInfoBackup::TellSetupWindow() {
    UIWindow* window = g_windowMgr.GetWindow(kVendingSetupWnd);
    if (window == nullptr) window = g_windowMgr.GetWindow(kBuyingSetupWnd);
    if (auto* target = dynamic_cast<MerchantShopRestoreTarget*>(window)) target->RestoreFromBackup();
}

void CMCStoreInfoBackup::RequestSave(int32_t shopKind) {
    m_saveKind = shopKind;
    const CClientState& state = GetClientState();
    if (state.m_aid == 0 || state.m_gid == 0) return;
    std::vector<ITEM_RECORD> items;
    for (int32_t n = 0; n < state.GetMyShopItemCount(); ++n) items.push_back(state.GetMyShopItemByOrder(n));
    const std::string text = FormatRecord(m_title, items);
    const std::string path =
        FilePath(static_cast<uint32_t>(state.m_aid), static_cast<uint32_t>(state.m_gid), shopKind);
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kBackupFolder) && !files.CreateDirectories(kBackupFolder)) {
        std::fprintf(stderr, "merchant store backup: the folder %s cannot be made; the shop is not saved\n",
                     kBackupFolder);
        return;
    }
    if (!files.WriteFileAtomically(path, text.data(), text.size())) {
        std::fprintf(stderr, "merchant store backup: %s cannot be written; the shop is not saved\n", path.c_str());
        return;
    }
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(shopKind == kBuyingKind ? kMsgSavedBuying : kMsgSavedVending),
                        kSavedLineColour);
}

void CMCStoreInfoBackup::ApplyToShopMakeList(bool buyingShop, int32_t rowCount) {
    CClientState& state = GetClientState();
    const int32_t kind = buyingShop ? kBuyingKind : kVendingKind;
    size_t n = 0;
    for (int32_t handled = 0; handled < rowCount && n < m_items.size(); ++handled) {
        const ITEM_RECORD& saved = m_items[n];
        auto [found, entry] = state.FindEqualMirrorItem(saved);
        if (!found) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        if (!buyingShop) entry.m_count = std::min(entry.m_count, saved.m_count);
        if (entry.m_index != 0) {
            state.AddShopMakeItem(entry, buyingShop, 0);
            state.RemoveMerchantMirrorItem(entry, kind, 0);
        }
        ++n;
    }
}
