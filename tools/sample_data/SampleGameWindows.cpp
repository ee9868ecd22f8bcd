#include "sample_data/SampleGameWindows.h"

#include <array>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SamplePictures.h"
#include "support/DiskFiles.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void AddBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    const Picture shown = DecorateWindowPicture(picture, name);
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(shown.width, shown.height, shown.pixels))});
}

// How a stand-in looks: a panel (window backgrounds and bars) or a button
// face; a light button face carries a caption the window writes in a dark
// colour.
enum class Look { Panel, Button, LightButton, Arrow, Close, Blue, Red };

// A picture the windows draw, with the endings of its faces ("" for a single
// picture; the button faces follow the ending: "_a", "_over" hovered, "_b",
// "_press" pressed).
struct WindowPicture {
    const char* name;
    int32_t width;
    int32_t height;
    Look look;
    std::array<const char*, 4> faces;
};

constexpr std::array<const char*, 4> kSingle = {"", nullptr, nullptr, nullptr};
constexpr std::array<const char*, 4> kLettered = {"", "_a", "_b", nullptr};
constexpr std::array<const char*, 4> kOnOff = {"_off", "_on", nullptr, nullptr};
constexpr std::array<const char*, 4> kNumbered = {"1", "2", "3", nullptr};
constexpr std::array<const char*, 4> kAbc = {"a", "b", "c", nullptr};
constexpr std::array<const char*, 4> kUnderscoreAbc = {"_a", "_b", "_c", nullptr};
constexpr std::array<const char*, 4> kNormalOverPress = {"_normal", "_over", "_press", nullptr};
constexpr std::array<const char*, 4> kStoreBoxFaces = {"1", "2", nullptr, nullptr};
constexpr std::array<const char*, 4> kCashShopTabFaces = {"b", "a", nullptr, nullptr};
constexpr std::array<const char*, 4> kAgencyFaces = {"", "_over", "_press", "_disable"};
constexpr std::array<const char*, 4> kAgencyRecruitFaces = {"", "_press", "_disable", nullptr};
constexpr std::array<const char*, 4> kAgencyArrowFaces = {"", "_disable", nullptr, nullptr};
constexpr std::array<const char*, 4> kOutOverPress = {"_out", "_over", "_press", nullptr};

constexpr WindowPicture kWindowPictures[] = {
    // The frame of every basic window: the fixed title bar and its buttons.
    {"basic_interface/titlebar_fix", 280, 17, Look::Panel, kSingle},
    {"basic_interface/sys_base_on", 16, 16, Look::Button, kSingle},
    {"basic_interface/sys_close", 11, 11, Look::Close, kOnOff},
    {"basic_interface/big_sys_close", 16, 16, Look::Close, kOnOff},
    {"basic_interface/sys_mini", 11, 11, Look::Button, kOnOff},
    {"btn_resize", 16, 16, Look::Button, kSingle},
    // The gauges of HP and SP: a back and the pieces of a bar (blue, red
    // when low), and the mark of something new.
    {"basic_interface/gze_bg", 135, 9, Look::Panel, {"", "1", nullptr, nullptr}},
    // The pet window's intimacy gauge: its back in a left, middle and right piece.
    {"basic_interface/gze_bg_", 4, 9, Look::Panel, {"left", "right", nullptr, nullptr}},
    {"basic_interface/gze_bg_mid", 1, 9, Look::Panel, kSingle},
    {"basic_interface/gzeblue_", 4, 9, Look::Blue, {"left", "right", nullptr, nullptr}},
    {"basic_interface/gzeblue_mid", 1, 9, Look::Blue, kSingle},
    {"basic_interface/gzered_", 4, 9, Look::Red, {"left", "right", nullptr, nullptr}},
    {"basic_interface/gzered_mid", 1, 9, Look::Red, kSingle},
    {"basic_interface/icon_new", 16, 10, Look::Red, kSingle},
    // The basic information and status windows.
    {"basic_interface/basewin_bg2", 220, 134, Look::Panel, kSingle},
    {"basic_interface/statwin_bg", 280, 103, Look::Panel, kSingle},
    {"basic_interface/arw_right", 11, 11, Look::Arrow, kSingle},
    {"basic_interface/arw_left", 11, 11, Look::Arrow, kSingle},
    // The skill windows.
    {"basic_interface/skill_up_", 14, 14, Look::Arrow, kAbc},
    {"basic_interface/skill_upbar_left", 12, 17, Look::Panel, kSingle},
    {"basic_interface/skill_upbar_mid", 5, 17, Look::Panel, kSingle},
    {"basic_interface/skill_upbar_right", 12, 17, Look::Panel, kSingle},
    {"basic_interface/skill_botbar_left", 12, 30, Look::Panel, kSingle},
    {"basic_interface/skill_botbar_mid", 5, 30, Look::Panel, kSingle},
    {"basic_interface/skill_botbar_right", 12, 30, Look::Panel, kSingle},
    {"basic_interface/no_skill", 32, 32, Look::Panel, kSingle},
    {"basic_interface/item_skill", 32, 32, Look::Panel, kSingle},
    {"btn_apply", 42, 20, Look::Button, kLettered},
    {"btn_reset", 42, 20, Look::Button, kLettered},
    {"btn_use", 42, 20, Look::Button, kLettered},
    {"btn_close", 42, 20, Look::Button, kLettered},
    // The popup menu's corners (the NPC input dialogs, the menu, the
    // drop-down lists and the one-line input boxes).
    {"basic_interface/sysboxs_", 4, 4, Look::Panel, {"lu", "ld", "ru", "rd"}},
    // The shortcut bar and the quick slots.
    {"Shortcut/shortcut_frame", 290, 34, Look::Panel, kSingle},
    {"shortcut_1_bts", 14, 33, Look::Button, kSingle},
    {"shortcut_2_bts", 14, 33, Look::Button, kSingle},
    {"Shortcut/btn_minus", 12, 12, Look::Button, kNormalOverPress},
    {"Shortcut/btn_plus", 12, 12, Look::Button, {"_normal", "_over", "_press", "_disable"}},
    {"basic_interface/quickslot", 70, 34, Look::Panel, kSingle},
    // The chat window: the tab strip's buttons, the input bar, its buttons
    // and grip, and the lock and chat-mode icons.
    {"basic_interface/stickoff", 12, 12, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/battle_option2", 12, 12, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/battle_option", 12, 12, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/wnd_mini", 12, 12, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/dialog_btn", 12, 18, Look::Arrow, {"0", "1", "2", nullptr}},
    {"basic_interface/dialog_bg", 600, 24, Look::Panel, kSingle},
    {"basic_interface/dialog_mid", 10, 4, Look::Panel, kSingle},
    {"basic_interface/chatmode", 14, 10, Look::Blue, kOnOff},
    {"basic_interface/lock_dragwnd", 9, 9, Look::Button, kSingle},
    {"basic_interface/unlock_dragwnd", 9, 9, Look::Red, kSingle},
    // The scroll bars of the chat histories and lists: the arrows and the
    // pieces of the upright bar and its thumb.
    {"basic_interface/dialscr_", 10, 10, Look::Arrow, {"up", "down", nullptr, nullptr}},
    {"basic_interface/dialscr_", 9, 9, Look::Arrow, {"up1", "down1", nullptr, nullptr}},
    {"basic_interface/scrollbar", 6, 60, Look::Panel, kSingle},
    {"basic_interface/scroll_bar", 6, 12, Look::Button, kSingle},
    {"scroll0", 11, 13, Look::Arrow, {"up", "down", nullptr, nullptr}},
    {"scroll0mid", 11, 8, Look::Panel, kSingle},
    {"scroll0bar_", 11, 4, Look::Button, {"up", "mid", "down", nullptr}},
    // The detached chat windows and the chat line options.
    {"basic_interface/stickon", 12, 12, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/grp_online", 11, 11, Look::Blue, kSingle},
    {"basic_interface/grp_offline", 11, 11, Look::Panel, kSingle},
    // The chat room, password and emotion windows: their panel, buttons and
    // the drop-down buttons of the room windows.
    {"sysbox_", 14, 14, Look::Panel, {"lu", "mu", "ru", nullptr}},
    {"sysbox_", 14, 14, Look::Panel, {"lm", "rm", nullptr, nullptr}},
    {"sysbox_", 14, 14, Look::Panel, {"ld", "md", "rd", nullptr}},
    {"basic_interface/chatwin0_bg", 280, 80, Look::Panel, kSingle},
    {"basic_interface/txtbox_btn_", 13, 13, Look::Arrow, {"a", "b", "c", nullptr}},
    // The sort arrows of the guild member tab.
    {"guild/guild_arrow_", 7, 5, Look::Arrow, {"up", "down", nullptr, nullptr}},
    {"btn_view", 42, 20, Look::Button, kLettered},
    // The escape menu.
    {"esc_01", 170, 20, Look::Button, kAbc},
    {"esc_001", 170, 20, Look::Button, kAbc},
    {"esc_08", 170, 20, Look::Button, kAbc},
    {"esc_09", 170, 20, Look::Button, kAbc},
    {"esc_02", 170, 20, Look::Button, kAbc},
    {"esc_05", 170, 20, Look::Button, kAbc},
    {"esc_10", 170, 20, Look::Button, kAbc},
    // The basic windows' button strip.
    {"basic_interface/info", 36, 18, Look::Button, kNumbered},
    {"basic_interface/skill", 36, 18, Look::Button, kNumbered},
    {"basic_interface/item", 36, 18, Look::Button, kNumbered},
    {"basic_interface/map", 36, 18, Look::Button, kNumbered},
    {"basic_interface/party", 36, 18, Look::Button, kNumbered},
    {"basic_interface/guild", 36, 18, Look::Button, kNumbered},
    {"basic_interface/quest", 36, 18, Look::Button, kNumbered},
    {"basic_interface/option", 36, 18, Look::Button, kNumbered},
    {"basic_interface/booking", 36, 18, Look::Button, kNumbered},
    {"replay_interface/rec", 36, 18, Look::Button, kNumbered},
    {"basic_interface/btn_battle_field", 36, 18, Look::Button, kNumbered},
    {"navigation_interface/btn_Navigation", 36, 18, Look::Button, kUnderscoreAbc},
    {"basic_interface/btn_bank", 36, 18, Look::Button, kUnderscoreAbc},
    {"basic_interface/btn_status", 36, 18, Look::Button, kUnderscoreAbc},
    {"basic_interface/quorosystem/renewal/mail_", 36, 18, Look::Button, kNumbered},
    {"MV_menu_icon/achievement_", 36, 18, Look::Button, kNumbered},
    // The bank window: its background, the deposit and withdrawal buttons,
    // the amount's arrows and its step buttons.
    {"bank/bg_bank", 280, 136, Look::Panel, kSingle},
    {"bank/btn_deposit", 60, 22, Look::Button, kOutOverPress},
    {"bank/btn_withdraw", 60, 22, Look::Button, kOutOverPress},
    {"bank/btn_upper", 11, 9, Look::Arrow, kOutOverPress},
    {"bank/btn_buttom", 11, 9, Look::Arrow, kOutOverPress},
    {"bank/btn_10mil", 46, 16, Look::Button, kOutOverPress},
    {"bank/btn_100mil", 46, 16, Look::Button, kOutOverPress},
    {"bank/btn_1000mil", 46, 16, Look::Button, kOutOverPress},
    {"bank/btn_max", 46, 16, Look::Button, kOutOverPress},
    // The menu icon bar.
    {"menu_icon/bt_menu", 24, 24, Look::Button, kNormalOverPress},
    {"menu_icon/bt_menu_new", 24, 24, Look::Button, kNormalOverPress},
    {"menu_icon/bt_menu_close", 24, 24, Look::Close, kNormalOverPress},
    // The item windows: the grid's cells, the bottom bar, the skill list's
    // second title bar, the inventory's options, lock and sort buttons, the
    // equipment window's panels and buttons, the item description's
    // background and card slots.
    {"basic_interface/itemwin_mid", 32, 32, Look::Panel, kSingle},
    {"basic_interface/new_item", 16, 10, Look::Red, kSingle},
    {"basic_interface/btnbar_", 12, 21, Look::Panel, {"left", "right", nullptr, nullptr}},
    {"basic_interface/btnbar_mid", 8, 21, Look::Panel, kSingle},
    {"basic_interface/titlebar_", 12, 17, Look::Panel, {"left2", "right2", nullptr, nullptr}},
    {"basic_interface/titlebar_mid2", 8, 17, Look::Panel, kSingle},
    {"inventory/item_drop_lock", 14, 11, Look::Button, {"_on", "_off", nullptr, nullptr}},
    {"inventory/item_compare", 12, 12, Look::Button, {"_on", "_off", nullptr, nullptr}},
    {"inventory/icon_num", 16, 11, Look::Panel, kSingle},
    {"inventory/icon_weight", 16, 11, Look::Panel, kSingle},
    {"inventory/bt_itemDeal_lock", 26, 16, Look::Button, {"_on", "_on_over", "_on_press", nullptr}},
    {"inventory/bt_itemDeal_lock", 26, 16, Look::Button, {"_off", "_over", "_press", nullptr}},
    {"inventory/bt_sort", 40, 16, Look::Button, {"", "_over", "_press", nullptr}},
    {"inventory/itemwin_", 32, 32, Look::Panel, {"mid_lock", "new_lock", nullptr, nullptr}},
    {"inventory/bt_close", 11, 11, Look::Close, kSingle},
    {"inventory/popup_itemDeal_lock", 242, 26, Look::Panel, kSingle},
    {"basic_interface/equipwin_bg", 280, 150, Look::Panel, {"", "2", nullptr, nullptr}},
    {"basic_interface/equipwin_special", 280, 40, Look::Panel, kSingle},
    // The swap-equipment panel under the equipment window: its backgrounds
    // for the gear and the costume set, and the faces of its swap button,
    // whose caption the panel writes.
    {"swap_equipment/equipwin_", 280, 179, Look::Panel, {"bg2_change", "special_change", nullptr, nullptr}},
    {"swap_equipment/btn_change2", 70, 20, Look::LightButton, {"_normal", "_over", "_press", "_disable"}},
    {"basic_interface/item_invert", 32, 32, Look::Blue, kSingle},
    {"basic_interface/btn_off", 12, 12, Look::Button, kSingle},
    // The shop set-up window's button that shows the shop's notes.
    {"basic_interface/bt_shopinfo", 16, 16, Look::Button, kSingle},
    {"basic_interface/btn_items", 24, 16, Look::Button, {"_off", "_on", nullptr, nullptr}},
    {"basic_interface/collection_", 280, 120, Look::Panel, {"bg", "Comparison_bg", nullptr, nullptr}},
    {"sysbox_bg", 14, 14, Look::Panel, kSingle},
    {"basic_interface/sysbox_comparison_", 14, 14, Look::Panel, {"lu", "mu", "ru", "bg"}},
    {"basic_interface/sysbox_comparison_", 14, 14, Look::Panel, {"lm", "rm", nullptr, nullptr}},
    {"basic_interface/sysbox_comparison_", 14, 14, Look::Panel, {"ld", "md", "rd", nullptr}},
    {"", 25, 25, Look::Panel, {"empty_card_slot", "disable_card_slot", nullptr, nullptr}},
    {"basic_interface/comparison_",
     25,
     25,
     Look::Panel,
     {"empty_card_slot", "disable_card_slot", nullptr, nullptr}},
    // The quit and restart dialogs, the message boxes and the level-up and
    // quest notices.
    {"win_msgbox", 280, 120, Look::Panel, kSingle},
    {"esc_03", 170, 20, Look::Button, kAbc},
    {"esc_04", 170, 20, Look::Button, kAbc},
    {"basic_interface/lv_up", 43, 43, Look::Button, kOnOff},
    {"basic_interface/quest", 43, 43, Look::Button, kOnOff},
    // The hotkey settings window and the hotkey guide.
    {"hotkey_guide/bg_shortcuts", 180, 470, Look::Panel, kSingle},
    {"hotkey_guide/bt_keyboard", 26, 26, Look::Button, kSingle},
    {"hotkey_guide/bt_enter2", 40, 54, Look::Button, kSingle},
    {"hotkey_guide/bt_left", 6, 26, Look::Button, kSingle},
    {"hotkey_guide/bt_mid", 4, 26, Look::Button, kSingle},
    {"hotkey_guide/bt_right", 6, 26, Look::Button, kSingle},
    {"hotkey_guide/bt_keysettings", 110, 24, Look::Button, kNormalOverPress},
    // The NPC conversation: its "next" button ("close" and the choice
    // windows' OK and Cancel are drawn for other windows too).
    {"btn_next", 42, 20, Look::Button, kLettered},
    // ---- trade and shop windows: the shop choice, the request dialogs, the
    // trade window, the NPC shop and exchange windows (btn_ok, btn_cancel and the check box come with the
    // world files).
    {"btn_buy", 42, 20, Look::Button, {"", "_a", "_b", nullptr}},
    {"btn_sell", 42, 20, Look::Button, {"", "_a", "_b", nullptr}},
    {"btn_exchange", 42, 20, Look::Button, {"", "_a", "_b", "_dis"}},
    {"btn_ok", 42, 20, Look::Button, {"_dis", nullptr, nullptr, nullptr}},
    {"basic_interface/titlebar_fix2", 560, 17, Look::Panel, kSingle},
    {"basic_interface/exchange_bg2", 560, 360, Look::Panel, kSingle},
    // ---- end of the trade windows' block ----
    // ---- the making windows and the cart look chooser: the chooser's
    // bottom corners (the making windows use btn_ok, btn_cancel, itemwin_mid
    // and btnbar_right2, which come with the other windows).
    {"sysboxs_", 4, 4, Look::Panel, {"ld", "rd", nullptr, nullptr}},
    // ---- end of the making windows' block ----
    // ---- the storage windows: the category boxes (ticked "-1", clear "-2"),
    // the eight category tabs, the search field and button, the loading notice,
    // the sort box's back and arrow and the bottom bar of the third style ----
    // ---- the in-game cash shop: its background, the ten tabs (plain "b",
    // highlighted "a"), the page arrows, its buttons and the call button ----
    {"basic_interface/OV_BackGround3", 640, 540, Look::Panel, kSingle},
    {"basic_interface/신규", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/인기", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/한정", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/임대장비", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/영구장비", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/버프", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/회복", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/기타", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/특가", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/검색", 62, 40, Look::Button, kCashShopTabFaces},
    {"basic_interface/OV_FirstPage", 12, 12, Look::Arrow, kSingle},
    {"basic_interface/OV_PrevPage", 12, 12, Look::Arrow, kSingle},
    {"basic_interface/OV_NextPage", 12, 12, Look::Arrow, kSingle},
    {"basic_interface/OV_LastPage", 12, 12, Look::Arrow, kSingle},
    {"basic_interface/btn_buy", 42, 20, Look::Button, kLettered},
    {"basic_interface/OV_CashShop", 43, 43, Look::Button, kSingle},
    {"btn_find", 42, 20, Look::Button, kLettered},
    {"btn_refresh", 42, 20, Look::Button, kLettered},
    // ---- end of the in-game cash shop's block ----
    {"basic_interface/소비-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/캐시-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/방어구-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/무기-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/의상-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/투사체-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/카드-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/기타-", 23, 23, Look::Button, kStoreBoxFaces},
    {"basic_interface/tab_item_0", 20, 235, Look::Panel, {"1", "2", "3", "4"}},
    {"basic_interface/tab_item_0", 20, 235, Look::Panel, {"5", "6", "7", "8"}},
    {"bg_search", 122, 18, Look::Panel, kSingle},
    {"bt_search", 31, 20, Look::Button, kNormalOverPress},
    {"basic_interface/notice_zovoza", 48, 48, Look::Panel, kSingle},
    {"basic_interface/bg_setting", 62, 18, Look::Panel, kSingle},
    {"basic_interface/combo_btn", 14, 18, Look::Arrow, kUnderscoreAbc},
    {"basic_interface/btnbar_", 12, 21, Look::Panel, {"left3", "right3", nullptr, nullptr}},
    {"basic_interface/btnbar_mid3", 8, 21, Look::Panel, kSingle},
    // ---- end of the storage windows' block ----
    // ---- refining window: its animation frames, buttons, slot marks and notice icon ----
    {"refining_renewal/bg_refining_wait_", 262, 300, Look::Panel, {"00", "01", "02", "03"}},
    {"refining_renewal/bg_refiningA_ready_", 262, 300, Look::Panel, {"00", "01", "02", nullptr}},
    {"refining_renewal/bg_refiningB_ready_", 262, 300, Look::Panel, {"00", "01", "02", nullptr}},
    {"refining_renewal/bg_refiningA_process_", 262, 300, Look::Panel, {"00", "01", "02", "03"}},
    {"refining_renewal/bg_refiningA_process_", 262, 300, Look::Panel, {"04", "05", "06", "07"}},
    {"refining_renewal/bg_refiningA_process_", 262, 300, Look::Panel, {"08", nullptr, nullptr, nullptr}},
    {"refining_renewal/bg_refiningB_process_", 262, 300, Look::Panel, {"00", "01", "02", "03"}},
    {"refining_renewal/bg_refiningB_process_", 262, 300, Look::Panel, {"04", "05", "06", "07"}},
    {"refining_renewal/bg_refiningB_process_", 262, 300, Look::Panel, {"08", nullptr, nullptr, nullptr}},
    {"refining_renewal/bg_refining_process_", 262, 300, Look::Panel, {"09", "10", "11", "12"}},
    {"refining_renewal/bg_refining_process_", 262, 300, Look::Panel, {"13", nullptr, nullptr, nullptr}},
    {"refining_renewal/bg_refining_success_", 262, 300, Look::Panel, {"00", "01", "02", "03"}},
    {"refining_renewal/bg_refining_success_", 262, 300, Look::Panel, {"04", "05", "06", "07"}},
    {"refining_renewal/bg_refining_success_", 262, 300, Look::Panel, {"08", "09", "10", "11"}},
    {"refining_renewal/bg_refining_success_", 262, 300, Look::Panel, {"12", "13", "14", "15"}},
    {"refining_renewal/bg_refining_success_", 262, 300, Look::Panel, {"16", nullptr, nullptr, nullptr}},
    {"refining_renewal/bg_refining_fail_", 262, 300, Look::Panel, {"00", "01", "02", "03"}},
    {"refining_renewal/bg_refining_fail_", 262, 300, Look::Panel, {"04", "05", "06", "07"}},
    {"refining_renewal/bg_refining_fail_", 262, 300, Look::Panel, {"08", "09", "10", "11"}},
    {"refining_renewal/bg_refining_fail_", 262, 300, Look::Panel, {"12", "13", "14", "15"}},
    {"refining_renewal/bg_refining_fail_", 262, 300, Look::Panel, {"16", "17", "18", "19"}},
    // The faces of the plain text buttons (left, middle and right pieces).
    {"basic_interface/btn_out", 6, 20, Look::Panel, {"_left", "_mid", "_right", nullptr}},
    {"basic_interface/btn_over", 6, 20, Look::Blue, {"_left", "_mid", "_right", nullptr}},
    {"basic_interface/btn_press", 6, 20, Look::Blue, {"_left", "_mid", "_right", nullptr}},
    {"basic_interface/btn_disable", 6, 20, Look::Panel, {"_left", "_mid", "_right", nullptr}},
    {"refining_renewal/bt_refining", 96, 48, Look::Button, {"_normal", "_press", "_disable", nullptr}},
    {"refining_renewal/bt_refining_return_success",
     100,
     40,
     Look::Button,
     {"_normal", "_press", nullptr, nullptr}},
    {"refining_renewal/bt_refining_return_fail",
     100,
     40,
     Look::Button,
     {"_normal", "_press", nullptr, nullptr}},
    {"refining_renewal/bt_refining_again_success",
     100,
     52,
     Look::Button,
     {"_normal", "_press", nullptr, nullptr}},
    {"refining_renewal/bt_refining_again_fail",
     100,
     52,
     Look::Button,
     {"_normal", "_press", nullptr, nullptr}},
    {"refining_renewal/slot_select_blue", 47, 53, Look::Blue, {"0", "1", "2", "3"}},
    {"refining_renewal/slot_select_blue4", 47, 53, Look::Blue, kSingle},
    {"refining_renewal/slot_select_red", 47, 53, Look::Red, kSingle},
    {"refining_renewal/ico_notice", 16, 16, Look::Button, kSingle},
    // ---- end of the refining window's block ----
    // The messenger window: its ten command buttons, the bottom bar, the
    // title-bar maximise button and the party row pictures.
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"1", "1_a", "1_b", "1_disable"}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"2", "2_a", "2_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"3", "3_a", "3_b", "3_disable"}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"4", "4_a", "4_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"5", "5_a", "5_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"6", "6_a", "6_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"7", "7_a", "7_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"8", "8_a", "8_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"9", "9_a", "9_b", nullptr}},
    {"basic_interface/mesbtn_0", 24, 24, Look::Button, {"10", "10_a", "10_b", nullptr}},
    {"basic_interface/mesbtn_partymaster_01", 24, 24, Look::Button, kLettered},
    {"basic_interface/mesbtn_", 7, 24, Look::Panel, {"left", "mid", "right", nullptr}},
    {"basic_interface/grp_online", 12, 12, Look::Blue, kSingle},
    {"renewalparty/btn_titlebar_maximum", 11, 11, Look::Button, {"_out", "_over", "_press", nullptr}},
    {"renewalparty/icon_party_", 12, 12, Look::Blue, {"on", "off", "me", nullptr}},
    {"renewalparty/ico_partyCrown", 12, 8, Look::Red, kSingle},
    {"renewalparty/bg_partymember", 54, 14, Look::Panel, kSingle},
    // The job icon the party rows show before a member's job is known, and
    // the radio buttons of the messenger's friend and party tabs.
    {"renewalparty/icon_jobs_4046", 16, 16, Look::Blue, kSingle},
    {"radiobtn", 12, 12, Look::Button, kOnOff},
    // ---- the pet windows: the rename button and the evolution window's
    // buttons and arrow ----
    {"btn_rewrite", 42, 20, Look::Button, kLettered},
    {"btn_big_ok", 56, 20, Look::Button, kLettered},
    {"btn_big_cancel", 56, 20, Look::Button, kLettered},
    {"img_next", 30, 20, Look::Arrow, kSingle},
    // ---- end of the pet windows' block ----
    // ---- the guild storage log and guild tabs: the log's in and out marks and
    // close button, the notice tab's send button ----
    {"basic_interface/in", 12, 12, Look::Blue, kSingle},
    {"basic_interface/out", 12, 12, Look::Red, kSingle},
    {"basic_interface/btn_close", 42, 20, Look::Button, kLettered},
    {"btn_send", 42, 20, Look::Button, kLettered},
    // ---- end of the guild storage log and guild tabs' block ----
    // ---- the guild start panel's help, create and OK buttons ----
    {"guild_helper/btn_help", 56, 20, Look::Button, kLettered},
    {"guild_helper/create_guild", 60, 20, Look::Button, kLettered},
    {"guild_helper/btn_ok", 42, 20, Look::Button, kLettered},
    // ---- end of the guild start panel's block ----
    // ---- the clan window's fallback emblem and illustration ----
    {"clan_system/clan_emblem01", 24, 24, Look::Blue, kSingle},
    {"illust/펫_포포링", 120, 120, Look::Panel, kSingle},
    // ---- end of the clan window's block ----
    // ---- the captcha, bot-check and bot report windows' buttons ----
    {"btn_get", 42, 20, Look::Button, kLettered},
    {"btn_ok", 42, 20, Look::Button, {"_c", nullptr, nullptr, nullptr}},
    {"btn_q_active", 42, 20, Look::Button, {"", "_a", nullptr, nullptr}},
    {"basic_interface/que_close", 16, 16, Look::Close, {"_on", "_off", nullptr, nullptr}},
    // ---- end of the captcha windows' block ----
    // ---- the guild information tab's emblem and disband buttons ----
    {"btn_edit", 42, 20, Look::Button, kLettered},
    {"btn_disBand", 56, 20, Look::Button, kLettered},
    // ---- end of the guild information tab's block ----
    // The new-mail and roulette icons at the top right of the screen.
    {"basic_interface/quorosystem/renewal/icon_noti_gotmail", 43, 43, Look::Blue, kSingle},
    {"basic_interface/roullette/RoulletteIcon", 43, 43, Look::Red, kSingle},
    // ---- the roulette board: its background with the prize cells, the start
    // and get-prize buttons and the arrow at the row being played ----
    {"basic_interface/roullette/roulletteBG", 640, 480, Look::Panel, kSingle},
    {"basic_interface/roullette/StartRoullette", 99, 40, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/roullette/GetWinPrize", 99, 40, Look::Button, {"_a", "_b", nullptr, nullptr}},
    {"basic_interface/roullette/stageArrow", 35, 26, Look::Arrow, kSingle},
    // ---- end of the roulette board's block ----
    // ---- the party board, its registration, application and join request windows ----
    {"UIadventurerAgency/bg_agencyList", 480, 340, Look::Panel, kSingle},
    {"UIadventurerAgency/bg_agency_register", 220, 215, Look::Panel, kSingle},
    {"UIadventurerAgency/bg_agency_admit", 220, 160, Look::Panel, kSingle},
    {"UIadventurerAgency/btn_list", 478, 22, Look::Button, kAgencyFaces},
    {"UIadventurerAgency/btn_recruit", 478, 22, Look::Button, kAgencyRecruitFaces},
    {"UIadventurerAgency/btn_recruit_on", 478, 22, Look::Blue, kSingle},
    {"UIadventurerAgency/btn_search", 45, 18, Look::Button, kAgencyFaces},
    {"UIadventurerAgency/btn_initialize", 49, 18, Look::Button, kAgencyFaces},
    {"UIadventurerAgency/btn_refresh", 18, 18, Look::Arrow, kAgencyFaces},
    {"UIadventurerAgency/btn_dropdown", 20, 22, Look::Arrow, kOutOverPress},
    {"UIadventurerAgency/btn_list_left", 16, 16, Look::Arrow, kAgencyArrowFaces},
    {"UIadventurerAgency/btn_list_right", 16, 16, Look::Arrow, kAgencyArrowFaces},
    {"UIadventurerAgency/btn_job_def_on", 16, 16, Look::Blue, kSingle},
    {"UIadventurerAgency/btn_job_def_off", 16, 16, Look::Button, kSingle},
    {"UIadventurerAgency/btn_job_heal_on", 16, 16, Look::Blue, kSingle},
    {"UIadventurerAgency/btn_job_heal_off", 16, 16, Look::Button, kSingle},
    {"UIadventurerAgency/btn_job_atk_on", 16, 16, Look::Blue, kSingle},
    {"UIadventurerAgency/btn_job_atk_off", 16, 16, Look::Button, kSingle},
    {"UIadventurerAgency/btn_job_buf_on", 16, 16, Look::Blue, kSingle},
    {"UIadventurerAgency/btn_job_buf_off", 16, 16, Look::Button, kSingle},
    {"UIadventurerAgency/btn_block_on", 24, 47, Look::Red, kSingle},
    {"UIadventurerAgency/btn_block_off", 24, 47, Look::Button, kSingle},
    // ---- end of the party board's block ----
    // ---- the mail windows: the mailbox list, the writer and the mail read ----
    // The backgrounds of the list (309 x 416) and of the writer and reader
    // (300 x 400), the balloon behind a confirmed recipient, the weight and
    // postage boxes and the notice shown while the list is on its way.
    {"basic_interface/quorosystem/renewal/bg_quoro_list", 309, 416, Look::Panel, kSingle},
    {"basic_interface/quorosystem/renewal/bg_quoro_read", 300, 400, Look::Panel, kSingle},
    {"basic_interface/quorosystem/renewal/bg_id_balloon", 134, 44, Look::Panel, kSingle},
    {"basic_interface/quorosystem/renewal/bg_weight", 95, 26, Look::Panel, kSingle},
    {"basic_interface/quorosystem/renewal/bg_tax", 40, 18, Look::Panel, kSingle},
    {"basic_interface/quorosystem/renewal/img_notice", 248, 70, Look::Panel, kSingle},
    // The buttons: the tabs and the name check carry the window's own
    // caption; the others carry theirs in the picture.
    {"basic_interface/quorosystem/renewal/btn_listtab_empty", 68, 24, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_confirm_id_empty", 52, 18, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_refresh", 28, 22, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_write", 28, 24, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_prev", 22, 18, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_next", 22, 18, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_search", 36, 18, Look::Button, kOutOverPress},
    {"basic_interface/quorosystem/renewal/btn_receive", 42, 26, Look::Button, kOutOverPress},
    // The check boxes of the rows and the search's radio marks.
    {"basic_interface/quorosystem/renewal/checkbox", 14, 14, Look::Blue, {"_on", nullptr, nullptr, nullptr}},
    {"basic_interface/quorosystem/renewal/checkbox", 14, 14, Look::Panel, {"_off", nullptr, nullptr, nullptr}},
    {"basic_interface/quorosystem/renewal/checkbox_search", 12, 12, Look::Blue, {"_on", nullptr, nullptr, nullptr}},
    {"basic_interface/quorosystem/renewal/checkbox_search", 12, 12, Look::Panel, {"_off", nullptr, nullptr, nullptr}},
    // The item slots' shadows, empty and taken.
    {"basic_interface/quorosystem/renewal/shadow_item", 32, 14, Look::Panel, {"_off", nullptr, nullptr, nullptr}},
    {"basic_interface/quorosystem/renewal/shadow_item", 32, 14, Look::Button, {"_on", nullptr, nullptr, nullptr}},
    // ---- end of the mail windows' block ----
    // ---- party booking windows: the whisper and help buttons and the more row ----
    {"basic_interface/direct_chat", 24, 20, Look::Button, kSingle},
    {"battle_field/btn_help", 42, 20, Look::Button, kLettered},
    {"basic_interface/more_info", 120, 36, Look::Panel, kSingle},
    // ---- end of the party booking windows' block ----
};

// The picture behind a loading map when the client names none of its own:
// an 8 x 8 baseline JPEG of one dark blue, stretched over the screen.
constexpr const char* kLoadingPictureJpeg =
    "ffd8ffe000104a46494600010100000100010000ffdb0043000302020302020303030304030304050805050404050a070706"
    "080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffdb004301030404050405"
    "09050509140d0b0d141414141414141414141414141414141414141414141414141414141414141414141414141414141414"
    "1414141414141414ffc00011080008000803012200021101031101ffc4001500010100000000000000000000000000000008"
    "ffc40014100100000000000000000000000000000000ffc40014010100000000000000000000000000000005ffc400141101"
    "00000000000000000000000000000000ffda000c03010002110311003f0088803a1dffd9";

void AddLoadingPicture(std::vector<GeneratedFile>& files) {
    files.push_back({std::string(kInterfaceFolder) + "loading00.jpg", Text(testkit::HexBytes(kLoadingPictureJpeg))});
}

// The keys of the menu icon bar's icons.
constexpr const char* kMenuIconKeys[] = {
    "status",     "status_doram",     "equip",  "item", "skill", "party", "guild",       "battle", "quest",
    "map",        "navigation",       "option", "bank", "rec",   "mail",  "achievement", "tip",    "keyboard",
    "attendance", "adventurerAgency",
};
// The icons that also have a "new" look.
constexpr const char* kMenuIconsWithNews[] = {"status", "item", "skill", "mail", "achievement"};

ButtonState FaceState(const std::string& ending) {
    if (ending == "_over" || ending == "_a" || ending == "2" || ending == "b" || ending == "_b")
        return ButtonState::Hover;
    if (ending == "_press" || ending == "_disable" || ending == "3" || ending == "c" || ending == "_c")
        return ButtonState::Pressed;
    return ButtonState::Normal;
}

// A light button face in a thin frame: lighter when hovered, darker when
// pressed, grey when disabled.
Picture DrawLightButton(int32_t width, int32_t height, const std::string& face) {
    constexpr uint32_t kFrame = 0xFF8090A8;
    uint32_t fill = 0xFFDCE4F0;
    if (face == "_disable") {
        fill = 0xFFD8D8D8;
    } else if (FaceState(face) == ButtonState::Hover) {
        fill = 0xFFEEF3FA;
    } else if (FaceState(face) == ButtonState::Pressed) {
        fill = 0xFFC4D0E2;
    }
    Picture picture = Filled(width, height, fill);
    FillBox(picture, 0, 0, width, 1, kFrame);
    FillBox(picture, 0, height - 1, width, 1, kFrame);
    FillBox(picture, 0, 0, 1, height, kFrame);
    FillBox(picture, width - 1, 0, 1, height, kFrame);
    return picture;
}

Picture Draw(const WindowPicture& picture, const std::string& face) {
    constexpr uint32_t kGaugeBlue = 0xFF2850C8;
    constexpr uint32_t kGaugeRed = 0xFFC82828;
    switch (picture.look) {
        case Look::Blue:
            return Filled(picture.width, picture.height, kGaugeBlue);
        case Look::Red:
            return Filled(picture.width, picture.height, kGaugeRed);
        case Look::Panel:
            return DrawPanel(picture.width, picture.height);
        case Look::Arrow:
            return DrawButton(picture.width, picture.height, FaceState(face), ButtonSymbol::ArrowRight);
        case Look::Close:
            return DrawButton(picture.width, picture.height, FaceState(face), ButtonSymbol::Cross);
        case Look::LightButton:
            return DrawLightButton(picture.width, picture.height, face);
        case Look::Button:
            break;
    }
    return DrawButton(picture.width, picture.height, FaceState(face), ButtonSymbol::None);
}

void AddMenuIcons(std::vector<GeneratedFile>& files) {
    // The bar places its icons 42 pixels apart and 43 below each other:
    // room for a caption of up to three lines.
    constexpr int32_t kIconSize = 41;
    for (const char* key : kMenuIconKeys) {
        const std::string name = std::string("menu_icon/bt_") + key;
        AddBitmap(files, name + ".bmp",
                  DrawButton(kIconSize, kIconSize, ButtonState::Normal, ButtonSymbol::None));
        AddBitmap(files, name + "_press.bmp",
                  DrawButton(kIconSize, kIconSize, ButtonState::Pressed, ButtonSymbol::None));
    }
    for (const char* key : kMenuIconsWithNews) {
        const std::string name = std::string("menu_icon/bt_") + key + "_new";
        AddBitmap(files, name + ".bmp",
                  DrawButton(kIconSize, kIconSize, ButtonState::Hover, ButtonSymbol::None));
        AddBitmap(files, name + "_press.bmp",
                  DrawButton(kIconSize, kIconSize, ButtonState::Pressed, ButtonSymbol::None));
    }
    const Picture back = DrawPanel(220, 197);
    files.push_back({std::string(kInterfaceFolder) + "menu_icon/bg_menu.tga",
                     Text(testkit::WriteTga(back.width, back.height, back.pixels, 32, false))});
}

// The icons of the demo world's skills (by their id names) and the icon
// shown for a skill without one.
void AddSkillIcons(std::vector<GeneratedFile>& files) {
    constexpr int32_t kIconSize = 24;
    AddBitmap(files, "item/MV_MEND.bmp", DrawBadge(kIconSize, 0xFF3CB44B, "1"));
    AddBitmap(files, "item/MV_SPARK_BOLT.bmp", DrawBadge(kIconSize, 0xFFF58231, "2"));
    AddBitmap(files, "item/MV_VENDING.bmp", DrawBadge(kIconSize, 0xFF4363D8, "3"));
    AddBitmap(files, "item/am_berserkpitcher.bmp", DrawBadge(kIconSize, 0xFF808080, "0"));
}

// The icon at the left of a vending shop's sign over its owner: an amber coin.
void AddShopSignIcon(std::vector<GeneratedFile>& files) {
    AddBitmap(files, "shop.bmp", DrawBadge(16, 0xFFE6A817, ""));
}

// The mail windows' icons: zido, items, both, and the mark of a mail
// received, read or returned; the arrows of the mail text's thin scroll bar,
// which it reads from the texture folder itself.
void AddMailIcons(std::vector<GeneratedFile>& files) {
    const std::string folder = "basic_interface/quorosystem/renewal/";
    constexpr uint32_t kZidoAmber = 0xFFE6A817;
    constexpr uint32_t kItemGreen = 0xFF3CB44B;
    AddBitmap(files, folder + "icon_zido.bmp", DrawBadge(16, kZidoAmber, "Z"));
    AddBitmap(files, folder + "icon_item.bmp", DrawBadge(20, kItemGreen, "I"));
    AddBitmap(files, folder + "icon_zido_n_item.bmp", DrawBadge(20, kZidoAmber, "Z+I"));
    AddBitmap(files, folder + "icon_status_mail_received.bmp", DrawBadge(24, 0xFF4363D8, "N"));
    AddBitmap(files, folder + "icon_status_mail_read.bmp", DrawBadge(24, 0xFF808080, "R"));
    AddBitmap(files, folder + "icon_status_mail_returned.bmp", DrawBadge(24, 0xFFC82828, "<"));
    constexpr int32_t kArrowSize = 5;
    for (const char* name : {"scrollbar_arrow_upper.bmp", "scrollbar_arrow_down.bmp"}) {
        const Picture arrow = DrawButton(kArrowSize, kArrowSize, ButtonState::Normal, ButtonSymbol::None);
        files.push_back({std::string("data/texture/") + name,
                         Text(testkit::WriteBmp24(arrow.width, arrow.height, arrow.pixels))});
    }
}

// The two halves of the detached chat windows' toggle: on and off faces.
void AddChatToggles(std::vector<GeneratedFile>& files) {
    constexpr int32_t kToggleSize = 32;
    for (const char* half : {"st", "bt"}) {
        for (const char* face : {"_a", "_b"}) {
            const Picture picture =
                DrawButton(kToggleSize, kToggleSize, FaceState(face), ButtonSymbol::None);
            files.push_back({std::string(kInterfaceFolder) + "basic_interface/" + half + face + ".tga",
                             Text(testkit::WriteTga(picture.width, picture.height, picture.pixels, 32, false))});
        }
    }
}

constexpr MessageText kGameWindowTexts[] = {
    // The message boxes, the quit answer and the item notice.
    {0, "Do you agree?"},
    {2, "The connection to the server was lost."},
    {121, "Please wait."},
    {122, "Please wait."},
    {502, "You cannot quit now."},
    {696, "  %d obtained"},
    // ---- the bank window and the bank's answers ----
    {2454, "The bank cannot be used now."},
    {2455, "The bank holds less than that."},
    {2456, "You do not carry that much."},
    {2459, "You cannot carry more money than that."},
    {2465, "The bank cannot hold more than that."},
    {2488, "Type the amount in digits only."},
    {2489, "That amount cannot be moved."},
    {2768, "The amount is above the limit of 2,147,483,647."},
    {2769, "The amount must be at least 1."},
    {2770, "There is no money to move."},
    {2771, "Bank"},
    {2772, "Balance"},
    {2773, "Carried"},
    {2774, "Deposit"},
    {2775, "Withdraw"},
    {2776, "One more"},
    {2777, "One less"},
    {2778, "Max"},
    {2779, "Type an amount first."},
    {2780, "Not enough money"},
    {2781, "Type an amount"},
    {2782, "Digits only"},
    {2783, "Above the maximum"},
    {2784, "Below the minimum"},
    {2785, "You carry less"},
    {2786, "The balance is less"},
    {2787, "Too much to hold"},
    {3031, "The bank is closed on this map."},
    // ---- the ranking list ----
    {3481, "The ranking waits for the names of the ranked characters."},
    // ---- the captcha, bot-check and bot report windows ----
    {2869, "The bot check failed. The connection will be closed."},
    {2870, "The bot check timed out. The connection will be closed."},
    {2871, "Thank you. The bot check is passed."},
    {2872, "The answer needs at least 4 characters."},
    {2873, "Register the captcha with the answer \"%s\"?"},
    {2874, "Choose a captcha picture first."},
    {2875, "Wrong answer. %d tries left."},
    {2876, "Report %d characters as bots?"},
    {2877, "Your report was received."},
    {2878, "The report could not be taken."},
    {2879, "You reported too often; try later."},
    {2880, "The captcha is registered."},
    {2881, "The captcha window was closed; nothing was sent."},
    {2882, "The server refused the captcha."},
    {2883, "A bot check: type the number the picture"},
    {2884, "shows and press Send before the time runs"},
    {2885, "out."},
    {2886, "Tries left: %d"},
    {2887, "Single"},
    {2888, "Area"},
    {2889, "Add players one by one"},
    {2890, "Add every player around a cell"},
    {2891, "Radius (0 to 5)"},
    // ---- end of the captcha windows' texts ----
    // The item windows and the item lines of the chat.
    {1465, "Item"},
    {2050, "Gear"},
    {1471, "Etc"},
    {2051, "Favorite"},
    {1805, "Equipment"},
    {2419, "Costume"},
    {2685, "Title"},
    {1361, "%s's equipment"},
    {1362, "Let others see my equipment"},
    {3110, "Swap"},
    {3111, "Swap All"},
    {2843, "Keep items from being dropped"},
    {2842, "Compare with what is worn"},
    {153, "You got %s (%d)."},
    {183, "%s: %d"},
    {1609, "%s: %d fewer."},
    {170, " is worn."},
    {171, " is taken off."},
    {372, "That item cannot be worn."},
    {1953, "Items cannot be worn or taken off now."},
    {52, "The bag cannot hold more."},
    {53, "That item cannot be picked up."},
    {1226, "Use %s?"},
    {527, "Item name"},
    {491, "The item is identified."},
    {492, "The item could not be identified."},
    {1296, "Bookmark"},
    {1297, "Previous page"},
    {1298, "Next page"},
    {1299, "Close the book"},
    {103, "Party"},
    {104, "Equipment"},
    {105, "Status"},
    {106, "Inventory"},
    {202, "Not enough SP."},
    {238, "Basic Info"},
    {265, "Options"},
    {283, "Skill List"},
    {307, "You are carrying too much: you no longer regain HP and SP."},
    {308, "Your load is light enough again."},
    {309, "You can attack and use skills again."},
    {574, "Shortcut List"},
    {1317, "Quests"},
    {1376, "Show descriptions"},
    {2350, "Replay"},
    {2353, "Navigation"},
    {2646, "Achievements"},
    {2859, "World View"},
    {3134, "Guild"},
    {3135, "Bank"},
    {3136, "Mail"},
    {3137, "Cash Shop"},
    {3138, "Sit"},
    {3225, "Chat Room"},
    {3311, "You carry more than %d%% of what you can: HP and SP no longer come back."},
    // The menu icon bar's tooltips that name no other window's title.
    {2003, "Battlefield"},
    {3128, "Hotkey Guide"},
    {3239, "Tips"},
    {3473, "Attendance"},
    // The chat window, its lists and the chat line options.
    {85, "Normal"},
    {86, "Party"},
    {437, "Guild"},
    {2361, "Clan"},
    {192, "You have not whispered to anyone yet."},
    {1289, "Chat Line Options"},
    {1777, "Chat Line Options"},
    {1291, "Notices"},
    {1277, "Public chat"},
    {1278, "Whispers"},
    {1279, "Party chat"},
    {1280, "Guild chat"},
    {1577, "That name cannot be used."},
    {1578, "No more chat tabs or chat windows can be made."},
    {1776, "The tab strip has no room for this tab."},
    {2812, "An item link cannot go with this command."},
    {3042, "Links cannot be typed into a chat line."},
    {3187, "Whisper names"},
    {3188, "Chat mode"},
    {3189, "Chat window size"},
    // Whispers and the chat room windows; a whisper that did not arrive
    // shows "(name)" and one of 148 to 150.
    {102, "Friend"},
    {148, " is not in the game."},
    {149, " does not take your whispers."},
    {150, " takes no whispers at all."},
    {312, "Save the whisper log"},
    {358, "Add as a friend"},
    {941, "[Auto reply] "},
    {13, "Give the chat room a title."},
    {14, "The title holds a word that cannot be used."},
    {15, "A private room needs a password."},
    {16, "The password needs four or more characters."},
    {125, "Make a Chat Room"},
    {126, "Chat Room Settings"},
    {130, "Everyone"},
    {131, "people"},
    {200, "Private"},
    {201, "Public"},
    {661, "You cannot open a chat room now."},
    // The mini party windows and their member menu.
    {3145, "The last slot is taken; move that window first."},
    {3236, "There is nothing to choose."},
    // The NPC shop, purchase and sell windows.
    {119, "You can buy only one of this item at a time."},
    {166, "Purchase"},
    {167, "Shop"},
    {168, "Sell"},
    {185, "Items to sell"},
    {186, "Goods"},
    {295, "Move whole stacks"},
    {588, "ea"},
    {1210, "%s: %d points"},
    {1254, "You do not have enough points."},
    {1290, "%s: %d points"},
    {1305, "%s: %d free points"},
    {1306, "Points to use"},
    {1307, "Points"},
    {1329, "Your points do not cover the purchase."},
    {1704, "At most %d pieces."},
    {2758, "%s [%d options] %d %s %d -> %s %s"},
    {2759, "%s [%d options] %d %s %s %s"},
    {2760, "%s [%d options] %d -> %s %s"},
    {2761, "%s [%d options] %s %s"},
    {3771, "Buy for %d points?"},
    {3772, "Buy for %d points and %d free points?"},
    // ---- trade windows: the shop choice, the request dialogs and the trade window ----
    {92, "Choose the deal you want."},
    {93, " asks you to trade."},
    {94, " invites you to the party. Join?"},
    {377, " invites you to the guild. Join?"},
    {393, " asks your guild for an alliance. Agree?"},
    {737, " proposes to you. Accept?"},
    {794, " wants to adopt you. Accept?"},
    {818, "(%s) asks to be your friend. Accept?"},
    {1028, "A map once chosen cannot be changed. Choose this map?"},
    {1263, "Spend one black gemstone and one million on this magic?"},
    {1327, "Wearing this item binds it to you for good. Wear it?"},
    {2965, "An adopted child cannot be reborn, has limited stats and less HP and SP. Go on?"},
    {206, "Trade"},
    {602, "Use only digits (0 to 9) for an amount."},
    {1831, "Screenshot on trade"},
    {1832, "[Trade_%s]"},
    {2467, "Amounts above 1,000,000,000 count as 1,000,000,000."},
    {2600, "%s [%d options]"},
    // ---- end of the trade windows' block ----
    // ---- another player's shop: the shop list, the customer's list and the
    // purchase confirmation (55, 119, 168, 588, 1704 and 2600 come with the
    // NPC shop windows) ----
    {182, "wants %d"},
    {227, "Vending shop"},
    {228, "Purchase list"},
    {694, "Your zido cannot go beyond 2,147,483,647."},
    {1705, "You can sell at most %d pieces of one item."},
    {1706, "The shop offers only %d of this item."},
    {1735, "Budget: %s Zido"},
    {1737, "Buying shop"},
    {1739, "The shop wants only %d of this item."},
    {1740, "The shop's budget does not cover this sale."},
    {2326, "Confirm purchase"},
    {2327, "Buy these items?"},
    {2328, " Zido"},
    {2329, "The seller may change the shop meanwhile."},
    {2927, "Open for %d days %d h %d min %d s"},
    // ---- end of another player's shop's block ----
    // ---- the making windows and the cart look chooser ----
    {426, " is made from the materials below."},
    {427, " can take extra materials in the slots."},
    {428, ": making failed."},
    {429, ": making succeeded."},
    {430, " was lost with its materials."},
    {431, " is in your inventory."},
    {659, "Carts"},
    // ---- end of the making windows' block ----
    // The NPC input dialogs, the popup menu and the one-line input boxes.
    {50, "The text holds a word that cannot be used: nothing was sent."},
    {436, "Type the text to write on the ground."},
    {940, "I am away from the keyboard right now."},
    {942, "Your automatic whisper reply was saved."},
    {944, "Automatic whisper reply"},
    {2730, "Close the mail window first."},
    {3725, "An item link names an item you do not have."},
    // The emotion list.
    {542, "Emotions"},
    {1053, "Previous page"},
    {1054, "Next page"},
    // The NPC exchange and para shop windows.
    {1568, "Items to exchange"},
    {1569, "Exchange"},
    // Also the composition's confirmation.
    {1584, "These items are handed over and used up. Go on?"},
    {2530, "Purchase result"},
    {2531, "The shop does not have that many."},
    {2536, "You cannot carry that much."},
    // ---- item merge window ----
    {2169, "Merge items"},
    {2170, "Choose at least two items to merge."},
    {2171, "The items were merged."},
    {2172, "The items could not be merged."},
    {2173, "These items cannot be merged."},
    // ---- end of the item merge window's block ----
    // ---- the storage windows (1465 and 1471 are the inventory's too) ----
    {169, "Storage"},
    {2500, "Guild Storage"},
    {1466, "Cash"},
    {1467, "Armor"},
    {1468, "Weapon"},
    {3151, "Costume"},
    {1469, "Ammo"},
    {1470, "Card"},
    {1095, "Search results"},
    {3274, "Name A-Z"},
    {3275, "Name Z-A"},
    {3276, "Default"},
    {2498, "Another guild member is using the guild storage."},
    {2543, "The guild storage log is empty."},
    {1816, "The guild storage log cannot be read now."},
    {2501, "You may not put items into the guild storage."},
    {3540, "Loading the storage."},
    {3191, "Please wait"},
    {3603, "The list appears when loading ends."},
    // ---- end of the storage windows' block ----
    // ---- refining window ----
    {218, "Close"},
    {498, "Refining succeeded."},
    {499, "Refining failed."},
    {1537, "Refining failed: the refine level went down."},
    {2966, "Refine"},
    {2967, "The enriched material is used: the item cannot break."},
    {2968, "Not enough money for this material."},
    {2969, "Not enough of the enriched material."},
    {2970, "This item cannot be refined."},
    {2971, "Success!"},
    {2972, "Failure..."},
    {2973, "Return"},
    {2974, "Success rate"},
    {2988, "A failure may break the item."},
    {2989, "A failure lowers the refine level."},
    {2990, "A failure keeps the item as it is."},
    {2991, "The mail window was closed for refining."},
    {3013, "The bank was closed for refining."},
    {3014, "The bank cannot open while refining."},
    {3241, "Again"},
    {3242, "The materials changed: choose again."},
    {3243, "You have none of this material left."},
    {3244, "Not enough money to try again."},
    {3245, "Not enough enriched material to try again."},
    {3246, "The item broke."},
    {3285, "Rate %d%%"},
    // ---- end of the refining window's block ----
    // ---- barter market windows ----
    {3553, "%s x %d"},
    {3554, "That offer is no longer there."},
    {3556, "You do not have enough of a material."},
    {3567, "You cannot hold more than %d pieces of an item."},
    {3568, "Your inventory has no room for these items."},
    {3569, "You can take only one stack of this item at a time."},
    {3665, "A material you are wearing cannot be traded."},
    {3689, "Barter"},
    // ---- end of the barter market windows' block ----
    // ---- the repair, weapon refine and make-target lists ----
    {424, "There is nothing to choose."},
    {425, "Items you can make"},
    {812, "Items to repair"},
    {910, "Weapons to refine"},
    // ---- end of the repair, weapon refine and make-target lists ----
    // ---- the expanded barter market windows (they also use 55, 56, 119, 186 and the barter market's texts)
    // ----
    {3557, "This offer is sold out."},
    {3691, "You cannot hold more than %d of one item."},
    {3692, "You cannot choose more than %d of one item."},
    {3699, "Zido: %lld"},
    // ---- end of the expanded barter market windows ----
    // ---- the in-game cash shop (it also uses 1095, 1254, 1299, 1306, 3771 and 3772) ----
    {1069, "No item matches your search."},
    {1842, "Empty the list"},
    {1843, "Close"},
    {1844, "Previous page"},
    {1845, "Buy"},
    {1846, "New"},
    {1847, "Popular"},
    {1848, "Limited"},
    {1849, "Rental gear"},
    {1850, "Permanent gear"},
    {1851, "Buffs"},
    {1852, "Recovery"},
    {1853, "Other"},
    {1854, "Price"},
    {1855, "Count"},
    {1856, "ea"},
    {1857, "Points   : %s"},
    {1858, "Cash     : %s"},
    {1860, "You cannot use more points than the total."},
    {2071, "Search"},
    {2520, "Special offers"},
    {2523, "The count needs updating."},
    {2524, "Only %d are left; that many are bought."},
    // ---- end of the in-game cash shop's texts ----
    // ---- the own shop windows, their trade logs and the shop backup (they also use 1735 and 2927) ----
    {226, "Shop"},
    {581, "(unknown)"},
    {1732, "    %s  :  %s Zido x %s"},
    {1734, "Buying shop"},
    {1736, "%s %s Zido, %d wanted"},
    {2551, "%s [%d options]: %d ea"},
    {2559, "Sale log"},
    {2560, "Purchase log"},
    {2642, "Sound when something sells"},
    {2698, "Sound when something is bought"},
    {2757, "%s [%d options] %s Zido"},
    {2925, "Close"},
    {2926, "Close the shop?"},
    {3237, "My shop"},
    {3685, "Your shop was saved."},
    {3686, "Your buying shop was saved."},
    // The chat line of each sale from the own vending shop.
    {231, "%s x %d sold."},
    // ---- end of the own shop windows' block ----
    // ---- the shop set-up, mirror and cart windows ----
    {222, "Cart"},
    {224, "Open a shop"},
    {225, "Enter the shop's title."},
    {232, "Cart items"},
    {282, "Title"},
    {369, "Price"},
    {587, "You cannot do this in a chat room."},
    {603, "Unidentified items cannot be sold."},
    {604, "Some prices are 0 Zido. Open the shop anyway?"},
    {1720, "Open a buying shop"},
    {1721, "Price"},
    {1722, "Zido"},
    {1723, "Buy limit"},
    {1724, "Choose the items to buy."},
    {1729, "This item is listed already."},
    {1733, "Items to buy"},
    {2479, "Check prices"},
    {2494, "Choose the items to sell."},
    {2930, "Click the cell where the shop stands."},
    {3222, "You get "},
    {3223, "Sales above 10,000,000 Zido pay 5 percent."},
    {3224, "Purchases above 10,000,000 Zido pay 5 percent."},
    {3637, "Restore"},
    {3638, "Restore the last shop"},
    // ---- end of the shop set-up, mirror and cart windows ----
    // ---- the party setting and invitation windows and the whisper options ----
    {287, "Each their own"},
    {288, "Share evenly"},
    {289, "Each their own"},
    {290, "Whole party"},
    {291, "Party setup"},
    {292, "Experience"},
    {293, "Item pickup"},
    {294, "Only the party leader can change this."},
    {738, "Item sharing"},
    {739, "Each their own"},
    {740, "Share evenly"},
    {2054, "Found a party"},
    {2056, "Invite"},
    {2057, "Party name"},
    {2058, "Character to invite"},
    {2072, "Enter a character name."},
    {2073, "Enter a party name."},
    {2839, "This symbol cannot be used in a name."},
    {359, "Windows for friends"},
    {361, "Window for whispers"},
    {362, "Sound on opening"},
    // ---- end of the party setting and invitation windows and the whisper options ----
    // ---- the party lines of the chat: founding, invitations and their
    // answers (a name comes before 2060 and 2061), leaving, the leader and
    // the party rules (with the setting window's option texts) ----
    {77, "The party was formed."},
    {78, "That party name is taken."},
    {79, "You are already in a party."},
    {80, "That character is already in a party."},
    {83, "The party is full."},
    {84, "You left the party."},
    {608, "Only the party leader can invite."},
    {1324, "That character is answering another invitation."},
    {2060, " did not join the party."},
    {2061, " joined the party."},
    {1552, "%s leads the party now."},
    {373, "%s : %s"},
    {1535, "even share"},
    // ---- end of the party lines' block ----
    // ---- the messenger window: buttons, questions and the row menu ----
    {96, "Leave party"},
    {97, "Expel"},
    {98, "Not available"},
    {99, "Whisper"},
    {100, "Not available"},
    {101, "Party settings"},
    {191, "This is not supported yet."},
    {351, "Remove friend"},
    {355, "Friend options"},
    // Asked before a friend is removed and before a mail is deleted.
    {356, "Do you really want to delete it?"},
    {357, "Leave the party?"},
    {360, "Whisper"},
    {363, "Expel this member from the party?"},
    {1330, "Invite %s to the party"},
    {1532, "Hand over the lead"},
    {1533, "Hand over the party lead to this member?"},
    {1534, "That member is not online."},
    {1626, "Unlock the party windows"},
    {1627, "Lock the party windows"},
    {2055, "Leave the party"},
    {2070, "Only the party leader can invite."},
    {2808, "Character information"},
    {3041, "The name of this friend is not known yet."},
    {3101, "Pin on the screen"},
    {3102, "Unpin"},
    {3231, "Members"},
    {3514, "Party board"},
    // ---- end of the messenger window ----
    // ---- the guild member and position tabs ----
    {503, "Position"},
    {504, "Job"},
    {506, "Share"},
    {507, "Contribution"},
    {508, "Leave the guild"},
    {509, "Expel from the guild"},
    {510, "No."},
    {511, "Title"},
    {512, "Invite"},
    {513, "Expel"},
    {514, "Share"},
    {2043, "Whisper"},
    {2499, "Storage"},
    {2864, "Online members first"},
    {2923, "Hand over the guild"},
    {2924, "Make %s the guild master? %s will lead the guild from now on."},
    {3011, "%Y-%m-%d %H:%M"},
    {3012, "Last seen: %s"},
    {3486, "A share may be at most %d and at least %d percent."},
    // ---- end of the guild member and position tabs ----
    // ---- the pet information, egg list and pet evolution windows ----
    {407, "Name"},
    {408, "Level"},
    {584, "Pet Info"},
    {585, "Fullness"},
    {586, "Intimacy"},
    {592, "Feed"},
    {593, "Perform"},
    {594, "Return to the egg"},
    {595, "Take off the accessory"},
    {597, "Accessory"},
    {598, "Worn"},
    {599, "Pet List"},
    {600, "Not worn"},
    {601, "Feed the pet?"},
    {667, "Hungry"},
    {668, "Peckish"},
    {669, "Neutral"},
    {670, "Full"},
    {671, "Very full"},
    {672, "Shy"},
    {673, "Awkward"},
    {674, "Cordial"},
    {675, "Loyal"},
    {676, "Unknown"},
    {682, "A pet name has at most 23 letters."},
    {1021, "Dislikes you"},
    {1022, "Hates you"},
    {2567, "Pet Evolution"},
    {2568, "Evolve - %s"},
    {2569, "Materials"},
    {2570, "The pet keeps its name and intimacy."},
    {2574, "You do not have every material the evolution needs."},
    {2576, "Only a loyal pet can evolve."},
    {2577, "Feed by itself"},
    {2607, "Take off the pet's accessory before it evolves."},
    {2931, "Rename the pet to %s?"},
    {2948, "That name cannot be used."},
    {2985, "Close the mail window before you feed the pet."},
    {3550, "The pet cannot be fed now."},
    // ---- end of the pet windows ----
    // ---- the guild skill, expelled members, notice and total information
    // tabs and the guild storage log ----
    {286, "Passive"},
    {322, "Skill description"},
    {462, "Reason"},
    {515, "Subject"},
    {516, "Notice"},
    {517, "Name"},
    {518, "Value"},
    {519, "Count"},
    {520, "Total"},
    {2538, "Item"},
    {2539, "Count"},
    {2540, "Member"},
    {2541, "Time"},
    {2542, "In/Out"},
    {2544, "All"},
    {2545, "Put in"},
    {2546, "Taken out"},
    {2547, "Guild Storage Log"},
    {2548, "Latest entries only"},
    // ---- end of the guild tabs and storage log ----
    // ---- guild creation and the guild side windows ----
    {523, "Why do you leave the guild?"},
    {524, "Why is this member expelled?"},
    {2074, "Guild"},
    {2075, "You are in no guild yet."},
    {2076, "Found a Guild"},
    {2077, "Name of the new guild"},
    {2078, "Guild Tips"},
    {2080, "Type the guild's name first."},
    {2088, "Disband the Guild"},
    {2089, "Type the guild's name to confirm"},
    // ---- end of the guild side windows ----
    // ---- the guild window's tab strip and its information tab ----
    {328, "Guild"},
    {329, "Level"},
    {330, "Master"},
    {331, "Members"},
    {332, "Average level"},
    {333, "Territory"},
    {335, "Experience"},
    {336, "Emblem"},
    {338, "Allied guilds"},
    {339, "Hostile guilds"},
    // ---- the guild: the chat lines of founding, inviting, leaving,
    // expelling, alliances and disbanding, and the tabs of the guild window ----
    {374, "The guild was founded."},
    {375, "The guild could not be founded: the name is taken, or you are in a guild."},
    {376, "You do not have what founding a guild needs."},
    {405, "That guild name cannot be used."},
    {2687, "No guild can be founded here."},
    {378, "That character is already in a guild."},
    {379, "The guild invitation was refused."},
    {380, "The guild invitation was accepted."},
    {381, "The guild is full."},
    {2090, "The guild invitation could not be sent."},
    {364, "%s left the guild."},
    {365, "Reason: %s"},
    {367, "Guild notice: %s"},
    {370, "%s was expelled from the guild."},
    {371, "Reason: %s"},
    {489, "You left the guild."},
    {490, "You were expelled from the guild."},
    {394, "That guild is already allied with yours."},
    {395, "The alliance was refused."},
    {396, "The alliance was made."},
    {397, "Your guild has as many allies as it may."},
    {398, "That guild has as many allies as it may."},
    {1717, "No alliance can be proposed now."},
    {495, "That guild is now your enemy."},
    {496, "Your guild has as many enemies as it may."},
    {497, "That guild is already your enemy."},
    {1718, "No enemy can be named now."},
    {400, "The guild was disbanded."},
    {401, "That is not the guild's name."},
    {402, "A guild with members cannot be disbanded."},
    {2564, "Type the guild's name to disband it."},
    {340, "Info"},
    {341, "Members"},
    {342, "Positions"},
    {343, "Skills"},
    {344, "Expelled"},
    {345, "Notice"},
    {3037, "There is no BMP or GIF picture in the emblem folder."},
    {3586, "The emblem cannot be sent now. Try again later."},
    {3587, "An emblem must be a 24 x 24 BMP or GIF picture of at most 51200 bytes."},
    {3629, "Castle service"},
    {3630, "Castle transfer"},
    // ---- end of the guild window's texts ----
    // ---- end of the guild's block ----
    // ---- the party board, its registration, application and join request windows ----
    {3045, "Close"},
    {3356, "Register Party"},
    {3357, "Recruit Members"},
    {3359, "Memo"},
    {3360, "Hunting"},
    {3361, "Quest"},
    {3362, "Dungeon"},
    {3363, "Boss"},
    {3364, "Trade"},
    {3365, "Chat"},
    {3366, "Search"},
    {3367, "Reset"},
    {3368, "Apply to Party"},
    {3369, "Kind"},
    {3370, "Entries leave the board when the leader leaves the game."},
    {3371, "Register"},
    {3372, "The memo holds a word that is not allowed."},
    {3373, "Apply"},
    {3374, "Whisper"},
    {3375, "Stop Recruiting"},
    {3376, "Change"},
    {3377, "Any"},
    {3378, "%s asks to join your party."},
    {3415, "Leader"},
    {3416, "Your level is outside the party's range."},
    {3417, "The party could not be registered."},
    {3418, "The party is on the board."},
    {3419, "Search text"},
    {3420, "Tank"},
    {3444, "Damage"},
    {3459, "Your party left the board."},
    {3489, "Accept"},
    {3490, "Refuse"},
    {3491, "Healer"},
    {3504, "Party Board"},
    {3505, "Join Request"},
    {3506, "Only a party leader can register."},
    {3507, "Your party could not leave the board."},
    {3508, "Support"},
    {3516, "The highest level is below the lowest."},
    {3518, "Check the box to refuse this player until you quit."},
    // The outcomes of an application (the demo server's results 0 to 4).
    {3501, "%s joined your party."},
    {3498, "You joined the party of %s."},
    {3502, "You refused %s."},
    {3499, "%s refused your application."},
    {3497, "The party leader cannot take applications now."},
    {3442, "You are in a party already."},
    {3496, "The party is full."},
    // ---- end of the party board's block ----
    // ---- the roulette board: its title, tooltips and the server's refusals ----
    {2632, "The roulette is closed now."},
    {2633, "The roulette cannot be closed now."},
    {2634, "You have no coins for a spin."},
    {2635, "The roulette cannot spin now."},
    {2636, "There is no prize to take."},
    {2637, "Your bag has no room for the prize."},
    {2638, "The prize is too heavy to carry."},
    {2640, "Wait until the roulette stops."},
    {2641, "Roulette"},
    {2683, "Take the prize you won"},
    {2684, "Spin the roulette"},
    {2693, "The top row has been reached."},
    {2700, "Take your prize before spinning again."},
    // ---- end of the roulette board's block ----
    // ---- the graphic settings window: tabs, check boxes, tooltips and questions ----
    {1998, "Trilinear"},
    {1999, "Snap"},
    {2000, "Skill snap"},
    {2001, "Item snap"},
    {2002, "No Ctrl"},
    {3089, "On"},
    {3090, "Default skin"},
    {3091, "Window skin"},
    {3163, "Options"},
    {3164, "Display"},
    {3165, "Restore the defaults"},
    {3166, "Restore every setting to its default?"},
    {3167, "Apply the display settings now?"},
    {3168, "The change takes effect at the next start. Quit now?"},
    {3169, "Fog"},
    {3170, "Own aura"},
    {3171, "Other auras"},
    {3172, "Effects"},
    {3173, "Light maps"},
    {3174, "No Shift"},
    {3175, "Display device"},
    {3176, "Screen mode"},
    {3177, "Full screen"},
    {3178, "Keep the mouse"},
    {3195, "Commands"},
    {3527, "Guild emblems are shown."},
    {3528, "Guild emblems are hidden."},
    {3576, "Damage"},
    {3577, "Map name"},
    // ---- end of the graphic settings window's block ----
    // ---- the mail windows: captions, notices and answers ----
    {1026, "Write a mail"},
    {2587, "The mail was sent."},
    {2588, "You took the mail's items."},
    {2589, "The items could not be taken."},
    {2590, "The items are too heavy to carry."},
    {2591, "You took the mail's zido."},
    {2592, "The zido could not be taken."},
    {2593, "You cannot hold that much zido."},
    {2594, "The item was attached."},
    {2595, "Type the recipient's name."},
    {2596, "A title has 4 to 51 characters."},
    {2597, "The mail could not be sent."},
    {2598, "There is no character of that name."},
    {2599, "The name is too long."},
    {2602, "The attachment could not be taken back."},
    {2603, "The recipient's mailbox is full."},
    {2604, "No mail can be written now."},
    {2611, "Check the recipient's name first."},
    {2612, "Take the zido and the items before deleting the mail."},
    {2613, "You do not have that much zido."},
    {2615, "There is no character of that name."},
    {2628, "The text is too long."},
    {2643, "You cannot pay the postage."},
    {2701, "Answer the sender"},
    {2702, "Read the mail"},
    {2727, "Mail"},
    {2849, "Refresh"},
    {2850, "%d min"},
    {2851, "%d h"},
    {2852, "%d days"},
    {2853, "Returned"},
    {2854, "Delete the chosen mail?"},
    {2907, "(deleted)"},
    {3034, " new"},
    {3035, "Weight"},
    {3190, "The mailbox is asked for its mail. The list shows as soon as the post office answers."},
    {3192, "Title"},
    {3193, "From"},
    {3542, "Delete"},
    {3543, "Reply"},
    {3544, "Send"},
    {3545, "Check"},
    {3546, "Notices"},
    {3547, "Mail"},
    {3548, "Returned"},
    {3549, "Found"},
    {3588, "Delete"},
    {3589, "Delete all"},
    {3590, "Delete all mail of %s?"},
    {3591, "Take"},
    {3592, "Take all"},
    {3593, "Take what the chosen mail carries?"},
    {3594, "Take what all mail of %s carries?"},
    // ---- end of the mail windows' block ----
};

}  // namespace

void AddGameWindowPictures(std::vector<GeneratedFile>& files) {
    for (const WindowPicture& picture : kWindowPictures) {
        for (const char* face : picture.faces) {
            if (face == nullptr) continue;
            AddBitmap(files, std::string(picture.name) + face + ".bmp", Draw(picture, face));
        }
    }
    AddMenuIcons(files);
    AddSkillIcons(files);
    AddShopSignIcon(files);
    AddChatToggles(files);
    AddMailIcons(files);
    AddLoadingPicture(files);
}

std::span<const MessageText> GameWindowMessageTexts() { return kGameWindowTexts; }

}  // namespace sample_data
