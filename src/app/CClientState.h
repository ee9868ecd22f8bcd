#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientStateRecords.h"
#include "app/PlayerStatusList.h"
#include "data/CSeekPartyData.h"
#include "data/ItemRecord.h"
#include "framework/CFrameCtrl.h"
#include "net/ConnectionTarget.h"
#include "resource/CCommonObject.h"
#include "resource/CXmlNode.h"

class CAbleToMakeEffect;
class CActRes;
class CFile;
class CGameActor;
class CLuaBridge;
class CMotion;

// The client state: everything the client knows about the player, the
// player's character and the current connection, and the tables the rest of
// the program looks things up in. There is one, GetClientState(); everything
// runs on the main thread.
//
// Life cycle: the object is made on first use with its members at their
// defaults. Start-up then calls CreateManagers (the manager singletons and
// their error boxes), Init and InitScriptTables; shut-down calls SaveOptions
// and DestroyManagers. Tests put the object back to
// its just-constructed state with ResetClientStateForTests().
class CClientState {
public:
    static constexpr int32_t kEquipSlotCount = 10;
    static constexpr int32_t kHeldItemCount = 5;
    static constexpr int32_t kShortcutSlotCount = 36;
    static constexpr int32_t kCashShopTabCount = 11;
    static constexpr int32_t kLevelAuraCount = 17;
    static constexpr int32_t kStatusCount = 6;
    // The request packet that SendQueuedStateRequest sends.
    static constexpr uint16_t kStateRequestPacketId = 0x0B11;
    static constexpr uint16_t kStateRequestValue = 2036;
    // The key of m_instantVar that holds the pending state request.
    static constexpr int32_t kPendingStateRequestKey = 2;

    CClientState();
    ~CClientState();

    CClientState(const CClientState&) = delete;
    CClientState& operator=(const CClientState&) = delete;

    // Life cycle
    // Creates the manager singletons that the client state relies on,
    // showing an "Error" box for each failure; start-up calls it once before
    // Init.
    void CreateManagers();
    // Destroys what CreateManagers and InitScriptTables made and closes the
    // main script state; safe to call twice. The destructor calls it too.
    void DestroyManagers();
    void Init();
    void InitScriptTables();
    bool LoadStartupTables();

    // Resets
    bool ResetLoginState();
    void ResetPlayerState();
    void ResetSelectionState();
    void ClearInventoryAndEquipment();
    void ClearTradeAndParty();
    void ClearStatusBonuses();
    void ResetBodyOverrides(bool kind2, bool kind1, bool kind0);
    void ResetPetSelection();
    // The pet is back in its egg: no egg is the pet's, and the pet selection
    // is reset.
    void ClearPetState();
    void ResetHomunInfo();
    void ResetMercenaryInfo();
    void ClearDealItems();
    void ClearHeldItems();

    // Character
    int32_t SetSex(int32_t sex);
    int32_t GetSex();

    // The ranking list of packet 0x0AF6 (`length` bytes), printed in the chat
    // window once the ranked names are known: flag 1 starts it unless one
    // runs already, any other flag stops the running one.
    void StartRankingDisplay(int32_t flag, const uint8_t* packet, size_t length);
    // The id of the last ranking display's task on the time scheduler.
    int32_t m_rankingScheduleId = 0;

    // Shared window refreshes
    void RedrawMarkedWindows();
    void RefreshBasicInfoWnd();
    void RefreshWindow113();
    void RefreshWindow125();
    void RefreshBasicInfoLayout();
    void PreloadCommonSprites();

    // Shared queries
    CGameActor* FindActor(int32_t actorId) const;
    float GetNpcLocationRadius(int32_t job, bool mountBody);
    bool CheckAidRight(int32_t kind) const;
    void SendQueuedStateRequest();

    // Queries of the character layer drawing
    // True when the first headgear value is 331 or 1931 (the head image is
    // then not drawn). The second and third values are not examined.
    bool IsSpecialLayerId(int32_t headgear2, int32_t headgear3, int32_t headgear1) const;
    // True for the Doram jobs 4217 to 4221.
    bool IsDoramJob(int32_t job) const;
    // For a layer whose action has k times as many motions as the head's
    // (k a whole number above 1): the layer motion of head motion `motion` at
    // the current time, one of its k frames, stepping every delay x 24 ms
    // since `startTime`. The frame is stored through `outFrame`. Null when
    // either resource is missing or the counts do not fit.
    const CMotion* GetLayerMotion(const CActRes* headAct, const CActRes* layerAct, int32_t action,
                                  int32_t motion, uint32_t startTime, int32_t* outFrame) const;
    // The battleground and guild-war flags of the live world (map properties
    // 19 and 9, and the map-type packets); 0 outside the game mode.
    int32_t IsMapProperty19() const;
    int32_t IsMapProperty8() const;
    // The guild id is not 0 and is the guild of the player's own actor.
    bool IsPlayerGuild(int32_t guildId) const;
    // The job whose body a mounted job is drawn with.
    int32_t GetMountBodyJob(int32_t job) const;

    // Options
    void LoadOptions();
    // Appends the option lines to "SaveData\OptionInfo.lua" after the
    // command script's own part. False when nothing was saved.
    bool SaveOptions();
    int32_t GetOptionValueInt(const std::string& key, int32_t fallback);
    float GetOptionValueFloat(const std::string& key, float fallback);
    std::string GetOptionValueString(const std::string& key, const std::string& fallback);
    int32_t GetDefaultOptionValueInt(const std::string& key, int32_t fallback);
    float GetDefaultOptionValueFloat(const std::string& key, float fallback);
    std::string GetDefaultOptionValueString(const std::string& key, const std::string& fallback);
    // Append one option line to the text of the options file.
    static bool WriteOptionInt(std::string& file, const std::string& key, int32_t value);
    static bool WriteOptionFloat(std::string& file, const std::string& key, float value);
    static bool WriteOptionString(std::string& file, const std::string& key, const std::string& value);
    void SetMonsterSnapMode(bool skill);
    // Loads a saved-settings script ("SaveData\..." + ".lub" or ".lua", from
    // the disk only) as data: the file is written by the client and may have
    // been edited by anyone, so it runs in a sandbox of its own and only the
    // plain values it assigns reach the main script state
    // (RunSavedSettings). Precompiled chunks are refused. False without a
    // message when neither file exists; false after one error box captioned
    // `name`, with the main state unchanged, when the file is refused.
    bool LoadSavedSettingsScript(const std::string& name);
    // The registry copy of the options under the client key and its
    // "\Option" subkey (local machine). Nothing in the client calls them.
    void LoadOptionsFromRegistry();
    void SaveOptionsToRegistry();

    // Loaders of later tables; start-up calls them in its order.
    void InitJobHitWaveNames();
    void InitSkillEffectIdTables();
    void LoadTalkTables();
    void LoadItemTables();
    void InitSpriteNameTables();
    void InitJobNameTables();
    void InitShadowFactors();
    void InitChatCommandTables();
    void InitEmotionShortcuts();
    void InitPetEmotionTable();
    void LoadChatBanLog();
    void ResetTheHotKey();

    // Start-up text tables
    bool LoadMp3NameTable();
    bool LoadIndoorMapTable();
    bool LoadMapNameTable();
    bool LoadBuyingStoreItemList();
    bool LoadMinimapExceptionTable();
    bool LoadFogParameterTable();
    bool LoadViewPointTable();
    bool LoadMapPosTable();
    void LoadMapInfoTable();
    bool ScaleMapPosTable();
    void ReloadLanguageTables();
    void WriteInstallPath();
    const char* GetMapBgmName(const char* mapName) const;
    const std::vector<std::string>& GetFogParameters(const char* mapName, int32_t* found) const;
    const std::vector<std::string>& GetViewPointValues(const char* mapName, int32_t* found) const;
    bool IsIndoorMap(const char* mapName) const;
    bool IsMinimapShown() const;
    bool IsBuyingStoreItem(int32_t itemId) const;
    // End of start-up text tables

    // Data scripts
    void LoadDataScripts();
    void LoadNaviScripts();
    // Reads the pulse values of the transparent items from the script
    // function "querytransparentiteminfo" into m_transparentItemInfo.
    void LoadTransparentItemInfo();
    int32_t GetPulseAlpha(int32_t key) const;
    // End of data scripts

    // External settings
    void LoadExternalSettings();
    // End of external settings

    // Frame pacing, scripts, requests
    CFrameCtrl m_frameCtrl;
    // Values of the client-info configuration and the command line that the
    // client state acts on; start-up copies them in before Init.
    int32_t m_serviceType = 0;
    int32_t m_serverType = 0;
    std::string m_launchFlavour;
    // The main script state; null until the data scripts load it. Owned:
    // DestroyManagers closes and deletes it. Tests that point it at a bridge
    // of their own clear it again before that.
    CLuaBridge* m_luaState = nullptr;
    CInstantVar m_instantVar;
    int32_t m_pendingStateRequest = 0;
    std::list<int32_t> m_gameModeIdList;
    std::set<int32_t> m_pendingNameRequestIds;
    CCommonObject m_commonObject;
    CPartySeekInfo m_partySeekInfo;

    // Account, character and look
    std::string m_serverName;
    std::string m_loginServerName;
    int32_t m_aid = 0;
    int32_t m_gid = 0;
    std::string m_charName;
    int32_t m_job = 0;
    int32_t m_sex = 0;
    int32_t m_charSex = 0;
    uint32_t m_effectState = 0;
    int32_t m_bMadoMount = 0;
    int32_t m_money = 0;
    // ---- The NPC points shop: the two point balances its sale list
    // brings and the login's billing kind (0 or 2) that picks its words ----
    int32_t m_pointsA = 0;  // the balance the purchase window's points field spends
    int32_t m_pointsB = 0;  // the second balance
    int32_t m_billingKind = 0;
    // ---- end of the NPC points shop ----
    int32_t m_baseLevel = 0;
    std::array<int32_t, kStatusCount> m_statusBase{};
    std::array<int32_t, kStatusCount> m_statusBonus{};
    int32_t m_headType = 0;
    int32_t m_headPalette = 0;
    int32_t m_bodyPalette = 0;
    // ---- The player's look values and body states as the look and option
    // change packets give them (m_headType is the hair style, m_headPalette
    // the hair colour, m_bodyPalette the clothes colour, m_effectState the
    // option bits; the body and health states are in m_ownCharacter) ----
    int32_t m_weapon = 0;
    int32_t m_secondWeapon = 0;
    int32_t m_shield = 0;
    std::array<int32_t, 3> m_headgears{};  // headgears 1 (lower), 2 (upper) and 3 (middle)
    int32_t m_robe = 0;
    int32_t m_bodyStyle = 0;
    // ---- end of the look values ----
    int32_t m_drawOnTopArg = 0;
    uint8_t m_bNewDrawOnTop = 0;
    // Set while the player's event-costume status is on: monsters are drawn
    // in the costume sprites of the day.
    uint8_t m_eventCostumeOn = 0;
    std::string m_curMapName;
    int32_t m_curMapId = 0;
    // Set when a map-move service moved the player.
    int32_t m_mapMoveFlag = 0;
    int32_t m_relationFlag = 0;
    int32_t m_extraEquipIndex = 0;
    int32_t m_swapExtraEquipIndex = 0;
    int32_t m_bodyOverride0 = 0;
    int32_t m_bodyOverride1 = 0;
    int32_t m_bodyOverride2 = 0;
    std::vector<ActorValue> m_actorValueList;
    int32_t m_minEffect = 0;
    int32_t m_minEffectBase = 0;
    int32_t m_battleMode = 0;
    int32_t m_battleModeSuspended = 0;
    int32_t m_bLowMemory = 0;
    int32_t m_homunId = 0;
    int32_t m_mercenaryId = 0;
    int32_t m_companionUnitId = 0;
    int32_t m_petId = 0;
    std::string m_petName;
    int32_t m_petEmotionTable[5][5][7] = {};
    int32_t m_maxBaseLevel = 0;
    int32_t m_maxBaseLevel3rd = 0;
    int32_t m_maxBaseLevelExtend2 = 0;
    int32_t m_maxBaseLevelUpperJob = 0;
    int32_t m_maxBaseLevelHomun = 0;
    int32_t m_maxJobLevelNovice = 0;
    int32_t m_maxJobLevelSuperNovice = 0;
    int32_t m_maxJobLevelBase = 0;
    int32_t m_maxJobLevel2nd = 0;
    int32_t m_maxJobLevel3rd = 0;
    int32_t m_maxJobLevelExtend2 = 0;
    int32_t m_maxJobLevelUpperJob = 0;
    int32_t m_maxBaseLevelDoram = 0;
    int32_t m_maxJobLevelDoram = 0;
    std::array<int32_t, kLevelAuraCount> m_levelAuraIds{};
    uint8_t m_bDoramMakeable = 1;

    // The cell at which the map server placed the player on the current map.
    int32_t m_playerStartCellX = 0;
    int32_t m_playerStartCellY = 0;
    // Raised by an actor-effect packet of kind 4; the map load clears it.
    int32_t m_actorEffectFlag = 0;
    // The two team scores of the score board, written by the server's team
    // score packet; a negative value hides the board.
    int32_t m_teamScoreA = -1;
    int32_t m_teamScoreB = -1;

    // Time and connection
    // The server that CMorConnection::Connect is given next.
    ConnectionTarget m_connectionTarget;
    uint32_t m_serverTimeBase = 0;
    int32_t m_serverTimeLagCount = 0;
    std::list<uint32_t> m_latencySamples;
    uint32_t m_latencyAverage = 0;
    int32_t m_clockOffset = 0;
    uint32_t m_runStartTick = 0;
    uint32_t m_lastIntervalTime = 0;
    int32_t m_enterPosX = 0;
    int32_t m_enterPosY = 0;
    int32_t m_enterDir = 0;

    // Skills and shortcuts
    std::list<CSkillInfo> m_skillList;
    CPlayerSkillBundle m_skillBundle;
    std::list<CSkillInfo> m_homunSkillList;
    std::list<CSkillInfo> m_mercenarySkillList;
    std::vector<int32_t> m_guildSkillLevels;
    // The guild's skills as the guild skill list packet gives them, and its
    // unspent skill points.
    std::list<CSkillInfo> m_guildSkillList;
    int32_t m_guildSkillPoints = 0;
    std::vector<int32_t> m_homunSkillLevels;
    std::vector<int32_t> m_mercenarySkillLevels;
    std::list<SkillCooldown> m_skillCooldownList;
    std::vector<int32_t> m_skillValueA;
    std::vector<int32_t> m_skillValueB;
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortCutSlots{};
    std::array<SHORTCUT_SLOT, kShortcutSlotCount> m_shortCutSlots2{};
    std::array<SHORTCUT_SLOT, 2> m_quickSlots{};
    uint8_t m_shortcutPage = 0;
    int32_t m_shortCutPageShift1 = 0;
    int32_t m_shortCutPageShift2 = 0;
    std::array<std::string, kShortcutSlotCount> m_shortcutItemNames;
    std::array<int32_t, kShortcutSlotCount> m_shortcutSkillLevels{};
    std::list<ShortcutWindowEntry> m_shortCutList;
    std::list<ShortcutWindowEntry> m_quickSlotList;

    // ---- Skill points the skill windows show and spend ----
    int32_t m_homunSkillPoints = 0;      // the homunculus's
    int32_t m_mercenarySkillPoints = 0;  // the mercenary's
    // ---- end of the skill points ----

    // Items and trade
    std::list<ITEM_RECORD> m_itemList;
    std::array<ITEM_RECORD, kEquipSlotCount> m_equipItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_viewEquipItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_costumeEquipItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_viewCostumeItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_dealItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_dealPartnerItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_swapEquipItems;
    std::array<ITEM_RECORD, kEquipSlotCount> m_swapCostumeItems;
    std::array<ITEM_RECORD, kHeldItemCount> m_heldItems;
    int32_t m_heldItemCounter = 0;
    // Weight of the attachments of the mail being composed, as the server
    // last told it; the compose window shows it.
    int16_t m_mailAttachmentWeight = 0;
    int32_t m_dealMoney = 0;
    int32_t m_dealPartnerMoney = 0;

    // Shops
    std::list<ITEM_RECORD> m_shopItemList;
    std::list<ITEM_RECORD> m_purchaseItemList;
    std::list<ITEM_RECORD> m_sellItemList;
    std::list<ITEM_RECORD> m_storeItemList;
    std::list<ITEM_RECORD> m_merchantItemList;
    std::list<ITEM_RECORD> m_merchantMirrorItemList;
    std::list<ITEM_RECORD> m_merchantShopItemList;
    std::list<ITEM_RECORD> m_myShopItemList;
    std::list<ITEM_RECORD> m_merchantPurchaseItemList;
    std::list<ITEM_RECORD> m_merchantPurchaseMirrorList;
    std::list<ITEM_RECORD> m_shopMakeItemList;
    std::array<std::list<CashShopItem>, kCashShopTabCount> m_cashShopTabs;
    std::vector<int32_t> m_buyingStoreItemIds;

    // Party, friends, chat
    std::list<PARTY_MEMBER_RECORD> m_partyList;
    std::list<PARTY_MEMBER_RECORD> m_friendList;
    std::string m_partyName;
    int32_t m_partyFlag = 0;
    std::list<MemberMarker> m_memberMarkerList;
    std::vector<CHAT_BAN_ENTRY> m_chatBanList;
    int32_t m_chatBanQueryId = 0;
    // The chat tabs and the detached chat windows, keyed 0 to n - 1; at most
    // 10 entries in both together.
    std::map<int32_t, CHAT_TAB_INFO> m_chatTabList;
    std::map<int32_t, CHAT_TAB_INFO> m_detachedChatList;
    int32_t m_friendNotice = 0;

    // Achievements
    std::map<int32_t, AchievementState> m_achievementMap;
    std::vector<int32_t> m_trackedAchievementIds;
    std::vector<int32_t> m_newAchievementIds;
    std::list<AchievementTraceEntry> m_achievementTraceList;
    std::array<int32_t, 6> m_achievementWndCounters{};
    // The four summary values of the achievement packets, in packet order.
    std::array<int32_t, 4> m_achievementSummary{};
    // Achievements whose reward was taken, in the order they were told.
    std::vector<int32_t> m_rewardedAchievementIds;
    // Indexes (into the rewarded list) of rewards taken during this session.
    std::vector<int32_t> m_achievementRewardNotices;

    // Tables filled at start-up
    std::vector<std::string> m_jobNames;
    std::map<int32_t, std::string> m_femaleJobNames;
    std::map<int32_t, std::string> m_altJobNames;
    std::map<int32_t, float> m_shadowFactors;
    std::vector<std::string> m_bodyJobNames;
    std::vector<std::string> m_imfJobNames;
    std::vector<std::string> m_paletteJobNames;
    std::vector<std::string> m_weaponJobFolders;
    std::vector<std::string> m_sexFolderNames;
    std::vector<int32_t> m_hairNumbersMale;
    std::vector<int32_t> m_hairNumbersFemale;
    std::vector<int32_t> m_doramHairNumbersMale;
    std::vector<int32_t> m_doramHairNumbersFemale;
    std::vector<std::string> m_accessoryNames;
    std::vector<std::string> m_weaponNames;
    std::vector<std::string> m_shieldNames;
    std::vector<std::string> m_weaponHitWaveNames;
    std::vector<std::string> m_jobHitWaveNames;
    std::vector<std::pair<std::string, int32_t>> m_chatCommandTable;
    // The command-list window's quick commands (text, kind) and windows
    // (title, Alt-shortcut letter).
    std::vector<std::pair<std::string, int32_t>> m_commandListCommands;
    std::vector<std::pair<std::string, char>> m_commandListWindows;
    std::vector<std::string> m_commandListShortcutLabels;
    std::vector<std::string> m_emotionShortcutTexts;
    std::vector<std::string> m_savedEmotionShortcutTexts;
    std::vector<std::pair<const char*, const char*>> m_mp3NameTable;
    std::vector<NamedValueTexts> m_fogParameterTable;
    std::vector<NamedValueTexts> m_viewPointTable;
    std::vector<const char*> m_indoorMapTable;
    std::vector<std::string> m_minimapExceptionTable;
    std::map<std::string, MAP_POS_RECT> m_mapPosAll;
    std::vector<std::map<std::string, MAP_POS_RECT>> m_mapPosGroups;
    std::list<MAP_POS_RECT> m_mapPosGroupRects;
    int32_t m_mapPosCount = 0;
    int32_t m_worldMapValue = 0;
    std::map<int32_t, TransparentItemInfo> m_transparentItemInfo;
    uint8_t m_bCanDragWnd = 0;
    CXmlNode m_xmlDoc1{"XMLDocument"};
    CXmlNode m_xmlDoc2{"XMLDocument"};
    CXmlNode m_xmlDoc3{"XMLDocument"};

    // Options
    int32_t m_isSimpleSkillWnd = 0;
    int32_t m_bShowSkillDescript = 0;
    int32_t m_isShowWhisperWnd = 0;
    int32_t m_isPlayWhisperOpenSound = 0;
    int32_t m_isShowWhisperWnd_Friend = 0;
    int32_t m_isItemSnap = 0;
    int32_t m_monsterSnapOn_Skill = 0;
    int32_t m_monsterSnapOn_NoSkill = 0;
    int32_t m_monsterSnapOn = 0;
    int32_t m_fog = 0;
    int32_t m_aura = 0;
    int32_t m_aura2 = 0;
    int32_t m_noShift = 0;
    int32_t m_isNoCtrl = 0;
    int32_t m_isEffectOn = 0;
    int32_t m_bMakeMissEffect = 0;
    int32_t m_bAutoOpenDetailWindowIfLowMemory = 0;
    // The game mode's fixed-camera switch; the registry copy of the options
    // keeps it as "g_isFixedCamera".
    int32_t m_isFixedCamera = 0;
    int32_t m_onHoUserAI = 0;
    int32_t m_onMerUserAI = 0;
    uint8_t m_mouseExclusive = 0;
    uint8_t m_bShowBattleFieldIcon = 0;
    uint8_t m_bLockMouse = 0;
    int32_t m_channelCopId = 0;
    uint8_t m_bLockItemDropFromItemWnd = 0;
    uint8_t m_bNoWarningPriceCheck = 0;
    uint8_t m_bNoSoundEffectInItemSellWnd = 0;
    uint8_t m_bGuildMemberListSort = 0;
    uint8_t m_bBlockPrivateTab = 0;
    uint8_t m_bItemDefaultSort = 0;
    uint8_t m_bItemAscendingOrder = 0;
    uint8_t m_bItemDescendingOrder = 0;
    uint8_t m_bShowMenuIcon = 0;
    int32_t m_monsterHpOn = 0;
    int32_t m_bFarOutdoorView = 0;
    int32_t m_msgKeyOption3526 = 0;
    int32_t m_bExtendDamage = 1;
    int32_t m_bShowMapName = 1;
    // The five buttons of the mini-map strip are shown while it is not 0.
    int32_t m_bShowMiniMapButtons = 1;
    int32_t m_equipWndOption = 0;
    int32_t m_isFullScreenMode = 0;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    int32_t m_bitPerPixel = 0;
    int32_t m_oldWidth = 0;
    int32_t m_oldHeight = 0;
    int32_t m_deviceCount = 0;
    int32_t m_modeCount = 0;
    int32_t m_spriteMode = 0;
    int32_t m_textureMode = 0;
    int32_t m_trilinear = 0;
    int32_t m_halfSpriteWidth = 0;
    int32_t m_halfSpriteHeight = 0;
    // Homes of option values whose owners (the camera, the skin list, the
    // window manager's chat mode, the main window and the renderer) read
    // them from here.
    CameraViewSettings m_camera;
    std::string m_curSkinName = "<Basic Skin>";
    uint8_t m_bCanSetChatMode = 1;
    int32_t m_mainWindowLeft = 0;
    int32_t m_mainWindowTop = 0;
    int32_t m_windowWidth = 0;
    int32_t m_windowHeight = 0;
    int32_t m_textureSizeDivisor = 1;

    // Status blocks
    PetInfoBlock m_petInfo;
    HomunInfoBlock m_homunInfo;
    MercenaryInfoBlock m_mercenaryInfo;
    // Switches the server confirms (the item answers of the game mode): whether
    // other players may view the player's equipment, a second display
    // switch, and the homunculus auto-feeding (the pet's is in m_petInfo).
    int32_t m_equipViewSwitch = 0;
    int32_t m_secondDisplaySwitch = 0;
    uint8_t m_homunAutoFeeding = 0;
    std::array<int32_t, 7> m_charSelectValues{};
    int32_t m_charSelectExtra = 0;
    MemorialDungeonBlock m_memorialDungeon;
    std::string m_memorialDungeonName;
    std::vector<std::string> m_selectionTexts;
    int32_t m_selectionCounters[2] = {0, 0};
    int32_t m_selectionIndices[3] = {0, 0, 0};
    PlayerStatusBlock m_playerStatus;
    std::vector<std::string> m_guildStorageLogNames;
    std::vector<int32_t> m_guildStorageLogItems;
    std::vector<int32_t> m_guildStorageLogCounts;
    // The character id the guild member tab hands to the leave-reason window.
    int32_t m_guildLeaveCharId = 0;
    // Start-up and run values whose meaning the windows and modes of other
    // subsystems define.
    std::array<int32_t, 9> m_runCounters{};
    std::array<int32_t, 3> m_runFlags{};
    std::array<int32_t, 4> m_minEffectTail{};
    std::array<int32_t, 16> m_miscValues{};
    uint8_t m_constructFlag = 0;

    CMCStoreInfoBackup m_storeInfoBackup;

private:
    void ShowManagerError(bool created, const char* text);
    void SetRunClockOffset();
    bool SendStateRequestPacket();

    // Weapons, pet queries and talk tables
public:
    // Per-job weapon, shield and attack-motion choices. A weapon look is a
    // 64-bit value: a weapon class (up to 104, upper half 0) or an item id in
    // the lower half with the left-hand item id in the upper half.
    bool HasJobShieldSprite(int32_t job, int32_t shield) const;
    bool HasJobWeaponSprite(int32_t job, int64_t weaponLook) const;
    // True when the actor attacks with its second attack motion.
    bool UsesSecondAttackMotion(int32_t job, int32_t sex, int64_t weaponLook);
    int32_t GetDualWieldViewClass(int32_t rightItemId, int32_t leftItemId) const;
    long double GetAttackMotionFactor(int32_t job, int32_t secondValue, int32_t weaponClass,
                                      int32_t selector) const;
    // The view class of an item; -1 for the ids 2101-2199, 28901-28998 and
    // 460000-469999.
    int32_t GetItemClassNum(int32_t itemId) const;
    // The script's mapping of a weapon class; the class unchanged when the
    // call fails.
    int32_t GetRealWeaponId(int32_t weaponId);

    // One hotkey of a hotkey set.
    struct HOTKEY_RECORD {
        int32_t keyCode = 0;
        int32_t modifier = 0;
        std::string keyName;
        std::string description;
    };
    // Script queries of pets, hotkeys, titles and emotions. A returned text
    // belongs to the script state and is valid until the next script call.
    bool GetEmotionByText(const char* text);
    HOTKEY_RECORD GetHotKey(int32_t set, int32_t index);
    int32_t GetOriginalHotKeyListSize(int32_t set);
    int32_t GetHotKeyListPos(int32_t set, int32_t index);
    int32_t CountReservedHotKeys(int32_t set, int32_t count) const;
    const char* GetPetName(int32_t petClass);
    const char* GetPetString(int32_t petClass);
    int32_t GetPetFood(int32_t petClass);
    int32_t GetPetJobByEggItem(int32_t eggItemId);
    const char* GetPetAccActName(int32_t accessoryId);
    // Copies the pet's picture name (or the no-image picture) into `buffer`
    // of `bufferSize` bytes, cut to fit.
    void GetPetIllustName(int32_t petClass, int32_t unused, char* buffer, size_t bufferSize);
    bool IsPetAccessory(int32_t itemId);
    std::string GetTitleString(int32_t titleId);
    int32_t GetPetHungerLevel(int32_t hunger) const;
    int32_t GetPetIntimacyLevel(int32_t intimacy) const;
    // Copy the condition text into `buffer` of `bufferSize` bytes, cut to fit.
    void GetPetHungerText(int32_t hunger, char* buffer, size_t bufferSize) const;
    void GetPetIntimacyText(int32_t intimacy, char* buffer, size_t bufferSize) const;

    // Monster skill animations and monster and pet talk lines, read from the
    // XML tables that LoadTalkTables fills.
    void GetMonsterSkillInfo(const char* monsterName, int32_t skillId, int32_t* action, int32_t* loopType);
    void GetEnemyMonsterTalk(int32_t job, int32_t talkKind, int32_t skillId, std::string& out,
                             int32_t speakerId);
    void GetPetTalk(int32_t petClass, int32_t hungerIndex, int32_t talkKind, std::string& out);
    void FormatTalkLine(const char* line, std::string& out, int32_t speakerId, bool replaceWords);
    int32_t GetPetTalkEntry(int32_t petClass, int32_t talkKind, int32_t hungerLevel);
    int32_t GetPetEmotion(int32_t hungerLevel, int32_t intimacyLevel, int32_t situation) const;
    static const char* GetPetTalkKindName(int32_t kind);
    static const char* GetPetHungerName(int32_t hungerIndex);
    // The word of an enemy talk kind 0-6; null for any other kind.
    static const char* MonsterTalkConditionName(int32_t kind);

private:
    // The name the game mode's name cards keep for an actor; empty when none.
    std::string GetSpeakerName(int32_t actorId) const;
    // End of weapons, pet queries and talk tables

    // Sprite paths, skills and utilities
public:
    // Character sprite and resource paths. Name getters answer an empty text
    // for an index outside their table.
    std::string GetImfJobName(int32_t index) const;
    std::string GetAccessoryName(int32_t accessoryId) const;
    std::string GetBodyJobName(int32_t index) const;
    std::string GetSexFolderName(int32_t sex) const;
    std::string GetShieldName(int32_t shieldClass) const;
    std::string GetWeaponName(int32_t weaponId);
    std::string GetPaletteJobName(int32_t index) const;
    std::string GetWeaponJobFolder(int32_t index) const;
    // The hair number text of a hair style for sex 0 or 1, from the Doram
    // tables for a Doram look.
    std::string GetHairName(int32_t sex, int32_t hairStyle, bool doram) const;
    // "몬스터\<job name>.act" / ".spr"; empty when the resource cache does not know the file.
    std::string GetMonsterActName(int32_t job) const;
    std::string GetMonsterSprName(int32_t job) const;
    // Forwarders to the sprite path builder (CUIResourceMgr): each has the
    // builder write the path into `out` and answers `out`; without a builder
    // `out` stays as it is. The head forwarders write a corrected hair style
    // back through `headType`.
    std::string& GetBodyActName(std::string& out, int32_t job, int32_t sex, int32_t costume,
                                int32_t bodyStyle);
    std::string& GetBodySprName(std::string& out, int32_t job, int32_t sex, int32_t costume,
                                int32_t bodyStyle);
    std::string& GetCostumeBodyName(std::string& out, int32_t kind, int32_t raceJob, int32_t jobIndex,
                                    int32_t sex, int32_t costume);
    std::string& GetRobeActName(std::string& out, int32_t job, int32_t sex, int32_t robeId, int32_t riding);
    std::string& GetRobeSprName(std::string& out, int32_t job, int32_t sex, int32_t robeId, int32_t riding);
    std::string& GetBodyPaletteName(std::string& out, int32_t job, int32_t sex, int32_t palette,
                                    int32_t costume, int32_t bodyStyle);
    std::string& GetHeadActName(std::string& out, int32_t job, int32_t sex, int32_t* headType);
    std::string& GetHeadSprName(std::string& out, int32_t job, int32_t sex, int32_t* headType);
    std::string& GetHeadPaletteName(std::string& out, int32_t headType, int32_t job, int32_t sex,
                                    int32_t palette);
    std::string& GetAccessoryActName(std::string& out, int32_t job, int32_t sex, int32_t headType,
                                     int32_t accessoryId);
    std::string& GetAccessorySprName(std::string& out, int32_t job, int32_t sex, int32_t headType,
                                     int32_t accessoryId);
    std::string& GetShieldActName(std::string& out, int32_t job, int32_t sex, int32_t shieldId);
    std::string& GetShieldSprName(std::string& out, int32_t job, int32_t sex, int32_t shieldId);
    // The head type is not part of the name.
    std::string& GetImfName(std::string& out, int32_t job, int32_t sex, int32_t headType);
    // Weapon files (the builder of "\%s_%s%s.%s" paths).
    std::string& GetFourPartActName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                    int32_t classNumber);
    std::string& GetFourPartSprName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                    int32_t classNumber);
    // Weapon glow files (the builder of "\%s_%s%s%s.%s" paths).
    std::string& GetFivePartActName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                    int32_t classNumber, int32_t glowKind);
    std::string& GetFivePartSprName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                    int32_t classNumber, int32_t glowKind);
    // The head paths with the player's own mounted job, sex, head type and palette.
    std::string& GetPlayerHeadActName(std::string& out);
    std::string& GetPlayerHeadSprName(std::string& out);
    std::string& GetPlayerHeadPaletteName(std::string& out);
    // Write "유저인터페이스\item\<name>.bmp" into `buffer` of `bufferSize` bytes (cut
    // to fit, always terminated) and answer the number of characters written.
    int32_t MakeItemBmpPathById(const char* idText, char* buffer, size_t bufferSize, bool identified) const;
    int32_t MakeItemBmpPath(const char* resourceName, char* buffer, size_t bufferSize) const;
    // The answers of these three stay valid until the next call of the same function.
    const char* GetItemSpritePath(const char* idText, bool identified);
    const char* GetItemActPath(const char* resourceName);
    const char* MakeRswName(const char* mapName);
    int32_t GetItemViewClass(int32_t itemId) const;
    std::string ReqWeaponNameByClassNum(int32_t itemId);
    // Hit sounds: a wave name of the hit kind, and the wave of a blow by the
    // job (null when the weapon has no hit sound).
    const char* GetHitWaveByKind(int32_t kind) const;
    const char* GetHitWaveName(int32_t job);
    // Layer order queries of the data scripts.
    bool IsDrawOnTop(int32_t action, int32_t direction, bool mounted);
    bool IsTopLayer(int32_t job);
    // Maps a palette number 0 to the default of the palette kind.
    int32_t* ResolvePaletteNumber(int32_t* number, int32_t kind) const;
    std::string GetMapDisplayName(const char* mapName) const;
    std::string GetCurMapDisplayName() const;

    // Skill lists and levels.
    bool AddSkill(const CSkillInfo& skill);
    bool AddHomunSkill(const CSkillInfo& skill, bool refresh);
    bool AddMercenarySkill(const CSkillInfo& skill, bool refresh);
    void ClearMercenarySkills();
    CSkillInfo GetSkillInfoById(int32_t skillId) const;
    CSkillInfo GetPlayerSkillInfo(int32_t skillId) const;
    CSkillInfo GetHomunSkillInfo(int32_t skillId) const;
    CSkillInfo GetMercenarySkillInfo(int32_t skillId) const;
    CSkillInfo GetSkillByOrder(int32_t order) const;
    CSkillInfo GetHomunSkillByOrder(int32_t order) const;
    CSkillInfo GetMercenarySkillByOrder(int32_t order) const;
    int32_t GetSkillLevelById(int32_t skillId) const;
    int32_t GetSkillLevelByAnyId(int32_t skillId) const;
    int32_t GetHomunSkillLevel(int32_t skillId) const;
    int32_t GetMercenarySkillLevel(int32_t skillId) const;
    int32_t GetGuildSkillLevel(int32_t skillId) const;
    // The entry with the skill's id takes its level, SP cost, range and
    // upgradable value (0); a skill not listed is appended (1).
    int32_t AddGuildSkill(const CSkillInfo& skill);
    void SetHomunSkillLevel(int32_t skillId, int32_t level);
    void SetMercenarySkillLevel(int32_t skillId, int32_t level);
    // False while the skill (or the global re-use skill 577) is still cooling down.
    bool IsSkillReady(int32_t skillId) const;
    // Stores a skill the server reported: into its tree record or the extra
    // list, its chosen cast level, and the owned list (with `takeType` also
    // the type of a known owned record).
    void UpdateSkill(const CSkillInfo& skill, bool refresh, bool takeType);
    void UpdateSkillRefresh(const CSkillInfo& skill, bool refresh);
    // A tree skill takes the level of its owned record; any other skill
    // leaves the extra list.
    void RefreshSkillLevel(int32_t skillId);
    // The skill's tree record; null when the tree does not hold it.
    CSkillInfo* FindPlayerSkill(int32_t skillId);

    // Shortcut bars and quick slots.
    void SetShortCutSlot(int32_t kind, int32_t id, int32_t level, int32_t slot, int32_t bar);
    void SetQuickSlot(int32_t kind, int32_t id, int32_t level, int32_t quickSlot);
    int32_t ShortcutSlotWithPage(int32_t slot, int32_t bar) const;
    void ClearShortcutSlots();
    void ClearExtraShortcutSlots();
    void ClearShortcutSkillLevels();
    void ClearQuickSlots();
    void ClearGuildSkillShortcuts();
    void SetShortcutItemName(const char* name, int32_t slot);
    void SetShortcutItem(const char* name, int32_t skillLevel, int32_t slot);
    void SetShortcutSkillLevel(int32_t level, int32_t slot);
    void ResetShortcutPageNames();
    std::string GetShortcutItemName(int32_t slot) const;
    int32_t GetShortcutSkillLevel(int32_t slot) const;
    void RefreshSkillWindows();
    void RefreshHomunSkillWindows();
    void RefreshMercenarySkillWindows();

    // Server clock and latency.
    uint32_t GetServerTime() const;
    void SetServerTime(uint32_t tick);
    void AdjustServerTime(uint32_t tick);
    uint32_t AddLatencySample(uint32_t delay);
    bool IsIntervalElapsed();

    // Properties of the current map (0 when absent).
    int32_t QueryMapProperty8() const;
    int32_t QueryMapProperty7() const;
    int32_t QueryCurMapProperty() const;
    int32_t QueryMapProperty17() const;
    int32_t QueryMapProperty16() const;
    int32_t QueryMapProperty18() const;
    int32_t QueryMapProperty9() const;
    int32_t QueryMapProperty15() const;

    // Per-actor values, body overrides and id lists.
    void SetActorValue(int32_t actorId, int32_t value);
    int32_t GetActorValue(int32_t actorId) const;
    void SetBodyOverride(int32_t job, int32_t kind);
    int32_t GetBodyOverride() const;
    void AddGameModeId(int32_t id);
    void RemoveGameModeId(int32_t id);
    void ClearGameModeIds();
    bool HasGameModeId(int32_t id) const;
    void AddPendingNameRequest(int32_t characterId);
    void SetEnterPosition(int32_t x, int32_t y, int32_t direction);
    static int32_t* SetBit40(int32_t* value);
    static int32_t* ClearBit40(int32_t* value);
    static bool AlwaysFalse(intptr_t /*any*/) { return false; }

    // Text tests and conversions.
    static std::string MakeNumberCode(uint32_t number);
    static bool IsNumberText(char* text);
    static bool HasControlChar(const char* text);
    static bool HasEdgeBlank(const char* text);
    static bool IsAsciiText(const char* text);
    static void UnderscoreToBlank(const char* source, char* destination, size_t destinationSize);
    static bool IsShownNpcLetter(char c);

    // Replay snapshot encodings: tagged fields {16-bit tag, 32-bit length,
    // payload} of a member record, and a tagged block of skill records.
    static std::vector<uint8_t> EncodeMemberRecord(const PARTY_MEMBER_RECORD& member);
    static std::vector<uint8_t> EncodeMemberList(const std::list<PARTY_MEMBER_RECORD>& list);
    // The items' own replay record lists, in list order, joined.
    static std::vector<uint8_t> EncodeItemList(const std::list<ITEM_RECORD>& list);
    static std::vector<uint8_t> EncodeSkillList(uint16_t tag, const std::list<CSkillInfo>& list);

    // The game mode's shortcut-changed message.
    static constexpr int32_t kMsgShortcutChanged = 313;

private:
    // True when the data scripts cast the skill at a chosen level.
    bool IsLevelUseSkill(int32_t skillId);
    bool IsSameShortcutSkill(const SHORTCUT_SLOT& slot, int32_t kind, int32_t id, int32_t level,
                             bool compareKindForAnyLevel);
    void SendShortcutChanged(int32_t slot, int32_t bar) const;
    int32_t ShortcutPageShift(int32_t bar) const;
    // The slot number a bar window gives for stored slot `index` of the bar.
    int32_t WindowSlotNumber(int32_t index, int32_t bar) const;
    // Deletes the shortcut-bar clock on `slotPosition` of the skill's re-use time while it still runs.
    void RemoveRunningOverlay(int32_t skillId, int32_t slotPosition);
    int32_t QueryCurMapPropertyNumber(int32_t property) const;

    std::string m_itemSpritePathText;
    std::string m_itemActPathText;
    std::string m_rswNameText;
    // End of sprite paths, skills and utilities

    // Items, shops and trade
public:
    // Three equipment slots of a location mask: [2] is the first slot, [1]
    // the second, [0] the third; -1 where there is none.
    using EquipSlots = std::array<int32_t, 3>;
    static constexpr int32_t kExtraEquipLocation = 0x8000;
    static constexpr int32_t kExtraEquipSlot = 15;
    static constexpr int32_t kExtraEquipStatusId = 695;
    static constexpr int32_t kMailAttachmentCount = kHeldItemCount;

    // Item types and location masks
    static bool IsEquipItemType(int32_t type);
    static bool IsConsumableItemType(int32_t type);
    static bool IsEtcItemType(int32_t type);
    static bool IsItemType18(int32_t type);
    static bool IsPetEggItem(int32_t id);
    static bool IsCostumeLocation(int32_t mask);
    static int32_t ToBaseLocation(int32_t mask);
    static EquipSlots GetSlotsFromMask(int32_t mask);
    static EquipSlots GetEquipSlotsForLocation(int32_t mask);

    // Inventory
    bool AddItem(const ITEM_RECORD& record, bool refresh);
    void SetItem(const ITEM_RECORD& record, bool refresh);
    void RemoveItem(int32_t index, int32_t amount);
    void ClearItems();
    void RemoveNonEquipItems();
    void RemoveEquipItems();
    ITEM_RECORD GetItemByIndex(int32_t index) const;
    bool HasItemIndex(int32_t index) const;
    ITEM_RECORD GetItemById(int32_t id, bool identifiedOnly) const;
    ITEM_RECORD GetItemByOrder(int32_t n) const;
    int32_t GetItemCount() const;
    uint16_t FindItemOrderById(int32_t id) const;
    std::vector<int32_t> GetItemIndexesById(int32_t id, bool identifiedOnly) const;
    uint32_t GetItemNameColor(const ITEM_RECORD& record) const;
    void MarkNewItem(int32_t index);
    void MarkNewMerchantItem(int32_t index);
    void MarkNewStoreItem(int32_t index);
    void ClearItemNewMarks();
    void ClearItemNewMark(int32_t index);
    void ClearMerchantItemNewMark(int32_t index);
    void ClearStoreItemNewMark(int32_t index);

    // Equipment
    void SetEquipItem(int32_t slot, const ITEM_RECORD& record);
    bool PutEquipItemForLocation(const ITEM_RECORD& record);
    void ClearEquipItems();
    ITEM_RECORD GetEquipItem(int32_t slot) const;
    ITEM_RECORD FindEquipItemByIndex(int32_t index, int32_t* slot) const;
    ITEM_RECORD FindCostumeItemByIndex(int32_t index, int32_t* slot) const;
    bool IsEquippedItemIndex(int32_t index) const;
    bool IsItemIdEquipped(int32_t id) const;
    bool IsItemIdEquippedAtLeast(int32_t id, int32_t refine) const;
    // The worn record an item is compared with; points into the containers.
    ITEM_RECORD* GetEquipItemByLocation(const ITEM_RECORD* item);
    ITEM_RECORD GetItemByIndexAndLocation(int32_t index, int32_t location) const;
    int32_t CountDistinctEquipItems() const;
    int32_t CountDistinctCostumeItems() const;
    void SetExtraEquipIndex(int32_t index);
    void SetEquipWndOption(int32_t value);
    bool OnItemEquipped(const ITEM_RECORD& record);
    bool OnItemUnequipped(int32_t location, int32_t index);

    // Costume
    void SetCostumeEquipItem(int32_t slot, const ITEM_RECORD& record);
    ITEM_RECORD GetCostumeEquipItem(int32_t slot) const;
    bool PutCostumeItemForLocation(const ITEM_RECORD& record);
    void ClearCostumeEquipItems();
    bool TakeOffCostumeItem(int32_t location);

    // Inspected character
    bool PutViewEquipItemForLocation(const ITEM_RECORD& record);
    bool PutViewCostumeItemForLocation(const ITEM_RECORD& record);
    void ClearViewEquipItems();
    void ClearViewCostumeItems();
    ITEM_RECORD GetViewEquipItem(uint32_t slot) const;
    ITEM_RECORD GetViewCostumeItem(uint32_t slot) const;

    // Swap sets
    bool PutSwapEquipItemForLocation(const ITEM_RECORD& record);
    bool PutSwapCostumeItemForLocation(const ITEM_RECORD& record);
    void RemoveSwapEquipItem(const ITEM_RECORD& record);
    void RemoveSwapCostumeItem(const ITEM_RECORD& record);
    ITEM_RECORD GetSwapEquipItem(uint32_t slot) const;
    ITEM_RECORD GetSwapCostumeItem(uint32_t slot) const;
    void ClearSwapEquipItems();
    void ClearSwapCostumeItems();
    bool IsSwapEquipItem(int32_t index) const;
    void SetSwapExtraEquipIndex(int32_t index);

    // NPC shop
    void AddShopItemEntry(const ITEM_PACKET_ENTRY& entry, int32_t amount, int16_t weight);
    void AppendShopItem(const ITEM_RECORD& record);
    void AddShopItemById(const ITEM_RECORD& record);
    void AddShopItemByIndex(const ITEM_RECORD& record);
    void AddShopItemFromEntry(const ITEM_PACKET_ENTRY& entry, bool fromInventory);
    void SubtractShopItemById(const ITEM_RECORD& record);
    void SubtractShopItemByIndex(const ITEM_RECORD& record);
    ITEM_RECORD GetShopItemByOrder(int32_t n) const;
    int32_t GetShopItemCountByIndex(int32_t index) const;
    int32_t GetShopItemCountById(const std::string& idText) const;
    int32_t GetShopItemListSize() const;
    bool HasShopItemIndex(int32_t index) const;
    int16_t GetShopItemWeightById(const std::string& idText) const;
    int16_t GetShopItemWeightByIndex(int32_t index) const;
    // The weight of the picked items: shop weight times picked count, summed
    // in 32 bits (capped at INT32_MAX) so that a heavy purchase never reads
    // as a light one.
    int32_t GetPurchaseWeightById() const;
    int32_t GetPurchaseWeightByIndex() const;
    void AddPurchaseItem(const ITEM_RECORD& record);
    void AddPurchaseItemAuto(const ITEM_RECORD& record);
    void SubtractPurchaseItem(const ITEM_RECORD& record);
    void SubtractPurchaseItemAuto(const ITEM_RECORD& record);
    ITEM_RECORD GetPurchaseItemById(const std::string& idText) const;
    ITEM_RECORD GetPurchaseItemByOrder(int32_t n) const;
    int32_t GetPurchaseItemAmount(const std::string& idText) const;
    int32_t GetPurchaseItemAmountByIndex(int32_t index) const;
    int32_t GetPurchaseItemCount() const;
    void ClearPurchaseItemList();
    int32_t GetPurchaseTotalPrice() const;
    void AddSellItem(const ITEM_RECORD& record);
    void SubtractSellItem(const ITEM_RECORD& record);
    ITEM_RECORD GetSellItemByIndex(int32_t index) const;
    ITEM_RECORD GetSellItemByOrder(int32_t n) const;
    int32_t GetSellItemCountByIndex(int32_t index) const;
    int32_t GetSellItemCount() const;
    bool AreSellItemsAvailable() const;
    void ClearShopItemLists();

    // Storage
    bool AddStoreItem(const ITEM_RECORD& record, bool refresh);
    void SubtractStoreItem(const ITEM_RECORD& record);
    void ClearStoreItemList();
    ITEM_RECORD GetStoreItemByIndex(int32_t index) const;
    ITEM_RECORD GetStoreItemByOrder(int32_t n) const;
    int32_t GetStoreItemCountByIndex(int32_t index) const;
    int32_t GetStoreItemListSize() const;

    // Cart and its mirror
    bool AddMerchantItem(const ITEM_RECORD& record);
    bool SubtractMerchantItem(const ITEM_RECORD& record);
    void ClearMerchantItemList();
    ITEM_RECORD GetMerchantItemByIndex(int32_t index) const;
    ITEM_RECORD GetMerchantItemByOrder(int32_t n) const;
    int32_t GetMerchantItemCountByIndex(int32_t index) const;
    int32_t GetMerchantItemListSize() const;
    bool IsCartItemId(int32_t id) const;
    void CopyCartToMirror();
    void AddMerchantMirrorItem(const ITEM_RECORD& record, int32_t kind, int32_t refresh);
    bool RemoveMerchantMirrorItem(const ITEM_RECORD& record, int32_t kind, int32_t refresh);
    std::pair<bool, ITEM_RECORD> FindEqualMirrorItem(const ITEM_RECORD& record) const;
    void ClearMerchantMirrorItemList();
    ITEM_RECORD GetMerchantMirrorItemByIndex(int32_t index) const;
    ITEM_RECORD GetMerchantMirrorItemByOrder(int32_t n) const;
    int32_t GetMerchantMirrorItemCountByIndex(int32_t index) const;
    int32_t GetMerchantMirrorItemListSize() const;

    // Vending set-up and own shop
    bool AddShopMakeItem(const ITEM_RECORD& record, bool failIfPresent, int32_t refresh);
    bool RemoveShopMakeItem(const ITEM_RECORD& record, bool removeWhole);
    void ClearMerchantShopMakeList();
    ITEM_RECORD GetShopMakeItemByIndex(int32_t index) const;
    ITEM_RECORD GetShopMakeItemByOrder(int32_t n) const;
    int32_t GetShopMakeItemCountByIndex(int32_t index) const;
    int32_t GetShopMakeItemCount() const;
    void SetShopMakeItemCount(int32_t position, int32_t value);
    void SetShopMakeItemPrice(int32_t position, int32_t value);
    void AddMyShopItem(const ITEM_RECORD& record);
    void SubtractMyShopItemById(ITEM_RECORD& record);
    void SubtractMyShopItemByIndex(ITEM_RECORD& record);
    ITEM_RECORD GetMyShopItemByIndex(int32_t index) const;
    ITEM_RECORD GetMyShopItemById(const std::string& idText) const;
    ITEM_RECORD GetMyShopItemByOrder(int32_t n) const;
    int32_t GetMyShopItemCount() const;
    void ClearMyShopItemList();

    // Another player's shop and the picks from it
    void AddMerchantShopItem(const ITEM_RECORD& record);
    ITEM_RECORD GetMerchantShopItemByOrder(int32_t n) const;
    int32_t GetMerchantShopItemListSize() const;
    void ClearMerchantShopItemList();
    void AddMerchantPurchaseItem(const ITEM_RECORD& record);
    void SubtractMerchantPurchaseItem(const ITEM_RECORD& record);
    ITEM_RECORD GetMerchantPurchaseItemByIndex(int32_t index) const;
    ITEM_RECORD GetMerchantPurchaseItemById(const std::string& idText) const;
    ITEM_RECORD GetMerchantPurchaseItemByOrder(int32_t n) const;
    int32_t GetMerchantPurchaseItemCountById(const std::string& idText) const;
    int32_t GetMerchantPurchaseItemCountByIndex(int32_t index) const;
    int32_t GetMerchantPurchaseItemCount() const;
    void ClearMerchantPurchaseItemList();
    int64_t GetMerchantPurchaseTotalPrice() const;
    void CopyMerchantPurchaseToMirror();
    ITEM_RECORD GetMerchantPurchaseMirrorItemByIndex(int32_t index) const;
    void ClearMerchantShopLists();

    // Cash-shop tabs
    void ClearAllCashShopTabs();
    void ClearCashShopTab(int32_t tab);
    CashShopItem GetCashShopTabItem(int32_t tab, int32_t n) const;
    int32_t GetCashShopTabItemCount(int32_t tab) const;
    bool AreCashShopTabsEmpty() const;
    bool IsInCashItemList(int32_t id) const;
    // Set for players of the partner portal service, who may not buy from
    // the cash shop list.
    uint8_t m_partnerPortalService = 0;

    // ---- Item flags, the special shop list and the extra inventory slots
    //      (CClientStateItemFlags.cpp) ----
    // The first item of the list with the index may be picked up again; an
    // index the list lacks changes nothing.
    void ClearNoPickUpInInventory(int32_t index);
    void ClearNoPickUpInCart(int32_t index);
    void ClearNoPickUpInStorage(int32_t index);
    // Appends to the special shop's item list (windows 254 and 255), which
    // ClearShopItemLists empties with the other shop lists.
    void AddSpecialShopItem(const ITEM_RECORD& record);
    std::list<ITEM_RECORD> m_specialShopItemList;
    // The inventory's extra slots that the server granted; 0 until it says.
    int16_t m_inventoryExtraSlots = 0;
    // ---- end of the item flags ----

    // Shop window refreshes and the buying store
    void RefreshMerchantItemWnd();
    void RefreshMerchantMirrorItemWnd(int32_t kind);
    void RefreshShopMakeWnd(bool second, int32_t argument);
    void RefreshStoreWnd();
    void BuildBuyingStoreCandidates();
    void BuildBuyingStoreList();

    // ---- What the item list packets keep beside the item lists
    // (CClientStateItems.cpp) ----
    // The character whose equipment the player inspects, as the viewing
    // equipment window (139) draws it; the four look values are kept only.
    struct ViewedEquipInfo {
        std::string name;
        int32_t job = 0;
        int32_t head = 0;
        int32_t lookA = 0;
        int32_t lookB = 0;
        int32_t lookC = 0;
        int32_t lookD = 0;
        int32_t headPalette = 0;
        int32_t bodyPalette = 0;
        int32_t costume = 0;
        int32_t sex = 0;
    };
    ViewedEquipInfo m_viewedEquipInfo;
    // The name the server gave the storage with its list, which the storage
    // window shows as its title (cut with "..." when too wide); empty: the
    // window keeps its own title.
    std::string m_storeTitle;
    // Set when the server has sent the whole storage list while the storage
    // window was open; cleared when the storage closes.
    uint8_t m_storeListLoaded = 0;
    // ---- Storage access the server grants (0x09BB); all 0 until it does,
    // and again once the storage closes (0x09BF) ----
    int32_t m_storeAccessGranted = 0;
    int32_t m_storeAccessSecondGranted = 0;
    int32_t m_storeAccessCount = 0;
    // The server's answer to the pet auto-feeding switch: state 1 is on, any
    // other off; a chat line tells the new state.
    void OnPetAutoFeedReply(uint8_t state);
    // ---- end of what the item list packets keep ----

    // Trade offers
    bool AddDealItem(ITEM_RECORD record);
    bool IsDealItemIndex(int32_t index) const;
    bool AreDealSlotsFull() const;
    void AddDealPartnerItem(ITEM_RECORD record);
    void SetDealMoney(int32_t amount);
    void SetDealPartnerMoney(int32_t amount);
    ITEM_RECORD GetDealItem(int32_t n) const;
    ITEM_RECORD GetDealPartnerItem(int32_t n) const;
    void ClearDealPartnerItems();
    void ReturnDealItems();
    void ReturnDealItemsOneByOne();
    // ---- Trade and party values the request packets use ----
    // Puts the up to ten offered items and the offered money back into the
    // inventory, whatever the return switch says, and redraws the windows.
    void CancelDeal();
    // Non-zero: trade and friend requests are refused at once.
    uint8_t m_refuseDeals = 0;
    // The party's experience, pickup and distribution options.
    int32_t m_partyExpOption = 0;
    int32_t m_partyPickupOption = 0;
    int32_t m_partyDistributionOption = 0;
    // The two on/off options that the single-member party packets carry.
    bool m_partyOptionA = false;
    bool m_partyOptionB = false;
    // The item limits of the vending (3 to 13) and buying (2 to 5) set-ups.
    int32_t m_vendingItemLimit = 0;
    int32_t m_buyingItemLimit = 0;
    // The sale-sound flag of the own shop windows (off at start, never
    // saved): while set, every sale or purchase of the own shop plays a sound.
    bool m_saleSoundOn = false;
    // ---- end of the trade and party values ----

    // ---- the player's own shop ----
    // The title of the shop the player opened, as the open request sent it;
    // the own-shop window shows it.
    std::string m_myShopTitle;
    // ---- end of the own shop ----

    // Mail attachments
    void AddHeldItem(const ITEM_RECORD& record);
    void PutHeldItem(const ITEM_RECORD& record);
    void ReturnHeldItems();
    void ReturnHeldItemPart(int32_t index, int32_t count);
    int32_t GetHeldItemCount() const;
    ITEM_RECORD GetHeldItem(int32_t n) const;

private:
    void PutSlotCopies(std::array<ITEM_RECORD, kEquipSlotCount>& slots, const ITEM_RECORD& record);
    void SetExtraEquipStatusIcon(bool shown);
    void SendItemChatLine(const ITEM_RECORD& record, int32_t messageId, uint32_t colour);
    // End of items, shops and trade
    // Party, guild, friends, achievements and chat-ban log
public:
    // Party. Names compare exactly (same length, same bytes); lookups that
    // find nothing give the empty record (m_valid 0), 0 or no change.
    void AddPartyMember(PARTY_MEMBER_RECORD record);
    void RemovePartyMemberByName(const std::string& name);
    void ClearParty();
    void SetPartyMemberFlag(int32_t aid, int32_t value);
    void SetPartyMemberPosition(int32_t aid, int16_t x, int16_t y);
    void SetPartyMemberRole(int32_t aid, int32_t role);
    PARTY_MEMBER_RECORD GetPartyMember(int32_t aid) const;
    PARTY_MEMBER_RECORD GetPartyMemberByName(const std::string& name) const;
    PARTY_MEMBER_RECORD GetPartyMemberByOrder(int32_t n) const;
    int32_t GetPartyMemberAidByName(const std::string& name) const;
    int32_t GetPartyMemberCount() const;
    uint32_t GetOnlinePartyMemberCount() const;
    bool IsPartyMember(int32_t aid, bool onlineOnly) const;
    // Whether the menu of another player's actor offers the low-level party
    // member entry.
    bool CanTargetLowLevelPartyMember(int32_t actorId) const;
    // The colour of a member at a 0-based list position.
    static uint32_t GetMemberColor(int32_t position);

    // Friends
    void AddFriend(PARTY_MEMBER_RECORD record);
    int32_t RemoveFriend(int32_t gid);
    void ClearFriendList();
    PARTY_MEMBER_RECORD GetFriendByOrder(int32_t n) const;
    int32_t GetFriendCount() const;
    void UpdateFriendName(int32_t gid, const std::string& name);
    bool SetFriendOnline(int32_t aid, int32_t gid, uint8_t offline);
    bool IsFriendName(const std::string& name) const;
    // Loose comparison for display only (IsNameDifferent).
    bool IsFriendNameLike(const std::string& name) const;

    // Member markers of the mini-party windows and their save file
    // "savedata\MiniPartyInfo.lua".
    // Copies the entry of `aid` into `out`; without one only out.state is
    // set (to 0) and the other values stay as they were.
    void GetMemberMarker(int32_t aid, MemberMarker& out) const;
    void AddMemberMarker(int32_t aid, int32_t value);
    void SetMemberMarkerValue(int32_t aid, int32_t value);
    void RemoveMemberMarkers(int32_t aid);
    void ClearMemberMarkers();
    void SaveMiniPartyInfo();
    void LoadMiniPartyInfo();
    void RefreshMessengerGroupWnd();
    void RefreshMessengerGroupWndOnly();

    // 0 when the typed name loosely counts as the listed one ('I' and 'l'
    // alike, up to two letters off, a short prefix extra), 1 otherwise. For
    // display only: it takes different players for one, so membership
    // decisions use the ids or the exact name.
    static int32_t IsNameDifferent(const std::string& listed, const std::string& typed);

    // Guild, tested against a copy of the guild information store's member list.
    // Loose name comparison (IsNameDifferent): for display only.
    bool IsGuildMemberByName(const std::string& name) const;
    // A member with exactly this name: what membership decisions use when the
    // packet carries no id.
    bool IsGuildMemberNameExact(const std::string& name) const;
    bool IsGuildMemberNameOrMaster(const std::string& name) const;
    bool IsGuildMemberByAid(int32_t aid) const;
    bool IsGuildMemberByCharId(int32_t gid) const;
    // Keeps a received emblem (the packed picture, as the emblem cache holds
    // it) in "_tmpEmblem" under the name the emblem loader looks for, and
    // deletes the guild's older emblem files of the same server. Data that
    // is larger than the emblem buffer, or that does not unpack and decode
    // as an emblem, is refused: nothing is written and false is answered.
    bool StoreGuildEmblem(const uint8_t* data, int32_t length, int32_t guildId, int32_t version);
    // The server name as it may appear in a file name: path separators, ':'
    // and other characters that could leave or change the folder become '_',
    // and a name of only dots becomes "_".
    static std::string MakeServerFileName(const std::string& serverName);

    // Achievements
    void UpdateAchievement(const AchievementUpdate& record);
    // Local date of a time stamp; a negative stamp counts as 0.
    static void SplitDate(int32_t stamp, int16_t& year, int16_t& month, int16_t& day);
    AchievementState GetAchievementInfo(int32_t achievementId) const;
    void GetTopTwoAchievements(int32_t& second, int32_t& first) const;
    int32_t AddTrackedAchievement(int32_t achievementId);
    void AddNewAchievementId(int32_t achievementId);
    bool ToggleAchievementTrace(int32_t achievementId);
    void BuildAchievementTraceLines(int32_t achievementId);
    bool HasTracedAchievements() const;
    bool IsAchievementTraced(int32_t achievementId) const;
    // Appends the id to the rewarded achievements and answers its index;
    // -1 when the id has no state record or is listed already.
    int32_t AddRewardedAchievement(int32_t achievementId);
    // Appends the index of a newly rewarded achievement, once.
    void AddRewardNotice(int32_t index);

    // Chat-ban log "ProhibitionLog.gd" (LoadChatBanLog is a start-up loader above).
    void AddChatBanLogEntry(int32_t targetId, int32_t minutes);
    void RemoveChatBanLogEntry(int32_t targetId, int32_t minutes);
    int32_t GetChatBanCount(int32_t targetId);
    int32_t CountChatBansByName(const std::string& name) const;
    void ExportChatBanLog();

private:
    // The trace lines of an achievement from the manager's objectives and the progress values.
    std::vector<AchievementTraceLine> MakeAchievementTraceLines(int32_t achievementId, bool& known) const;
    // Writes the whole ban list to "ProhibitionLog.gd" through a temporary
    // file; false (with the file layer's box) when it cannot be written.
    bool WriteChatBanLogFile() const;
    // End of party, guild, friends, achievements and chat-ban log

    // Chat commands
public:
    // The kind of a single-word command (texts compared lower-cased); 3 when
    // the word is not in the command table.
    int32_t FindChatCommandKind(const char* word) const;
    // Classifies one typed line: `kind` gets the command kind (0 plain chat,
    // 3 unknown), `args` the command's arguments. Answers the offset in `line`
    // of the chat text the caller should send, or -1 when there is none.
    int32_t ParseChatCommand(const char* line, int32_t& kind, std::array<std::string, 3>& args);
    // Whether the ten emotion shortcut texts differ from the copy last loaded
    // from or stored to the account-linked settings (true when that is empty).
    bool EmotionShortcutsChanged() const;
    // Whispers "(Hi) " and `text` (or "*^_^*" when null) to every friend.
    void SendGreetingToFriends(const char* text);
    // Copies of the tables for the command-list window and the emotion hotkeys.
    std::vector<std::pair<std::string, int32_t>> GetCommandListCommands() const;
    std::vector<std::pair<std::string, char>> GetCommandListWindows() const;
    std::vector<std::string> GetCommandListShortcutLabels() const;
    std::vector<std::string> GetEmotionShortcutTexts() const;

    // Whispers sent and not yet answered by the server (at most 40).
    uint8_t m_pendingWhisperCount = 0;

private:
    int32_t ParseCommandWords(const char* line, const std::vector<std::string>& words, int32_t& kind,
                              std::array<std::string, 3>& args);
    // End of chat commands

    // Skill effect tables
public:
    // The begin effect that the data scripts give a skill, or -1.
    int32_t GetBeginEffectId(int32_t skillId);
    // The hit effect and the caster's action of a skill's damage; a row
    // with a sound plays it here.
    void GetSkillAttackEffectParams(int32_t skillId, int32_t* hitEffectId, int32_t* action, int32_t hitKind,
                                    int32_t casterJob);
    // The caster effect and the caster's action of a skill's use.
    void GetSkillEffectParams(int32_t skillId, int32_t* casterEffectId, int32_t* action);
    // Effects of a skill that the data scripts describe; false when they do
    // not describe it. The actors are read and launched on through
    // GetSkillEffectLaunch().
    bool LaunchScriptSkillEffects(int32_t skillId, int32_t level, CAbleToMakeEffect* caster,
                                  CAbleToMakeEffect* target);
    bool LaunchScriptTargetEffects(int32_t skillId, int32_t level, CAbleToMakeEffect* caster,
                                   CAbleToMakeEffect* target);
    bool LaunchScriptGroundEffects(int32_t skillId, float x, float y, float z);
    // The target effects of a skill used by `caster` on `target`: the data
    // scripts' when they describe the skill, else the built-in table's.
    void LaunchSkillTargetEffects(int32_t skillId, int32_t level, CAbleToMakeEffect* caster,
                                  CAbleToMakeEffect* target);
    // Entries of the skinned-model skill tables; -1 outside 0-5389 and
    // before InitSkillEffectIdTables.
    int32_t GetSkillValueB(int32_t skillId) const;
    int32_t GetSkillValueA(int32_t skillId) const;
    // The image of a status icon: the data scripts' name, else the built-in
    // table's; null when neither has one.
    const char* GetStatusIconImageName(int32_t statusId, int32_t iconType);

    // The last icon name a script gave, kept because the script's own text
    // lives only until its next call.
    std::string m_statusIconScriptName;
    // End of skill effect tables

    // Job tables, sprite names, effect-state bits and classification
public:
    // The display name of a job for sex 0 (female), 1 (male), -1 (the
    // player's own sex) or 99 (the alternative name). Never null: a job
    // beyond the name table gives the empty text.
    const char* GetJobName(int32_t job, int32_t sex);
    // Job families, by identifier ranges; none has a side effect.
    bool IsPcJob(int32_t job) const;
    bool IsPlayerJob(int32_t job) const;
    bool IsNpcJob(int32_t job) const;
    // Classes within the monster range that target checks treat like players.
    bool IsSpecialActorJob(int32_t job) const;
    bool IsHomunJob(int32_t job) const;
    bool IsJob6048To6052(int32_t job) const;
    bool IsMercenaryJob(int32_t job) const;
    bool IsHomunOrMercenaryJob(int32_t job) const;
    bool IsEarlySuperNoviceJob(int32_t job) const;
    bool IsLateSuperNoviceJob(int32_t job) const;
    bool IsSuperNoviceJob(int32_t job) const;
    bool IsRuneKnightTierJob(int32_t job) const;
    bool IsJobGroup4211(int32_t job) const;
    bool IsSmallBodyJob(int32_t job) const;
    // True for the dancer line with `secondOfPair`, for the bard line without.
    bool IsPairedJobClass(int32_t job, bool secondOfPair) const;
    // True for an actor of kind 1, 6 or 12 in the world; without such an
    // actor, whether `classId` is an NPC class.
    bool IsNpcActor(int32_t actorId, int32_t classId) const;

    // Mounts and the player's job.
    // The player's job as it is drawn while riding (m_job, m_effectState, m_bMadoMount).
    int32_t GetMountedJob() const;
    // The job that `job` is drawn as while riding, by the riding bits of
    // `effectState` and the Mado Gear flag.
    int32_t GetMountedJobFor(int32_t job, uint32_t effectState, int32_t madoMount) const;
    // The base job of a mounted or alternative variant; other jobs unchanged.
    int32_t GetUnmountedJob(int32_t job) const;
    // The nine-entry version of GetUnmountedJob that the body palettes use.
    int32_t GetUnmountedJobPartial(int32_t job) const;
    void SetJob(int32_t job);
    int32_t GetBaseLevelCap(int32_t job) const;
    int32_t GetJobLevelCap(int32_t job) const;

    // Skill tree of the player's job, from the job inheritance tables of the
    // data scripts. GetInheritJob gives -1 when the tables do not know `step`.
    int32_t GetInheritJob(int32_t step);
    void InitSkillTreeFromInheritance();

    // Weapon hit sounds; start-up fills them with the sprite name tables.
    void InitWeaponHitWaveNames();
    // The hit sound of a weapon class, or null when the table has none.
    const char* GetWeaponHitWaveName(int32_t weaponId);

    // Skill ids and the player's own units.
    bool IsHomunSkill(int32_t skillId) const;
    bool IsMercenarySkill(int32_t skillId) const;
    bool IsTooltipSpecialSkill(int32_t skillId) const;
    // Skills whose cast name is shown as "????".
    bool IsCastNameHiddenSkill(int32_t skillId) const;
    bool IsActionKind0Or4(int32_t actionKind) const;
    // True when `actorId` is not -1 and is the id of the player's unit.
    bool IsMyHomunId(int32_t actorId) const;
    bool IsMyMercenaryId(int32_t actorId) const;
    bool IsMyPetId(int32_t actorId) const;
    bool IsMyUnitId(int32_t actorId) const;
    // True for an actor shown with a monster class; false for null.
    bool IsMonsterActor(const CGameActor* actor) const;
    // True when `object` is what the live world's player stands for.
    bool IsPlayerOwnedObject(const void* object) const;
    // Whether the game mode's status-icon list holds the status (false
    // outside the game mode).
    bool HasStatus(int32_t statusId) const;
    bool HasStatus107() const;
    bool HasStatus29() const;

private:
    void AskScriptJobNames();
    void InitAccessoryNames();
    void InitWeaponNames();
    bool HasScriptFunction(const char* name) const;
    // End of job tables, sprite names, effect-state bits and classification

    // ---- Item comparison and new titles (stand-in: the inventory window's
    // comparison check box and the achievement packets fill them) ----
public:
    // While set, an item description also shows the worn item of its location.
    uint8_t m_itemCompareOption = 0;
    // Title ids gained since the equipment window last closed.
    std::vector<int32_t> m_newTitleIds;
    // ---- end of item comparison and new titles ----

    // ---- Inventory window values: the inventory window reads and sets
    // them; the server's inventory expansion packet writes the extension,
    // the equipment windows the swap-equipment switch, and the login mode
    // clears the favourites' sort ----
public:
    // While set, the favourites tab's items may be neither sold nor traded.
    uint8_t m_favouriteDealLock = 0;
    // While set, the favourites tab lists its items sorted.
    uint8_t m_favouritesSorted = 0;
    // Extra item slots the server grants: the inventory holds 100 plus these.
    int32_t m_inventoryExtension = 0;
    // While set, Ctrl + double click wears an item into the swap-equipment set.
    uint8_t m_swapEquipMode = 0;
    // ---- end of the inventory window values ----

    // ---- Chat text services (stand-ins: the login answers and the name
    // requests of the packet handlers fill them) ----
public:
    // Chat lines are laid out from the right edge (service type 19 with its
    // right-to-left language chosen).
    uint8_t m_rightToLeftText = 0;
    // Asks for the name of a character that item links in chat are waiting
    // for; the chat windows hear message 154 when it arrives. Stand-in:
    // records the id.
    void WaitForItemLinkName(int32_t charId) { m_itemLinkNameWaits.push_back(charId); }
    std::vector<int32_t> m_itemLinkNameWaits;
    // The name of an id that the chat windows wait for has come: when the
    // name is not empty, the chat window exists and the id is waited for,
    // the chat window and the window manager hear message 154 with the name
    // and the id is forgotten.
    void ResolvePendingWhisperName(int32_t id, const std::string& name);
    // ---- end of the chat text services ----

    // ---- Actor sign options (stand-ins: the option code, the graphics
    // settings and their chat commands fill them) ----
public:
    // 1 while a single click on a shop sign opens the shop and a right click
    // on it closes the shop.
    uint8_t m_oneClickShopOption = 0;
    // 0 or 1: guild emblems next to actors are drawn in a frame (28 x 28).
    int32_t m_emblemFrameOption = 0;
    // ---- end of the actor sign options ----

    // ---- Hot-key and chat-macro data (stand-ins: the character, option,
    // guild and clan code fill them once they exist) ----
public:
    // An entry of the default hot-key list and whether it is enabled.
    struct DefaultHotKey {
        uint32_t keyCode = 0;
        uint8_t enabled = 0;
    };
    // The character's option values; 5 holds the hot keys back while at
    // least 1, 10 is the shortcut bar set.
    std::array<int32_t, 16> m_characterOptions{};
    std::vector<DefaultHotKey> m_defaultHotKeys;
    // The chat channel of the chat line: 1 party, 2 guild, 3 clan, otherwise normal.
    int32_t m_chatChannel = 0;
    uint8_t m_isInGuild = 0;
    // While 1, a received guild notice is also printed in the chat window.
    uint8_t m_guildNoticeDisplay = 1;
    // Two ids, two names and a time the server sends for the status window;
    // month 0 means no time was given.
    struct NamePairRecord {
        uint32_t value1 = 0;
        uint32_t value2 = 0;
        std::string name1;
        std::string name2;
        int32_t year = 0;
        int32_t month = 0;
        int32_t day = 0;
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
    };
    NamePairRecord m_namePairRecord;
    uint8_t m_isClanChatOn = 0;
    // While set, the game mode appends the chat lines to its chat log.
    uint8_t m_isChatLogOn = 0;
    // The shop-title display option.
    uint8_t m_showShopTitles = 1;
    // A display flag that the game mode reads each frame.
    uint8_t m_gameDisplayFlag = 0;
    // The bytes sent for shortcut bar set 0 and 1.
    std::array<uint8_t, 2> m_shortcutSetBytes{};
    // ---- end of the hot-key and chat-macro data ----

    // ---- Shortcut bar use (the item services set it) ----
public:
    // Using a shortcut slot's item of kind 18 asks for confirmation while
    // this is 0 or more, and does nothing while it is negative.
    int32_t m_itemKind18Gate = 0;
    // ---- end of the shortcut bar use ----

    // ---- Login session (the login mode fills it) ----
public:
    // The account name of the login, at most 23 bytes.
    std::string m_accountName;
    // The codes of the account server's acceptance that the character and
    // map servers check. Secrets of the session: never logged, shown or recorded.
    uint32_t m_loginCode1 = 0;
    uint32_t m_loginCode2 = 0;
    // The web services' token of the acceptance (a secret) and its
    // microblog-linked flag.
    std::array<uint8_t, 16> m_webAuthToken{};
    uint8_t m_microblogFlag = 0;
    // The clock time (ms) at which the account login was accepted.
    uint32_t m_loginTime = 0;
    // ---- end of the login session ----

    // ---- Own character (stand-ins: the map entry and the status packets
    // fill them; the player's own character reads them) ----
public:
    // The record of the own character at map entry.
    struct OwnCharacterRecord {
        int32_t cellX = 0;
        int32_t cellY = 0;
        int32_t direction = 0;  // 0..7
        int32_t guildId = 0;
        int32_t walkSpeed = 150;  // ms per cell
        int32_t mountStyle = 0;
        int32_t costume = 0;
        int32_t head = 0;
        int32_t weapon = 0;
        int32_t leftHand = 0;
        int32_t headgearBottom = 0;
        int32_t headgearTop = 0;
        int32_t headgearMid = 0;
        int32_t headPalette = 0;
        int32_t bodyPalette = 0;
        int32_t robe = 0;
        int32_t bodyState = 0;
        uint32_t effectState = 0;
        int32_t healthState = 0;
        int32_t status856Value = 0;  // the costume status value
    };
    OwnCharacterRecord m_ownCharacter;
    // The own character's attack range in cells.
    int32_t m_attackRange = 1;
    // The walk delay (ms) after which an accepted walk starts at the latest
    // twice as late.
    int32_t m_walkDelay = 0;
    // The alternate-effect option (1 = alternate effects).
    int32_t m_alternateEffect = 0;
    // The stored value of status 673.
    int32_t m_status673Value = 0;
    // While on, the own character's per-frame step redraws window 289.
    int32_t m_refreshStatusWnd = 0;
    // ---- end of the own character ----
    // ---- Values of the actor messages ----
public:
    // Set while a progress bar of the player runs; the player's cast-gauge
    // removal reports the end to the server (0x02F1) and clears it.
    uint8_t m_progressBarFlag = 0;
    // The text style of the player's chat balloons.
    uint8_t m_chatStyle = 0;
    // The pending move command of the homunculus and of the mercenary: a
    // set flag and the cell x and y; a move of the player that finds no
    // route clears them.
    std::array<int32_t, 3> m_homunMoveTarget{};
    std::array<int32_t, 3> m_mercenaryMoveTarget{};
    // The state of the homunculus and of the mercenary AI; cleared when the
    // companion dies.
    int32_t m_homunAIState = 0;
    int32_t m_mercenaryAIState = 0;
    // ---- end of the values of the actor messages ----
    // ---- Values of the NPC and companion actors ----
public:
    // False for the NPC classes 45, 104 and 111, which stand for areas and
    // effect sources and show no sprite; true for every other job.
    bool IsVisibleNpcClass(int32_t npcClass) const {
        return npcClass != 45 && npcClass != 104 && npcClass != 111;
    }
    // Set while the player's homunculus is out (its state has arrived).
    uint8_t m_homunPresent = 0;
    // Set while the player's mercenary is out, with the id it is attacking.
    uint8_t m_mercenaryPresent = 0;
    int32_t m_mercenaryTargetId = 0;
    // The third bar of the homunculus's gauge (its first two are the hit and
    // spell points of m_homunAiStatus).
    int32_t m_homunThird = 0;
    int32_t m_homunMaxThird = 0;
    // The hit and spell points of the player's fourth kind of companion.
    int32_t m_fourthUnitHp = 0;
    int32_t m_fourthUnitMaxHp = 0;
    int32_t m_fourthUnitSp = 0;
    int32_t m_fourthUnitMaxSp = 0;
    // The pet's fullness and its maximum.
    int32_t m_petFullness = 0;
    int32_t m_petMaxFullness = 100;
    // The pet's intimacy (its talk and emotions follow its level).
    int32_t m_petIntimacy = 0;
    // The two chat-hiding options: while either is 1, monster talk is not
    // printed in the chat.
    std::array<uint8_t, 2> m_chatHideOptions{};
    // ---- Received chat (the chat packets of the game mode) ----
    // While on, a received whisper is answered with the auto-reply prefix
    // message and this text.
    uint8_t m_isAutoReplyOn = 0;
    std::string m_autoReplyText;
    // The value of the server's switch notice.
    int8_t m_noticeSwitch = 0;
    // ---- end of the received chat ----
    // ---- end of the values of the NPC and companion actors ----
    // ---- Values of the attack and skill actions (stand-ins: the packets
    // and the option windows fill them) ----
public:
    // The value kept for an id in the id-value list (the duration of a
    // combo skill's motion); -1 when absent.
    int32_t GetIdValue(int32_t id) const {
        const auto entry = m_idValues.find(id);
        return entry != m_idValues.end() ? entry->second : -1;
    }
    std::map<int32_t, int32_t> m_idValues;
    // The effect-style switch: 1 picks the newer look of some skill effects.
    int32_t m_effectStyle = 0;
    // The graphic settings' option that abbreviates large damage numbers.
    int32_t m_abbreviateNumbers = 0;
    // ---- end of the values of the attack and skill actions ----
    // ---- Values the homunculus and mercenary AI scripts read ----
    // What the status packets give of a unit (or of the player): the gauges,
    // the attack delay in ms, the attack range and the job.
    struct AiUnitStatus {
        int32_t hp = 0;
        int32_t maxHp = 0;
        int32_t sp = 0;
        int32_t maxSp = 0;
        int32_t attackDelay = 0;
        int32_t attackRange = 0;
        int32_t job = 0;
    };
    AiUnitStatus m_playerAiStatus;
    AiUnitStatus m_homunAiStatus;
    AiUnitStatus m_mercenaryAiStatus;
    // Switched by chat commands: run the user's copy of the script
    // ("USER_AI") in place of the shipped one, and write TraceAI lines.
    int32_t m_homunCustomAI = 0;
    int32_t m_mercenaryCustomAI = 0;
    int32_t m_aiTraceOn = 0;
    // Set to 29 by a successful feeding; every actor state change clears it.
    int32_t m_homunFeedValue = 0;
    // The player's team on battleground maps, compared with an actor's team byte.
    uint8_t m_teamNumber = 0;
    // ---- end of the values the AI scripts read ----
    // ---- Timed view effect (statuses of the player start and end it) ----
public:
    // The time of the client-wide view effect in ms (0: not running) and its kind.
    uint32_t m_timedViewEffectTime = 0;
    int32_t m_timedViewEffectKind = 0;
    // ---- end of the timed view effect ----

    // ---- Map entry, server clock and map packets (the game mode's
    // dispatch writes them) ----
public:
    // The count-down clock the server sets: kind 0 a duration, 1 an end
    // time, 2 a start time (both in ms of the game clock), 3 a value in
    // thirtieths; the clock window redraws when `changed` is set.
    struct CountdownClock {
        int32_t kind = 0;
        uint32_t value = 0;
        bool changed = false;
    };
    CountdownClock m_countdownClock;
    // The map-type flag and the value it returns to at every map-type packet.
    int32_t m_mapTypeFlag = 0;
    int32_t m_mapTypeFlagDefault = 0;
    // Whether the camera information window is shown.
    int32_t m_cameraInfoOn = 0;
    // What the game keeps about some windows: whether the cash call icon
    // (window 190), the mileage window (267), the roulette icon (268) and the
    // minimap zoom window (14) are to be shown, whether the memorial-dungeon
    // window (137) and the party booking window (164) are open, and the
    // navigation guide flag that a new navigation window (203) clears.
    struct GameWindowFlags {
        int32_t cashCallShown = 0;
        int32_t mileageShown = 0;
        int32_t rouletteShown = 0;
        int32_t minimapZoomShown = 0;
        int32_t memorialOpen = 0;
        int32_t partyBookingOpen = 0;
        int32_t navigationGuide = 0;
    };
    GameWindowFlags m_gameWindowFlags;
    // The party booking: search results, new bookings, the region and map
    // names and the own booking.
    CSeekPartyData m_seekPartyData;
    // The pair of values that packet 0x083D sets.
    std::array<int32_t, 2> m_serverValuePair{};
    // The player's word value (packet 0x02DD): actors whose value differs
    // show their word window.
    uint8_t m_wordValue = 0;
    // The player's second value (packet 0x02EF).
    uint8_t m_secondValue = 0;
    // The player's name style, from the map server's acceptance.
    uint8_t m_nameStyle = 0;
    // The cell a zone change enters the new map at.
    int32_t m_zoneChangeCellX = 0;
    int32_t m_zoneChangeCellY = 0;
    // Four switches that follow the current map's properties 15 to 18; the
    // first starts from the player's saved option value.
    std::array<int32_t, 4> m_mapSwitches{};
    int32_t m_mapSwitchSavedOption = 0;
    // The server took a skill away (packet 0x0441): a tree skill goes back
    // to its level before a temporary raise; any other skill leaves the
    // owned and extra lists. The skill windows refresh unless nothing changed.
    void UpdateSkillEntry(int32_t skillId);
    // ---- end of the map entry, server clock and map packets ----

    // ---- Player status values, experience and cart load (the status packets) ----
    // Status values are kept by status type. HP and max HP (5, 6) are the
    // first gauge pair, SP and max SP (7, 8) the second, the base level (11)
    // is m_baseLevel and stats 13-18 are m_statusBase; every other type up
    // to kStatusTypeCount - 1 has its own slot. Types outside read 0 and
    // are not stored.
    static constexpr int32_t kStatusTypeCount = 61;
    // The status types the windows read.
    static constexpr int32_t kStatusHp = 5;
    static constexpr int32_t kStatusMaxHp = 6;
    static constexpr int32_t kStatusSp = 7;
    static constexpr int32_t kStatusMaxSp = 8;
    static constexpr int32_t kStatusPoints = 9;
    static constexpr int32_t kStatusSkillPoints = 12;
    static constexpr int32_t kStatusWeight = 24;
    static constexpr int32_t kStatusMaxWeight = 25;
    static constexpr int32_t kStatusFirstRaiseCost = 32;  // 32-37: the raise costs of stats 13-18
    static constexpr int32_t kStatusFirstDerived = 41;    // 41-54: attack, defence, hit ...
    static constexpr int32_t kDerivedStatusCount = 14;
    static constexpr int32_t kStatusJobLevel = 55;
    static constexpr int32_t kFirstStatType = 13;
    static constexpr int32_t kPetRemarkInterval = 5000;
    int32_t GetStatusValue(int32_t type) const;
    void SetStatusValue(int32_t type, int32_t value);
    // The bonus part of stats 13-18; 0 for other types.
    int32_t GetStatusBonus(int32_t type) const;
    void SetStatusBonus(int32_t type, int32_t value);
    static bool IsStatType(int32_t type) {
        return type >= kFirstStatType && type < kFirstStatType + kStatusCount;
    }
    // True at most once every kPetRemarkInterval ms; the time is taken when
    // it answers true.
    bool PetRemarkTimerElapsed();
    std::array<int32_t, kStatusTypeCount> m_statusValues{};
    int64_t m_baseExp = 0;
    int64_t m_baseExpNeeded = 0;
    int64_t m_jobExp = 0;
    int64_t m_jobExpNeeded = 0;
    int32_t m_cartItemCount = 0;
    int32_t m_cartItemLimit = 0;
    int32_t m_cartWeight = 0;  // weights are kept divided by 10
    int32_t m_cartWeightLimit = 0;
    // The pair of values that packet 0x02DE sets.
    std::array<int32_t, 2> m_statusValuePair{};
    // The weight percentage from which the player counts as overweight: the
    // chat warns when the weight crosses it and the basic information
    // window draws the weight in red. 0 (no threshold) until the server sets it.
    int32_t m_overWeightPercent = 0;
    std::string m_guildName;
    // Above 0 while the character has a cart.
    int32_t m_cartValue = 0;
    uint32_t m_petRemarkTime = 0;
    bool m_petRemarkTimeTaken = false;
    // Set when skill 336 is added to the player's skills.
    uint8_t m_skill336Mark = 0;
    // ---- end of the player status values ----
    // ---- Player statuses (the status packets keep them; they outlive map
    // changes) ----
public:
    // The statuses running on the player, read by the status icons and the
    // player's own character.
    PlayerStatusList& GetPlayerStatusList() { return m_playerStatusList; }
    const PlayerStatusList& GetPlayerStatusList() const { return m_playerStatusList; }
    // Set while status 253 runs on the player.
    uint8_t m_status253Flag = 0;
    // Set while status 260 runs on the player.
    int32_t m_status260Flag = 0;
    // When status 373 last began on an actor (clock ms), and its value: value
    // 1 of the change when value 2 was 0, else 0.
    uint32_t m_status373Time = 0;
    int32_t m_status373Value = 0;

private:
    PlayerStatusList m_playerStatusList;
    // ---- end of the player statuses ----

    // ---- Values of the actor state and player notice packets ----
public:
    // The sequence delay (ms) the server gave each actor id, in order of arrival.
    struct ActorDelay {
        int32_t actorId = 0;
        int32_t delay = 0;
    };
    // The pair of the id takes the delay; a new id is appended.
    void SetActorDelay(int32_t actorId, int32_t delay) {
        for (ActorDelay& entry : m_actorDelays) {
            if (entry.actorId != actorId) continue;
            entry.delay = delay;
            return;
        }
        m_actorDelays.push_back({actorId, delay});
    }
    std::vector<ActorDelay> m_actorDelays;
    // The player's current title.
    int32_t m_currentTitleId = 0;
    // The two player options of the option packets.
    int32_t m_playerOptionA = 0;
    int32_t m_playerOptionB = 0;
    // A positive value the server gives the player (0x0ADE).
    int32_t m_playerValueV2 = 0;
    // A value that waits for the server; its clear packet sets it back to 0
    // unless it carries 1 or 2.
    int32_t m_pendingValue = 0;
    // Two values the skill list window reads; the rate notice copies the
    // first into the second.
    std::array<int32_t, 2> m_skillWndValues{};
    // The messenger list: two 16-bit values per account id.
    struct MessengerValues {
        uint16_t first = 0;
        uint16_t second = 0;
    };
    std::map<int32_t, MessengerValues> m_messengerValues;
    // ---- end of the values of the actor state and player notice packets ----
};

// The client state once it is made (null before its first use), and the
// maker of the first one. Only GetClientState reads the pointer.
extern CClientState* g_clientState;
CClientState& MakeClientState();

// The one client state of the process, made on first use. Inline: the
// program asks for it tens of thousands of times a frame, and after the first
// time the answer is one read of the pointer.
inline CClientState& GetClientState() {
    if (g_clientState == nullptr) return MakeClientState();
    return *g_clientState;
}

// Puts the client state back to its just-constructed state: destroys its
// managers and script state and constructs the object again in place. For
// tests only; nothing may hold pointers into the client state across it.
void ResetClientStateForTests();

// The body sprite scale of a job.
float GetJobSpriteScale(int32_t job);
// True while the player's timed view effect of kind 2 runs. Inline: every
// drawn sprite asks it.
inline bool IsTimedViewEffectKind2() {
    const CClientState& state = GetClientState();
    return state.m_timedViewEffectTime != 0 && state.m_timedViewEffectKind == 2;
}

// Whether a cancelled trade gives the offered items back to the inventory.
// The login mode clears it.
extern int32_t g_bDealReturnEnabled;
