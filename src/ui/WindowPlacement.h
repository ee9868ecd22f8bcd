#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ScreenLayout.h"

// Where the player left a kind of window: position, size and a few per-kind
// settings. The window manager keeps one record per kind for the whole run;
// the layout persistence fills the records at start-up and writes them back
// at exit, the factory hands each new window its record (window message 34)
// and the window writes its final rectangle back into it when it is saved.
//
// A window that gets its record checks it with IsValid and, when that fails,
// calls SetDefault, so a layout saved on a larger screen falls back to the
// defaults instead of opening off screen. IsValid and SetDefault work on the
// renderer's current screen; IsValidOn and SetDefaultOn take the screen.
struct PlacementRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    bool operator==(const PlacementRect&) const = default;
};

// A standard rectangle record (x, y, w, h) checked by one of the common rules.
class WindowPlacement {
public:
    enum class Rule {
        None,      // no check: every content is used as it is
        Exact,     // w and h equal the rule's size; fits with that size
        Minimum,   // w and h at least the rule's size; fits with its own size
        Positive,  // w and h above 0; fits with its own size
    };
    // How the default rectangle's position is placed on the screen.
    enum class Origin {
        Screen,     // x and y are screen pixels
        Layout640,  // x through CenterX, y through ScaleY (a 640 x 480 layout)
        RightEdge,  // x is counted back from the screen's right edge
    };

    WindowPlacement() = default;
    WindowPlacement(Rule rule, int32_t ruleWidth, int32_t ruleHeight, PlacementRect defaultRect,
                    Origin origin = Origin::Screen);
    virtual ~WindowPlacement() = default;

    WindowPlacement(const WindowPlacement&) = default;
    WindowPlacement& operator=(const WindowPlacement&) = default;

    bool IsValid() const { return IsValidOn(CurrentScreenSize()); }
    void SetDefault() { SetDefaultOn(CurrentScreenSize()); }

    virtual bool IsValidOn(const ScreenSize& screen) const;
    virtual void SetDefaultOn(const ScreenSize& screen);

    PlacementRect Rect() const { return {x, y, w, h}; }
    void SetRect(const PlacementRect& rect);

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

protected:
    // x >= 0, y >= 0, x <= W - width and y <= H - height (signed comparisons).
    bool FitsOn(const ScreenSize& screen, int32_t width, int32_t height) const;
    // The record's common rule, and its default rectangle on `screen`.
    bool RuleHolds(const ScreenSize& screen) const;
    PlacementRect DefaultRectOn(const ScreenSize& screen) const;

private:
    Rule m_rule = Rule::None;
    int32_t m_ruleWidth = 0;
    int32_t m_ruleHeight = 0;
    PlacementRect m_defaultRect;
    Origin m_origin = Origin::Screen;
};

// A record with a shown flag after the rectangle. When the default leaves the
// flag alone, SetDefault keeps it.
class ShowPlacement : public WindowPlacement {
public:
    ShowPlacement(Rule rule, int32_t ruleWidth, int32_t ruleHeight, PlacementRect defaultRect,
                  int32_t defaultShow, bool defaultSetsShow = true);

    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t show = 0;

private:
    int32_t m_defaultShow = 0;
    bool m_defaultSetsShow = true;
};

// SHORTCUTWNDINFO: 290 wide, at most 136 high.
class ShortcutWndPlacement final : public ShowPlacement {
public:
    ShortcutWndPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
};

// A window that can be rolled up: its unfolded height and a shown flag.
class FoldingPlacement : public WindowPlacement {
public:
    FoldingPlacement(PlacementRect defaultRect, int32_t defaultOrgHeight);

    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t orgHeight = 0;
    int32_t show = 0;

private:
    int32_t m_defaultOrgHeight = 0;
};

// STATUSWNDINFO: 280 wide, 120 high or rolled up to 17.
class StatusWndPlacement final : public FoldingPlacement {
public:
    StatusWndPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
};

// EQUIPWNDINFO: 280 wide, 167, 17 or 187 high, or 345 while the
// swap-equipment panel is open.
class EquipWndPlacement final : public FoldingPlacement {
public:
    EquipWndPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;

    // 1 while the equipment window shows its swap-equipment panel; the
    // equipment window keeps it, it is not saved.
    int32_t swapEquipmentPanel = 0;
};

// BASICINFOWNDINFO: 220 wide, 55 (folded) or 134 high.
class BasicInfoPlacement final : public WindowPlacement {
public:
    BasicInfoPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t isShow = 0;
};

// ITEMWNDINFO: the inventory's rectangle, tab and radio buttons.
class ItemWndPlacement final : public WindowPlacement {
public:
    ItemWndPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t orgHeight = 0;
    int32_t curTab = 0;
    int32_t curRadio1 = 0;
    int32_t curRadio2 = 0;
    int32_t curRadio3 = 0;
    int32_t show = 0;
};

// QUESTWNDINFO: the quest list; not checked.
class QuestWndPlacement final : public WindowPlacement {
public:
    QuestWndPlacement();
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t orgHeight = 0;
    int32_t curTab = 0;
    int32_t show = 0;
};

// QUESTDISPWNDINFO.QUESTDISPLAY: one value, 1 shows the quest display.
struct QuestDisplaySetting {
    bool IsValid() const { return true; }
    void SetDefault() { questDisplay = 1; }

    int32_t questDisplay = 0;
};

// ITEMSTOREWNDINFO: the storage window and which of its sub windows is open.
// The default leaves findWnd alone.
class ItemStorePlacement final : public WindowPlacement {
public:
    ItemStorePlacement();
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t subWnd = 0;
    int32_t findWnd = 0;
};

// ITEMSTOREWNDINFO_0 to _7: the eight storage sub windows, laid out two by
// four by their index.
class ItemStoreSubPlacement final : public WindowPlacement {
public:
    static constexpr int32_t kCount = 8;

    explicit ItemStoreSubPlacement(int32_t index);
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t Index() const { return m_index; }

private:
    int32_t m_index = 0;
};

// MESSENGERGROUPWNDINFO: the friend and party window with its tab and size.
class MessengerGroupPlacement final : public WindowPlacement {
public:
    MessengerGroupPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t show = 0;
    int32_t radio = 0;
    int32_t sizeMode = 0;
};

// MERCHANTITEMSHOPWNDINFO (mode 0) and BUYINGSTOREITEMSHOPWNDINFO (mode 1):
// at least 280 wide in mode 0 and 350 in mode 1. The record keeps the mode of
// the window it belongs to.
class MerchantShopPlacement final : public WindowPlacement {
public:
    explicit MerchantShopPlacement(int32_t mode);
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

private:
    int32_t MinimumWidth() const;

    int32_t m_mode = 0;
};

// The guild windows' record: one rectangle for the seven pages and the page
// shown last (0 to 6).
class GuildPlacement final : public WindowPlacement {
public:
    static constexpr int32_t kLastTab = 6;

    GuildPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t tab = 0;
};

// SUBCHATWNDST (which 0) and SUBCHATWNDBT (which 1): the two sub chat
// windows, docked to the bottom of the screen.
class SubChatPlacement final : public WindowPlacement {
public:
    explicit SubChatPlacement(int32_t which);
    void SetDefaultOn(const ScreenSize& screen) override;

private:
    int32_t m_which = 0;
};

// NAVIGATIONWNDINFO: the navigation window is clamped onto the screen
// instead of being checked; ISSCREEN 1 is the wide, expanded window. Its
// default is the start-up one.
class NavigationPlacement final : public WindowPlacement {
public:
    static constexpr int32_t kHeight = 338;
    static constexpr int32_t kWideWidth = 272;
    static constexpr int32_t kNarrowWidth = 228;

    NavigationPlacement();
    void SetDefaultOn(const ScreenSize& screen) override;
    void ClampNavigation() { ClampNavigationOn(CurrentScreenSize()); }
    void ClampNavigationOn(const ScreenSize& screen);

    int32_t isScreen = 0;
};

// The mini map's record: a first position pair that the checks do not use,
// then the rectangle (MINIMAPWNDINFO.X and .Y are its x and y) and three
// display flags.
class MiniMapPlacement final : public WindowPlacement {
public:
    MiniMapPlacement();
    void SetDefaultOn(const ScreenSize& screen) override;

    int32_t firstX = 0;
    int32_t firstY = 0;
    int32_t showQuest = 0;
    int32_t whowNpc = 0;
    int32_t whowMember = 0;
};

// ACHTRACINGWNDINFO: a position only, strictly inside the left and top edges.
class AchTracingPlacement final : public WindowPlacement {
public:
    AchTracingPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;
};

// A character listed in the bot report window: its name, character id and
// the job shown for it.
struct MacroSuspect {
    std::string name;
    int32_t id = 0;
    int16_t job = 0;
};

// The macro report window's record; its size is not checked. It also keeps
// the picking switch and the listed suspects between openings.
class MacroReportPlacement final : public WindowPlacement {
public:
    MacroReportPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;

    uint8_t pickingMode = 0;
    std::vector<MacroSuspect> suspects;
};

// PREVIEWEQUIPWNDINFO: a position only, for a 280 x 260 window.
class PreviewEquipPlacement final : public WindowPlacement {
public:
    PreviewEquipPlacement();
    bool IsValidOn(const ScreenSize& screen) const override;
    void SetDefaultOn(const ScreenSize& screen) override;
};

// SWAPEQUIPMENTWNDINFO: centred for a 280 x 177 window; not checked.
class SwapEquipmentPlacement final : public WindowPlacement {
public:
    SwapEquipmentPlacement();
    void SetDefaultOn(const ScreenSize& screen) override;
};

// Every placement record and the layout options of the window manager.
struct WindowLayout {
    static constexpr int32_t kItemStoreSubWindows = ItemStoreSubPlacement::kCount;

    // ---- Manager options (values as the manager is constructed) ----
    float minimapZoom = 1.0f;           // "m_minimapZoomWnd", kept by its bit pattern
    uint8_t minimapMarkersOn = 1;       // the mini map shows the town markers (not saved)
    int32_t isDragAll = 1;              // "M_ISDRAGALL", 0 or 1
    int32_t isDrawCompass = 1;          // "M_ISDRAWCOMPASS"
    uint32_t minimapArgb = 0xAAFFFFFF;  // "M_MINIMAPARGB"
    int32_t chatWndStatus = 1;          // "M_CHATWNDSTATUS"
    int32_t chatWndHeight = 98;         // "M_CHATWNDHEIGHT"
    int32_t chatWndX = 0;               // "M_CHATWNDX"
    int32_t chatWndY = 0;               // "M_CHATWNDY"
    int32_t chatWndShow = 1;            // "M_CHATWNDSHOW"
    int32_t itemStoreWndNum = 0;        // "ITEMSTOREWNDNUM": saved sub-window records
    uint8_t chatWndStickOn = 1;         // "CHATWNDSTICKON"
    uint8_t onStSubChat = 0;            // "ONSTSUBCHAT"
    uint8_t onBtSubChat = 0;            // "ONBTSUBCHAT"
    int32_t memorialDunX = 0;           // "MEMORIALDUNWND.X"
    int32_t memorialDunY = 0;           // "MEMORIALDUNWND.Y"

    // ---- Records (the value-name stem in quotes) ----
    BasicInfoPlacement basicInfoWnd;                                          // "BASICINFOWNDINFO", window 0
    ItemWndPlacement itemWnd;                                                 // "ITEMWNDINFO", 8
    QuestWndPlacement questWnd;                                               // "QUESTWNDINFO", 321
    QuestDisplaySetting questDisplay;                                         // "QUESTDISPWNDINFO", 204
    StatusWndPlacement statusWnd;                                             // "STATUSWNDINFO", 11
    EquipWndPlacement equipWnd;                                               // "EQUIPWNDINFO", 10 and 139
    FoldingPlacement optionWnd;                                               // "OPTIONWNDINFO"
    ShowPlacement shortenItemWnd;                                             // "SHORTENITEMWNDINFO"
    WindowPlacement sayDialogWnd;                                             // "SAYDIALOGWNDINFO", 16
    WindowPlacement chooseWnd;                                                // "CHOOSEWNDINFO", 17
    WindowPlacement chatRoomWnd;                                              // "CHATROOMWNDINFO", 28
    ItemStorePlacement itemStoreWnd;                                          // "ITEMSTOREWNDINFO", 33
    std::array<ItemStoreSubPlacement, kItemStoreSubWindows> itemStoreSubWnd;  // "ITEMSTOREWNDINFO_%d"
    WindowPlacement itemStoreFindWnd;                                         // "ITEMSTOREFINDWNDINFO", 153
    WindowPlacement bookingListWnd;                                           // "BOOKINGLISTWNDINFO", 169
    WindowPlacement bookingMbWnd;                                             // "BOOKINGMBWNDINFO", 168
    WindowPlacement bookingWnd;                                               // "BOOKINGWNDINFO", 164
    WindowPlacement bookingMbCheckWnd;                                        // "BOOKINGMBCHECKWNDINFO", 170
    WindowPlacement itemShopWnd;                      // "ITEMSHOPWNDINFO", 22, 160, 254, 334
    WindowPlacement itemSellWnd;                      // "ITEMSELLWNDINFO", 24, 161
    WindowPlacement itemPurchaseWnd;                  // "ITEMPURCHASEWNDINFO", 23, 255, 335
    MessengerGroupPlacement messengerGroupWnd;        // "MESSENGERGROUPWNDINFO", 34
    ShortcutWndPlacement shortcutWnd;                 // "SHORTCUTWNDINFO", 36
    WindowPlacement exchangeAcceptWnd;                // "EXCHANGEACCEPTWNDINFO", 32
    ShowPlacement skillListWnd;                       // "SKILLLISTWNDINFO", 37
    std::array<ShowPlacement, 2> skillListInstances;  // not saved; windows 114 and 126
    ShowPlacement merchantItemWnd;                    // "MERCHANTITEMWNDINFO", 40
    WindowPlacement merchantItemMyShopWnd;            // "MERCHANTITEMMYSHOPWNDINFO", 45
    WindowPlacement buyingStoreItemMyShopWnd;         // "BUYINGSTOREITEMMYSHOPWNDINFO", 176
    WindowPlacement merchantMirrorItemWnd;            // "MERCHANTMIRRORITEMWNDINFO", 42
    WindowPlacement buyingStoreMirrorItemWnd;         // "BUYINGSTOREMIRRORITEMWNDINFO", 175
    WindowPlacement buyingStoreMirrorSellListWnd;     // "BUYINGSTOREMIRRORSELLLISTWNDINFO", 179
    WindowPlacement merchantShopMakeWnd;              // "MERCHANTSHOPMAKEWNDINFO", 41
    WindowPlacement buyingStoreMakeWnd;               // "BUYINGSTOREMAKEWNDINFO", 174
    MerchantShopPlacement merchantItemShopWnd;        // "MERCHANTITEMSHOPWNDINFO", 43
    MerchantShopPlacement buyingStoreItemShopWnd;     // "BUYINGSTOREITEMSHOPWNDINFO", 177
    WindowPlacement merchantItemPurchaseWnd;          // "MERCHANTITEMPURCHASEWNDINFO", 44
    WindowPlacement buyingStoreItemSellWnd;           // "BUYINGSTOREITEMSELLWNDINFO", 178
    WindowPlacement itemCollectionWnd;                // "ITEMCOLLECTIONWNDINFO", 12
    WindowPlacement combinedCardItemCollectionWnd;    // "COMBINEDCARDITEMCOLLECTIONWNDINFO", 82, 250
    WindowPlacement itemParamChangeDisplayWnd;        // "ITEMPARAMCHANGEDISPLAYWNDINFO", 50
    WindowPlacement partySettingWnd;                  // "PARTYSETTINGWNDINFO", 53, 207
    GuildPlacement guildWnd;                          // not saved; windows 59 to 66
    WindowPlacement clanWnd;                          // not saved; window 237
    WindowPlacement whisperWnd;                       // "WHISPERWNDINFO", whisper windows
    WindowPlacement friendOptionWnd;                  // "FRIENDOPTIONWNDINFO", 68
    WindowPlacement itemCompositionWnd;               // "ITEMCOMPOSITIONWNDINFO", 74
    WindowPlacement itemIdentifyWnd;                  // "ITEMIDENTIFYWNDINFO", 73
    WindowPlacement emotionWnd;                       // not saved; window 86
    WindowPlacement emotionListWnd;                   // not saved; window 87
    WindowPlacement petInfoWnd;                       // "PETINFOWNDINFO", 88
    WindowPlacement homunInfoWnd;                     // "HOMUNINFOWNDINFO", 113
    WindowPlacement merInfoWnd;                       // "MERINFOWNDINFO", 125
    SubChatPlacement subChatSt;                       // "SUBCHATWNDST", 130
    SubChatPlacement subChatBt;                       // "SUBCHATWNDBT", 131
    WindowPlacement quickSlotWnd;                     // "QUICKSLOTWNDINFO", 159
    WindowPlacement battlefieldWnd;                   // "BATTLEFIELDWNDINFO", 157
    WindowPlacement cashWnd;                          // not saved; window 184
    WindowPlacement guildHelperWnd;                   // "GUILDHELPERWNDINFO", 212
    // A 260 x 175 record that no window uses. It is saved under the same
    // value names as the graphic settings record ("DETAILLEVELWNDINFO"), so
    // the graphic settings record, written later, prevails in the store and
    // both load the same values.
    WindowPlacement unusedDetailLevelWnd;
    WindowPlacement detailLevelWnd;           // "DETAILLEVELWNDINFO", 305 (graphic settings)
    WindowPlacement advenRegisterWnd;         // "ADVEN_REGISTERWNDINFO", 323
    WindowPlacement advenJoinWnd;             // "ADVEN_JOINWNDINFO", 345
    WindowPlacement advenPartyBoardWnd;       // "ADVEN_PARTYBOARDWNDINFO", 324
    WindowPlacement replayRecControlWnd;      // "REPLAYRECCONTROLWNDINFO", 198
    NavigationPlacement navigationWnd;        // "NAVIGATIONWNDINFO", 203
    MiniMapPlacement miniMapWnd;              // "MINIMAPWNDINFO", 273
    AchTracingPlacement achTracingWnd;        // "ACHTRACINGWNDINFO", 271
    MacroReportPlacement macroReportWnd;      // not saved; window 286
    PreviewEquipPlacement previewEquipWnd;    // "PREVIEWEQUIPWNDINFO", 294
    SwapEquipmentPlacement swapEquipmentWnd;  // "SWAPEQUIPMENTWNDINFO"

    WindowLayout();

    // The start-up defaults: every record gets its default, except the
    // friend option, guild helper, clan and skill-list instance records,
    // which keep their content until their windows reset them; the skill
    // list's and merchant window's shown flags and the storage window's
    // findWnd keep their values too. Eight storage sub-window records count
    // as saved, and the unused detail-level record becomes 200, 200, 260, 175.
    void ResetOn(const ScreenSize& screen);
};
