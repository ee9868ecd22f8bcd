/*
 * Holds the state shared across the client and creates, resets and tears down the managers that go
 * with it. Init sets the starting values, while InitScriptTables seeds the random source and then
 * loads the tables, resetting the player on the way. Status values are written by SetStatusValue
 * and read by GetStatusValue, which must agree on where each type is stored. Actor and map queries
 * go through the live world and give an empty answer while there is none. A single holder owns the
 * instance, and g_clientState is a plain pointer to it.
 */
#include "app/CClientState.h"

#include <memory>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/ClientInfoConfig.h"
#include "app/ClientPetRecord.h"
#include "framework/ErrorMsg.h"
#include "data/CAchievementMgr.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CCheckAttendanceMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "data/CGuildInfoStore.h"
#include "data/CItemInfoMgr.h"
#include "data/CMapInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "data/CPetEvolutionMgr.h"
#include "data/CPrivateAirplaneMgr.h"
#include "data/CTipBoxMgr.h"
#include "data/CUserHotkeyMgr.h"
#include "framework/CEmbedFont.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kFirstDoramJob = 4217;
constexpr int32_t kLastDoramJob = 4221;
constexpr float kDoramSpriteScale = 0.8f;
constexpr float kEarlySmallSpriteScale = 0.75f;
constexpr float kSmallSpriteScale = 0.82f;

// The name the player's character has before the server sends the real one.
constexpr const char* kPlaceholderCharName = "잠이들었던거야";

// The right of kind 7 goes to the accounts of the admin list; these staff
// accounts hold further rights on service type 0 only.
struct StaffRight {
    int32_t aid;
    int32_t kind;
};
// One account holds several rights by having several rows, as 100002 does for kinds 2 and 1.
constexpr StaffRight kStaffRights[] = {
    {100001, 5}, {100002, 2}, {100002, 1}, {100003, 2}, {100003, 1}, {100004, 1},
};

// Days since 1 January 1970 to a calendar date (proleptic Gregorian).
struct CivilDate {
    int64_t year;
    uint32_t month;
    uint32_t day;
};

// Counts in years that begin on 1 March, so a leap day falls at the end of a year and the month
// lengths follow one formula. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of the
// era, day 306 of the year, shifted month 10, which comes out as 1 January 1970.
CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    // An era is 400 years, or 146097 days. Integer division rounds towards zero, so negative days
    // are first moved down by 146096 to make the era round down.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const uint32_t day = static_cast<uint32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const uint32_t month = static_cast<uint32_t>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February belong to the March-based year before, so they get one year added: 369
    // + 4 * 400 + 1 = 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Windows the client state refreshes.
constexpr int kNewSkillListWnd = 37;
constexpr int kWindow113 = 113;
constexpr int kWindow125 = 125;
// Window message that rebuilds a window's content from the client state.
constexpr int kMsgRebuild = 60;

// Sprites that every mode draws, loaded once and kept for the whole run.
constexpr const char* kCommonSprites[] = {
    "shadow.act", "shadow.spr", "cursors.act", "cursors.spr", "이팩트\\숫자.act", "이팩트\\숫자.spr",
};

void InvalidateWindowIfOpen(int windowId) {
    if (g_windowMgr.IsWindowOpen(windowId)) g_windowMgr.InvalidateWindow(windowId);
}

}  // namespace

CClientState::CClientState() {
    for (ITEM_RECORD& record : m_heldItems) record.Reset();
}

// The teardown runs here whether or not CreateManagers was ever called, and also after an explicit
// DestroyManagers.
CClientState::~CClientState() { DestroyManagers(); }

// The caller's CreateInstance has already run when this is entered. A failure only shows the box,
// and the start goes on with the next manager.
void CClientState::ShowManagerError(bool created, const char* text) {
    if (!created) platform::GetMessageBoxes().Show(text, "Error", platform::MB_OK);
}

void CClientState::CreateManagers() {
    ShowManagerError(CUserHotkeyMgr::CreateInstance(), "CUserHotkeyMgr::CreateInstance()");
    ShowManagerError(CBarterMarketItemMgr::CreateInstance(),
                     "InstanceCBarterMarketItemMgr::CreateInstance()");
    ShowManagerError(CExpandedBarterMarketItemMgr::CreateInstance(),
                     "InstanceCBarterMarketItem2Mgr::CreateInstance()");
    ShowManagerError(CPetEvolutionMgr::CreateInstance(), "CPetEvolutionMgr file Init");
    ShowManagerError(CAchievementMgr::CreateInstance(), "CAchievementMgr file init");
    m_bNewDrawOnTop = 0;
    m_bDoramMakeable = 1;
    CPrivateAirplaneMgr::CreateInstance();
    CCheckAttendanceMgr::CreateInstance();
    // An instance made earlier is kept rather than created again.
    if (CMapInfoMgr::GetInstance() == nullptr) CMapInfoMgr::CreateInstance();
    CNaviMgr::CreateInstance();
    m_bMadoMount = 0;
    // The flag of a queued state request lives in this map too, so clearing it also drops a
    // request that SendQueuedStateRequest has not yet taken up.
    m_instantVar.m_map.clear();
}

// Also removes the item info and tip box managers, which InitScriptTables creates rather than
// CreateManagers, and sets the level limits back to 0.
void CClientState::DestroyManagers() {
    CUserHotkeyMgr::DestroyInstance();
    CBarterMarketItemMgr::DestroyInstance();
    CExpandedBarterMarketItemMgr::DestroyInstance();
    m_chatBanList.clear();
    if (m_luaState != nullptr) {
        m_luaState->Close();
        delete m_luaState;
        // The null pointer lets a second run, such as the one from the destructor, skip a state
        // that is already deleted.
        m_luaState = nullptr;
    }
    // Mirrors the condition under which InitScriptTables loads the fonts, so the service type has
    // to be the same at both points.
    if (m_serviceType == 0) CEmbedFont::DestroyInstance();
    CItemInfoMgr::DestroyInstance();
    CPetEvolutionMgr::DestroyInstance();
    CAchievementMgr::DestroyInstance();
    m_transparentItemInfo.clear();
    m_maxBaseLevel = m_maxBaseLevel3rd = m_maxBaseLevelExtend2 = m_maxBaseLevelUpperJob = 0;
    m_maxBaseLevelHomun = m_maxJobLevelNovice = m_maxJobLevelSuperNovice = m_maxJobLevelBase = 0;
    m_maxJobLevel2nd = m_maxJobLevel3rd = m_maxJobLevelExtend2 = m_maxJobLevelUpperJob = 0;
    m_maxBaseLevelDoram = m_maxJobLevelDoram = 0;
    CPrivateAirplaneMgr::DestroyInstance();
    CCheckAttendanceMgr::DestroyInstance();
    CTipBoxMgr::DestroyInstance();
    CMapInfoMgr::DestroyInstance();
    CNaviMgr::DestroyInstance();
}

// The system clock in milliseconds as the server counts it (UTC+9, months of
// 31 days, the low byte of the year) minus the millisecond tick, in 32-bit
// arithmetic that wraps. The clock gives whole seconds, so the milliseconds
// of the time of day are 0.
void CClientState::SetRunClockOffset() {
    platform::Clock& clock = platform::GetClock();
    const int64_t unixTime = clock.UnixTime();
    int64_t days = unixTime / 86400;
    int64_t secondsOfDay = unixTime % 86400;
    // The remainder of a negative time is negative: one second before 1970 gives day 0 and second
    // -1, which becomes day -1 and second 86399.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    const uint32_t year = static_cast<uint32_t>(date.year) & 0xFFu;
    const uint32_t hour = static_cast<uint32_t>(secondsOfDay / 3600);
    const uint32_t minute = static_cast<uint32_t>(secondsOfDay / 60 % 60);
    const uint32_t second = static_cast<uint32_t>(secondsOfDay % 60);
    uint32_t value = (year * 12u + date.month) * 31u + date.day;
    // The nine hours are added without wrapping at 24. An hour of 20 gives 29, which this
    // mixed-radix count carries into the next day number as hour 5.
    value = value * 24u + hour + 9u;
    value = value * 60u + minute;
    value = value * 60u + second;
    value = value * 1000u;
    // Adding a later TimeGetTime to the offset gives the server-style count for that moment,
    // modulo 2^32. The subtraction is unsigned so that it wraps instead of overflowing.
    m_clockOffset = static_cast<int32_t>(value - clock.TimeGetTime());
}

// Puts the pet, homunculus, mercenary, achievement and window state at their starting values. The
// player's own status, the inventory and the trade lists are not touched here but in
// LoadStartupTables.
void CClientState::Init() {
    WriteInstallPath();
    m_latencyAverage = 0;
    m_aid = 0;
    m_isEffectOn = 1;
    SetRunClockOffset();

    m_runCounters.fill(0);
    m_runFlags.fill(1);
    m_minEffect = 0;
    m_minEffectTail.fill(0);
    m_shortcutPage = 0;
    m_curMapId = 0;
    // The manager may not exist yet, in which case there is nothing to clear.
    if (CMapPropertyMgr::GetInstance() != nullptr) CMapPropertyMgr::GetInstance()->Clear();

    // The whole block is replaced first and the non-default fields are set afterwards; in the
    // other order the assignment would wipe them.
    m_petInfo = PetInfoBlock();
    m_petInfo.m_secondId = -1;
    const int32_t petValues[6] = {1, 100, 100, 100, -1, 100};
    for (int i = 0; i < 6; ++i) m_petInfo.m_values[i] = petValues[i];
    m_petInfo.m_autoFeeding = 0;
    m_petInfo.m_accessory = -1;
    m_petName.clear();
    InitPetEmotionTable();

    m_homunInfo = HomunInfoBlock();
    const int32_t homunValues[12] = {-1, 1, 0, 999999, 0, 999999, 0, 999999, 100, 100, 100, 0};
    // The loop bound repeats the length of the table above, so the two have to change together.
    for (int i = 0; i < 12; ++i) m_homunInfo.m_values[i] = homunValues[i];
    m_onHoUserAI = 0;

    m_mercenaryInfo = MercenaryInfoBlock();
    m_mercenaryInfo.m_first = -1;
    const int32_t mercenaryValues[5] = {1, 0, 0, 999999, 999999};
    for (int i = 0; i < 5; ++i) m_mercenaryInfo.m_values[i] = mercenaryValues[i];
    m_onMerUserAI = 0;

    m_runStartTick = platform::GetClock().TimeGetTime();
    m_memorialDungeon = MemorialDungeonBlock();
    m_memorialDungeon.m_values[0] = -1;
    m_memorialDungeon.m_values[1] = -1;
    m_memorialDungeonName.clear();
    m_isSimpleSkillWnd = 0;
    m_bShowSkillDescript = 1;
    m_charSelectValues.fill(0);
    m_chatTabList.clear();
    m_detachedChatList.clear();
    m_luaState = nullptr;
    m_companionUnitId = -1;

    LoadChatBanLog();

    ResetSelectionState();
    // All three kinds are cleared, so no body override carries over from an earlier state.
    ResetBodyOverrides(true, true, true);
    m_bLockItemDropFromItemWnd = 0;

    for (auto& tab : m_cashShopTabs) tab.clear();
    m_equipWndOption = 0;
    m_monsterHpOn = 1;
    m_bNoWarningPriceCheck = 1;
    m_shortCutPageShift1 = 0;
    m_shortCutPageShift2 = 0;
    for (ITEM_RECORD& record : m_heldItems) record.Reset();
    m_heldItemCounter = 0;
    m_bNoSoundEffectInItemSellWnd = 1;

    m_achievementMap.clear();
    m_trackedAchievementIds.clear();
    m_newAchievementIds.clear();
    m_achievementTraceList.clear();
    m_achievementWndCounters.fill(0);
    m_achievementSummary.fill(0);
    m_rewardedAchievementIds.clear();
    m_achievementRewardNotices.clear();

    m_lastIntervalTime = platform::GetClock().TimeGetTime();
    m_pendingStateRequest = 0;
    m_petId = -1;
    m_homunId = -1;
    m_mercenaryId = -1;
    m_bGuildMemberListSort = 1;
    m_bBlockPrivateTab = 0;
    m_bItemDefaultSort = 0;
    m_bItemAscendingOrder = 0;
    m_bItemDescendingOrder = 0;
    m_bShowMenuIcon = 1;
}

// LoadScript is reached only when CreateInstance returned true, because the && stops at the first
// failure. Either failure shows the same message, and the start continues.
void CClientState::InitScriptTables() {
    const bool itemInfo = CItemInfoMgr::CreateInstance() && CItemInfoMgr::GetInstance()->LoadScript();
    if (!itemInfo) ErrorMsg("ItemInfo file Init", platform::MB_OK);
    const bool tipBox = CTipBoxMgr::CreateInstance() && CTipBoxMgr::GetInstance()->LoadScript();
    if (!tipBox) ErrorMsg("TipBox file Init", platform::MB_OK);
    // The seed has to be set before LoadStartupTables, since ResetPlayerState, called from there,
    // draws a random number.
    platform::GetRandom().Seed(static_cast<uint32_t>(platform::GetClock().UnixTime()));
    // The result is not used, so a failed minimap table does not stop the start.
    LoadStartupTables();
    if (CMapInfoMgr::GetInstance() != nullptr) CMapInfoMgr::GetInstance()->LoadScript();
    LoadOptions();
    if (m_serviceType == 0) CEmbedFont::LoadGameFonts();
}

// Returns the result of the last load alone; the calls before it report nothing through this
// value. Besides loading, it resets the player and empties the inventory, trade and party lists,
// so running it again in mid-game would discard them.
bool CClientState::LoadStartupTables() {
    InitJobHitWaveNames();
    LoadMp3NameTable();
    LoadIndoorMapTable();
    LoadViewPointTable();
    InitSkillEffectIdTables();
    LoadMsgStringTable();
    CMannerFilter::GetInstance().Load("manner.txt");
    LoadTalkTables();
    LoadMapNameTable();
    LoadItemTables();
    LoadFogParameterTable();
    LoadDataScripts();
    InitSpriteNameTables();
    InitJobNameTables();
    InitShadowFactors();
    InitChatCommandTables();
    ResetPlayerState();
    ClearTradeAndParty();
    ClearInventoryAndEquipment();
    InitEmotionShortcuts();
    LoadBuyingStoreItemList();
    m_worldMapValue = 0;
    // Set before LoadMapPosTable runs, so that load starts from a count of -1 and not from that of
    // an earlier run.
    m_mapPosCount = -1;
    LoadMapPosTable();
    return LoadMinimapExceptionTable();
}

bool CClientState::ResetLoginState() {
    for (size_t i = 0; i < m_charSelectValues.size(); ++i) {
        // Entry 5 keeps whatever it had, which is 0 after Init, so this loop cannot be replaced by
        // a plain fill.
        if (i != 5) m_charSelectValues[i] = 1;
    }
    m_charSelectExtra = 1;
    m_petInfo.m_secondId = -1;
    m_minEffectBase = 0;
    m_serverTimeBase = 0;
    m_serverTimeLagCount = 0;
    return true;
}

// Fills the status with provisional values and puts the play options at their defaults. One random
// number from 1 to 1024 serves at once as HP, SP, money, base level and the extra value; a draw of
// 2047, for example, gives 2047 % 1024 + 1 = 1024.
void CClientState::ResetPlayerState() {
    const int32_t r = platform::GetRandom().Rand() % 1024 + 1;
    PlayerStatusBlock& status = m_playerStatus;
    for (int32_t& value : status.m_values) value = 0;
    // The refresh is asked for only when the value changes. It repaints the basic info window only
    // if neither HP nor SP exceeds its maximum, and the maxima are not set here.
    if (status.m_gaugeA[0] != r) {
        status.m_gaugeA[0] = r;
        RefreshBasicInfoWnd();
    }
    if (status.m_gaugeB[0] != r) {
        status.m_gaugeB[0] = r;
        RefreshBasicInfoWnd();
    }
    m_money = r;
    m_baseLevel = r;
    status.m_extraValue = r;
    m_charName = kPlaceholderCharName;

    m_statusBonus.fill(0);
    m_statusBase.fill(2);
    for (int32_t& value : status.m_further) value = 0;
    // Slots 0 and 2 start at 999999 and slots 1 and 3 at 0; the four assignments cover the values
    // in that alternating order.
    status.m_capValues[0] = 999999;
    status.m_capValues[1] = 0;
    status.m_capValues[2] = 999999;
    status.m_capValues[3] = 0;
    m_extraEquipIndex = 0;
    for (uint8_t& byte : status.m_block16) byte = 0;
    const int32_t tail[8] = {13, 5, 0, -1, -1, 0, 20, 0};
    for (int i = 0; i < 8; ++i) status.m_tail[i] = tail[i];

    m_isItemSnap = 0;
    m_monsterSnapOn = 1;
    m_monsterSnapOn_Skill = 1;
    m_monsterSnapOn_NoSkill = 0;
    m_bMakeMissEffect = 1;
    m_noShift = 0;
    m_battleMode = 0;
    m_aura = 1;
    m_aura2 = 0;
    m_isNoCtrl = 0;
    m_friendNotice = 1;
    m_battleModeSuspended = 0;
    m_relationFlag = 0;
    m_minEffectBase = 0;
    m_bShowBattleFieldIcon = 1;
    status.m_flagBytes[0] = 1;
    status.m_flagBytes[1] = 1;
    for (int32_t& value : status.m_switchValues) value = 0;

    // The machine's memory is not measured: every supported machine has far
    // more than the 163,000,000 bytes below which the client saves memory.
    m_bLowMemory = 0;

    for (uint8_t& byte : status.m_table) byte = 0;
    status.m_lastValue = 0;
}

void CClientState::ResetSelectionState() {
    m_selectionTexts.clear();
    m_selectionCounters[0] = 0;
    m_selectionCounters[1] = 0;
    // Index 0 would be a valid choice, so -1 marks that nothing is selected.
    for (int32_t& index : m_selectionIndices) index = -1;
}

// The item list is emptied, while the equipment slots stay in place and are reset one by one. The
// latency samples are dropped along with them.
void CClientState::ClearInventoryAndEquipment() {
    m_itemList.clear();
    m_latencySamples.clear();
    for (ITEM_RECORD& record : m_equipItems) record.Reset();
}

void CClientState::ClearTradeAndParty() {
    m_purchaseItemList.clear();
    m_sellItemList.clear();
    m_shopItemList.clear();
    ClearDealItems();
    m_dealPartnerMoney = 0;
    // Only the count is zeroed; the other fields of the partner's records keep their old contents,
    // unlike the equipment records, which are fully reset.
    for (ITEM_RECORD& record : m_dealPartnerItems) record.m_count = 0;
    m_storeItemList.clear();
    g_guildInfoStore.Clear();
    m_friendList.clear();
    // Takes the party members' effects off their actors while in the game.
    ClearParty();
    ClearHeldItems();
}

void CClientState::ClearStatusBonuses() { m_statusBonus.fill(0); }

// The flags run from kind 2 down to kind 0, so (true, false, false) clears m_bodyOverride2 and
// leaves the other two alone.
void CClientState::ResetBodyOverrides(bool kind2, bool kind1, bool kind0) {
    if (kind2) m_bodyOverride2 = -1;
    if (kind1) m_bodyOverride1 = -1;
    if (kind0) m_bodyOverride0 = -1;
}

// Restores the same two -1 values that Init gives these fields and leaves the rest of the pet
// information as it is.
void CClientState::ResetPetSelection() {
    m_petInfo.m_secondId = -1;
    m_petInfo.m_values[4] = -1;
}

// Forgets the egg in the separate pet record as well as the selection; ResetPetSelection alone
// leaves the egg index standing.
void CClientState::ClearPetState() {
    g_petRecord.eggItemIndex = -1;
    ResetPetSelection();
}

// Zeroes only the m_resetValues group. The starting numbers that Init puts in m_values stay
// unchanged.
void CClientState::ResetHomunInfo() {
    for (int32_t& value : m_homunInfo.m_resetValues) value = 0;
}

void CClientState::ResetMercenaryInfo() {
    for (int32_t& value : m_mercenaryInfo.m_resetValues) value = 0;
}

int32_t CClientState::SetSex(int32_t sex) {
    // Only the lowest bit counts, so 3 is stored as 1 and 2 as 0. Both copies are written together
    // to keep them equal.
    m_sex = sex & 1;
    m_charSex = sex & 1;
    return m_sex;
}

int32_t CClientState::GetSex() {
    // When the two copies differ, m_charSex wins and m_sex is brought into line, which is why this
    // getter is not const.
    if (m_sex != m_charSex) m_sex = m_charSex;
    return m_sex;
}

// The window manager and the game mode join these refreshes when they are
// built; until then there is no window to refresh.
void CClientState::RedrawMarkedWindows() { g_windowMgr.FullRedrawOnce(); }

// Slot 0 of each gauge is the current value and slot 1 the maximum. While a current value is above
// its maximum, say 120 of 100, the window is not repainted. The live game mode is told in either
// case.
void CClientState::RefreshBasicInfoWnd() {
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kBasicInfoWnd) &&
        m_playerStatus.m_gaugeA[1] >= m_playerStatus.m_gaugeA[0] &&
        m_playerStatus.m_gaugeB[1] >= m_playerStatus.m_gaugeB[0]) {
        g_windowMgr.InvalidateWindow(UIWindowMgr::kBasicInfoWnd);
    }
    if (g_liveGameMode != nullptr) g_liveGameMode->RefreshStatus();
}

void CClientState::RefreshWindow113() { InvalidateWindowIfOpen(kWindow113); }
void CClientState::RefreshWindow125() { InvalidateWindowIfOpen(kWindow125); }

void CClientState::RefreshBasicInfoLayout() {
    // The skill tree is set up before the message goes out, because the window rebuilds its
    // content from the client state.
    InitSkillTreeFromInheritance();
    g_windowMgr.SendMsgIfOpen(kNewSkillListWnd, kMsgRebuild);
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kBasicInfoWnd)) g_windowMgr.ApplyBasicInfoLayout();
}

void CClientState::PreloadCommonSprites() {
    CResourceCache& cache = CResourceCache::GetInstance();
    for (const char* name : kCommonSprites) {
        CRes* resource = cache.GetRes(name);
        // The extra reference is what keeps the sprite for the whole run, and nothing here gives
        // it back. A second call would take another one, and a sprite that is not found is
        // skipped.
        if (resource != nullptr) resource->AddRef();
    }
}

// The game mode's world joins here when the game mode is built; until then
// no actor is in a world.
CGameActor* CClientState::FindActor(int32_t actorId) const {
    if (LiveWorld() == nullptr) return nullptr;
    return LiveWorld()->GetActor(static_cast<uint32_t>(actorId));
}

int32_t CClientState::IsMapProperty19() const {
    if (LiveWorld() == nullptr) return 0;
    return LiveWorld()->m_isBattlegroundMap;
}

bool CClientState::IsPlayerGuild(int32_t guildId) const {
    // Guild id 0 never matches, even if the player's own guild id is 0, so two actors without a
    // guild do not count as guild mates.
    if (guildId == 0 || LiveWorld() == nullptr) return false;
    CPlayer* player = LiveWorld()->GetPlayer();
    return player != nullptr && player->GetGuildId() == guildId;
}

int32_t CClientState::IsMapProperty8() const {
    if (LiveWorld() == nullptr) return 0;
    return LiveWorld()->m_isGuildWarMap;
}

// Asks the Lua script first and falls back to the shadow factor of the job, then to 1. A script
// radius of 2 gives 2 * 2 + 1 = 5.
float CClientState::GetNpcLocationRadius(int32_t job, bool mountBody) {
    // The job is replaced before both lookups, so the script and the shadow table are asked about
    // the same mount body.
    if (mountBody) job = GetMountBodyJob(job);
    // Stays 0 when there is no Lua state, and 0 is what selects the fallback below.
    int32_t radius = 0;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetNpcLocationRadius", "d>d", job, &radius);
    if (radius != 0) return static_cast<float>(radius * 2 + 1);
    const auto found = m_shadowFactors.find(job);
    return found == m_shadowFactors.end() ? 1.0f : found->second;
}

bool CClientState::CheckAidRight(int32_t kind) const {
    // Kind 7 is answered before the service type is looked at, so admins keep it on every service.
    // The other kinds need service type 0 and a matching row: account 100003 has kind 2 but not
    // kind 5.
    if (kind == 7) return IsAdminAid(m_aid);
    if (m_serviceType != 0) return false;
    for (const StaffRight& right : kStaffRights) {
        if (right.aid == m_aid && right.kind == kind) return true;
    }
    return false;
}

// The packet is four bytes, the 16-bit id followed by the 16-bit value. Returns false without
// sending when there is no connection.
bool CClientState::SendStateRequestPacket() {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return false;
    platform::ByteWriter writer;
    writer.U16(kStateRequestPacketId);
    writer.U16(kStateRequestValue);
    // This refers to the writer's own buffer, so the writer has to live until Send has returned.
    const std::vector<uint8_t>& bytes = writer.Bytes();
    return connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// Does nothing unless the entry exists and its first value is not 0. After the attempt the entry
// is set to a default value whatever the send returned, so the request is made once.
void CClientState::SendQueuedStateRequest() {
    const auto found = m_instantVar.m_map.find(kPendingStateRequestKey);
    if (found == m_instantVar.m_map.end() || found->second.first == 0) return;
    m_pendingStateRequest = 0;
    SendStateRequestPacket();
    m_instantVar.m_map[kPendingStateRequestKey] = InstantVarValue();
}

// Only the third argument decides; the two other headgear ids are accepted but play no part.
bool CClientState::IsSpecialLayerId(int32_t /*headgear2*/, int32_t /*headgear3*/, int32_t headgear1) const {
    return headgear1 == 331 || headgear1 == 1931;
}

bool CClientState::IsDoramJob(int32_t job) const { return job >= kFirstDoramJob && job <= kLastDoramJob; }

// A layer with k times as many motions as the head runs k frames for each
// head motion: the frame advances with the time since the animation started,
// at the layer action's delay (in units of 24 ms), and stays within the k
// frames of the head's motion.
const CMotion* CClientState::GetLayerMotion(const CActRes* headAct, const CActRes* layerAct, int32_t action,
                                            int32_t motion, uint32_t startTime, int32_t* outFrame) const {
    // Every null return leaves outFrame untouched, so a caller may read it only after a motion
    // came back.
    if (headAct == nullptr || layerAct == nullptr) return nullptr;
    const int32_t headCount = headAct->GetMotionCount(action);
    const int32_t layerCount = layerAct->GetMotionCount(action);
    // The layer must have more motions than the head and an exact multiple of them: 3 and 12 fit,
    // while 3 and 10 or 3 and 3 give null.
    if (headCount <= 0 || layerCount <= 0 || headCount >= layerCount || layerCount % headCount != 0) {
        return nullptr;
    }
    const int32_t framesPerMotion = layerCount / headCount;
    int32_t delay = static_cast<int32_t>(layerAct->GetDelay(action));
    // A delay below one unit (0 or a damaged negative value) runs at the default pace.
    if (delay <= 0) delay = 4;
    // Unsigned subtraction keeps the elapsed time right when the millisecond tick wraps past 2^32
    // during the animation.
    const uint32_t elapsed = platform::GetClock().TimeGetTime() - startTime;
    const uint32_t step = elapsed / 24u / static_cast<uint32_t>(delay);
    // With 3 head and 12 layer motions there are 4 frames per motion. For motion 2, delay 4 and
    // 500 ms elapsed, 500 / 24 / 4 = 5 steps, 5 % 4 = 1, and the frame is 1 + 2 * 4 = 9. The
    // motion must lie within the head's count, or the frame leaves the layer's range.
    const int32_t frame =
        static_cast<int32_t>(step % static_cast<uint32_t>(framesPerMotion)) + motion * framesPerMotion;
    if (outFrame != nullptr) *outFrame = frame;
    // The pointer refers to a motion inside the layer's act, so it must not be kept longer than
    // that act.
    return &layerAct->GetMotion(action, frame);
}

namespace {

// The one client state, made on first use and destroyed at process exit.
std::unique_ptr<CClientState>& ClientStateHolder() {
    // A function-local static is constructed on the first call, so the holder does not depend on
    // the initialisation order of globals in other source files.
    static std::unique_ptr<CClientState> clientState;
    return clientState;
}

}  // namespace

// Does not own the state. It has to be set again whenever the holder's content changes, as the two
// functions below do.
CClientState* g_clientState = nullptr;

// Repeated calls return the same object; only the first one, or one made while the holder is
// empty, constructs it.
CClientState& MakeClientState() {
    std::unique_ptr<CClientState>& holder = ClientStateHolder();
    if (holder == nullptr) holder = std::make_unique<CClientState>();
    g_clientState = holder.get();
    return *holder;
}

void ResetClientStateForTests() {
    std::unique_ptr<CClientState>& holder = ClientStateHolder();
    // While the old state is destroyed, a call of GetClientState makes a new one, as the holder is empty.
    g_clientState = nullptr;
    holder.reset();
    // If a state was made while the old one was being destroyed, this assignment destroys it in
    // turn, so the global pointer must be set after this line.
    holder = std::make_unique<CClientState>();
    g_clientState = holder.get();
}

// Jobs of the small-body set are drawn smaller: the Doram job of the set at
// 0.8, a few early small jobs at 0.75 and the rest at 0.82.
float GetJobSpriteScale(int32_t job) {
    const CClientState& state = GetClientState();
    // This test comes first, so a job in the Doram range or in the list below is scaled only if it
    // also belongs to the small-body set.
    if (!state.IsSmallBodyJob(job)) return 1.0f;
    if (state.IsDoramJob(job)) return kDoramSpriteScale;
    if ((job >= 4023 && job <= 4029) || job == 4045 || job == 4191) return kEarlySmallSpriteScale;
    return kSmallSpriteScale;
}

// ---- The player's status values by status type, as the status packets write them ----

namespace {

constexpr int32_t kStatusTypeHp = 5;
constexpr int32_t kStatusTypeMaxHp = 6;
constexpr int32_t kStatusTypeSp = 7;
constexpr int32_t kStatusTypeMaxSp = 8;
constexpr int32_t kStatusTypeBaseLevel = 11;

// Guards the index into m_statusValues; negative types and those from kStatusTypeCount upwards
// have no slot.
bool IsStoredStatusType(int32_t type) { return type >= 0 && type < CClientState::kStatusTypeCount; }

// Valid only for a type that IsStatType accepts. A smaller type would give a negative difference,
// which becomes a huge index.
size_t StatIndex(int32_t type) { return static_cast<size_t>(type - CClientState::kFirstStatType); }

}  // namespace

// Types with a field of their own are answered first, then the stat types from the base stats, and
// the rest from the general array. An unknown type reads as 0, which looks the same as a stored 0.
int32_t CClientState::GetStatusValue(int32_t type) const {
    switch (type) {
        case kStatusTypeHp:
            return m_playerStatus.m_gaugeA[0];
        case kStatusTypeMaxHp:
            return m_playerStatus.m_gaugeA[1];
        case kStatusTypeSp:
            return m_playerStatus.m_gaugeB[0];
        case kStatusTypeMaxSp:
            return m_playerStatus.m_gaugeB[1];
        case kStatusTypeBaseLevel:
            return m_baseLevel;
        default:
            break;
    }
    if (IsStatType(type)) return m_statusBase[StatIndex(type)];
    if (!IsStoredStatusType(type)) return 0;
    return m_statusValues[static_cast<size_t>(type)];
}

// Must send each type to the same place GetStatusValue reads it from. It only stores: HP is not
// limited to its maximum, no window is refreshed, and an unknown type is ignored.
void CClientState::SetStatusValue(int32_t type, int32_t value) {
    switch (type) {
        case kStatusTypeHp:
            m_playerStatus.m_gaugeA[0] = value;
            return;
        case kStatusTypeMaxHp:
            m_playerStatus.m_gaugeA[1] = value;
            return;
        case kStatusTypeSp:
            m_playerStatus.m_gaugeB[0] = value;
            return;
        case kStatusTypeMaxSp:
            m_playerStatus.m_gaugeB[1] = value;
            return;
        case kStatusTypeBaseLevel:
            m_baseLevel = value;
            return;
        default:
            break;
    }
    if (IsStatType(type)) {
        m_statusBase[StatIndex(type)] = value;
        return;
    }
    if (IsStoredStatusType(type)) m_statusValues[static_cast<size_t>(type)] = value;
}

int32_t CClientState::GetStatusBonus(int32_t type) const {
    // Types that are not stats have no bonus and read as 0.
    return IsStatType(type) ? m_statusBonus[StatIndex(type)] : 0;
}

void CClientState::SetStatusBonus(int32_t type, int32_t value) {
    if (IsStatType(type)) m_statusBonus[StatIndex(type)] = value;
}

bool CClientState::PetRemarkTimerElapsed() {
    const uint32_t now = platform::GetClock().TimeGetTime();
    // The flag lets the first call through whatever the tick is, since 0 is a valid tick and
    // cannot mean unset. The difference is unsigned and survives a wrap: from 0xFFFFFFF0 to 5 is
    // 21 ms.
    if (m_petRemarkTimeTaken && now - m_petRemarkTime < static_cast<uint32_t>(kPetRemarkInterval)) return false;
    // The interval restarts only when the answer is true, so asking too early does not prolong the
    // wait.
    m_petRemarkTime = now;
    m_petRemarkTimeTaken = true;
    return true;
}
