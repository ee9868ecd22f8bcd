#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CMapPropertyMgr.h"
#include "ui/UILoginModeLink.h"
#include "net/CReplayMgr.h"
#include "resource/CBitmapRes.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIPlainFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowFactoryTables.h"
#include "ui/WindowIds.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIRPImageWnd.h"
#include "ui/windows/bank/UIBank_NewWnd.h"
#include "ui/windows/chat/UIButtonsOfBasicWnd.h"
#include "ui/windows/chat/UIEscOptionWnd.h"
#include "ui/windows/chat/UIBattleMsgOptionWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/chat/UISubChatMiniWnd.h"
#include "ui/windows/chat/UIRoundBoxTooltipWnd.h"
#include "ui/windows/chat/UIQuikSlotWnd.h"
#include "ui/windows/chat/UIShortCutWnd.h"
#include "ui/windows/basic/UIAllyGuildAcceptWnd.h"
// ---- trade windows: shop choice, request dialogs, trade window ----
#include "ui/windows/basic/UIChooseSellBuyWnd.h"
#include "ui/windows/basic/UIExchangeWnd.h"
#include "ui/windows/basic/UIRequestAcceptWnds.h"
// ---- end of the trade windows' block ----
#include "ui/windows/basic/UIBasicInfoWnd.h"
#include "ui/windows/basic/UICandidateWnd.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/basic/UICompositionWnd.h"
#include "ui/windows/basic/UIHotkeyGuideWnd.h"
#include "ui/windows/basic/UIItemParamChangeDisplayWnd.h"
#include "ui/windows/basic/UIKeyStrokeWnd.h"
#include "ui/windows/basic/UIMenuIconWnd.h"
#include "ui/windows/basic/UIoVaultWnd.h"
// The NPC input dialogs, the popup menu, the drop-down lists and the
// one-line input boxes.
#include "ui/windows/basic/UIMenuWnd.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"
#include "ui/windows/basic/UIOneLineInputWnds.h"
// The party setting and invitation windows and the whisper options.
#include "ui/windows/basic/UIPartySettingWnd.h"
#include "ui/windows/chat/UIFriendOptionWnd.h"
// The quit and restart dialogs, message boxes, loading bar and notices.
#include "ui/windows/basic/NoticeWindowFactory.h"
#include "ui/windows/basic/UISkillDescribeWnd.h"
#include "ui/windows/basic/UIStatusWnd.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"
// The NPC conversation and the NPC choice windows.
#include "framework/CMouse.h"
#include "ui/windows/basic/UIChooseWarpWnd.h"
#include "ui/windows/basic/UIMinimapZoomWnd.h"
#include "ui/windows/chat/UIEditctrlWnd.h"
#include "ui/windows/chat/UIMiniMapWnd.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/guild/UIShowWarpWnd.h"
#include "ui/windows/guild/UITransMenuWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/UINavigationRuideWnd.h"
#include "ui/windows/navigation/UINavigationV4Wnd.h"
#include "ui/windows/navigation/UINavigationroadiconWnd.h"
#include "ui/windows/feature1/UIPreviewEquipWnd.h"
#include "ui/windows/feature1/UIRenderTargetWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"
#include "ui/windows/feature1/UIRefiningWnd.h"
#include "ui/windows/feature1/CaptchaWindowFactory.h"
#include "ui/windows/feature1/UIConnectTwitterWnd.h"
#include "ui/windows/feature1/UIControlRectWnd.h"
#include "ui/windows/feature1/UIGraphicSettingWnd.h"
#include "ui/windows/basic/UIChooseWnd.h"
#include "ui/windows/basic/UISayDialogWnd.h"
#include "ui/windows/chat/UIChatRoomChangeWnd.h"
#include "ui/windows/chat/UIChatRoomMakeWnd.h"
#include "ui/windows/chat/UIChatRoomWnd.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"
// ---- guild tab windows ----
#include "ui/windows/guild/GuildTabFactory.h"
// ---- end of the guild tab windows' block ----
#include "ui/windows/chat/UIHotKeyWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UIPasswordWnd.h"
// ---- item merge window ----
#include "ui/windows/feature2/CMergeItemWnd.h"
#include "ui/windows/feature2/UIAdvenPartyBoardWnd.h"
#include "ui/windows/feature2/UIApplyForPartyWnd.h"
#include "ui/windows/chat/CUICollectionSystemWnd.h"
#include "ui/windows/chat/UIJobListWnd.h"
#include "ui/windows/chat/UIRebirthWnd.h"
#include "ui/windows/guild/UIAccountLimitedToolWnd.h"
#include "ui/windows/guild/UIMileageWnd.h"
#include "ui/windows/guild/UINoteWnd.h"
// ---- end of the item merge window's block ----
#include "ui/windows/feature2/UICashShopWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
// ---- achievement and attendance windows ----
#include "ui/windows/feature2/UIAchTracingWnd.h"
#include "ui/windows/feature2/UIAchievementWnd.h"
#include "ui/windows/feature2/UICheckAttendanceWnd.h"
// ---- end of the achievement and attendance windows' includes ----
// ---- the guild storage log ----
#include "ui/windows/guild/UIGuild_Storage_Log.h"
// ---- end of the guild storage log ----
// ---- the entry queue's windows ----
#include "ui/windows/guild/UIEntryQueueHelpWnd.h"
#include "ui/windows/guild/UIEntryQueueRequestWnd.h"
#include "ui/windows/guild/UIEntryQueueStandByWnd.h"
#include "ui/windows/guild/UIEntryQueueWnd.h"
// ---- end of the entry queue's windows ----
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/feature2/UIRegisterPartyWnd.h"
#include "ui/windows/feature2/UIRequestJoinPartyWnd.h"
#include "ui/windows/info/UIHomunInfoWnd.h"
#include "ui/windows/info/UIMerInfoWnd.h"
#include "ui/windows/info/UIMonsterInfoWnd.h"
#include "ui/windows/info/UIPetInfoWnd.h"
// ---- barter market windows ----
#include "ui/windows/item/UIBarterItemPurchaseWnd.h"
#include "ui/windows/item/UIBartermarketWnd.h"
// ---- end of the barter market windows' block ----
#include "ui/windows/item/UIBookWnd.h"
#include "ui/windows/item/UICardItemIllustWnd.h"
#include "ui/windows/item/UICombinedCardItemCollectionWnd.h"
#include "ui/windows/item/UICombinedCardItemCollection_ComparisonWnd.h"
#include "ui/windows/item/UIEmotionListWnd.h"
#include "ui/windows/item/UIEmotionWnd.h"
#include "ui/windows/item/UIEquipWnd.h"
#include "ui/windows/item/UIExpandedBarterItemPurchaseWnd.h"
#include "ui/windows/item/UIExpandedBartermarketWnd.h"
#include "ui/windows/item/UIIllustWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"
#include "ui/windows/item/UIItemCollection_ComparisonWnd.h"
#include "ui/windows/item/UIItemCompositionWnd.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemIdentifyWnd.h"
#include "ui/windows/item/UIItemPurchaseWnd.h"
#include "ui/windows/item/UIItemSellWnd.h"
#include "ui/windows/item/UIItemShopWnd.h"
#include "ui/windows/item/UIItemWnd.h"
#include "ui/windows/item/UIMakingArrowListWnd.h"
// ---- another player's shop: shop list, customer's list, confirmation ----
#include "ui/windows/item/UIMerchantItemPurchaseMSGWnd.h"
#include "ui/windows/item/UIMerchantItemPurchaseWnd.h"
#include "ui/windows/item/UIMerchantItemShopWnd.h"
// ---- end of another player's shop's includes ----
// ---- the repair, weapon refine and make-target lists ----
#include "ui/windows/item/UIItemRepairWnd.h"
#include "ui/windows/item/UIMakeTargetListWnd.h"
#include "ui/windows/item/UIWeaponRefineWnd.h"
// ---- end of the repair, weapon refine and make-target lists ----
#include "ui/windows/item/UINewSkillListWnd.h"
#include "ui/windows/item/UIPetEggListWnd.h"
#include "ui/windows/item/UIPetEvolutionWnd.h"
// The NPC exchange and para shop windows.
#include "ui/windows/item/UIItemSellWnd2.h"
#include "ui/windows/item/UIItemShopWnd2.h"
// ---- the storage windows ----
#include "ui/windows/item/UIItemStoreFindWnd.h"
#include "ui/windows/item/UIItemStoreSubWnd.h"
#include "ui/windows/item/UIItemStoreWnd.h"
#include "ui/windows/item/UIMerchantItemLogWnd.h"
#include "ui/windows/item/UIMerchantItemMyShopWnd.h"
#include "ui/windows/item/UIMerchantItemWnd.h"
#include "ui/windows/item/UIMerchantMirrorItemWnd.h"
#include "ui/windows/item/UIMerchantShopMakeWnd.h"
#include "ui/windows/item/UIItemStoreCommon.h"
// ---- end of the storage windows ----
#include "ui/windows/item/UIParaItemPurchaseWnd.h"
#include "ui/windows/item/UIParaItemShopWnd.h"
#include "ui/windows/item/UIParaResultWnd.h"
// ---- the making windows and the cart look chooser ----
#include "ui/windows/basic/UISelectCartWnd.h"
#include "ui/windows/item/UIMakeTargetProcessWnd.h"
#include "ui/windows/item/UIMakeTargetResultWnd.h"
// ---- end of the making windows' includes ----
#include "ui/windows/item/UISkillListWnd.h"
#include "ui/windows/item/UISpellListWnd.h"
#include "ui/windows/login/UIChangeNameWnd.h"
#include "ui/windows/login/UILoginOTPWnd.h"
#include "ui/windows/login/UILoginWnd.h"
#include "ui/windows/login/UIMakeCharWnd.h"
#include "ui/windows/login/UINewSelectCharWnd.h"
#include "ui/windows/login/UINoticeWnd.h"
#include "ui/windows/login/UIRPImageWnd2.h"
#include "ui/windows/login/UISecondPasswordEditWnd.h"
#include "ui/windows/login/UISecondPasswordInputWnd.h"
#include "ui/windows/login/UISelCharForUServerWnd.h"
#include "ui/windows/login/UISelectServerWnd.h"
#include "ui/windows/replay/UIReplayControlWnd.h"
#include "ui/windows/replay/UIReplayRECControlWnd.h"
#include "ui/windows/replay/UISelectReplayDataWnd.h"
// ---- guild creation and side windows, the clan window ----
#include "ui/windows/guild/UICreateGuildWnd.h"
#include "ui/windows/guild/UIGuildHelperWnd.h"
#include "ui/windows/guild/UIGuildReasonDescWnds.h"
#include "ui/windows/guild/UIGuildTipWnd.h"
#include "ui/windows/guild/UIOpenMailBoxWnd.h"
#include "ui/windows/guild/UIOpenRoulletteWnd.h"
#include "ui/windows/feature1/UIQuoroComposeWnd.h"
#include "ui/windows/feature1/UIQuoroContentsWnd.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"
#include "ui/windows/feature1/UIRoulletteWnd.h"
#include "ui/windows/item/UIClanInfoManageWnd.h"
// ---- end of the guild side windows' includes ----
// ---- the quest windows ----
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"
#include "ui/windows/feature1/UIRenewQuestWnd.h"
#include "ui/windows/guild/UIQuestDisplay.h"
#include "ui/windows/chat/UIMemorialDunWnd.h"
#include "ui/windows/chat/UIPartyBookingHelpWnd.h"
#include "ui/windows/chat/UISeekPartyListWnd.h"
#include "ui/windows/chat/UISeekPartyMBWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"
#include "ui/windows/chat/UISerachStoreInfoWnd.h"
#include "ui/windows/chat/UIStopWatchWnd.h"
// ---- end of the quest windows' includes ----
// ---- the movie window, the camera readout, the monster display, taming and the dressing room ----
#include "ui/windows/basic/UIMonsterDisplayWnd.h"
#include "ui/windows/basic/UIPetTamingDeceiveWnd.h"
#include "ui/windows/guild/UISecondCostumeWnd.h"
#include "ui/windows/item/UIVideoWnd.h"
#include "ui/windows/item/UIViewCameraInfoWnd.h"
// ---- end of the movie and preview windows' includes ----
// ---- the tips, the tooltip list, the prohibition log and the command list ----
#include "ui/windows/basic/UICommandListWnd.h"
#include "ui/windows/basic/UIProhibitListWnd.h"
#include "ui/windows/basic/UITipOfTheDayWnd.h"
#include "ui/windows/basic/UITipboxWnd.h"
#include "ui/windows/basic/UIToolTipWnd.h"
// ---- end of the tips' and lists' includes ----

namespace {

// The message that hands a window its placement record (or a value of its own).
constexpr int32_t kWndMsgPlacement = 34;

constexpr int32_t kFirstGuildWnd = 60;
constexpr int32_t kGuildTabCount = 7;
constexpr int32_t kMessengerGroupMsgTab = 6;
constexpr int32_t kPartyBookingMbWnd = 168;
constexpr int32_t kSpellListWnd = 99;
constexpr int32_t kIllustWnd = 78;
constexpr int32_t kReplayRecControlWnd = 198;
constexpr int32_t kQuestListWnd = 321;
constexpr int32_t kQuestDetailWnd = 322;
constexpr int32_t kNoteWnd = 333;
constexpr int32_t kMerchantShopMakeWnd = 41;
constexpr int32_t kNavigationWnd = 203;
constexpr int32_t kViewCameraInfoWnd = 289;
constexpr int32_t kNavigationRoadIconWnd = 306;
constexpr int32_t kNavigationGuideWnd = 314;
constexpr int32_t kQuestDisplayWnd = 204;
constexpr int32_t kMsgNoBankWhileRefining = 3014;
constexpr int32_t kMsgNoMerchantOnThisMap = 2380;
constexpr int32_t kMsgMailClosedForRefining = 2991;
constexpr int32_t kMsgBankClosedForRefining = 3013;
constexpr uint32_t kRefusalColour = 0xFF;
constexpr int32_t kEscOptionWnd = 155;
constexpr int32_t kButtonsOfBasicWnd = 182;
constexpr int32_t kCashCallWnd = 190;
constexpr int32_t kMileageWnd = 267;
constexpr int32_t kRouletteIconWnd = 268;
constexpr int32_t kQuoroInboxWnd = 263;
constexpr int32_t kQuoroComposeWnd = 264;
constexpr int32_t kQuoroContentsWnd = 265;
constexpr int32_t kItemWnd = 8;
// The command the refining window gives the mail inbox when it closes the
// mail windows.
constexpr int32_t kCmdCloseMail = 186;
// The map property that allows the merchant item window.
constexpr int32_t kMapPropertyMerchantItems = 40;
// Layers of the two kinds that sort themselves into the list.
constexpr int32_t kQuestDisplayLayer = 5;
constexpr int32_t kCameraInfoLayer = 1;
// The refining window is 264 x 346; the inventory stands at its right.
constexpr int32_t kRefiningWidth = 264;
constexpr int32_t kRefiningHeight = 346;

// "GetWindowInfo" answers positions on a 1024 x 768 screen; the window
// sizes it may ask for are kept within a sane range.
constexpr int32_t kScriptLayoutWidth = 1024;
constexpr int32_t kScriptLayoutHeight = 768;
constexpr int32_t kMaxScriptWindowExtent = 4096;

// The ids whose windows the script placement builds.
bool IsScriptBuiltWindow(int32_t id) {
    switch (id) {
        case 156:
        case 157:
        case 159:
        case 181:
        case 182:
        case 209:
            return true;
        default:
            return false;
    }
}

int32_t ConstructorModeOf(const WindowFactoryRow& row);

// The window classes of most ids are not built yet: such an id makes a plain
// frame window of its size, position and title, which stands in for the
// class named in the row. As each class lands it is constructed here.
UIWindow* ConstructWindow(const WindowFactoryRow& row) {
    // The quit and restart dialogs, message boxes, loading bar and notices.
    if (UIFrameWnd* notice = ConstructNoticeWindow(row.id)) return notice;
    // The captcha, bot-check and bot report windows.
    if (UIFrameWnd* captcha = ConstructCaptchaWindow(row.id)) return captcha;
    if (row.id == UIGraphicSettingWnd::kWindowId) return new UIGraphicSettingWnd();
    // The microblog sharing window and its capture overlay.
    if (row.id == UIConnectTwitterWnd::kWindowId) return new UIConnectTwitterWnd();
    if (row.id == UIControlRectWnd::kWindowId) return new UIControlRectWnd();
    if (row.id == UIBasicInfoWnd::kWindowId) return new UIBasicInfoWnd();
    if (row.id == UIStatusWnd::kWindowId) return new UIStatusWnd();
    if (row.id == UIItemParamChangeDisplayWnd::kWindowId) return new UIItemParamChangeDisplayWnd();
    if (row.id == UIMenuIconWnd::kWindowId) return new UIMenuIconWnd();
    // The in-game cash shop and the button that asks for it.
    if (row.id == UIoVaultWnd::kWindowId) return new UIoVaultWnd();
    if (row.id == UIoVault_CallWnd::kWindowId) return new UIoVault_CallWnd();
    if (row.id == UIWindowMgr::kChatWnd) return new UINewChatWnd();
    if (row.id == UIWindowMgr::kChatRoomWnd) return new UIChatRoomWnd();
    if (row.id == UIMessengerGroupWnd::kWindowId) return new UIMessengerGroupWnd();
    // ---- guild tab windows ----
    if (UIFrameWnd* guildTab = ConstructGuildTab(row.id)) return guildTab;
    // ---- end of the guild tab windows' block ----
    // The party booking windows and the store search.
    if (row.id == UISeekPartyWnd::kWindowId) return new UISeekPartyWnd();
    if (row.id == UISeekPartyMBWnd::kWindowId) return new UISeekPartyMBWnd();
    if (row.id == UISeekPartyListWnd::kWindowId) return new UISeekPartyListWnd();
    if (row.id == UIPartyBookingHelpWnd::kWindowId) return new UIPartyBookingHelpWnd();
    if (row.id == UISerachStoreInfoWnd::kWindowId) return new UISerachStoreInfoWnd();
    if (row.id == UIOpenMailBoxWnd::kWindowId) return new UIOpenMailBoxWnd();
    if (row.id == UIRequestJoinPartyWnd::kWindowId) return new UIRequestJoinPartyWnd();
    if (row.id == UIAdvenPartyBoardWnd::kWindowId) return new UIAdvenPartyBoardWnd();
    if (row.id == UIRegisterPartyWnd::kWindowId) return new UIRegisterPartyWnd();
    if (row.id == UIApplyForPartyWnd::kWindowId) return new UIApplyForPartyWnd();
    // The rebirth menu, the wanted-job list, the slot machine, the limited
    // tool, the mileage badge and the note.
    if (row.id == UIRebirthWnd::kWindowId) return new UIRebirthWnd();
    if (row.id == UIJobListWnd::kWindowId) return new UIJobListWnd();
    if (row.id == CUICollectionSystemWnd::kWindowId) return new CUICollectionSystemWnd();
    if (row.id == UIAccountLimitedToolWnd::kWindowId) return new UIAccountLimitedToolWnd();
    if (row.id == UIMileageWnd::kWindowId) return new UIMileageWnd();
    if (row.id == UINoteWnd::kWindowId) return new UINoteWnd();
    if (row.id == UIOpenRoulletteWnd::kWindowId) return new UIOpenRoulletteWnd();
    if (row.id == UIRoulletteWnd::kWindowId) return new UIRoulletteWnd();
    if (row.id == UIQuoroInboxWnd::kWindowId) return new UIQuoroInboxWnd();
    if (row.id == UIQuoroContentsWnd::kWindowId) return new UIQuoroContentsWnd();
    if (row.id == UIQuoroComposeWnd::kWindowId) return new UIQuoroComposeWnd();
    if (row.id == UIMonsterInfoWnd::kWindowId) return new UIMonsterInfoWnd();
    if (row.id == UIPetInfoWnd::kWindowId) return new UIPetInfoWnd();
    // The NPC input dialogs, the popup menu, the drop-down lists and the
    // one-line input boxes.
    if (row.id == UIMenuWnd::kWindowId) return new UIMenuWnd();
    if (row.id == UIComboBoxWnd::kWindowId) return new UIComboBoxWnd();
    if (row.id == UIComboBoxIDWnd::kWindowId) return new UIComboBoxIDWnd();
    if (row.id == UINpcEditDialogWnd::kWindowId) return new UINpcEditDialogWnd();
    if (row.id == UINpcTextEditDialogWnd::kWindowId) return new UINpcTextEditDialogWnd();
    if (row.id == UIAutoMessageWnd::kWindowId) return new UIAutoMessageWnd();
    if (row.id == UISkillNameChangeWnd::kWindowId) return new UISkillNameChangeWnd();
    if (row.id == UIGraffiStrboxWnd::kWindowId) return new UIGraffiStrboxWnd();
    if (row.id == 261) return new UIPetEvolutionWnd();
    if (row.id == UINewSkillListWnd::kWindowId) return new UINewSkillListWnd();
    if (row.id == UISkillDescribeWnd::kWindowId) return new UISkillDescribeWnd();
    if (row.id == UISkillListWnd::kHomunWindowId || row.id == UISkillListWnd::kMercenaryWindowId)
        return new UISkillListWnd(ConstructorModeOf(row));
    if (row.id == UIBank_NewWnd::kWindowId) return new UIBank_NewWnd();
    if (row.id == UIShortCutWnd::kWindowId) return new UIShortCutWnd();
    if (row.id == UIQuikSlotWnd::kWindowId) return new UIQuikSlotWnd();
    if (row.id == UIEscOptionWnd::kWindowId) return new UIEscOptionWnd();
    if (row.id == UIButtonsOfBasicWnd::kWindowId) return new UIButtonsOfBasicWnd();
    if (row.id == UIHomunInfoWnd::kWindowId) return new UIHomunInfoWnd();
    if (row.id == UIMerInfoWnd::kWindowId) return new UIMerInfoWnd();
    if (row.id == UILoginWnd::kWindowId) return new UILoginWnd();
    if (row.id == UILoginOTPWnd::kWindowId) return new UILoginOTPWnd();
    if (row.id == UILoginWnd::kBackgroundWindowId) return new UIRPImageWnd2();
    if (row.id == UISelectServerWnd::kWindowId) return new UISelectServerWnd();
    if (row.id == UINoticeWnd::kWindowId) return new UINoticeWnd();
    if (row.id == 4) return new UIMakeCharWnd();
    if (row.id == UISecondPasswordInputWnd::kWindowId) return new UISecondPasswordInputWnd();
    if (row.id == UISecondPasswordEditWnd::kWindowId) return new UISecondPasswordEditWnd();
    if (row.id == UISelCharForUServerWnd::kWindowId) return new UISelCharForUServerWnd();
    if (row.id == UIChangeNameWnd::kWindowId) return new UIChangeNameWnd();
    if (row.id == 72) return new UIAllyGuildAcceptWnd();
    // The party setting (53, 207) and invitation windows and the whisper options.
    if (row.id == UIPartySettingWnd::kWindowId || row.id == UIPartySettingWnd::kFoundingWindowId)
        return new UIPartySettingWnd();
    if (row.id == UIPartyInvitationToWnd::kWindowId) return new UIPartyInvitationToWnd();
    if (row.id == UIFriendOptionWnd::kWindowId) return new UIFriendOptionWnd();
    // ---- trade windows: shop choice, request dialogs, trade window ----
    if (row.id == UIChooseSellBuyWnd::kWindowId) return new UIChooseSellBuyWnd();
    if (row.id == UIExchangeWnd::kWindowId) return new UIExchangeWnd();
    if (row.id == UIExchangeAcceptWnd::kWindowId) return new UIExchangeAcceptWnd();
    if (row.id == UIJoinPartyAcceptWnd::kWindowId) return new UIJoinPartyAcceptWnd();
    if (row.id == UIJoinGuildAcceptWnd::kWindowId) return new UIJoinGuildAcceptWnd();
    if (row.id == UICoupleAcceptWnd::kWindowId) return new UICoupleAcceptWnd();
    if (row.id == UIBabyAcceptWnd::kWindowId) return new UIBabyAcceptWnd();
    if (row.id == UIBabyAcceptWnd2::kWindowId) return new UIBabyAcceptWnd2();
    if (row.id == UIJoinFriendAcceptWnd::kWindowId) return new UIJoinFriendAcceptWnd();
    if (row.id == UIStarPlaceAcceptWnd::kWindowId) return new UIStarPlaceAcceptWnd();
    if (row.id == UIYourItemWnd::kWindowId) return new UIYourItemWnd();
    if (row.id == UIMixAcceptWnd::kWindowId) return new UIMixAcceptWnd();
    // ---- end of the trade windows' block ----
    // ---- item merge window ----
    if (row.id == CMergeItemWnd::kWindowId) return new CMergeItemWnd();
    // ---- end of the item merge window's block ----
    if (row.id == 84) return new UITalkboxTrapInputWnd();
    if (row.id == 186) return new UISelectReplayDataWnd();
    if (row.id == 187) return new UIReplayControlWnd();
    if (row.id == kReplayRecControlWnd) return new UIReplayRECControlWnd(ConstructorModeOf(row));
    if (row.id == UIHotKeyWnd::kWindowId) return new UIHotKeyWnd();
    if (row.id == UIHotkeyGuideWnd::kWindowId) return new UIHotkeyGuideWnd();
    // Detached chat windows 130 and 131, the chat line options, the chat
    // pictures.
    if (row.id == 130 || row.id == 131) return new UISubChatHisWnd();
    if (row.id == UIBattleMsgOptionWnd::kWindowId) return new UIBattleMsgOptionWnd();
    if (row.id == UISubChatMiniWnd::kWindowId) return new UISubChatMiniWnd();
    if (row.id == UIRoundBoxTooltipWnd::kWindowId) return new UIRoundBoxTooltipWnd();
    // Chat room dialogs, input-method windows and the emotion windows.
    if (row.id == UIChatRoomMakeWnd::kWindowId) return new UIChatRoomMakeWnd();
    if (row.id == UIPasswordWnd::kWindowId) return new UIPasswordWnd();
    if (row.id == UIChatRoomChangeWnd::kWindowId) return new UIChatRoomChangeWnd();
    if (row.id == UICandidateWnd::kWindowId) return new UICandidateWnd();
    if (row.id == UICompositionWnd::kWindowId) return new UICompositionWnd();
    if (row.id == UIKeyStrokeWnd::kWindowId) return new UIKeyStrokeWnd();
    if (row.id == UIEmotionWnd::kWindowId) return new UIEmotionWnd();
    if (row.id == UIEmotionListWnd::kWindowId) return new UIEmotionListWnd();
    // The item description family, the card and NPC pictures and the book.
    if (row.id == UIItemCollectionWnd::kWindowId) return new UIItemCollectionWnd();
    if (row.id == UIItemCollection_ComparisonWnd::kWindowId) return new UIItemCollection_ComparisonWnd();
    if (row.id == UICombinedCardItemCollectionWnd::kWindowId) return new UICombinedCardItemCollectionWnd();
    if (row.id == UICombinedCardItemCollection_ComparisonWnd::kWindowId)
        return new UICombinedCardItemCollection_ComparisonWnd();
    if (row.id == UICardItemIllustWnd::kWindowId) return new UICardItemIllustWnd();
    if (row.id == UIIllustWnd::kWindowId) return new UIIllustWnd();
    if (row.id == UIBookWnd::kWindowId) return new UIBookWnd();
    // The inventory and the count input of item moves.
    if (row.id == UIItemWnd::kWindowId) return new UIItemWnd();
    if (row.id == UIItemDropCntWnd::kWindowId) return new UIItemDropCntWnd();
    // The NPC shop, purchase and sell windows.
    if (row.id == UIItemShopWnd::kWindowId) return new UIItemShopWnd();
    if (row.id == UIItemPurchaseWnd::kWindowId) return new UIItemPurchaseWnd();
    if (row.id == UIItemSellWnd::kWindowId) return new UIItemSellWnd();
    // ---- another player's shop: vending (43, 44) and buying (177, 178)
    // kinds of the shop list and the customer's list, and the confirmation ----
    if (row.id == UIMerchantItemShopWnd::kVendingWindowId || row.id == UIMerchantItemShopWnd::kBuyingWindowId)
        return new UIMerchantItemShopWnd(ConstructorModeOf(row));
    if (row.id == UIMerchantItemPurchaseWnd::kVendingWindowId ||
        row.id == UIMerchantItemPurchaseWnd::kBuyingWindowId)
        return new UIMerchantItemPurchaseWnd(ConstructorModeOf(row));
    if (row.id == UIMerchantItemPurchaseMSGWnd::kWindowId) return new UIMerchantItemPurchaseMSGWnd();
    // ---- end of another player's shop's block ----
    // The equipment window: the player's own (10) and another character's (139).
    if (row.id == UIEquipWnd::kWindowId) return new UIEquipWnd(UIEquipWnd::kOwnMode);
    if (row.id == UIEquipWnd::kViewedWindowId) return new UIEquipWnd(UIEquipWnd::kViewedMode);
    // The item list dialogs.
    if (row.id == UIItemIdentifyWnd::kWindowId) return new UIItemIdentifyWnd();
    if (row.id == UIItemCompositionWnd::kWindowId) return new UIItemCompositionWnd();
    if (row.id == UIPetEggListWnd::kWindowId) return new UIPetEggListWnd();
    if (row.id == UIMakingArrowListWnd::kWindowId) return new UIMakingArrowListWnd();
    // The repair, weapon refine and make-target lists.
    if (row.id == UIItemRepairWnd::kWindowId) return new UIItemRepairWnd();
    if (row.id == UIWeaponRefineWnd::kWindowId) return new UIWeaponRefineWnd();
    if (row.id == UIMakeTargetListWnd::kWindowId) return new UIMakeTargetListWnd();
    if (row.id == UISpellListWnd::kWindowId) return new UISpellListWnd();
    // The NPC exchange pair and the para shop windows.
    if (row.id == UIItemShopWnd2::kWindowId) return new UIItemShopWnd2();
    if (row.id == UIItemSellWnd2::kWindowId) return new UIItemSellWnd2();
    if (row.id == UIParaItemShopWnd::kWindowId) return new UIParaItemShopWnd();
    if (row.id == UIParaItemPurchaseWnd::kWindowId) return new UIParaItemPurchaseWnd();
    if (row.id == UIParaResultWnd::kWindowId) return new UIParaResultWnd();
    // ---- barter market windows ----
    if (row.id == UIBartermarketWnd::kWindowId) return new UIBartermarketWnd();
    if (row.id == UIBarterItemPurchaseWnd::kWindowId) return new UIBarterItemPurchaseWnd();
    // ---- end of the barter market windows' block ----
    // ---- the making windows and the cart look chooser ----
    if (row.id == UIMakeTargetProcessWnd::kWindowId) return new UIMakeTargetProcessWnd();
    if (row.id == UIMakeTargetResultWnd::kWindowId) return new UIMakeTargetResultWnd();
    if (row.id == UISelectCartWnd::kWindowId) return new UISelectCartWnd();
    // ---- end of the making windows' block ----
    // The NPC conversation and the NPC choice windows.
    if (row.id == UISayDialogWnd::kWindowId) return new UISayDialogWnd();
    if (row.id == UIChooseWnd::kWindowId) return new UIChooseWnd();
    if (row.id == UIChooseWarpWnd::kWindowId) return new UIChooseWarpWnd();
    // The route guide's window and its companions.
    if (row.id == UINavigationV4Wnd::kWindowId) return new UINavigationV4Wnd();
    if (row.id == UINavigationRuideWnd::kWindowId) return new UINavigationRuideWnd();
    if (row.id == UINavigationroadiconWnd::kWindowId) return new UINavigationroadiconWnd();
    // ---- the storage window, its category windows and its search results ----
    if (row.id == UIItemStoreWnd::kWindowId) return new UIItemStoreWnd();
    if (row.id == UIItemStoreFindWnd::kWindowId) return new UIItemStoreFindWnd();
    if (const int32_t category = storewnd::CategoryOfWindowId(row.id); category >= 0) {
        auto* sub = new UIItemStoreSubWnd();
        sub->SetCategory(category);
        return sub;
    }
    // ---- end of the storage windows ----
    // ---- the player's own shop and its trade logs ----
    if (row.id == UIMerchantItemMyShopWnd::kVendingWindowId || row.id == UIMerchantItemMyShopWnd::kBuyingWindowId)
        return new UIMerchantItemMyShopWnd(ConstructorModeOf(row));
    if (row.id == UIMerchantShopMakeWnd::kVendingWindowId || row.id == UIMerchantShopMakeWnd::kBuyingWindowId)
        return new UIMerchantShopMakeWnd(ConstructorModeOf(row));
    if (row.id == UIMerchantMirrorItemWnd::kVendingWindowId || row.id == UIMerchantMirrorItemWnd::kBuyingWindowId ||
        row.id == UIMerchantMirrorItemWnd::kBuyerWindowId)
        return new UIMerchantMirrorItemWnd(ConstructorModeOf(row));
    if (row.id == UIMerchantItemWnd::kWindowId) return new UIMerchantItemWnd();
    if (row.id == UIMerchantItemLogWnd::kSaleLogWindowId || row.id == UIMerchantItemLogWnd::kPurchaseLogWindowId)
        return new UIMerchantItemLogWnd(ConstructorModeOf(row));
    // ---- end of the own shop's windows ----
    // The refining window.
    if (row.id == UIRefiningWnd::kWindowId) return new UIRefiningWnd();
    if (row.id == UIPreviewEquipWnd::kWindowId) return new UIPreviewEquipWnd();
    if (row.id == UIRenderTargetWnd::kWindowId) return new UIRenderTargetWnd();
    if (row.id == UIStylingShopWnd::kWindowId) return new UIStylingShopWnd();
    // The box windows that the box packets open and answer.
    if (row.id == UILapineBoxWnd::kWindowId) return new UILapineBoxWnd();
    if (row.id == UILapineUpgradeBoxWnd::kWindowId) return new UILapineUpgradeBoxWnd();
    if (row.id == UICashShopWnd::kWindowId) return new UICashShopWnd();
    // ---- the expanded barter market and its purchase window ----
    if (row.id == UIExpandedBartermarketWnd::kWindowId) return new UIExpandedBartermarketWnd();
    if (row.id == UIExpandedBarterItemPurchaseWnd::kWindowId) return new UIExpandedBarterItemPurchaseWnd();
    // ---- end of the expanded barter market windows ----
    // ---- the entry queue's windows ----
    if (row.id == UIEntryQueueWnd::kWindowId) return new UIEntryQueueWnd();
    if (row.id == UIEntryQueueStandByWnd::kWindowId) return new UIEntryQueueStandByWnd();
    if (row.id == UIEntryQueueRequestWnd::kWindowId) return new UIEntryQueueRequestWnd();
    if (row.id == UIEntryQueueHelpWnd::kWindowId) return new UIEntryQueueHelpWnd();
    // ---- end of the entry queue's windows ----
    // ---- the guild storage log ----
    if (row.id == UIGuild_Storage_Log::kWindowId) return new UIGuild_Storage_Log();
    // ---- end of the guild storage log ----
    // ---- guild creation and side windows, the clan window ----
    if (row.id == UIGuildHelperWnd::kWindowId) return new UIGuildHelperWnd();
    if (row.id == UICreateGuildWnd::kCreateWindowId || row.id == UICreateGuildWnd::kDisbandWindowId)
        return new UICreateGuildWnd(ConstructorModeOf(row));
    if (row.id == UIGuildTipWnd::kWindowId) return new UIGuildTipWnd();
    if (row.id == UIGuildLeaveReasonDescWnd::kWindowId) return new UIGuildLeaveReasonDescWnd();
    if (row.id == UIGuildBanReasonDescWnd::kWindowId) return new UIGuildBanReasonDescWnd();
    if (row.id == UIClanInfoManageWnd::kWindowId) return new UIClanInfoManageWnd();
    // ---- end of the guild side windows ----
    // ---- achievement and attendance windows ----
    if (row.id == UIAchievementWnd::kWindowId) return new UIAchievementWnd();
    if (row.id == UIAchTracingWnd::kWindowId) return new UIAchTracingWnd();
    if (row.id == UICheckAttendanceWnd::kWindowId) return new UICheckAttendanceWnd();
    // ---- end of the achievement and attendance windows ----
    // ---- the quest windows ----
    if (row.id == UIRenewQuestWnd::kWindowId) return new UIRenewQuestWnd();
    if (row.id == UIRenewDetailQuestInfoWnd::kWindowId) return new UIRenewDetailQuestInfoWnd();
    if (row.id == UIQuestDisplay::kWindowId) return new UIQuestDisplay();
    if (row.id == UIStopWatchWnd::kWindowId) return new UIStopWatchWnd();
    if (row.id == UIMemorialDunWnd::kWindowId) return new UIMemorialDunWnd();
    // ---- end of the quest windows ----
    // ---- the map windows ----
    if (row.id == UIMinimapZoomWnd::kWindowId) return new UIMinimapZoomWnd();
    if (row.id == UIMiniMapWnd::kWindowId) return new UIMiniMapWnd();
    if (row.id == UIEditctrlWnd::kWindowId) return new UIEditctrlWnd();
    if (row.id == UIShowWarpWnd::kWindowId) return new UIShowWarpWnd();
    if (row.id == UITransMenuWnd::kWindowId) return new UITransMenuWnd();
    if (row.id == UIMvMapWnd::kWindowId) return new UIMvMapWnd();
    // ---- end of the map windows ----
    // ---- the movie window, the camera readout, the monster display, taming and the dressing room ----
    if (row.id == UIVideoWnd::kWindowId) return new UIVideoWnd();
    if (row.id == UIViewCameraInfoWnd::kWindowId) return new UIViewCameraInfoWnd();
    if (row.id == UIMonsterDisplayWnd::kWindowId) return new UIMonsterDisplayWnd();
    if (row.id == UIPetTamingDeceiveWnd::kWindowId) return new UIPetTamingDeceiveWnd();
    if (row.id == UISecondCostumeWnd::kWindowId) return new UISecondCostumeWnd();
    // ---- end of the movie and preview windows ----
    // ---- the tips, the tooltip list, the prohibition log and the command list ----
    if (row.id == UITipboxWnd::kWindowId) return new UITipboxWnd();
    if (row.id == UITipOfTheDayWnd::kWindowId) return new UITipOfTheDayWnd();
    if (row.id == UIToolTipWnd::kWindowId) return new UIToolTipWnd();
    if (row.id == UIProhibitListWnd::kWindowId) return new UIProhibitListWnd();
    if (row.id == UICommandListWnd::kWindowId) return new UICommandListWnd();
    // ---- end of the tips and lists ----
    const char* title = row.titleMsg != 0 ? MsgStr(row.titleMsg) : "";
    return new UIUnbuiltFrameWnd(row.className, title);
}

// The constructor mode of the ids whose mode the factory decides.
int32_t ConstructorModeOf(const WindowFactoryRow& row) {
    switch (row.id) {
        case 114:
            return 0;
        case 126:
            return 1;
        case kReplayRecControlWnd:
            return CReplayMgr::GetInstance().m_mode == CReplayMgr::kModeRecording ? 1 : 0;
        default:
            return row.constructorMode;
    }
}

// The value some kinds get with message 34 instead of a record; `isNew` tells
// whether the window was just made. False when the kind gets no value then.
bool PlacementValueOf(int32_t id, bool isNew, intptr_t& value) {
    switch (id) {
        case UIWindowMgr::kChatWnd:
        case 234:
            value = 0;
            return true;
        case kIllustWnd:
            value = -1;
            return !isNew;
        case 256:
        case 318:
            value = 0;
            return isNew;
        case kNoteWnd:
            value = 3221;
            return isNew;
        default:
            return false;
    }
}

// Each opening of window 199 or 200, new or open, lays its keypad out from
// the login mode's seed and sets its input mode (1 for the edit window).
void PrepareSecondPasswordWnd(UISecondPasswordInputWnd& window) {
    const auto* login = GetLoginModeLink();
    window.BuildKeypad(login != nullptr ? login->GetSecondPasswordSeed() : 0);
    window.SetInputMode(dynamic_cast<UISecondPasswordEditWnd*>(&window) != nullptr ? 1 : 0);
}

// The window a kind closes after it is shown.
int32_t ClosedAfterShowing(int32_t id) {
    switch (id) {
        case 11:
            return 21;
        case 37:
            return 49;
        case kQuestListWnd:
            return 143;
        default:
            return -1;
    }
}

// The character selection window, centred over its background picture,
// which lies right behind it and gives it its size. Without the picture the
// window keeps its own size, so that the characters can still be chosen.
// Start and delete wait for the second password.
UIWindow* MakeCharacterSelectWindow(UIWindowMgr& manager) {
    static constexpr const char* kPicture = "유저인터페이스\\select_character_ver3\\bg_back1.tga";
    static constexpr int32_t kPictureCopies = 5;
    const ScreenSize screen = CurrentScreenSize();
    int32_t width = UINewSelectCharWnd::kDefaultWidth;
    int32_t height = UINewSelectCharWnd::kDefaultHeight;
    if (const CBitmapRes* picture = LoadUIBitmap(kPicture)) {
        width = picture->GetWidth();
        height = picture->GetHeight();
        auto* background = new UIRPImageWnd(kPicture, kPictureCopies);
        background->Create(width, height);
        background->Move((screen.width - width) / 2, (screen.height - height) / 2);
        manager.AddWindow(background);
    }
    auto* window = new UINewSelectCharWnd();
    window->Create(width, height);
    window->Move((screen.width - width) / 2, (screen.height - height) / 2);
    manager.AddWindow(window);
    const auto* login = GetLoginModeLink();
    if (login == nullptr || login->IsSecondPasswordAccepted() == false) {
        window->DisableButton(UINewSelectCharWnd::kStartButtonId);
        window->DisableButton(UINewSelectCharWnd::kDeleteButtonId);
    }
    return window;
}

}  // namespace

UIWindow* UIWindowMgr::MakeWindow(int32_t id) {
    PushActiveWindowId(id);
    const WindowFactoryRow* row = FindWindowFactoryRow(id);
    if (row == nullptr) return nullptr;

    UIWindow* window = nullptr;
    if (row->find == WindowFind::Script) {
        window = MakeWindowFromScript(id);
        if (window != nullptr) window->SetShow(1);
    } else if (row->find == WindowFind::Dispatch) {
        window = id == kGuildTabWnd ? MakeGuildTab() : MakeMessengerTab();
    } else {
        if (RefusesToOpen(id)) return nullptr;
        if (id == kQuestListWnd || id == kQuestDetailWnd) RecordWindowOpen(id);
        if (id == kRefiningWnd) PrepareRefiningWindow();

        window = FindOpenOfKind(*row);
        if (window != nullptr) {
            switch (row->whenOpen) {
                case WhenOpen::Refuse:
                    return nullptr;
                case WhenOpen::Toggle:
                    DeleteWindow(id);
                    return nullptr;
                case WhenOpen::Recreate:
                    if (id == kSpellListWnd) {
                        PostRemoveWindow(window);
                        ClearSlot(id);
                    } else {
                        DeleteWindow(id);
                    }
                    window = nullptr;
                    break;
                case WhenOpen::Unchanged:
                    break;
                case WhenOpen::Show:
                    ShowOpenWindow(*row, *window);
                    break;
            }
        }
        const bool isNew = window == nullptr;
        if (isNew) {
            if (id == 8 || id == kNavigationWnd) RecordWindowOpen(id);
            if (id == kNavigationWnd) CNaviMgr::CreateInstance()->m_windowless = false;
            window = MakeNewWindow(*row);
        }
        // The cash shop's banner script finds the window through its slot.
        if (isNew && id == UICashShopWnd::kWindowId) RegisterWindow(id, window);
        intptr_t value = 0;
        if (PlacementValueOf(id, isNew, value)) {
            window->SendMsg(nullptr, kWndMsgPlacement, value);
        }
        if (auto* plain = dynamic_cast<UIPlainFrameWnd*>(window)) plain->m_mode = ConstructorModeOf(*row);
        if (auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(window)) PrepareSecondPasswordWnd(*keypad);
        MarkRecordShown(id);
        ApplyKindRules(id, *window, isNew);
        CloseAfterShowing(id);
        if (row->companionId >= 0) MakeWindow(row->companionId);
        if (id == kBasicInfoWnd) ReopenSavedWindows();
        // The quest display answers null even when it made its window, which
        // is then reached through its slot only.
        if (id == kQuestDisplayWnd) {
            m_windowMap[id] = window;
            return nullptr;
        }
    }

    if (window == nullptr) return nullptr;
    RegisterWindow(id, window);
    m_activeRoot = window->GetRootWindow();
    return window;
}

bool UIWindowMgr::RefusesToOpen(int32_t id) {
    const CClientState& state = GetClientState();
    switch (id) {
        case UIPetInfoWnd::kWindowId:
            return state.m_petId == -1;
        case UIHomunInfoWnd::kWindowId:
            return state.m_homunId == -1;
        case UIMerInfoWnd::kWindowId:
            return state.m_mercenaryId == -1;
        case kMessengerGroupWnd: {
            const CReplayMgr& replay = CReplayMgr::GetInstance();
            return replay.IsPlaying() && replay.m_options[CReplayMgr::kOptionParty] == 0;
        }
        case kMerchantItemWnd:
            if (const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
                properties != nullptr &&
                properties->GetProperty(state.m_curMapId, kMapPropertyMerchantItems) != 0) {
                return false;
            }
            SendMsg(kMsgShowChatWnd, "");
            SendMsg(kMsgChatLine, MsgStr(kMsgNoMerchantOnThisMap), kRefusalColour);
            return true;
        case kMemorialDunWnd:
            return state.m_memorialDungeonName.empty();
        case kEscOptionWnd:
            return GetWindow(kMacroDetectorWnd) != nullptr;
        case kPartyBookingMbWnd:
            return GetWindow(kPartyBookingWnd) != nullptr;
        case UIBank_NewWnd::kWindowId:
            if (GetWindow(kRefiningWnd) == nullptr) return false;
            SendMsg(kMsgChatLine, MsgStr(kMsgNoBankWhileRefining), kRefusalColour);
            return true;
        default:
            return false;
    }
}

// The inventory opens at the right of where the refining window will stand;
// the mail and bank windows close for it.
void UIWindowMgr::PrepareRefiningWindow() {
    const ScreenSize screen = CurrentScreenSize();
    const int32_t x = (screen.width - kRefiningWidth) / 2;
    const int32_t y = (screen.height - kRefiningHeight) / 2;
    if (UIWindow* inventory = MakeWindow(kItemWnd)) {
        inventory->Move(x + kRefiningWidth, y + kRefiningHeight - inventory->m_height);
    }
    if (UIWindow* inbox = GetWindow(kQuoroInboxWnd)) {
        DeleteWindow(kQuoroComposeWnd);
        DeleteWindow(kQuoroContentsWnd);
        inbox->SendMsg(nullptr, kWndMsgCommand, kCmdCloseMail);
        SendMsg(kMsgChatLine, MsgStr(kMsgMailClosedForRefining), kRefusalColour);
    }
    if (GetWindow(UIBank_NewWnd::kWindowId) != nullptr) {
        DeleteWindow(UIBank_NewWnd::kWindowId);
        SendMsg(kMsgChatLine, MsgStr(kMsgBankClosedForRefining), kRefusalColour);
    }
}

void UIWindowMgr::ShowOpenWindow(const WindowFactoryRow& row, UIWindow& window) {
    switch (row.show) {
        case ShowOnCreate::Flag:
            break;  // shown with its flag by the kind's rules
        case ShowOnCreate::Hidden:
            window.SetShow(0);  // the sub chat histories stay hidden
            break;
        default:
            window.SetShow(1);
            break;
    }
}

void UIWindowMgr::ApplyKindRules(int32_t id, UIWindow& window, bool isNew) {
    CClientState::GameWindowFlags& flags = GetClientState().m_gameWindowFlags;
    switch (id) {
        case kBasicInfoWnd:
            if (isNew) {
                if (UIWindow* menu = MakeWindow(kMenuIconWnd))
                    menu->Move(window.m_x, window.m_y + window.m_height);
            }
            window.SetShow(VisibilityFlagOf(id));
            if (CReplayMgr::GetInstance().IsPlaying()) {
                if (UIWindow* buttons = GetWindow(kButtonsOfBasicWnd)) buttons->SetShow(VisibilityFlagOf(id));
            }
            break;
        case kCashCallWnd:
        case kMileageWnd:
        case kRouletteIconWnd:
        case kViewCameraInfoWnd:
            window.SetShow(VisibilityFlagOf(id));
            break;
        case kMemorialDunWnd:
            flags.memorialOpen = 1;
            break;
        case kWorldMapWnd:
            BringToTop(&window);
            BringToTop(GetWindow(kNavigationWnd));
            break;
        case kPartyBookingWnd:
            flags.partyBookingOpen = 1;
            break;
        case kMacroDetectorWnd:
            m_macroDetectorState = window.m_state;
            break;
        case kMacroReporterWnd:
            m_macroReportFlag = 1;
            if (!isNew) HandOverPlacement(window, id);
            break;
        default:
            break;
    }
}

int32_t UIWindowMgr::VisibilityFlagOf(int32_t id) const {
    const CClientState& state = GetClientState();
    switch (id) {
        case kBasicInfoWnd: {
            const CReplayMgr& replay = CReplayMgr::GetInstance();
            if (!replay.IsPlaying()) return 1;
            return replay.m_options[CReplayMgr::kOptionBasicInfo] != 0 ? 1 : 0;
        }
        case kCashCallWnd:
            return state.m_gameWindowFlags.cashCallShown;
        case kMileageWnd:
            return state.m_gameWindowFlags.mileageShown;
        case kRouletteIconWnd:
            return state.m_gameWindowFlags.rouletteShown;
        case kViewCameraInfoWnd:
            return state.m_cameraInfoOn;
        default:
            return 1;
    }
}

void UIWindowMgr::SortWindowsByLayer() {
    std::stable_sort(m_windowList.begin(), m_windowList.end(),
                     [](const UIWindow* a, const UIWindow* b) { return a->m_layer < b->m_layer; });
}

UIWindow* UIWindowMgr::FindOpenOfKind(const WindowFactoryRow& row) const {
    if (row.find == WindowFind::Fresh) return nullptr;
    if (row.id == kPartySettingWnd || row.id == kPartySettingWnd2) {
        UIWindow* open = GetWindow(kPartySettingWnd);
        return open != nullptr ? open : GetWindow(kPartySettingWnd2);
    }
    UIWindow* open = GetWindow(row.id);
    const bool mustBeFrame = row.id == 259 || row.id == 270 || row.id == kAchievementTraceWnd;
    if (open != nullptr && mustBeFrame && !open->IsFrameWnd()) return nullptr;
    return open;
}

UIWindow* UIWindowMgr::MakeNewWindow(const WindowFactoryRow& row) {
    if (row.id == UINewSelectCharWnd::kWindowId) return MakeCharacterSelectWindow(*this);
    UIWindow* window = ConstructWindow(row);
    const WindowExtent size = SizeOfNewWindow(row);
    if (size.width > 0 && size.height > 0) window->Create(size.width, size.height);
    // The entry queue's waiting and ready windows size and fill themselves.
    if (auto* waiting = dynamic_cast<UIEntryQueueStandByWnd*>(window)) waiting->Build();
    if (auto* ready = dynamic_cast<UIEntryQueueRequestWnd*>(window)) ready->Build();
    PlaceNewWindow(*window, row);
    // The sub chat histories must know their id when they take their record.
    window->m_id = row.id;
    if (row.id == kQuestDisplayWnd) window->m_layer = kQuestDisplayLayer;
    if (row.id == kViewCameraInfoWnd) window->m_layer = kCameraInfoLayer;
    if (row.id == kIllustWnd) {
        AddWindowAtBack(window);
    } else {
        AddWindow(window);
    }
    if (row.id == kQuestDisplayWnd || row.id == kViewCameraInfoWnd) SortWindowsByLayer();
    HandOverPlacement(*window, row.id);

    CSnapMgr& snap = CSnapMgr::GetInstance();
    if (row.docking == WindowDocking::Anchor) snap.RegisterAnchor(window);
    if (row.docking == WindowDocking::Register) snap.Register(window);

    if (row.show == ShowOnCreate::Show) window->SetShow(1);
    if (row.show == ShowOnCreate::Hidden) window->SetShow(0);
    return window;
}

WindowExtent UIWindowMgr::SizeOfNewWindow(const WindowFactoryRow& row) const {
    const ScreenSize screen = CurrentScreenSize();
    // The candidate list is a column for Japanese and a row for every other language.
    if (row.id == kCandidateWnd && !UICandidateWnd::IsColumnLayout()) {
        return {UICandidateWnd::kRowWidth, UICandidateWnd::kRowHeight};
    }
    switch (row.size.rule) {
        case WindowSizeRule::ChatHeight:
            // The height comes from the user's settings file: keep it on the screen.
            return {row.size.width, std::clamp(m_windowLayout.chatWndHeight, 1, std::max(screen.height, 1))};
        case WindowSizeRule::PartyHeight: {
            const bool inParty = !GetClientState().m_partyList.empty();
            return {row.size.width, inParty ? row.size.alternative : row.size.height};
        }
        case WindowSizeRule::MiniMapRecord:
            return {m_windowLayout.miniMapWnd.w, m_windowLayout.miniMapWnd.h};
        case WindowSizeRule::CharacterCount: {
            const bool many =
                UISelCharForUServerWnd::GetCharacterCount() > UISelCharForUServerWnd::kFewCharacters;
            return {many ? row.size.alternative : row.size.width, row.size.height};
        }
        case WindowSizeRule::Picture:
            if (row.id == kMileageWnd) {
                if (const CBitmapRes* picture = LoadUIBitmap(UIMileageWnd::BackgroundName(1).c_str()))
                    return {picture->GetWidth(), picture->GetHeight()};
            }
            return {row.size.width, row.size.height};
        case WindowSizeRule::Built:
        case WindowSizeRule::NotCreated:
            return {};
        default:
            return InitialWindowSize(row, screen);
    }
}

void UIWindowMgr::PlaceNewWindow(UIWindow& window, const WindowFactoryRow& row) const {
    const ScreenSize screen = CurrentScreenSize();
    const WindowPosition& position = row.position;
    if (position.rule == WindowPositionRule::NotMoved) return;
    // The candidate list sits in the bottom-right corner at either size.
    if (row.id == kCandidateWnd) {
        window.Move(screen.width - window.m_width, screen.height - window.m_height);
        return;
    }

    auto beside = [&window](const UIWindow* other, int32_t gap) {
        window.Move(other->m_x + other->m_width + gap, other->m_y);
    };
    if (position.rule == WindowPositionRule::Special) {
        const UIWindow* navigation = GetWindow(kNavigationWnd);
        const UIWindow* miniMap = GetWindow(kMiniMapWnd);
        switch (row.id) {
            case kQuestDetailWnd:
                if (const UIWindow* quest = GetWindow(kQuestListWnd)) return beside(quest, 0);
                break;
            case kNoteWnd:
                if (const UIWindow* shop = GetWindow(kMerchantShopMakeWnd)) return beside(shop, 5);
                break;
            case kMileageWnd:
                if (const CBitmapRes* picture = LoadUIBitmap(UIMileageWnd::BackgroundName(1).c_str())) {
                    if (GetWindow(kCashCallWnd) != nullptr) return window.Move(screen.width - 292, 11);
                    return window.Move(screen.width - (picture->GetWidth() + 340), 12);
                }
                break;
            case kNavigationRoadIconWnd:
                if (navigation != nullptr) return window.Move(navigation->m_x + 113, navigation->m_y + 211);
                break;
            case kNavigationGuideWnd:
                if (navigation != nullptr) return window.Move(navigation->m_x + 272, navigation->m_y);
                break;
            case UIEditctrlWnd::kWindowId:
                return window.Move(g_mouse.GetXPos(), g_mouse.GetYPos());
            case kViewCameraInfoWnd:
                if (miniMap != nullptr)
                    return window.Move(miniMap->m_x, miniMap->m_y + miniMap->m_height + 20);
                break;
            case UISecondPasswordInputWnd::kWindowId:
            case UISecondPasswordEditWnd::kWindowId: {
                const UISecondPasswordInputWnd::Place place =
                    UISecondPasswordInputWnd::PlaceAtRandom(screen.width, screen.height);
                return window.Move(place.x, place.y);
            }
            case 137:
                if (m_windowLayout.memorialDunX >= 0 && m_windowLayout.memorialDunY >= 0) {
                    return window.Move(m_windowLayout.memorialDunX, m_windowLayout.memorialDunY);
                }
                break;
            default:
                break;
        }
        if (!position.hasFallback) {
            // Placed at random by their own classes; centred until then.
            return window.Move((screen.width - window.m_width) / 2, (screen.height - window.m_height) / 2);
        }
    }
    if (row.id == kQuestDisplayWnd) return window.Move(m_screenWidth - 320, 150);
    window.Move(EvaluatePosition(position.x, screen, true, window.m_width),
                EvaluatePosition(position.y, screen, false, window.m_height));
}

void UIWindowMgr::HandOverPlacement(UIWindow& window, int32_t id) {
    if (id == kQuestDisplayWnd) {
        window.SendMsg(nullptr, kWndMsgPlacement, reinterpret_cast<intptr_t>(&m_windowLayout.questDisplay));
        return;
    }
    WindowPlacement* record = PlacementRecordOf(m_windowLayout, id);
    if (record == nullptr) return;
    const int32_t message = id == kChatRoomWnd ? UIChatRoomWnd::kMsgPlacement : kWndMsgPlacement;
    window.SendMsg(nullptr, message, reinterpret_cast<intptr_t>(record));
    if (auto* plain = dynamic_cast<UIPlainFrameWnd*>(&window)) plain->UsePlacement(record);
}

void UIWindowMgr::MarkRecordShown(int32_t id) {
    switch (id) {
        case 8:
            m_windowLayout.itemWnd.show = 1;
            break;
        case 10:
            m_windowLayout.equipWnd.show = 1;
            break;
        case 11:
            m_windowLayout.statusWnd.show = 1;
            break;
        case 37:
            m_windowLayout.skillListWnd.show = 1;
            break;
        case kMessengerGroupWnd:
            m_windowLayout.messengerGroupWnd.show = 1;
            break;
        case kMerchantItemWnd:
            m_windowLayout.merchantItemWnd.show = 1;
            break;
        case 114:
            m_windowLayout.skillListInstances[0].show = 1;
            break;
        case 126:
            m_windowLayout.skillListInstances[1].show = 1;
            break;
        case kQuestListWnd:
            m_windowLayout.questWnd.show = 1;
            break;
        default:
            break;
    }
}

void UIWindowMgr::CloseAfterShowing(int32_t id) {
    const int32_t closed = ClosedAfterShowing(id);
    if (closed >= 0) DeleteWindow(closed);
}

UIWindow* UIWindowMgr::MakeGuildTab() {
    GuildPlacement& guild = m_windowLayout.guildWnd;
    if (!guild.IsValid()) guild.SetDefault();
    if (guild.tab < 0 || guild.tab >= kGuildTabCount) return nullptr;
    return MakeWindow(kFirstGuildWnd + guild.tab);
}

UIWindow* UIWindowMgr::MakeMessengerTab() {
    if (UIWindow* messenger = MakeWindow(kMessengerGroupWnd)) {
        const intptr_t tab = m_windowLayout.messengerGroupWnd.radio != 0 ? 2 : 1;
        messenger->SendMsg(nullptr, kWndMsgCommand, 200, tab);
    }
    return nullptr;
}

UIWindow* UIWindowMgr::MakeWindowFromScript(int32_t id) {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t scriptX = 0;
    int32_t scriptY = 0;
    if (!lua->CallFunc("GetWindowInfo", "d>dddd", id, &width, &height, &scriptX, &scriptY)) return nullptr;

    const ScreenSize screen = CurrentScreenSize();
    const auto x = static_cast<int32_t>(int64_t{screen.width} * scriptX / kScriptLayoutWidth);
    const auto y = static_cast<int32_t>(int64_t{screen.height} * scriptY / kScriptLayoutHeight);
    if (UIWindow* open = GetWindow(id)) return open;
    if (!IsScriptBuiltWindow(id)) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxScriptWindowExtent || height > kMaxScriptWindowExtent) {
        return nullptr;
    }

    const WindowFactoryRow* row = FindWindowFactoryRow(id);
    UIWindow* window = ConstructWindow(*row);
    window->m_id = id;
    window->Create(width, height);
    int32_t left = x;
    int32_t top = y;
    if (const std::optional<SavedWindowRect> saved = GetSavedWindowRect(id)) {
        const bool fits = saved->x >= 0 && saved->x <= screen.width - width && saved->y >= 0 &&
                          saved->y <= screen.height - height;
        if (fits) {
            left = saved->x;
            top = saved->y;
        }
    }
    window->Move(left, top);
    AddWindow(window);
    WindowPlacement* record = id == 159   ? &m_windowLayout.quickSlotWnd
                              : id == 157 ? &m_windowLayout.battlefieldWnd
                                          : nullptr;
    if (record != nullptr) {
        window->SendMsg(nullptr, kWndMsgPlacement, reinterpret_cast<intptr_t>(record));
        if (auto* plain = dynamic_cast<UIPlainFrameWnd*>(window)) plain->UsePlacement(record);
    }
    return window;
}

void UIWindowMgr::ReopenSavedWindows() {
    constexpr int32_t kOptionWnd = 13;
    constexpr int32_t kMinimapZoomWnd = 14;
    constexpr int32_t kGraphicSettingWnd = 305;
    constexpr int32_t kMessengerTabWnd = 69;
    constexpr int32_t kLowDetailMode = 2;
    const WindowLayout& layout = m_windowLayout;
    const CClientState& state = GetClientState();
    const struct {
        int32_t id;
        int32_t shown;
    } reopened[] = {{8, layout.itemWnd.show},
                    {10, layout.equipWnd.show},
                    {11, layout.statusWnd.show},
                    {kOptionWnd, layout.optionWnd.show},
                    {37, layout.skillListWnd.show},
                    {kQuestListWnd, layout.questWnd.show},
                    {kMinimapZoomWnd, state.m_gameWindowFlags.minimapZoomShown}};
    for (const auto& window : reopened) {
        if (window.shown != 0) MakeWindow(window.id);
    }
    SetShowWindow(kChatWnd, layout.chatWndShow != 0);
    SetShowWindow(36, layout.shortcutWnd.show != 0);
    SetShowWindow(15, false);
    if (layout.messengerGroupWnd.show != 0) MakeWindow(kMessengerTabWnd);
    if (state.m_bLowMemory != 0 && state.m_bAutoOpenDetailWindowIfLowMemory != 0 &&
        state.m_spriteMode == kLowDetailMode && state.m_textureMode == kLowDetailMode) {
        MakeWindow(kGraphicSettingWnd);
    }
    if (!state.m_achievementTraceList.empty()) MakeWindow(kAchievementTraceWnd);
    if (m_macroReportFlag == 1) MakeWindow(kMacroReporterWnd);
    RebuildMiniPartyWnds();
}
