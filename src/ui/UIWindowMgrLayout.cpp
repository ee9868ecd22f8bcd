// The window layout in the settings store: every placement record and the
// layout options of the window manager, one 4-byte REG_DWORD per field under
// the product key's "\UIRectInfo", read once at start-up and written at exit.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ClientInfoConfig.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;

constexpr char kLayoutSubkey[] = "\\UIRectInfo";
constexpr uint32_t kValueSize = 4;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kDefaultMinimapArgb = 0xAAFFFFFF;

std::string LayoutKeyPath() { return std::string(kProductRegistryKey) + kLayoutSubkey; }

// What happens right after a value was read (or could not be read).
enum class LoadRule {
    Plain,            // a value that cannot be read leaves the target as it is
    DragAll,          // 1 unless the value read is 0
    ZeroWhenMissing,  // 0 when the value cannot be read
    OneWhenMissing,   // 1 when the value cannot be read
    MinimapArgb,      // only opaque white survives; anything else is the default colour
    StoreCount,       // ITEMSTOREWNDNUM: anything but 8 resets the storage records
    StoreSub,         // read only when ITEMSTOREWNDNUM was 8
    MiniMapFirst,     // the mini-map record gets its default before this value
    FiniteFloat,      // a float's bits; a value that is no finite number counts as missing
};

using LayoutTarget = std::variant<int32_t*, uint32_t*, float*, uint8_t*>;

struct LayoutValue {
    std::string name;
    LayoutTarget target;
    LoadRule rule = LoadRule::Plain;
};

// A target as the 4-byte value the store holds; a one-byte flag fills the
// low byte.
uint32_t TargetBits(const LayoutTarget& target) {
    if (auto* const* value = std::get_if<int32_t*>(&target)) return static_cast<uint32_t>(**value);
    if (auto* const* value = std::get_if<uint32_t*>(&target)) return **value;
    if (auto* const* value = std::get_if<float*>(&target)) return std::bit_cast<uint32_t>(**value);
    return **std::get_if<uint8_t*>(&target);
}

void SetTargetBits(const LayoutTarget& target, uint32_t bits) {
    if (auto* const* number = std::get_if<int32_t*>(&target)) {
        **number = static_cast<int32_t>(bits);
    } else if (auto* const* word = std::get_if<uint32_t*>(&target)) {
        **word = bits;
    } else if (auto* const* real = std::get_if<float*>(&target)) {
        **real = std::bit_cast<float>(bits);
    } else {
        **std::get_if<uint8_t*>(&target) = static_cast<uint8_t>(bits);
    }
}

// The list of values in the order in which they are read and written.
class LayoutValueList {
public:
    void Add(const char* name, LayoutTarget target, LoadRule rule = LoadRule::Plain) {
        m_values.push_back({name, target, rule});
    }
    void AddRect(const std::string& stem, WindowPlacement& record, LoadRule rule = LoadRule::Plain) {
        m_values.push_back({stem + ".X", &record.x, rule});
        m_values.push_back({stem + ".Y", &record.y, rule});
        m_values.push_back({stem + ".W", &record.w, rule});
        m_values.push_back({stem + ".H", &record.h, rule});
    }
    void AddField(const std::string& stem, const char* field, LayoutTarget target,
                  LoadRule rule = LoadRule::Plain) {
        m_values.push_back({stem + "." + field, target, rule});
    }

    const std::vector<LayoutValue>& Values() const { return m_values; }

private:
    std::vector<LayoutValue> m_values;
};

std::vector<LayoutValue> ListLayoutValues(WindowLayout& layout) {
    LayoutValueList list;
    list.Add("m_minimapZoomWnd", &layout.minimapZoom, LoadRule::FiniteFloat);
    list.Add("M_ISDRAGALL", &layout.isDragAll, LoadRule::DragAll);
    list.Add("M_ISDRAWCOMPASS", &layout.isDrawCompass, LoadRule::ZeroWhenMissing);
    list.Add("M_MINIMAPARGB", &layout.minimapArgb, LoadRule::MinimapArgb);
    list.Add("M_CHATWNDSTATUS", &layout.chatWndStatus);
    list.Add("M_CHATWNDHEIGHT", &layout.chatWndHeight);
    list.Add("M_CHATWNDX", &layout.chatWndX);
    list.Add("M_CHATWNDY", &layout.chatWndY);
    list.Add("M_CHATWNDSHOW", &layout.chatWndShow);
    list.AddRect("SAYDIALOGWNDINFO", layout.sayDialogWnd);
    list.AddRect("CHOOSEWNDINFO", layout.chooseWnd);

    list.AddRect("BASICINFOWNDINFO", layout.basicInfoWnd);
    list.AddField("BASICINFOWNDINFO", "ISSHOW", &layout.basicInfoWnd.isShow);

    ItemWndPlacement& item = layout.itemWnd;
    list.AddRect("ITEMWNDINFO", item);
    list.AddField("ITEMWNDINFO", "ORGHEIGHT", &item.orgHeight);
    list.AddField("ITEMWNDINFO", "CURTAB", &item.curTab);
    list.AddField("ITEMWNDINFO", "CURRADIO1", &item.curRadio1);
    list.AddField("ITEMWNDINFO", "CURRADIO2", &item.curRadio2);
    list.AddField("ITEMWNDINFO", "CURRADIO3", &item.curRadio3);
    list.AddField("ITEMWNDINFO", "SHOW", &item.show);

    list.AddRect("QUESTWNDINFO", layout.questWnd);
    list.AddField("QUESTWNDINFO", "ORGHEIGHT", &layout.questWnd.orgHeight);
    list.AddField("QUESTWNDINFO", "CURTAB", &layout.questWnd.curTab);
    list.AddField("QUESTWNDINFO", "SHOW", &layout.questWnd.show);
    list.AddField("QUESTDISPWNDINFO", "QUESTDISPLAY", &layout.questDisplay.questDisplay);

    const auto addFolding = [&list](const char* stem, FoldingPlacement& record) {
        list.AddRect(stem, record);
        list.AddField(stem, "ORGHEIGHT", &record.orgHeight);
        list.AddField(stem, "SHOW", &record.show, LoadRule::ZeroWhenMissing);
    };
    addFolding("STATUSWNDINFO", layout.statusWnd);
    addFolding("EQUIPWNDINFO", layout.equipWnd);
    addFolding("OPTIONWNDINFO", layout.optionWnd);

    const auto addShown = [&list](const char* stem, ShowPlacement& record) {
        list.AddRect(stem, record);
        list.AddField(stem, "SHOW", &record.show, LoadRule::ZeroWhenMissing);
    };
    addShown("SHORTENITEMWNDINFO", layout.shortenItemWnd);
    addShown("SHORTCUTWNDINFO", layout.shortcutWnd);
    list.AddRect("CHATROOMWNDINFO", layout.chatRoomWnd);

    list.AddRect("ITEMSTOREWNDINFO", layout.itemStoreWnd);
    list.AddField("ITEMSTOREWNDINFO", "subWnd", &layout.itemStoreWnd.subWnd);
    list.Add("ITEMSTOREWNDNUM", &layout.itemStoreWndNum, LoadRule::StoreCount);
    for (ItemStoreSubPlacement& record : layout.itemStoreSubWnd) {
        list.AddRect("ITEMSTOREWNDINFO_" + std::to_string(record.Index()), record, LoadRule::StoreSub);
    }
    list.AddField("ITEMSTOREWNDINFO", "findWnd", &layout.itemStoreWnd.findWnd);

    list.AddRect("ITEMSTOREFINDWNDINFO", layout.itemStoreFindWnd);
    list.AddRect("BOOKINGLISTWNDINFO", layout.bookingListWnd);
    list.AddRect("BOOKINGMBWNDINFO", layout.bookingMbWnd);
    list.AddRect("BOOKINGWNDINFO", layout.bookingWnd);
    list.AddRect("BOOKINGMBCHECKWNDINFO", layout.bookingMbCheckWnd);
    list.AddRect("ITEMSHOPWNDINFO", layout.itemShopWnd);
    list.AddRect("ITEMSELLWNDINFO", layout.itemSellWnd);
    list.AddRect("ITEMPURCHASEWNDINFO", layout.itemPurchaseWnd);

    MessengerGroupPlacement& messenger = layout.messengerGroupWnd;
    list.AddRect("MESSENGERGROUPWNDINFO", messenger);
    list.AddField("MESSENGERGROUPWNDINFO", "SHOW", &messenger.show, LoadRule::ZeroWhenMissing);
    list.AddField("MESSENGERGROUPWNDINFO", "RADIO", &messenger.radio, LoadRule::OneWhenMissing);
    list.AddField("MESSENGERGROUPWNDINFO", "SIZEMODE", &messenger.sizeMode, LoadRule::ZeroWhenMissing);

    list.AddRect("EXCHANGEACCEPTWNDINFO", layout.exchangeAcceptWnd);
    addShown("SKILLLISTWNDINFO", layout.skillListWnd);
    addShown("MERCHANTITEMWNDINFO", layout.merchantItemWnd);
    list.AddRect("MERCHANTMIRRORITEMWNDINFO", layout.merchantMirrorItemWnd);
    list.AddRect("MERCHANTSHOPMAKEWNDINFO", layout.merchantShopMakeWnd);
    list.AddRect("MERCHANTITEMSHOPWNDINFO", layout.merchantItemShopWnd);
    list.AddRect("MERCHANTITEMMYSHOPWNDINFO", layout.merchantItemMyShopWnd);
    list.AddRect("MERCHANTITEMPURCHASEWNDINFO", layout.merchantItemPurchaseWnd);
    list.AddRect("ITEMCOLLECTIONWNDINFO", layout.itemCollectionWnd);
    list.AddRect("COMBINEDCARDITEMCOLLECTIONWNDINFO", layout.combinedCardItemCollectionWnd);
    list.AddRect("ITEMPARAMCHANGEDISPLAYWNDINFO", layout.itemParamChangeDisplayWnd);
    list.AddRect("PARTYSETTINGWNDINFO", layout.partySettingWnd);
    list.AddRect("DETAILLEVELWNDINFO", layout.unusedDetailLevelWnd);
    list.AddRect("WHISPERWNDINFO", layout.whisperWnd);
    list.AddRect("FRIENDOPTIONWNDINFO", layout.friendOptionWnd);
    list.AddRect("ITEMCOMPOSITIONWNDINFO", layout.itemCompositionWnd);
    list.AddRect("ITEMIDENTIFYWNDINFO", layout.itemIdentifyWnd);
    list.AddRect("SUBCHATWNDST", layout.subChatSt);
    list.AddRect("SUBCHATWNDBT", layout.subChatBt);
    list.Add("CHATWNDSTICKON", &layout.chatWndStickOn);
    list.Add("ONSTSUBCHAT", &layout.onStSubChat);
    list.Add("ONBTSUBCHAT", &layout.onBtSubChat);
    list.AddField("MEMORIALDUNWND", "X", &layout.memorialDunX);
    list.AddField("MEMORIALDUNWND", "Y", &layout.memorialDunY);
    list.AddRect("QUICKSLOTWNDINFO", layout.quickSlotWnd);
    list.AddRect("BATTLEFIELDWNDINFO", layout.battlefieldWnd);
    list.AddRect("GUILDHELPERWNDINFO", layout.guildHelperWnd);
    list.AddRect("BUYINGSTOREMAKEWNDINFO", layout.buyingStoreMakeWnd);
    list.AddRect("BUYINGSTOREMIRRORITEMWNDINFO", layout.buyingStoreMirrorItemWnd);
    list.AddRect("BUYINGSTOREITEMMYSHOPWNDINFO", layout.buyingStoreItemMyShopWnd);
    list.AddRect("BUYINGSTOREITEMSHOPWNDINFO", layout.buyingStoreItemShopWnd);
    list.AddRect("BUYINGSTOREITEMSELLWNDINFO", layout.buyingStoreItemSellWnd);
    list.AddRect("BUYINGSTOREMIRRORSELLLISTWNDINFO", layout.buyingStoreMirrorSellListWnd);
    list.AddRect("REPLAYRECCONTROLWNDINFO", layout.replayRecControlWnd);

    list.AddRect("NAVIGATIONWNDINFO", layout.navigationWnd);
    list.AddField("NAVIGATIONWNDINFO", "ISSCREEN", &layout.navigationWnd.isScreen);

    MiniMapPlacement& miniMap = layout.miniMapWnd;
    list.AddField("MINIMAPWNDINFO", "X", &miniMap.x, LoadRule::MiniMapFirst);
    list.AddField("MINIMAPWNDINFO", "Y", &miniMap.y);
    list.AddField("MINIMAPWNDINFO", "SHOWQUEST", &miniMap.showQuest);
    list.AddField("MINIMAPWNDINFO", "WHOWNPC", &miniMap.whowNpc);
    list.AddField("MINIMAPWNDINFO", "WHOWMEMBER", &miniMap.whowMember);

    list.AddField("ACHTRACINGWNDINFO", "X", &layout.achTracingWnd.x);
    list.AddField("ACHTRACINGWNDINFO", "Y", &layout.achTracingWnd.y);
    list.AddField("PREVIEWEQUIPWNDINFO", "X", &layout.previewEquipWnd.x);
    list.AddField("PREVIEWEQUIPWNDINFO", "Y", &layout.previewEquipWnd.y);
    list.AddField("SWAPEQUIPMENTWNDINFO", "X", &layout.swapEquipmentWnd.x);
    list.AddField("SWAPEQUIPMENTWNDINFO", "Y", &layout.swapEquipmentWnd.y);
    list.AddRect("DETAILLEVELWNDINFO", layout.detailLevelWnd);
    list.AddRect("PETINFOWNDINFO", layout.petInfoWnd);
    list.AddRect("HOMUNINFOWNDINFO", layout.homunInfoWnd);
    list.AddRect("MERINFOWNDINFO", layout.merInfoWnd);
    list.AddRect("ADVEN_REGISTERWNDINFO", layout.advenRegisterWnd);
    list.AddRect("ADVEN_JOINWNDINFO", layout.advenJoinWnd);
    list.AddRect("ADVEN_PARTYBOARDWNDINFO", layout.advenPartyBoardWnd);
    return list.Values();
}

// Reads a value the way the registry fills a 4-byte buffer: a value of up to
// 4 bytes is copied over the low bytes of `bits` (whatever its type), a
// longer one does not fit and counts as missing. False when nothing was read.
bool ReadLayoutValue(const platform::SettingsStore& store, const std::string& key, const std::string& name,
                     uint32_t& bits) {
    const std::optional<platform::RegistryValue> value =
        store.QueryValue(RegistryRoot::LocalMachine, key, name);
    if (!value || value->data.size() > kValueSize) return false;
    for (size_t i = 0; i < value->data.size(); ++i) {
        const uint32_t shift = static_cast<uint32_t>(8 * i);
        bits = (bits & ~(0xFFu << shift)) | static_cast<uint32_t>(value->data[i]) << shift;
    }
    return true;
}

// The value after the rule of its entry; `read` tells whether it was read
// and `before` is the target's value before the read.
uint32_t ApplyLoadRule(LoadRule rule, bool read, uint32_t bits, uint32_t before) {
    switch (rule) {
        case LoadRule::DragAll:
            return (read && bits == 0) ? 0 : 1;
        case LoadRule::ZeroWhenMissing:
            return read ? bits : 0;
        case LoadRule::OneWhenMissing:
            return read ? bits : 1;
        case LoadRule::MinimapArgb:
            return (read && bits == kOpaqueWhite) ? kOpaqueWhite : kDefaultMinimapArgb;
        case LoadRule::FiniteFloat:
            // The mini map scales by the zoom; a stored NaN or infinity from
            // an edited settings file would make its sizes undefined.
            return std::isfinite(std::bit_cast<float>(bits)) ? bits : before;
        default:
            return bits;
    }
}

}  // namespace

void UIWindowMgr::ResetWindowInfo() {
    if (!m_windowInfoResetPending) return;
    m_windowInfoResetPending = false;
    m_windowLayout.ResetOn(CurrentScreenSize());
}

void UIWindowMgr::LoadWindowInfo() {
    const platform::SettingsStore& store = platform::GetSettings();
    const std::string key = LayoutKeyPath();
    if (!store.KeyExists(RegistryRoot::LocalMachine, key)) {
        ResetWindowInfo();
        return;
    }
    const ScreenSize screen = CurrentScreenSize();
    WindowLayout& layout = m_windowLayout;
    bool readStoreSubWindows = true;
    for (const LayoutValue& value : ListLayoutValues(layout)) {
        if (value.rule == LoadRule::StoreSub && !readStoreSubWindows) continue;
        if (value.rule == LoadRule::MiniMapFirst) layout.miniMapWnd.SetDefaultOn(screen);

        const uint32_t before = TargetBits(value.target);
        uint32_t bits = before;
        const bool read = ReadLayoutValue(store, key, value.name, bits);
        SetTargetBits(value.target, ApplyLoadRule(value.rule, read, bits, before));

        if (value.rule == LoadRule::StoreCount &&
            layout.itemStoreWndNum != WindowLayout::kItemStoreSubWindows) {
            readStoreSubWindows = false;
            for (ItemStoreSubPlacement& record : layout.itemStoreSubWnd) record.SetDefaultOn(screen);
            layout.itemStoreWndNum = WindowLayout::kItemStoreSubWindows;
            layout.itemStoreWnd.SetDefaultOn(screen);
        }
    }
}

void UIWindowMgr::SaveWindowInfo() {
    // Windows are saved as they move and close; without a settings store
    // (tools and tests that have none) there is nowhere to keep them.
    platform::SettingsStore* store = platform::GetServices().settings;
    if (store == nullptr) return;
    const std::string key = LayoutKeyPath();
    if (!store->CreateKey(RegistryRoot::LocalMachine, key)) return;
    for (const LayoutValue& value : ListLayoutValues(m_windowLayout)) {
        platform::WriteDword(*store, RegistryRoot::LocalMachine, key, value.name, TargetBits(value.target));
    }
}
