#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "app/CMode.h"
#include "mode/packets/LoginPacketFields.h"
#include "ui/ChatRoomInfo.h"
#include "ui/DragRecord.h"
#include "world/LiveGameModeLink.h"
#include "ui/UIGameModeLink.h"
#include "world/LiveScene.h"

class CActorNameCardHolder;
class CGameActor;
class CPlayer;
class CGameObject;
struct BarterItemEntry;
struct ExpandedBarterItemEntry;
struct ITEM_RECORD;
struct QuestInfoEntry;
struct TrapTextRequest;
struct C3dVector;
class CRenderObject;
class CSkillInfo;
class CMousePointer;
class CMsgEffect;
class CView;
class UIWindow;
class UITransBalloonText;
class UIAchBalloonText;
class CWorld;
class GameModeSkillEffectLaunch;
class PacketFieldReader;
struct ReplayEvent;
struct MOVE_ENTRY_INFO;
namespace actorpacket {
struct ActorEntryPacket;
}

// The game mode of the client (mode type 1): while the player is on a map it
// owns the world and the camera and runs them.
class CGameMode : public CMode, public LiveScene, public GameModeMsgIds, public UIGameModeLink {
public:
    // SendMsg message: answers the current world file name (const char*).
    static constexpr int32_t kMsgGetWorldName = 9;
    // The first message that HandleMessageFrom140 answers.
    static constexpr int32_t kFirstUpperMessage = 140;

    // Light: makes the name-card holder only, so that a game mode can be
    // built around a world without a platform. The link's silence counts
    // from here (one game mode per map).
    CGameMode();
    ~CGameMode() override;

    // The mode's message table: messages below 140 go to
    // HandleMessageBelow140 (CGameModeMessagesBelow140.cpp), the others to
    // HandleMessageFrom140 (CGameModeMessagesFrom140.cpp); what neither
    // handles goes to the mode base.
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override;
    // The cursor and the hover balloon of the mode base, for the windows.
    void SetCursor(int cursorType) override { CMode::SetCursor(cursorType); }
    void ShowBalloonText(const char* text, int x, int y, uint32_t colour, uint8_t flag) override {
        CMode::ShowBalloonText(text, x, y, colour, flag);
    }
    // Each answers whether it handled the message and puts its answer in `answer`.
    bool HandleMessageBelow140(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                               intptr_t value4, intptr_t& answer);
    bool HandleMessageFrom140(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                              intptr_t value4, intptr_t& answer);
    // A request that the server protocol has no layout for is not sent: the
    // first time each request is asked for, "request not implemented: <name>"
    // goes to the log.
    void LogRequestNotImplemented(const char* requestName);
    // Sends a request to the map server (nothing without a connection).
    void SendPacket(const std::vector<uint8_t>& packet);
    bool WasRequestNotImplemented(const std::string& requestName) const {
        return m_requestsNotImplemented.count(requestName) != 0;
    }

    // The world file name of the current map (a ".rsw" name).
    void SetWorldName(const std::string& name) { m_worldName = name; }
    const std::string& GetWorldName() const override { return m_worldName; }

    // The world position of the centre of attribute cell (cellX, cellY) of
    // the world's grid; (0, 0) when there is no world or grid.
    void CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const override;

    // The ground extent of the map, set by the world's map load.
    std::array<int32_t, 4> m_groundExtent{};
    // The current world, not owned; null outside a map.
    CWorld* m_world = nullptr;
    // The live scene's world and camera are this mode's.
    CWorld* GetSceneWorld() const override { return m_world; }
    CView* GetSceneView() const override { return m_view; }
    CWorld* GetWorld() const override { return m_world; }

private:
    std::string m_worldName;
    std::set<std::string> m_requestsNotImplemented;

    // ---- game mode frame and input (g30b) ----
public:
    // The keep-alive request goes out this often, and this long after a connect.
    static constexpr uint32_t kKeepAlivePeriod = 12000;
    static constexpr uint32_t kFirstKeepAliveDelay = 1000;
    // A link that brought no packet for longer than this is taken as dead.
    static constexpr uint32_t kDeadLinkTime = 60000;
    // The window that tells the player the server link was lost.
    static constexpr int32_t kDisconnectedWnd = 332;
    // The latitude range of the camera, in degrees.
    static constexpr float kMinCameraLatitude = -65.0f;
    static constexpr float kMaxCameraLatitude = -25.0f;
    // The shake amplitudes of the camera-shake request.
    static constexpr float kShakeSideways = 1.0f;
    static constexpr float kShakeDistance = 0.24f;
    static constexpr float kShakeLatitude = 0.2f;

    // One frame of the game: network, keep-alive, surfaces, input, the logic
    // steps, the map environment, the per-frame services, then the drawing.
    void OnUpdate() override;

    // After a connect to the map server: the first keep-alive goes out
    // kFirstKeepAliveDelay later, and the dead-link time counts from now.
    void ScheduleFirstKeepAlive(uint32_t now);
    // Sends the keep-alive when it is due; drops a link that brought nothing
    // for longer than kDeadLinkTime (not while a replay plays) and opens
    // window kDisconnectedWnd.
    void RunKeepAlive(uint32_t now);

    // A camera shake of v ms (200 ms for v = 1, 650 ms for v below 650),
    // when the camera-shake setting is on.
    void StartCameraShake(int32_t v);
    // The three shake amplitudes of the view.
    void SetCameraShakeValues(float sideways, float distance, float latitude);
    // The view's rotation (longitude) in degrees; 0 without a view.
    float GetCameraRotation() const override;
    // Keeps the view's destination distance between the client state's
    // minimum and maximum camera distance and its latitude in range.
    void ApplyCameraLimits();
    // The camera-shake setting.
    bool m_cameraShakeOn = true;

    // The world point of sixteenth (subX, subY) of cell (cellX, cellY); (0, 0)
    // without a world or grid.
    void CellSubToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& worldX,
                        float& worldZ) const override;
    // The attribute cell under screen point (x, y): the nearest cell that the
    // pick ray meets among the scene-tree leaves it crosses. False without a
    // renderer, view or grid, or when the ray meets no cell.
    bool PickCell(float screenX, float screenY, int32_t& cellX, int32_t& cellY) const;
    // A left click on the world at screen point (x, y): an item picked there is
    // picked up (136), an NPC contacted, another actor attacked (137); else the
    // own character walks to the cell under the point (its message 91).
    // While the bot report window picks in the world the click picks instead.
    void OnWorldClick(int32_t x, int32_t y);

protected:
    // The steps of OnUpdate, in its order.
    // The network step: the packet dispatch.
    virtual void RunNetworkStep();
    // The device surfaces come back after the window was reactivated.
    virtual void RestoreSurfacesIfAsked();
    // The mouse, the windows, then the camera, the cell cursor and the clicks.
    virtual void ProcessFrameInput();
    // One logic step: effects and objects, the water, the camera.
    virtual void RunLogicStep();
    virtual void UpdateMapEnvironment();
    // The managers that work a little every frame.
    virtual void RunFrameServices();
    virtual void DrawFrame();

private:
    // The millisecond clock; 0 without one.
    static uint32_t ClockNow();
    void ProcessWorldInput();
    void UpdateCellCursor();
    void SendNpcContact(int32_t npcId);
    // While the bot report window is open in picking mode a world click
    // lists the clicked character (single mode) or reports the players in
    // the square around the clicked cell (area mode); true when it did.
    bool PickForBotReport(int32_t x, int32_t y);
    // While the bot report window picks by area, the square of cells that a
    // click would report (the window's radius around the cell under the
    // mouse) is highlighted on the ground.
    void DrawBotReportArea();
    // ---- end of game mode frame and input ----
    // ---- game mode life (g30a) ----
public:
    // Windows the map entry and the zone change open.
    static constexpr int32_t kWaitWnd = 6;
    static constexpr int32_t kLoadingWnd = 7;
    // The wait window's modal answer while a zone change connects.
    static constexpr int32_t kZoneChangeModalAnswer = 170;
    // Game-mode message after a zone change could not connect.
    static constexpr int32_t kMsgZoneConnectFailed = 141;
    // The player actor's message that a zone change starts.
    static constexpr int32_t kActorMsgZoneChange = 8;
    // The notice that the map is loaded (id only).
    static constexpr uint16_t kMapLoaded = 0x007D;
    static constexpr size_t kMapLoadedLength = 2;

    // Runs frames until the mode host switches modes or the player quits.
    int Run() override;
    // Enters the map of `worldName` (a ".rsw" name): the world, the camera,
    // the own character, the map's look, the in-game windows; then tells
    // the map server that the map is loaded.
    void OnInit(const char* worldName) override;
    // Leaves the map and frees the world, the camera and the map's resources.
    void OnExit() override;
    // A warp inside the same map: the world drops everything but gets a new
    // player placed at the entry cell.
    void ResetWorldForWarp();
    // Empties the per-map lists, timers and id maps.
    void ResetModeState();
    // The map's weather and ambience on entry: the light maps come back on
    // and the map environment starts what the weather list and the map
    // table give the world's map on the player's actor.
    void StartMapEnvironment();
    // The name the map table compares instance maps by: "0001@name.rsw"
    // becomes "1@name.rsw"; other names stay.
    static std::string InstanceMapNameOf(const std::string& worldName);
    // Moves to another map server: `mapFileName` carries its 4-character
    // extension, which is dropped; connects and enters with 0x0436, holding
    // later sends until the map server accepts.
    void ChangeZone(const std::string& mapFileName, int32_t x, int32_t y, const std::string& address,
                    uint16_t port, const std::string& domain);
    // The network step of a frame: the play-time notice, the connection's
    // poll, the replay windows, then the complete packets handed out by the
    // dispatch table until the frame's budget is spent.
    void DispatchPackets();

    CActorNameCardHolder& GetNameCards() { return *m_nameCards; }
    // The chat text that refuses a change of the equipment swap set now,
    // checked in this order: an open trade (3001), a dead player (2999), an
    // open shop, storage or merchant shop (3002), an open refining or item
    // merge window (3003); 0 when the change may go ahead.
    int32_t SwapSetRefusal() const override;
    // True between a successful map load and OnExit.
    bool IsMapLoaded() const { return m_mapLoaded; }
    bool IsZoneChanging() const { return m_zoneChanging; }
    uint32_t GetZoneChangeStartTime() const { return m_zoneChangeStartTime; }
    // Server ticks taken since the map was entered: the first one sets the
    // server time, the later ones adjust it.
    int32_t m_serverTickCount = 0;
    uint8_t m_serverTickAnswered = 0;
    // When the last keep-alive (tick request) went out; the tick answer
    // measures the ping from it.
    uint32_t m_tickRequestTime = 0;

private:
    // CGameModeMapEntry.cpp: the steps of the map entry.
    bool LoadWorld(const char* worldName);
    void PlaceOwnPlayer();
    void ApplyMapFog() const;
    void MakeGameWindows();
    void ReplayWhisperBlocks();
    void ResumeReplayAfterMapChange();
    // CGameModeZone.cpp: the packets the dispatch handles itself.
    // Asks the mode host for a new game mode on `worldName`; this one ends.
    void SwitchToWorld(const std::string& worldName);

    std::unique_ptr<CActorNameCardHolder> m_nameCards;
    // Installed as the skill effect launching from the map entry to the exit.
    std::unique_ptr<GameModeSkillEffectLaunch> m_skillEffectLaunch;
    // Puts the mode's skill effect launching back to the default when it is installed.
    void RemoveSkillEffectLaunch();
    std::unique_ptr<CWorld> m_ownedWorld;
    std::unique_ptr<CView> m_ownedView;
    bool m_mapLoaded = false;
    bool m_zoneChanging = false;
    uint32_t m_zoneChangeStartTime = 0;
    // ---- end of game mode life ----
    // ---- message table below 140 (g30c) ----
public:
    // Messages of the table below 140 (the own character's messages are in
    // the own character services).
    static constexpr int32_t kMsgConnectionClosed = 1;
    static constexpr int32_t kMsgRememberCell = 12;
    static constexpr int32_t kMsgForgetCell = 13;
    static constexpr int32_t kMsgEquip = 19;
    static constexpr int32_t kMsgTakeOff = 20;
    static constexpr int32_t kMsgNpcNext = 22;
    static constexpr int32_t kMsgNpcChoice = 23;
    static constexpr int32_t kMsgPopupChoice = 24;
    static constexpr int32_t kMsgRestart = 25;
    static constexpr int32_t kMsgUseItem = 27;
    static constexpr int32_t kMsgRaiseStatus = 30;
    static constexpr int32_t kMsgEmotion = 31;
    static constexpr int32_t kMsgNpcPurchase = 34;
    static constexpr int32_t kMsgNpcSale = 35;
    static constexpr int32_t kMsgNpcSell = 37;
    static constexpr int32_t kMsgNpcBuy = 38;
    static constexpr int32_t kMsgEndNpcDeal = 40;
    static constexpr int32_t kMsgMakeChatRoom = 43;    // const ChatRoomInfo*, password text or null
    static constexpr int32_t kMsgChangeChatRoom = 44;  // the same
    static constexpr int32_t kMsgJoinChatRoom = 45;    // room id, password text or null
    static constexpr int32_t kMsgTradeAnswer = 50;
    static constexpr int32_t kMsgTradeAddItem = 51;
    static constexpr int32_t kMsgTradeLock = 52;
    static constexpr int32_t kMsgTradeCancel = 53;
    static constexpr int32_t kMsgTradeConfirm = 54;
    static constexpr int32_t kMsgIntoStorage = 55;
    static constexpr int32_t kMsgFromStorage = 56;
    static constexpr int32_t kMsgCloseStorage = 57;
    static constexpr int32_t kMsgStorageToCart = 78;  // storage index, count
    static constexpr int32_t kMsgCartToStorage = 79;  // cart index, count
    static constexpr int32_t kMsgPartyInvite = 59;
    static constexpr int32_t kMsgPartyAnswer = 60;
    static constexpr int32_t kMsgLeaveParty = 61;
    static constexpr int32_t kMsgExpelPartyMember = 62;  // member name
    static constexpr int32_t kMsgSetPartyMark = 63;
    static constexpr int32_t kMsgRemovePartyMark = 64;
    static constexpr int32_t kMsgRemovePartyMarks = 65;
    static constexpr int32_t kMsgRaiseSkill = 67;
    static constexpr int32_t kMsgWarpChoice = 74;
    static constexpr int32_t kMsgCloseOwnVendingShop = 81;
    static constexpr int32_t kMsgOpenOwnVendingShop = 82;
    static constexpr int32_t kMsgVendingPurchase = 83;
    static constexpr int32_t kMsgAskVendingShop = 84;
    static constexpr int32_t kMsgQuitMenu = 88;
    static constexpr int32_t kMsgCloseNpcDialog = 89;
    static constexpr int32_t kMsgMusicSwitched = 90;
    static constexpr int32_t kMsgNoHandler = 98;
    static constexpr int32_t kMsgNpcNumber = 99;
    static constexpr int32_t kMsgIllustration = 100;  // picture name, position
    static constexpr int32_t kMsgPopupTarget = 101;
    static constexpr int32_t kMsgGuildRights = 105;
    static constexpr int32_t kMsgGuildInfo = 107;
    static constexpr int32_t kMsgGuildInviteAnswer = 114;
    static constexpr int32_t kMsgGuildNotice = 118;  // guild id, subject, body
    // The guild master sends the position tab's pending edits: members' new
    // positions (103) and changed positions (104).
    static constexpr int32_t kMsgSendGuildMemberPositions = 103;
    static constexpr int32_t kMsgSendGuildPositions = 104;
    static constexpr int32_t kMsgAllianceAnswer = 120;
    static constexpr int32_t kMsgGuildRelation = 127;
    // Guild requests of the guild windows and the chat input.
    static constexpr int32_t kMsgDisbandGuild = 106;      // the typed guild name
    static constexpr int32_t kMsgLeaveGuild = 110;        // the reason text
    static constexpr int32_t kMsgExpelGuildMember = 111;  // const int32_t[3] ids, the reason text
    static constexpr int32_t kMsgCreateGuild = 112;       // the guild name
    static constexpr int32_t kMsgQuit = 128;

    // Windows these messages open, close or ask.
    static constexpr int32_t kPopupMenuWnd = 18;
    static constexpr int32_t kItemStoreWnd = 33;
    static constexpr int32_t kPartyWnd = 34;
    static constexpr int32_t kIllustrationWnd = 78;
    static constexpr int32_t kTamingWnd = 91;
    static constexpr int32_t kCommandListWnd = 112;
    static constexpr int32_t kCollectionWnd = 196;
    static constexpr int32_t kVendingShopWnd = 43;
    static constexpr int32_t kNpcTextWnd = 16;
    static constexpr int32_t kNpcChoiceWnd = 17;

    // The popup menu kinds that message 101 offers.
    static constexpr int32_t kPopupSaveWhisperLog = 11;
    static constexpr int32_t kPopupFriendRequest = 21;
    // Another player's character: ask for a trade (0x00E4).
    static constexpr int32_t kPopupTradeRequest = 1000;

    // The camera shake messages (122, 135) stand in GameModeMsgIds.
    // The item drag: dropped outside any window (17), ended (18), dropped on
    // the ground with a count (21), a material taken up (134).
    static constexpr int32_t kMsgDropOutsideWindows = 17;
    static constexpr int32_t kMsgDropDraggedItem = 21;
    static constexpr int32_t kMsgTakeMaterial = 134;
    // The join request's pending flag lasts this long (ms).
    static constexpr uint32_t kChatRoomJoinPendingTime = 1000;

    // The cell each id reported last (12), until it is forgotten (13).
    std::map<int32_t, std::pair<int32_t, int32_t>> m_idCells;
    // The mini-map marks of party members on another map or offline (63 to 65).
    std::map<int32_t, std::pair<int32_t, int32_t>> m_partyMarks;
    // Message 135: null pointers change nothing.
    void SetShakeValuesFrom(intptr_t sideways, intptr_t distance, intptr_t latitude);
    // Set when the own character dies.
    uint8_t m_playerDead = 0;
    bool IsPlayerDead() const override { return m_playerDead != 0; }
    // The skill that waits for its target (cursor mode 2); 26 clears it.
    int32_t m_skillCursorMode = 0;
    int32_t m_targetingSkillId = 0;
    int32_t m_targetingSkillLevel = 0;
    // The aimed skill is cast on a cell rather than on an actor.
    bool m_targetingSkillOnCell = false;
    // Requests that wait for the server's answer; its handler clears each.
    uint8_t m_statRaisePending = 0;
    uint8_t m_skillRaisePending = 0;
    uint8_t m_tradeItemPending = 0;
    // Set while an NPC dialog runs; 40 clears it.
    int32_t m_npcDialogActive = 0;
    void SetNpcDialogActive() override { m_npcDialogActive = 1; }
    // ---- trade windows ----
    // The name of the player who asked for the trade: the request's handler
    // and the request dialog's replay restore keep it for the trade window.
    std::string m_tradePartnerName;
    void SetTradePartnerName(const std::string& name) override { m_tradePartnerName = name; }
    // ---- end of the trade windows' block ----
    // While set, the NPC deal requests (37, 38) are held back.
    uint8_t m_npcRequestHold = 0;
    // While set, the storage requests go to the guild storage.
    uint8_t m_guildStorageOpen = 0;
    bool IsGuildStorageOpen() const override { return m_guildStorageOpen != 0; }
    void CloseGuildStorage() override { m_guildStorageOpen = 0; }
    // The own chat room as last made or changed (43, 44).
    ChatRoomInfo m_ownChatRoom;
    // Set by a join request; the frame clears it 1000 ms later.
    uint8_t m_chatRoomJoinPending = 0;
    // When a request of a kind that may leave once per interval left last.
    struct RequestSlot {
        uint32_t lastTime = 0;  // ms
        bool used = false;
    };
    RequestSlot m_chatRoomJoinSlot;
    RequestSlot m_vendingShopAskSlot;
    RequestSlot m_walkSlot;
    // The NPC illustration (100): the picture file name and its position.
    std::string m_illustrationName;
    int32_t m_illustrationPosition = -1;
    // The popup menu of message 101: its target name and the kind of each entry.
    std::string m_popupTargetName;
    std::vector<int32_t> m_popupMenuKinds;

private:
    void SendWhisper(const char* name);
    // Message 42: kind 0 is public chat; the others are chat commands with
    // the parser's three argument texts (null: none).
    void ProcessChatCommand(int32_t kind, const std::array<std::string, 3>* args);
    void RunPopupChoice(int32_t index);
    void SendNpcDealList(int32_t message);
    void EndNpcDeal();
    void SendChatRoom(int32_t message, const ChatRoomInfo* room, const char* password);
    void JoinChatRoom(int32_t roomId, const char* password);
    void AnswerTrade(int32_t answer);
    void AddTradeItem(int32_t index, int32_t amount);
    void MoveStorageItem(int32_t message, int32_t index, int32_t count);
    void InvitePartyMember(const char* name);
    void AnswerPartyInvite(int32_t partyId, int32_t answer);
    void ExpelPartyMember(const char* name);
    void SendPartyChat();
    void UseSkillOnTarget(int32_t skillId, int32_t targetId, int32_t level);
    void UseSkillOnGround(const void* request);

public:
    // CGameModeSkillUse.cpp: message 113. A skill on the caster is sent at
    // once; a skill on an actor or a cell waits for the next click on the
    // map (level 0: the skill's own level).
    void UseSkill(const CSkillInfo* skill, int32_t level);
    bool IsAimingSkill() const;
    void CancelSkillTargeting();
    // The click that ends the aim: true when it was taken for the skill.
    bool AimSkillAtActor(int32_t actorId);
    bool AimSkillAtCell(int32_t cellX, int32_t cellY);
    // A click on a party member in the party windows: a skill waiting for
    // its target is used on that member; otherwise nothing happens.
    void ClickPartyMember(int32_t accountId) override;

private:
    // Message 131: the trap text window's ground skill with its text.
    void SendGroundSkillText(const TrapTextRequest* request);
    void SendVendingPurchase(int32_t ownerId, int32_t storeId);
    // Opens (or gives up) the player's own vending shop with the set-up
    // list; nothing is sent when an entry's index, count or price is out
    // of range.
    void SendOpenVendingShop(const char* title, bool open);
    void AskVendingShop(int32_t ownerId);
    void CloseNpcDialog(int32_t npcId);
    void SendNpcNumber(int32_t npcId, int32_t number);
    void ShowIllustration(const char* name, int32_t position);
    void SendGuildNotice(int32_t guildId, const char* subject, const char* body);
    void SendGuildPositionEdits(int32_t message);
    void SendWalk(int32_t cellX, int32_t cellY);
    // Starts the requested music while music is on, else stops it.
    void ApplyMusicSwitch();
    // True (and the time noted) when `interval` ms passed since the slot's
    // last request, or it has none yet.
    static bool TakeRequestSlot(RequestSlot& slot, uint32_t interval);
    bool HandleNpcAndTradeMessage(int32_t message, intptr_t value1, intptr_t value2);
    bool HandleActionMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3);
    bool HandleGroupMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3);
    bool HandleNoLayoutMessage(int32_t message);
    // ---- guild requests (CGameModeGuildRequests.cpp) ----
    // Messages 106 disband, 110 leave, 111 expel, 112 create and 129 guild
    // chat; false for any other message.
    bool HandleGuildRequestMessage(int32_t message, intptr_t value1, intptr_t value2);
    void CreateGuild(const char* guildName);
    void DisbandGuild(const char* typedName);
    void LeaveGuild(const char* reason);
    // `ids`: the expelled member's guild id, account id and character id.
    void ExpelGuildMember(const int32_t* ids, const char* reason);
    // Sends "own name : text" to the guild.
    void SendGuildChat(const std::string& text);
    // Invites a character by name; a name too long for its field shows a box.
    void InviteToGuildByName(const std::string& name);
    // ---- end of the guild requests ----
    // ---- end of the message table below 140 ----
    // ---- commands and logs (g30e) ----
public:
    // Performs a chat command of the parser's kind with its three argument
    // texts; false for a kind that the game mode does not perform.
    bool ProcessTextCommand(int32_t kind, const std::string& arg1, const std::string& arg2,
                            const std::string& arg3);

    // The chat log "Chat\<character name>_<yyyymmdd>.txt" under the client
    // folder, kept while the client state's chat-log switch is on. The map
    // entry opens it (false when the switch is off or the folder cannot be
    // made) and the exit closes it. Each line is appended on its own; a line
    // that cannot be written is dropped and the game goes on.
    bool OpenChatLog();
    void CloseChatLog();
    void WriteChatLog(const std::string& text);
    // The path of the open chat log; empty while it is closed.
    const std::string& GetChatLogPath() const { return m_chatLogPath; }

    // The switch of the ping log (PingLog.h), off at start; the map entry and
    // the tick handlers write "PingLog.txt" while it is on.
    static bool IsPingLogOn();
    static void SetPingLogOn(bool on);

    // Set when a whisper block request is made, with the name it was made
    // for; the answers to the request clear the flag.
    uint8_t m_whisperBlockRequestPending = 0;
    std::string m_whisperBlockName;

private:
    void ToggleChatLog();

    std::string m_chatLogPath;
    bool m_chatLogFailureReported = false;
    // ---- end of the commands and logs ----
    // ---- message table from 140 and operations (g30d) ----
public:
    // The account id of the player whose context menu was opened last.
    uint32_t m_contextMenuAccountId = 0;
    // The two ids a marriage proposal or an adoption request left for the answer.
    std::array<uint32_t, 2> m_keptRequestIds{};
    // The mini-map marks of guild members: account id -> cell.
    std::map<int32_t, std::pair<int32_t, int32_t>> m_guildMemberMarks;
    // The count asked for by the last mail item request.
    int32_t m_mailItemCount = 0;
    // When the whole equipment set was last exchanged, and when the
    // exchange list was last asked for.
    std::optional<uint32_t> m_lastWholeSetExchangeTime;
    std::optional<uint32_t> GetLastWholeSetExchangeTime() const override { return m_lastWholeSetExchangeTime; }
    std::optional<uint32_t> m_lastExchangeListTime;

    // The guild emblem window of an actor, made once per actor: not for an
    // administrator's actor, and for a hidden actor only when the player is
    // an administrator. It is told the actor and guild (window message 34),
    // stored in the actor, kept in m_emblemWnds and given to the window
    // manager. `version` is the emblem's version (the window reads the
    // guild's emblem itself).
    void MakeActorEmblemWnd(CGameActor* actor, int32_t guildId, int32_t version);
    // Takes an emblem window out of m_emblemWnds (the caller removes it).
    void ForgetEmblemWnd(UIWindow* window);
    // Window message 60 with the guild id to each emblem window.
    void RefreshActorEmblems(int32_t guildId);
    // Ends the state effects of the player and of every actor and asks each
    // for its level aura again, so that a change of the aura switches shows
    // at once.
    void RefreshStateEffects();
    // The marker window of an actor, made once per actor and never for an
    // administrator's or a hidden actor; it is told the actor (window
    // message 34), stored in the actor and given to the window manager.
    void MakeActorWordWnd(CGameActor* actor);
    std::vector<UIWindow*> m_emblemWnds;

    // The mark the server set for an NPC.
    static constexpr int32_t kNoNpcMark = 9999;
    struct NpcMark {
        int32_t kind = kNoNpcMark;
        int32_t variant = 0;
    };
    // The mark kept for an NPC id; null when there is none.
    const NpcMark* FindNpcMark(int32_t npcId) const;
    std::map<int32_t, NpcMark> m_npcMarks;

    // Copies the chat room the player is in (m_currentChatRoom) to `out`.
    void CopyChatRoomRecord(ChatRoomInfo& out) const;

    // The ids of the items lying on the ground of the map.
    void RemoveGroundItemId(int32_t itemId);
    std::vector<int32_t> m_groundItemIds;

    // A mark the server put on the mini-map, by its 8-bit index.
    struct MiniMapMark {
        int32_t x = 0;
        int32_t y = 0;
        int32_t kind = 0;
        uint32_t colour = 0;  // the top byte is always 0xFF
        uint32_t stamp = 0;   // when it was set (clock ms)
    };
    void RemoveMiniMapMark(int32_t index);
    std::map<uint8_t, MiniMapMark> m_miniMapMarks;

    // Ids whose name is asked for, with the value to pass on with the name.
    // When the name of such an id arrives, message 140 (name, value) runs
    // and the id is forgotten.
    void ResolvePendingName(int32_t actorId, const std::string& name);
    std::map<int32_t, intptr_t> m_pendingNameIds;

    // The band text of a user count (the count taken as unsigned 16-bit):
    // message 825 up to 1000, 826 up to 3000, 827 up to 6000, 828 up to
    // 10000, 829 above.
    static std::string UserCountBandText(int32_t count);
    // The balloon line of hunt objective `index` of a quest: "name [ n / m ]",
    // or "name [ <message 2030> ]" once the counts are equal. The name is the
    // monster's, or the condition text when the monster has none. Empty for
    // an index outside the hunts in use.
    static std::string MakeHuntLine(const QuestInfoEntry& entry, int32_t index);

    // The quest marks the server put on NPCs, by NPC id; a mark with icon 0
    // is kept but not shown.
    struct QuestNpcMark {
        int32_t x = 0;
        int32_t y = 0;
        int32_t kind = 0;
        int32_t icon = 0;
    };
    std::map<int32_t, QuestNpcMark> m_questNpcMarks;
    // Sends every quest mark that has an icon to the mini-map window
    // (message 470 with kind, icon, x, y), in NPC id order.
    void SendQuestMarksToMiniMap();
    // Each frame: the player's cell to the open mini-map window (its message 466).
    void SendPlayerCellToMiniMap();
    void SendQuestMarksTo(UIWindow& miniMap) override;

    // ---- Drags ----
    // The cursor state while something is dragged.
    static constexpr int32_t kDragCursor = 15;
    // What is being dragged (DragItemInfo); the drop hands it to the window
    // under the cursor.
    DragRecord m_dragItemInfo;
    DragRecord& GetDragItemInfo() override { return m_dragItemInfo; }
    const DragRecord& GetDragItemInfo() const override { return m_dragItemInfo; }
    // Starts dragging an item out of a source: the count window (15) hides
    // and the record is reset; an item with inventory index 0 starts no drag,
    // any other fills the record and sets the drag cursor.
    void BeginItemDrag(int32_t sourceKind, const ITEM_RECORD& item, int32_t count, int32_t aux) override;
    // Message 18: the drag ended: the normal cursor, the drag's kind, index,
    // count and state cleared, the count window hidden.
    void EndItemDrag();
    // Message 21: drops `count` of the dragged inventory item (0x0363).
    void DropDraggedItem(int32_t count);
    // Message 134: a material of the make-target process window taken up by
    // its item id text: drag state 14 with the inventory item of that id.
    void BeginMaterialDrag(const char* idText);
    // The same for barter entries, which carry their shop index (and refine
    // level) in place of an inventory index.
    void BeginBarterItemDrag(int32_t sourceKind, const BarterItemEntry& entry, int32_t amount,
                             int32_t aux) override;
    void BeginExpandedBarterItemDrag(int32_t sourceKind, const ExpandedBarterItemEntry& entry, int32_t amount,
                                     int32_t aux) override;
    // Starts dragging a skill (the skill windows pass source kind 8).
    void BeginSkillDrag(int32_t sourceKind, int32_t skillId, const std::string& idName, int32_t level,
                        int32_t aux) override;
    // Message 17 for a drag out of the shortcut bar (source 7) or the quick
    // slots (16): the drag goes to that window's drop, which ends it; false
    // for any other drag or when the window is not open.
    bool DropOutsideShortcutWindows();
    // An inventory item dropped outside every window goes onto the ground:
    // one piece at once, a stack after the count window (purpose 0) asked
    // how many. The inventory's drop lock keeps it in the bag. False for any
    // other drag.
    bool DropInventoryItemOnGround();
    // True while an item or skill is dragged.
    bool IsDragging() const override;
    void DropDrag(int32_t x, int32_t y);
    // Remembers where a drag came from; a value of -1 is ignored.
    void SetDragSource(int32_t kind, int32_t value) override;
    std::pair<int32_t, int32_t> m_dragSource{0, -1};
    // The id text of the dragged item: for equipment drags (kinds 2 and 24)
    // that of the item worn at the drag's auxiliary slot, else the record's.
    // Empty when there is none.
    std::string GetDragItemIdText() const override;
    // True when the dragged item is the inventory item reserved as the extra
    // equipment: the drag ends (message 18) and message 657 is shown.
    bool CheckReservedDrag(const DragRecord& drag) override;
    // ---- end of the message table from 140 and operations ----

    // ---- Party and chat-ban services (stand-ins: each answers the least or
    // records what it is asked; the game mode and the actors replace them) ----
public:
    // The actor message that removes an owned effect.
    static constexpr int32_t kActorMsgRemoveEffect = 109;
    // Posted: a friend without a name (account id, character id).
    static constexpr int32_t kMsgFriendWithoutName = 176;

    struct PostedMessage {
        int32_t message = 0;
        intptr_t value1 = 0;
        intptr_t value2 = 0;
    };

    // The name the name cards keep for an actor; empty when it has no card
    // (none is made by asking).
    std::string GetActorName(int32_t actorId) override;
    // Whether an effect of that id stands in the actor's own effect list.
    virtual bool ActorHasEffect(const CGameActor& actor, int32_t effectId);
    // Launches the effect on the actor, into its own effect list.
    virtual void LaunchActorEffect(CGameActor& actor, int32_t effectId);
    // The actor's base level field.
    virtual int32_t GetActorLevel(const CGameActor& actor);
    // Queues a message that the mode sends itself in its next update, after
    // the network and the world.
    virtual void PostMsg(int32_t message, intptr_t value1, intptr_t value2);
    void RunPostedMessages();

    std::vector<PostedMessage> m_postedMessages;
    // ---- end of the party and chat-ban services ----

    // ---- Status services (stand-ins; the game mode redraws its status
    // displays) ----
public:
    // Refreshes the mode's own status displays. Stand-in: counts the calls,
    // until the status icon list and its display window are the game mode's.
    virtual void RefreshStatus() { ++m_statusRefreshCount; }
    int32_t m_statusRefreshCount = 0;
    // ---- end of the status services ----

    // ---- On/off command store: the chat commands that switch a setting on
    // and off. The data scripts restore their settings at start-up, before
    // any game mode runs, so the store works without a game mode ----
public:
    static constexpr int32_t kNotOnOffCommand = 3;

    // Reads and writes the variable that one on/off command switches.
    struct OnOffSetting {
        int32_t (*read)() = nullptr;
        void (*write)(int32_t value) = nullptr;
    };
    struct OnOffCommand {
        int32_t kind = kNotOnOffCommand;
        const OnOffSetting* setting = nullptr;  // null for any other name
    };
    // A command whose setting was stored through SetOnOffCommand.
    struct OnOffListEntry {
        std::string name;
        int32_t kind = 0;
    };

    // The kind of a command text (any of its spellings, through the client
    // state's command table) and the setting it switches; kind 3 and no
    // setting for a name that is no on/off command.
    static OnOffCommand FindOnOffCommand(const std::string& name);
    // The setting of the on/off command of that kind; null for other kinds.
    static const OnOffSetting* FindOnOffSetting(int32_t kind);
    // Stores the value in the setting of the named on/off command and
    // remembers the command in the on/off list; nothing for an empty name
    // or a name that is no on/off command.
    static void SetOnOffCommand(const std::string& name, int32_t value);
    // The commands stored so far, in the order they were first stored.
    static const std::vector<OnOffListEntry>& GetOnOffCommandList();
    // ---- end of the on/off command store ----

    // ---- Window opening services (CGameModeAttendancePackets.cpp) ----
public:
    // Opens the window of a kind with a value: 0 asks the server for the
    // bank, 1 to 3 the styling shop, the captcha registration and the bot
    // report, 5 the tip box on tip `value`, 6 the quest book, 7 the
    // attendance window with its state; other kinds open nothing. The
    // server's 0x0AE2 and the chat's quest links call it; virtual so that a
    // test of a link can see the call alone.
    virtual void OpenUIByKind(int32_t kind, int32_t value);
    void OnOpenUIByKind(const uint8_t* packet, int32_t length);  // 0x0AE2
    void OnAttendance(const uint8_t* packet, int32_t length);    // 0x0AF0
    // ---- end of the window opening services ----

    // ---- Interface services (stand-in; the game mode makes these windows) ----
public:
    // The game mode's own fixed windows; the interface hide cycle leaves the
    // first two (or all three) alone. Not owned.
    std::array<UIWindow*, 3> m_fixedWindows{};
    // ---- end of the interface services ----

    // ---- Information window services (stand-in; the game mode sets the
    // monster being inspected when it asks for its information) ----
public:
    // The actor id of the monster whose information was asked for last.
    int32_t m_inspectedMonsterId = 0;
    // ---- end of the information window services ----

    // ---- Guild services (stand-ins; the game mode keeps the actors'
    // emblem windows and the actors' guild ids) ----
public:
    // ---- end of the guild services ----

    // ---- Replay services ----
public:
    // "Location: %s ( %d , %d )" with the current map's name (as the server
    // gave it, without extension) and the cell the player stands on now.
    virtual std::string GetLocationText();
    // ---- end of the replay services ----
    // ---- Chat room services (stand-in; the game mode keeps the room the
    // player is in as the packet handlers describe it) ----
public:
    ChatRoomInfo m_currentChatRoom;
    // ---- end of the chat room services ----
    // ---- Actor services (the game objects read the camera and ask for
    // cells and corpses) ----
public:
    // The camera of the map; null before one is made.
    CView* m_view = nullptr;
    // The Shift key is held; the skill waiting for its target is one whose
    // target follows the Shift key. The world input updates both each frame.
    bool m_shiftHeld = false;
    bool m_shiftTargetSkillAimed = false;
    // Exactly one of the two: player characters are picked before monsters.
    bool IsShiftPickMode() const { return m_shiftHeld != m_shiftTargetSkillAimed; }
    // The own character's two follow timers; an actor that ends its walk
    // resets both.
    std::array<uint32_t, 2> m_followTimers{};
    void ResetFollowTimers() { m_followTimers.fill(0); }
    // The attribute cell of a world point: floor(grid size / 2 + coordinate
    // / cell size) on each axis; (0, 0) without a world or attributes.
    void WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const override;
    // Makes a corpse showing the last frame of the given action, appends it
    // to the world's object list and returns it; null without a world.
    virtual CRenderObject* MakeCorpse(float x, float y, float z, const char* actName, const char* sprName,
                                      int32_t baseAction, int32_t frame, float rotation);
    // ---- end of the actor services ----

    // ---- Own character services (stand-ins: the game mode turns the own
    // character's messages into requests and answers its cell questions) ----
public:
    // The messages the own character sends to the game mode stand in GameModeMsgIds.

    // The cell of a world point and the sixteenth of the cell (0..15 on each
    // axis) it lies in; all 0 without a world or attributes.
    void WorldToCellSub(float worldX, float worldZ, int32_t& cellX, int32_t& cellY, int32_t& subX,
                        int32_t& subY) const override;
    // The cell to walk to so that `to` is within `range` cells of it (on
    // each axis): the first such cell of the path finder's walk from `from`
    // to `to`, the cell of `from` when it is in range already, the cell of
    // `to` when there is no walk.
    virtual void GetRangeCell(float fromX, float fromZ, float toX, float toZ, int32_t& cellX, int32_t& cellY,
                              int32_t range);
    // The cell next to the target cell to walk to: the first cell of the path
    // finder's walk within one cell of the target, the own cell when it is
    // next to the target already, the target cell when there is no walk.
    virtual void GetApproachCell(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY, int32_t& cellX,
                                 int32_t& cellY);
    // True when the cells are at most n cells apart on each axis.
    static bool IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);
    // The attack range of a skill at a level in cells: 5 for skill 10000;
    // otherwise the range the server sent with the skill plus the first
    // answer of the data script's GetSkillAttackRange(skill, level, the
    // player's attack range) (the range the server sent alone without it).
    virtual int32_t GetSkillAttackRange(int32_t skillId, int32_t level);
    bool IsPickupPending(uint32_t itemId) const { return m_pendingPickups.count(itemId) != 0; }
    void MarkPickupPending(uint32_t itemId) { m_pendingPickups.insert(itemId); }
    // Places an invisible effect launcher at the point: it launches
    // `effectId` there and lives for `life` ticks (0: the default); `extra`
    // goes to the effect as described by CDummyEffectLauncher. Returns the
    // launcher's object serial, 0 without a world.
    virtual uint64_t MakeDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t life,
                                             int32_t extra);
    std::set<uint32_t> m_pendingPickups;
    // Set once the own character restored the status visuals of this map;
    // the map entry clears it.
    uint8_t m_statusVisualsRestored = 0;
    // A walk waits to be sent; the own character's walk request clears it.
    uint8_t m_pendingWalk = 0;
    // The death camera; cleared when the own character dies.
    int32_t m_deathCamera = 0;
    // ---- end of the own character services ----

    // ---- Character services ----
public:
    // The value that the skill updates clear and every character's return to standing resets.
    int32_t m_standResetValue = 0;
    // ---- end of the character services ----

    // ---- Actor effect-state services (the game mode makes the missiles of
    // ranged attacks) ----
public:
    // A missile from the shooter's position toward the actor `targetId`,
    // starting after `delay` ticks, with the sprite of the shooter's `job`;
    // nothing for target id 0 or without a world.
    virtual void LaunchAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t job);
    // An arrow from the source point toward the target point, starting after
    // `delay` ticks; nothing without a world.
    virtual void MakeArrowEffect(const C3dVector& source, const C3dVector& target, float delay);
    // The attack sprite of the attacker's `job` played once on the actor
    // `targetId`; nothing without a world.
    virtual void LaunchMandraAttack(int32_t targetId, int32_t job);
    // Set while a request that waits for the server's answer is out; some
    // actor state changes clear it.
    int32_t m_requestWait = 0;
    // ---- end of the actor effect-state services ----
    // ---- Actor message services (the game mode makes the actors' sprite
    // effects and emotions) ----
public:
    // The message that an emotion of id 93 or above is sent as stands in GameModeMsgIds.
    // A sprite effect of `kind` at `pos` for the actor `actorId`: a message
    // effect object in the world's object list (the world owns it), drawn
    // only while `visible` is 1; null without a world. Kinds 2 and 6 to 9
    // show their own sprites (marker, smoke, status icons), kind 31 is the
    // looping cursor mark, every other kind shows the "msg" sprite; kinds
    // above the message effect's own kinds (NPC marks, disguise marker) loop
    // above the actor.
    virtual CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector& pos, int32_t actorId,
                                          int32_t visible);
    // An emotion bubble of `emotion` over the actor, in the world's object
    // list (the world owns it); null without a world.
    virtual CGameObject* MakeEmotion(int32_t emotion, CGameActor& actor);
    // ---- end of the actor message services ----
    // ---- Actor factory (the appearance handlers ask it for every actor
    // that is not a player character) ----
public:
    // A new actor for `job`: an NPC drawn as a character for a player job, a
    // 3D model actor for a job whose sprite name is a model (".gr2"), else an
    // NPC. The caller owns it (it adds it to the world).
    static CGameActor* NewNpcActor(int32_t job);
    // ---- end of the actor factory ----
    // ---- Hit services (the message effect objects of numbers and misses) ----
public:
    // The message effect kinds the creators make.
    static constexpr int32_t kPlainMsgKind = 0;
    static constexpr int32_t kEmotionKind = 1;
    // The "msg" sprite of the miss sprite, played once and tinted with
    // `colour`, at `pos` for the actor `ownerId`, in the world's object list
    // (the world owns it); null without a world.
    virtual CGameObject* MakeMsgEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId);
    // A new digit object of a floating number in `colour`, not yet in the
    // world (AddToWorld adds it); the caller sends it its kind and digit.
    virtual CGameObject* MakeNumberEffect(uint32_t colour);
    // Appends a number object to the world's object list; without a world
    // the object is deleted.
    void AddToWorld(CGameObject* object);

protected:
    // A message effect object of `kind` showing the sprite `sprName` with
    // the action file `actName` and `action` at `pos` for `masterId`,
    // appended to the world's object list and set up in the order its
    // messages expect; null without a world.
    CMsgEffect* MakeMsgEffectObject(const C3dVector& pos, const char* sprName, const char* actName,
                                    int32_t kind, int32_t action, int32_t masterId);

public:
    // ---- end of the hit services ----
    // ---- Unit AI services (the homunculus and mercenary scripts ask where
    // their unit may walk) ----
public:
    // True when the cell is inside the map, walkable, not the player's own
    // cell and reachable from the player's cell.
    virtual bool IsValidMoveCell(int32_t x, int32_t y);
    // Replaces the cell by the first cell on the line from it toward the
    // player's cell that IsValidMoveCell accepts; false when there is none.
    virtual bool AdjustMoveCell(int32_t& x, int32_t& y);
    // ---- end of the unit AI services ----
    // ---- 3D model actor services ----
public:
    // A corpse of the 3D model `modelName` at the position, drawn facing
    // `facing` degrees, appended to the world's object list; null without a world.
    virtual CGameObject* MakeGrannyCorpse(float x, float y, float z, float facing, const char* modelName);
    // ---- end of the 3D model actor services ----
    // ---- World marker services (the game mode keeps the ground marker it
    // put in the world's object list, and the ids that the server marked) ----
public:
    // The ground marker of the current world; the world owns it. Null
    // outside a map.
    CMousePointer* m_mousePointer = nullptr;
    // What packet 0x09C1 set for an id: a countdown and two values.
    struct IdMarker {
        int32_t countdown = 0;
        int32_t first = 0;
        int32_t second = 0;
    };
    // The ids that packet 0x09C1 marked, with their marker values.
    std::map<int32_t, IdMarker> m_idMarkers;

private:
    // Makes the ground marker and appends it to the world's object list.
    void MakeMousePointer();

public:
    // ---- end of the world marker services ----
    // ---- Actor packets: appearance, movement, actions and field state ----
public:
    // Appearance packets: a standing, spawned or walking actor comes into
    // view; a known actor is refreshed in place, a new one is made and put
    // into the world. CGameModeActorAppear.cpp.
    void OnActorStandEntryA(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntryA(const uint8_t* packet, int32_t length);
    void OnNpcSpawnEntry(const uint8_t* packet, int32_t length);
    void OnActorStandEntryB(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntryB(const uint8_t* packet, int32_t length);
    void OnActorStandEntryC(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntryC(const uint8_t* packet, int32_t length);
    void OnActorStandEntryD(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntryD(const uint8_t* packet, int32_t length);
    void OnActorStandEntryE(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntryE(const uint8_t* packet, int32_t length);
    void OnActorMoveEntryA(const uint8_t* packet, int32_t length);
    void OnActorMoveEntryB(const uint8_t* packet, int32_t length);
    void OnActorMoveEntryC(const uint8_t* packet, int32_t length);
    void OnActorMoveEntryD(const uint8_t* packet, int32_t length);
    // An actor leaves the view: out of sight, died, logged out or teleported.
    void OnActorVanish(const uint8_t* packet, int32_t length);
    // The game-mode message that shows a pet talk entry or emotion.
    static constexpr int32_t kMsgPetTalk = 148;
    // The browsed vending shop's owner logged out: its windows close.
    static constexpr int32_t kMsgBrowsedShopOwnerLeft = 245;
    // The player's pet, when in the world, talks for `kind`: its talk entry,
    // then its emotion, each as message kMsgPetTalk. False without the pet.
    bool SendPetTalk(int32_t kind);
    // The owner of the vending shop the player asked to browse last.
    int32_t m_browsedShopOwnerId = 0;
    // The state words an actor appears with: its level (and level aura)
    // and the looping effects and look of its option flags. Nothing when
    // the actor is not in the world. CGameModeActorState.cpp.
    void ApplyActorState(int32_t actorId, uint32_t effectState, int32_t level, uint32_t options);
    // The appearance packets make their NPC-class actors here (NewNpcActor).
    virtual CGameActor* MakeNpcClassActor(int32_t job) { return NewNpcActor(job); }

    // A recorded interface event (0x08AE) while a replay plays: the window of
    // the event gets its click, drop, texts or message again, or is made or
    // deleted. CGameModeReplayEvents.cpp.
    void OnReplayEvent(const uint8_t* packet, int32_t length);

    // Movement, look and condition packets of one actor.
    // CGameModeActorPackets.cpp.
    void OnActorMove(const uint8_t* packet, int32_t length);
    void OnPlayerMove(const uint8_t* packet, int32_t length);
    void OnActorSnapPosition(const uint8_t* packet, int32_t length);
    void OnActorDirection(const uint8_t* packet, int32_t length);
    void OnActorActionRecord(const uint8_t* packet, int32_t length);
    void OnActorEmotion(const uint8_t* packet, int32_t length);
    void OnActorSpecialEffect(const uint8_t* packet, int32_t length);
    void OnActorStateChange(const uint8_t* packet, int32_t length);
    void OnActorStateChangeLong(const uint8_t* packet, int32_t length);
    void OnShopSign(const uint8_t* packet, int32_t length);
    void OnShopSignRemoved(const uint8_t* packet, int32_t length);
    void OnAttackRange(const uint8_t* packet, int32_t length);
    void OnActorResurrection(const uint8_t* packet, int32_t length);
    void OnPetTalk(const uint8_t* packet, int32_t length);
    void OnActorMarkValue(const uint8_t* packet, int32_t length);
    void OnActorJobLook(const uint8_t* packet, int32_t length);
    void OnActorGuildEmblem(const uint8_t* packet, int32_t length);
    void OnActorCastCancel(const uint8_t* packet, int32_t length);
    void OnPlayerCastCancel(const uint8_t* packet, int32_t length);
    void OnPlayerProgressBar(const uint8_t* packet, int32_t length);
    void OnActorProgressBar(const uint8_t* packet, int32_t length);
    void OnActorHp(const uint8_t* packet, int32_t length);
    void OnActorHpLong(const uint8_t* packet, int32_t length);
    void OnPartyMemberHp(const uint8_t* packet, int32_t length);
    void OnPartyMemberHpLong(const uint8_t* packet, int32_t length);
    void OnActorName(const uint8_t* packet, int32_t length);
    // An actor's word value (0x02DD): the player's is kept in the client
    // state; another actor shows its word window while its value differs
    // from the player's.
    void OnActorWordValue(const uint8_t* packet, int32_t length);
    // An actor's second value (0x02EF): 8 bits for the player, 16 for others.
    void OnActorSecondValue(const uint8_t* packet, int32_t length);
    void OnGroundItemVanish(const uint8_t* packet, int32_t length);
    void OnGroundSkillVanish(const uint8_t* packet, int32_t length);
    void OnGroundSkillText(const uint8_t* packet, int32_t length);
    void OnGroundSkillEffect(const uint8_t* packet, int32_t length);

    // Actions and field state. CGameModeActorAction.cpp.
    // The three action packet forms, unpacked for OnActorAction.
    void OnActorActionPacket(const uint8_t* packet, int32_t length);
    // An actor attacked, sat down, stood up or picked something up.
    void OnActorAction(int32_t sourceId, int32_t targetId, int32_t serverTick, int32_t attackMotion,
                       int32_t damageMotion, int32_t damage, int32_t count, int32_t action,
                       int32_t leftDamage, int32_t blueNumber);
    // A standing actor begins a new attack: the player's pet may cheer, any
    // other attacker says its monster-talk line.
    void AnnounceAttack(CGameActor& attacker, int32_t attackerId);
    void OnRankChange(const uint8_t* packet, int32_t length);
    void OnMarkedId(const uint8_t* packet, int32_t length);
    void OnMapTypeChange(const uint8_t* packet, int32_t length);

    // The actor an id names: the own player for the player's account id,
    // else the world actor; null without one.
    CGameActor* FindActorOrPlayer(int32_t id) const;
    // Counts a packet that was too short for its handler (it is dropped).
    void CountDroppedPacket() { ++m_droppedPacketCount; }

    // The ids whose names are drawn in the marked colour, first marked first.
    std::vector<int32_t> m_markedIds;
    // The map type the server gave last.
    int32_t m_mapType = 0;
    // Shows the ranking changes of others and of the player.
    uint8_t m_rankingOn = 0;
    // When the player reached rank one (clock ms); 0 while not rank one.
    uint32_t m_rankOneTime = 0;

    // How one appearance packet takes each of the shared steps.
    struct ActorAppearRules;

private:
    // The steps every appearance packet shares.
    void EnterActor(const uint8_t* packet, int32_t length, const ActorAppearRules& rules);
    // The entries of the id in the party and guild member position maps get
    // the destination cell of the move.
    void MoveTrackedCells(int32_t id, const MOVE_ENTRY_INFO& move);
    // The id is a key of the party or guild member position maps.
    bool IsTrackedPositionId(int32_t id) const;
    // Plays one event on its window; false when its body is cut short.
    bool PlayWindowEvent(const ReplayEvent& event, UIWindow& window);
    // ---- end of the actor packets ----

    // ---- Actors of one object type, look entries, look and option changes ----
public:
    // An actor of one object type comes into view walking (0x0914, 0x09DB,
    // 0x09FD), just spawned (0x090F, 0x09DC, 0x09FE) or standing (0x0915,
    // 0x09DD, 0x09FF); the later forms add a character id and an extra word.
    // CGameModeTypedActorEntry.cpp.
    void OnActorMoveEntry(const uint8_t* packet, int32_t length);
    void OnActorMoveEntry2(const uint8_t* packet, int32_t length);
    void OnActorMoveEntry3(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntry(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntry2(const uint8_t* packet, int32_t length);
    void OnActorSpawnEntry3(const uint8_t* packet, int32_t length);
    void OnActorStandEntry(const uint8_t* packet, int32_t length);
    void OnActorStandEntry2(const uint8_t* packet, int32_t length);
    void OnActorStandEntry3(const uint8_t* packet, int32_t length);
    // The full look of a player character at a cell: 0x0B05 (with the extra
    // word) and 0x0A89 read here and handed to OnPcLookEntry and OnPcLookEntry2.
    void OnPcLookEntryPacket(const uint8_t* packet, int32_t length);
    struct PcLookEntry {
        int32_t actorId = 0;
        int32_t job = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t sexByte = 0;
        int32_t valueD = 0;
        int32_t valueE = 0;
        int32_t valueF = 0;
        int32_t valueG = 0;
        std::array<int32_t, 4> looks{};
        int32_t valueH = 0;
        std::string name;
    };
    void OnPcLookEntry(const PcLookEntry& entry, int32_t extraWord);
    void OnPcLookEntry2(const PcLookEntry& entry);

    // One look value (0x01D7, 0x00C3) or the body state, health state and
    // option bits (0x0229, 0x0119) of an actor, kept for the player in the
    // client state too. CGameModeLookPackets.cpp.
    void OnLookChange(const uint8_t* packet, int32_t length);
    void OnLookChangeShort(const uint8_t* packet, int32_t length);
    // 0x0088 (flag 0) and 0x08CD (flag 1) read here for OnActorCellFix.
    void OnActorCellFixPacket(const uint8_t* packet, int32_t length);
    // The actor (or the player) is put at the cell: actor message 19.
    void OnActorCellFix(int32_t actorId, int32_t x, int32_t y, int32_t flag);
    // A replay's scene snapshot records: a chat-room title (201), a shop
    // title (202) and the player's cast bar (203), as the replay stored them.
    void RestoreChatRoomTitle(const uint8_t* record, int32_t length);
    void RestoreShopTitle(const uint8_t* record, int32_t length);
    void RestoreCastBar(const uint8_t* record, int32_t length);
    // Room id -> owner id of the chat rooms whose titles are shown.
    std::map<int32_t, int32_t> m_chatRoomOwners;

private:
    enum class TypedEntryFamily { Moving, Spawned, Standing };
    // The steps every appear packet of one object type shares.
    void EnterTypedActor(const uint8_t* packet, int32_t length, TypedEntryFamily family);
    // The entry's cell (a walk's start and end) lies on the loaded map;
    // without a ground every cell passes.
    bool IsEntryOnMap(const actorpacket::ActorEntryPacket& entry) const;
    // Whether the cell lies on the loaded map's grid (true while no grid is
    // loaded).
    bool IsCellOnMap(int32_t x, int32_t y) const;
    // ---- end of the typed actors and look changes ----

    // ---- Packet dispatch, server clock, map and zone packets ----
public:
    // The play-time notice balloon goes this long after it was shown.
    static constexpr uint32_t kNoticeBalloonLifetime = 20000;
    // The camera information window.
    static constexpr int32_t kCameraInfoWnd = 289;

    // Handlers of the dispatch table (packet id first; `length` is the
    // framed length). Each reads only within `length`: a packet shorter
    // than its layout is dropped and counted.
    // CGameModeTimePackets.cpp
    void OnMapAccept(const uint8_t* packet, int32_t length);           // 0x0073
    void OnServerTick(const uint8_t* packet, int32_t length);          // 0x007F
    void OnWaitCleared(const uint8_t* packet, int32_t length);         // 0x0093
    void OnReturnToCharSelect(const uint8_t* packet, int32_t length);  // 0x00B3
    void OnGroundCell(const uint8_t* packet, int32_t length);          // 0x0192
    void OnMapType(const uint8_t* packet, int32_t length);             // 0x0199
    void OnCountdownClock(const uint8_t* packet, int32_t length);      // 0x01B1
    void OnNoPacketEncryption(const uint8_t* packet, int32_t length);  // 0x01C7
    void OnSkillEntry(const uint8_t* packet, int32_t length);          // 0x0441
    void OnServerValuePair(const uint8_t* packet, int32_t length);     // 0x083D
    void OnCamera(const uint8_t* packet, int32_t length);              // 0x0A78
    // ---- The shortcut list (CGameModeTimePackets.cpp) ----
    void OnShortcutList(const uint8_t* packet, int32_t length);  // 0x0B20
    // Stores a block of the server's shortcut list: block 0 is the first bar
    // bank followed by the two quick slots (38 slots), block 1 the second
    // bank (36 slots); any other block stores nothing. The shortcut bar then
    // turns the block's bank to `rowOffset` (message 143).
    void ApplyShortcutList(int32_t rowOffset, const uint8_t* slots, size_t size, int32_t block);
    // ---- end of the shortcut list ----
    // CGameModeZone.cpp
    void OnDisconnectReason(const uint8_t* packet, int32_t length);  // 0x0081
    void OnMapMove(const uint8_t* packet, int32_t length);           // 0x0091
    void OnZoneChange(const uint8_t* packet, int32_t length);        // 0x0092
    void OnAcceptEnter2(const uint8_t* packet, int32_t length);      // 0x02EB
    void OnMapProperty(const uint8_t* packet, int32_t length);       // 0x099B
    void OnZoneChange2(const uint8_t* packet, int32_t length);       // 0x0AC7

    // Sends the 2-byte packet of `id` (the keep-alive echo).
    void SendEchoPacket(uint16_t id);

    // Packets dropped because they were shorter than their layout.
    int32_t GetDroppedPacketCount() const { return m_droppedPacketCount; }
    // The play-time notice balloon (owned by the window manager) while shown.
    UITransBalloonText* GetNoticeBalloon() const;
    // Set when a request that waits for the server's word went out; 0x0093
    // clears it.
    int32_t m_serverWait = 0;

private:
    // The packet's fields when it holds `layoutLength` bytes (and the table
    // length of its id); otherwise it is counted as dropped.
    std::optional<loginpacket::LoginPacketView> ViewPacket(const uint8_t* packet, int32_t length, uint16_t id,
                                                           size_t layoutLength);
    void HandleDispatchedPacket(const uint8_t* packet, int32_t length);
    void ShowPlayTimeNotice(uint32_t now);
    void RemoveExpiredNoticeBalloon(uint32_t now);
    void DriveReplayWindows();

    int32_t m_droppedPacketCount = 0;
    UITransBalloonText* m_noticeBalloon = nullptr;
    uint32_t m_noticeBalloonTime = 0;
    // ---- end of the packet dispatch, server clock, map and zone packets ----

    // ---- Player status, skill list and cooldown packets ----
public:
    // A skill as the list and update packets carry it: the fields of a
    // CSkillInfo and the second level value (the level where a packet has none).
    struct SkillEntry {
        int32_t skillId = 0;
        int32_t type = 0;
        int32_t level = 0;
        int32_t spCost = 0;
        int32_t range = 0;
        int32_t upgradable = 0;
        int32_t secondLevel = 0;
    };

    // CGameModeStatusPackets.cpp
    void OnStatusValue(const uint8_t* packet, int32_t length);       // 0x00B0
    void OnExperienceValue(const uint8_t* packet, int32_t length);   // 0x00B1
    void OnStatRaiseAnswer(const uint8_t* packet, int32_t length);   // 0x00BC
    void OnStatBlock(const uint8_t* packet, int32_t length);         // 0x00BD
    void OnStatRaiseCost(const uint8_t* packet, int32_t length);     // 0x00BE
    void OnCartLoad(const uint8_t* packet, int32_t length);          // 0x0121
    void OnAttackRangeValue(const uint8_t* packet, int32_t length);  // 0x013A
    void OnExtraEquipIndex(const uint8_t* packet, int32_t length);   // 0x013C
    void OnStatBaseBonus(const uint8_t* packet, int32_t length);     // 0x0141
    void OnMiniMapMark(const uint8_t* packet, int32_t length);       // 0x0144
    void OnQuestSwitch(const uint8_t* packet, int32_t length);       // 0x02B7
    void OnStatusValuePair(const uint8_t* packet, int32_t length);   // 0x02DE
    // CGameModeSkillPackets.cpp
    void OnSkillList(const uint8_t* packet, int32_t length);          // 0x010F, 0x0235, 0x029D
    void OnSkillListShort(const uint8_t* packet, int32_t length);     // 0x0B32
    void OnSkillAdded(const uint8_t* packet, int32_t length);         // 0x0111, 0x0B31
    void OnSkillChanged(const uint8_t* packet, int32_t length);       // 0x07E1, 0x0B33
    void OnSkillLevel(const uint8_t* packet, int32_t length);         // 0x010E, 0x0239, 0x029E
    void OnSkillForOneUse(const uint8_t* packet, int32_t length);     // 0x0147
    void OnSkillFailed(const uint8_t* packet, int32_t length);        // 0x0110
    void OnSkillCooldown(const uint8_t* packet, int32_t length);      // 0x043D
    void OnSkillCooldownList(const uint8_t* packet, int32_t length);  // 0x0985
    void OnSkillCooldownEnds(const uint8_t* packet, int32_t length);  // 0x043E
    void OnSkillChoiceList(const uint8_t* packet, int32_t length);    // 0x0442

    // The skill list of a list packet (by its id) takes the entries.
    void ApplySkillList(uint16_t packetId, const std::vector<SkillEntry>& entries);
    void AddSkill(const SkillEntry& entry);
    void UpdateSkill(const SkillEntry& entry);
    // The chat lines that tell why a skill failed (0x0110).
    void OnSkillFail(int32_t skillId, int32_t value, uint32_t itemId, uint8_t success, uint8_t cause);

    // The game-mode message that uses a just-granted skill at once.
    static constexpr int32_t kMsgUseGrantedSkill = 113;
    // A chat-command switch: skill failures without a text of their own print one.
    uint8_t m_skillFailureTexts = 0;
    // Cleared by the skill updates and by one skill failure.
    int32_t m_skillUpdateValue = 0;
    // Set while a deal window holds the player's items; a money change returns them.
    uint8_t m_dealPending = 0;
    // When the equipment was last asked for (clock ms).
    uint32_t m_equipRequestTime = 0;

private:
    // The start clock of cooldowns: the replay clock while a replay plays.
    static uint32_t CooldownClock();
    void ApplyWeight(int32_t value);
    void ApplyWeightCapacity(int32_t value);
    void ApplyBaseLevel(int32_t value);
    void ApplyJobLevel(int32_t value);
    void SendPetRemark(int32_t kind);
    void SetExperienceBars() const;
    // ---- end of the player status, skill list and cooldown packets ----
    // ---- Status changes (CGameModeStatusChanges.cpp). The player's status
    // list and the values the statuses set live in the client state: they
    // outlive the game mode of one map ----
public:
    // A status begins (`on` not 0) or ends on an actor: the actor learns of it
    // (message 110), the player's status list, cooldowns and overlay timers
    // follow the player's statuses, and a chat line tells of the player's and
    // the online party members' statuses. Status 64 stands for status
    // 897 + value 1. A remaining time of 9999 means a status without end.
    void ChangeStatus(int32_t actorId, uint8_t on, int32_t type, uint32_t remaining, int32_t value1,
                      int32_t value2, int32_t value3, uint32_t total);
    void OnStatusEntry(const uint8_t* packet, int32_t length);   // 0x0984: a running status
    void OnStatusChange(const uint8_t* packet, int32_t length);  // 0x0983: a status begins or ends
    // 0x0196: a status without time goes on or off.
    void OnStatusToggle(const uint8_t* packet, int32_t length);
    // The player's status display redraws; nothing for another actor's id.
    void RefreshPlayerStatus(int32_t actorId);
    // ---- end of the status changes ----

    // ---- Chat, whisper, broadcast and notice packets
    // (CGameModeChatPackets.cpp, CGameModeWhisperPackets.cpp,
    // CGameModeNoticePackets.cpp, CGameModeRankPackets.cpp) ----
public:
    void OnOwnChat(const uint8_t* packet, int32_t length);          // 0x008E
    void OnActorChat(const uint8_t* packet, int32_t length);        // 0x008D
    void OnPartyChat(const uint8_t* packet, int32_t length);        // 0x0109
    void OnColorChat(const uint8_t* packet, int32_t length);        // 0x02C1
    void OnGroupChat(const uint8_t* packet, int32_t length);        // 0x02DC
    void OnColorChatLine(const uint8_t* packet, int32_t length);    // 0x081F
    void OnColorNoticeLine(const uint8_t* packet, int32_t length);  // 0x0ADB
    void OnServerNotice(const uint8_t* packet, int32_t length);     // 0x0B55
    void OnHuntingList(const uint8_t* packet, int32_t length);      // 0x027A
    void OnFormatMsg(const uint8_t* packet, int32_t length);        // 0x02C2

    void OnWhisperPacket(const uint8_t* packet, int32_t length);          // 0x0097
    void OnWhisperWithIdPacket(const uint8_t* packet, int32_t length);    // 0x09DE
    void OnWhisperResultPacket(const uint8_t* packet, int32_t length);    // 0x09DF
    void OnWhisperBlockAnswer(const uint8_t* packet, int32_t length);     // 0x00D1
    void OnWhisperBlockAllAnswer(const uint8_t* packet, int32_t length);  // 0x00D2
    void OnWhisperBlockAnswerEx(const uint8_t* packet, int32_t length);   // 0x0AE1
    void OnWhisperBlockList(const uint8_t* packet, int32_t length);       // 0x00D4
    void ShowWhisperBlockAnswer(const std::string& prefix, int32_t message);
    // A received whisper (sender id 0 when the packet carries none): it goes
    // to the sender's whisper window, else to the chat; an official one is
    // also shown in the upper notice balloon.
    void OnWhisper(const std::string& name, bool official, const std::string& text, uint32_t senderId);
    // The server's answer to the player's last whisper.
    void OnWhisperResult(int32_t result, uint32_t charId);

    void OnBroadcast(const uint8_t* packet, int32_t length);       // 0x009A
    void OnColorBroadcast(const uint8_t* packet, int32_t length);  // 0x01C3
    void OnMsgNotice(const uint8_t* packet, int32_t length);       // 0x0291
    void OnMsgNoticeColor(const uint8_t* packet, int32_t length);  // 0x09CD
    void OnMsgValueNotice(const uint8_t* packet, int32_t length);  // 0x07E2
    void OnUserCount(const uint8_t* packet, int32_t length);       // 0x00C2
    void OnNotice147(const uint8_t* packet, int32_t length);       // 0x010D
    void OnNoticeByCode(const uint8_t* packet, int32_t length);    // 0x0215
    void OnAnswerNotice(const uint8_t* packet, int32_t length);    // 0x0189
    void OnQuitAnswer(const uint8_t* packet, int32_t length);      // 0x018B
    void OnSwitchNotice(const uint8_t* packet, int32_t length);    // 0x02C9
    void OnPetNotice(const uint8_t* packet, int32_t length);       // 0x09FC
    void OnExpNotice(const uint8_t* packet, int32_t length);       // 0x07F6
    void OnNumberNotice(const uint8_t* packet, int32_t length);    // 0x0210
    void OnRankPoint(const uint8_t* packet, int32_t length);       // 0x097E
    void OnFlagNotice(const uint8_t* packet, int32_t length);      // 0x00CD
    void OnResultNotice(const uint8_t* packet, int32_t length);       // 0x0216
    void OnWaitResultNotice(const uint8_t* packet, int32_t length);   // 0x011E
    void OnShortResultNotice(const uint8_t* packet, int32_t length);  // 0x01FE
    void OnRankNotice(const uint8_t* packet, int32_t length);      // 0x07DD
    void OnNpcPicture(const uint8_t* packet, int32_t length);      // 0x0145
    void OnNpcPictureLong(const uint8_t* packet, int32_t length);  // 0x01B3
    void OnItemNotice(const uint8_t* packet, int32_t length);      // 0x010A
    void OnNotice145(const uint8_t* packet, int32_t length);       // 0x010B
    void OnSkillMsgNotice(const uint8_t* packet, int32_t length);  // 0x07E6
    void OnInventoryItemNotice(const uint8_t* packet, int32_t length);  // 0x02D3
    void OnRankList(const uint8_t* packet, int32_t length);        // 0x097D
    void OnStatusPrint(const uint8_t* packet, int32_t length);     // 0x0214
    void OnItemObtainBroadcast(const uint8_t* packet, int32_t length);  // 0x07FD
    void OnPlayTimeNotice(const uint8_t* packet, int32_t length);  // 0x01C2

    // The last whisper the player sent and to whom; the echo of its result
    // prints it.
    std::string m_lastWhisperText;
    std::string m_lastWhisperName;
    // Whisper results to take without a chat line (counted down by each).
    uint8_t m_hiddenWhisperResults = 0;
    // The lower notice balloon of the broadcasts (owned by the window
    // manager) and when it was last filled; it goes like the upper one.
    UITransBalloonText* GetLowerNoticeBalloon() const;

private:
    // The upper or lower notice balloon, made when missing, with its time
    // stamped.
    UITransBalloonText& TakeUpperNoticeBalloon();
    UITransBalloonText& TakeLowerNoticeBalloon();
    // Puts the upper balloon at the top, centred, and the lower one below it.
    void PlaceNoticeBalloons();
    void RemoveExpiredLowerNoticeBalloon(uint32_t now);
    void ShowWhisperInNoticeBalloon(const std::string& line);
    void ShowNpcPicture(const std::string& name, uint8_t position);
    void SendAutoReply(const std::string& name, const std::string& text);
    // A chat line that the player and the ignore rules allow is also logged.
    void LogChatLine(const std::string& text);

    UITransBalloonText* m_lowerNoticeBalloon = nullptr;
    uint32_t m_lowerNoticeBalloonTime = 0;
    // ---- end of the chat, whisper, broadcast and notice packets ----

    // ---- Item answers: use, identify, card, refine, production and removal
    // answers (CGameModeItemAnswerPackets.cpp); wear, take-off and swap-set
    // answers (CGameModeEquipPackets.cpp) ----
public:
    void OnItemCountLowered(const uint8_t* packet, int32_t length);   // 0x00AF
    void OnItemUsed(const uint8_t* packet, int32_t length);           // 0x00A8
    void OnItemUsedBy(const uint8_t* packet, int32_t length);         // 0x01C8
    void OnItemIdentified(const uint8_t* packet, int32_t length);     // 0x0179
    void OnCardInserted(const uint8_t* packet, int32_t length);       // 0x017D
    void OnRefineAnswer(const uint8_t* packet, int32_t length);       // 0x0188
    void OnProductionAnswer(const uint8_t* packet, int32_t length);   // 0x018F
    void OnUpgradeAnswer(const uint8_t* packet, int32_t length);      // 0x0223
    void OnAmmunitionFailure(const uint8_t* packet, int32_t length);  // 0x013B
    void OnProductionList(const uint8_t* packet, int32_t length);     // 0x018D
    void OnRefinableList(const uint8_t* packet, int32_t length);      // 0x0221
    void OnRepairableList(const uint8_t* packet, int32_t length);     // 0x01FC
    void OnItemDelete(const uint8_t* packet, int32_t length);         // 0x07FA
    void OnRentalExpired(const uint8_t* packet, int32_t length);      // 0x0299
    void OnRentalTime(const uint8_t* packet, int32_t length);         // 0x0298
    void OnEquipViewSwitch(const uint8_t* packet, int32_t length);    // 0x02DA
    void OnConfigSwitch(const uint8_t* packet, int32_t length);       // 0x02D9

    void OnEquipAnswer(const uint8_t* packet, int32_t length);          // 0x00AA
    void OnEquipAnswerZeroOk(const uint8_t* packet, int32_t length);    // 0x08D0
    void OnEquipAnswerLong(const uint8_t* packet, int32_t length);      // 0x0999
    void OnTakeOffAnswer(const uint8_t* packet, int32_t length);        // 0x00AC
    void OnTakeOffAnswerZeroOk(const uint8_t* packet, int32_t length);  // 0x08D1
    void OnTakeOffAnswerLong(const uint8_t* packet, int32_t length);    // 0x099A
    void OnSwapEquipAdded(const uint8_t* packet, int32_t length);       // 0x0A98
    void OnSwapEquipRemoved(const uint8_t* packet, int32_t length);     // 0x0A9A
    void OnSwapEquipList(const uint8_t* packet, int32_t length);        // 0x0A9B
    void OnSwapEquipAnswer(const uint8_t* packet, int32_t length);      // 0x0A9D
    void OnSwapEquipCleared(const uint8_t* packet, int32_t length);     // 0x0AC8

    // The game-mode message that a removal closing the compose window sends.
    static constexpr int32_t kMsgComposeClosed = 293;
    // When the last take-off answer came (clock ms, backdated 2000 ms like
    // m_equipRequestTime, which the wear answers set).
    uint32_t m_takeOffRequestTime = 0;
    // The item-change flag: set by a server-side item removal and when an
    // item's no-pick-up flag was cleared (0x0AA7).
    uint8_t m_itemStateChanged = 0;
    // A value that every server-side item removal resets to 0.
    int32_t m_itemRemovalValue = 0;
    // A per-map 0/1 value that the player's use of item 607 clears.
    int32_t m_item607MapValue = 0;
    // The card that the composition list is made for.
    int32_t m_compositionCardIndex = 0;

    // The item's use effect (message 20) on the actor of `userId`, the
    // player's or another's; nothing without that actor.
    void PlayItemUseEffect(int32_t itemId, int32_t userId);
    // Open the composition window (74) or the identify window (73) and fill it
    // with the inventory items of the indexes of `indexList`, a packet-shaped
    // buffer (length word at 2, signed 16-bit indexes from 4).
    void FillCompositionList(const uint8_t* indexList, int32_t length);
    void FillIdentifyList(const uint8_t* indexList, int32_t length);

private:
    // Wears the inventory item of `index` at `location` with the look
    // `lookId`; an index not held or a location without an equipment place
    // changes nothing. The take-off takes off what is worn at `location`.
    void ApplyEquipAnswer(int32_t index, int32_t location, int32_t lookId);
    void ApplyTakeOffAnswer(int32_t location, int32_t index);
    // What names an entry of a pick list: the item's display name or its id text.
    enum class PickEntryText { DisplayName, IdText };
    // Fills a pick list window with the held items of a list of inventory
    // indexes: message 31 gives the window the entry's text and its index.
    void FillItemPickList(int32_t windowId, const uint8_t* indexList, int32_t length, bool withCard,
                          PickEntryText entryText);
    void ApplyEquipViewSwitch(int32_t value);
    // ---- end of the item answers ----
    // ---- Item list packets (CGameModeItemListPackets.cpp): the inventory,
    // equipment, cart and storage lists, the inspected character's
    // equipment, the cart and storage single changes and the list frame ----
public:
    void OnStackableItemList(const uint8_t* packet, int32_t length);  // 0x00A3 0x01EE 0x02E8 0x0900 0x0991
    void OnEquipItemList(const uint8_t* packet, int32_t length);  // 0x00A4 0x0295 0x02D0 0x0901 0x0992 0x0A0D
    // 0x0122 0x0123 0x01EF 0x02E9 0x0902 0x0903 0x0297 0x02D2 0x0993 0x0994 0x0A0F
    void OnCartItemList(const uint8_t* packet, int32_t length);
    // 0x00A5 0x00A6 0x01F0 0x0296 0x02D1 0x02EA 0x0904 0x0905 0x0975 0x0976 0x0995 0x0996 0x0A10
    void OnStoreItemList(const uint8_t* packet, int32_t length);
    void OnNamedStoreItemList(const uint8_t* packet, int32_t length);  // 0x09D2 0x09D3 0x0A11
    void OnViewEquipment(const uint8_t* packet, int32_t length);  // 0x02D7 0x0859 0x0906 0x0997 0x0A2D 0x0B03
    void OnItemFavoriteChange(const uint8_t* packet, int32_t length);  // 0x0908
    void OnEquipDamaged(const uint8_t* packet, int32_t length);        // 0x02BB
    void OnCartItemAdded(const uint8_t* packet, int32_t length);       // 0x0124
    void OnCartItemRemoved(const uint8_t* packet, int32_t length);     // 0x0125
    void OnStoreItemRemoved(const uint8_t* packet, int32_t length);    // 0x00F6
    void OnStoreClosed(const uint8_t* packet, int32_t length);         // 0x00F8
    void OnStoreItemCount(const uint8_t* packet, int32_t length);      // 0x00F2
    void OnCartClosed(const uint8_t* packet, int32_t length);          // 0x012B
    void OnItemListStart(const uint8_t* packet, int32_t length);       // 0x0B08
    void OnItemListNormalItems(const uint8_t* packet, int32_t length);  // 0x0B09
    void OnItemListEquipItems(const uint8_t* packet, int32_t length);   // 0x0B0A
    void OnItemListEnd(const uint8_t* packet, int32_t length);          // 0x0B0B

    // Set by the cart and storage removal answers (0x0125, 0x00F6).
    uint8_t m_cartOrStoreItemRemoved = 0;
    // ---- Storage and cart single additions and the storage results
    // (CGameModeStoragePackets.cpp) ----
    void OnCartItemAdd2(const uint8_t* packet, int32_t length);        // 0x01C5
    void OnCartItemAdd3(const uint8_t* packet, int32_t length);        // 0x0A0B
    void OnStoreItemAdd(const uint8_t* packet, int32_t length);        // 0x01C4
    void OnStoreItemAdd2(const uint8_t* packet, int32_t length);       // 0x0A0A
    void OnStoreClose2(const uint8_t* packet, int32_t length);         // 0x09BF
    void OnStoreAccessResult(const uint8_t* packet, int32_t length);   // 0x09BB
    // ---- Box, merge and refine answers (CGameModeItemMergePackets.cpp) ----
    void OnBoxOpen(const uint8_t* packet, int32_t length);             // 0x0A4E
    void OnUpgradeBoxOpen(const uint8_t* packet, int32_t length);      // 0x0AB4
    void OnBoxResult(const uint8_t* packet, int32_t length);           // 0x0A50
    void OnUpgradeBoxResult(const uint8_t* packet, int32_t length);    // 0x0AB7
    void OnMergeResult(const uint8_t* packet, int32_t length);         // 0x096F
    void OnRefineItemInfo(const uint8_t* packet, int32_t length);      // 0x0AA2

private:
    // Logs why an item packet (or one of its entries) was refused.
    void RefuseItemPacket(const uint8_t* packet, const char* reason);
    // The records of a list packet's good entries; nothing (the packet is
    // refused) when the packet is shorter than its header or its length
    // word is not its length.
    std::optional<std::vector<ITEM_RECORD>> ReadItemList(const uint8_t* packet, int32_t length);
    // The own equipment records of a list: each goes to the inventory list
    // when it is not worn, else to the equipment slots, or to the costume
    // slots for a costume location when `costumeSlots` is set. The pet egg
    // whose pet is out is noted; with `autoFeedCheck` the auto-feeding is
    // switched off when that pet cannot feed itself.
    void PlaceOwnEquipRecords(const uint8_t* packet, const std::vector<ITEM_RECORD>& records, bool costumeSlots,
                              bool autoFeedCheck);
    // ---- end of the item list packets ----
    // ---- Ground items, item gains, trade and item notices, warp choices
    //      (CGameModeGroundItemPackets.cpp, CGameModeItemNoticePackets.cpp) ----
public:
    void OnGroundItemEntry(const uint8_t* packet, int32_t length);     // 0x009D
    void OnGroundItemDrop(const uint8_t* packet, int32_t length);      // 0x009E
    void OnGroundItemDrop2(const uint8_t* packet, int32_t length);     // 0x084B
    void OnGroundItemDrop3(const uint8_t* packet, int32_t length);     // 0x0ADD
    void OnItemObtained(const uint8_t* packet, int32_t length);        // 0x00A0
    void OnItemObtained2(const uint8_t* packet, int32_t length);       // 0x029A
    void OnItemObtained3(const uint8_t* packet, int32_t length);       // 0x02D4
    void OnItemObtained4(const uint8_t* packet, int32_t length);       // 0x0990
    void OnItemObtained5(const uint8_t* packet, int32_t length);       // 0x0A0C
    void OnItemObtained6(const uint8_t* packet, int32_t length);       // 0x0A37
    void OnPartyItemNotice(const uint8_t* packet, int32_t length);     // 0x02B8
    void OnItemListNotice(const uint8_t* packet, int32_t length);      // 0x08B1
    void OnDealItem(const uint8_t* packet, int32_t length);            // 0x0A96
    void OnItemCardsChanged(const uint8_t* packet, int32_t length);    // 0x0B13
    void OnItemRefineChanged(const uint8_t* packet, int32_t length);   // 0x0AB9
    void OnItemObtainedNotice(const uint8_t* packet, int32_t length);  // 0x0ADA
    void OnItemConfirm(const uint8_t* packet, int32_t length);         // 0x0B15
    void OnItemConfirmResult(const uint8_t* packet, int32_t length);   // 0x0B17
    void OnAmountNotice(const uint8_t* packet, int32_t length);        // 0x0ACC
    void OnCashShopTabList(const uint8_t* packet, int32_t length);     // 0x0B4D
    void OnSpecialShopList(const uint8_t* packet, int32_t length);     // 0x0AA9
    void OnSpecialShopResult(const uint8_t* packet, int32_t length);   // 0x0AAB
    void OnWarpDestinationList(const uint8_t* packet, int32_t length); // 0x0ABE
    void OnItemFlagCleared(const uint8_t* packet, int32_t length);     // 0x0AA7

    // The balloon that announces another player's find (owned by the window
    // manager) while it is shown, and when it was last filled (clock ms).
    UITransBalloonText* GetAnnounceBalloon() const;
    uint32_t m_announceBalloonTime = 0;

private:
    UITransBalloonText* m_announceBalloon = nullptr;
    // ---- end of the ground items, item gains and item notices ----

    // ---- Ground skill units, ground skills, skill hits, casts and
    // recovery notices (CGameModeGroundSkillPackets.cpp,
    // CGameModeSkillHitPackets.cpp, CGameModeSkillCastPackets.cpp) ----
public:
    // The ids of the ground skill units the server placed on this map; the
    // per-map reset empties the list.
    std::vector<int32_t> m_groundUnitIds;

    void OnGroundUnitPlaced(const uint8_t* packet, int32_t length);  // 0x011F 0x01C9 0x08C7 0x099F 0x09CA
    void OnGroundSkill(const uint8_t* packet, int32_t length);       // 0x0117
    void OnSkillHit(const uint8_t* packet, int32_t length);          // 0x0114
    void OnSkillHitAtCell(const uint8_t* packet, int32_t length);    // 0x0115
    void OnSkillHit2(const uint8_t* packet, int32_t length);         // 0x01DE
    void OnSkillCast(const uint8_t* packet, int32_t length);         // 0x0B1A
    void OnSkillCastNotice(const uint8_t* packet, int32_t length);   // 0x013E 0x07FB
    void OnRecoveryNotice(const uint8_t* packet, int32_t length);    // 0x013D 0x0A27

    // An actor begins to cast: the chat notice, the casting pose, motion and
    // effects, and the mark on the target or the ground scope on the cell.
    // Nothing when no actor has the caster id.
    void ShowSkillCast(int32_t casterId, int32_t targetId, uint16_t x, uint16_t y, uint16_t skillId,
                       int32_t property, uint32_t castTime, uint8_t quiet, int32_t value);
    // The target of a cast: the ground scope on a cell (target id 0), else
    // the mark on the target actor and the target's effects of some skills.
    void ShowCastTarget(CGameActor& caster, CGameActor* target, int32_t targetId, int32_t skillId, int32_t x,
                        int32_t y, uint32_t castTime);

private:
    // The world point of the centre of a cell at the ground's height there.
    C3dVector CellCentre(int32_t cellX, int32_t cellY) const;
    // The actor's facing plus the camera's rotation, in 0 to below 360
    // (360 is taken off once).
    float ViewAngleOf(const CGameActor& actor) const;
    // Sets a world actor's action from the monster skill action table.
    void ApplyMonsterSkillAction(CGameActor* attacker, int32_t skillId);
    void PlayGroundSkillExtras(CGameActor* caster, int32_t skillId, int32_t level, int32_t cellX,
                               int32_t cellY);
    void PlaySkillHitPairEffects(CGameActor& attacker, CGameActor& target, int32_t skillId);
    void PlaySkillHitTargetEffects(CGameActor* attacker, CGameActor& target, int32_t skillId, int32_t level);
    // ---- end of the ground skill units, skill hits and casts ----
    // ---- Skill-use notices (CGameModeSkillUseNotice.cpp; the per-skill
    // results in SkillUseEffects*.cpp) ----
public:
    // 0x011A (16-bit value) and 0x09CB (32-bit value): the packet's fields
    // handed to OnSkillUseNotice.
    void OnSkillUseNoticePacket(const uint8_t* packet, int32_t length);
    // An actor used a skill on an actor, a cell or itself: the caster's
    // announcement, motion and facing, then, when `show` is set, the skill's
    // recipe, nothing, or the skill-effect scripts' default.
    void OnSkillUseNotice(uint16_t skillId, int32_t value, uint32_t casterId, uint32_t targetId, uint8_t show);

private:
    // The caster's state change, announcement and motion.
    void AnnounceSkillUse(CGameActor& caster, uint16_t skillId, int32_t value, uint32_t targetId);
    // Turns the caster toward the skill's cell, ground-skill object or target.
    void TurnSkillCaster(CGameActor* caster, CGameActor* target, uint16_t skillId, uint32_t casterId,
                         uint32_t targetId);
    // ---- end of the skill-use notices ----
    // ---- Actor state, effect, value and player notice packets
    //      (CGameModeActorStatePackets.cpp, CGameModeActorEffectPackets.cpp,
    //      CGameModeActorValuePackets.cpp, CGameModePlayerNoticePackets.cpp) ----
public:
    // The status icons of the player's body and health states: the health
    // bits turn their statuses on or off (not 887, 888 and 889), the stored
    // body state's status goes off and the new one's comes on. Run before the
    // new states are stored.
    void UpdateStateEffects(int32_t bodyState, int32_t healthState);
    // CGameActor::SetTracked on the world's actor of the id, when present.
    void SetActorTracked(int32_t actorId, int32_t flag);
    void OnBossInfo(const uint8_t* packet, int32_t length);       // 0x0293
    void OnSpellList(const uint8_t* packet, int32_t length);      // 0x01CD
    void OnDevotionLinks(const uint8_t* packet, int32_t length);  // 0x01CF
    void OnActorDelay(const uint8_t* packet, int32_t length);     // 0x01D2
    // The boss-monster mark of the mini map (-1, -1: none) and the boss's name.
    int32_t m_bossMarkX = -1;
    int32_t m_bossMarkY = -1;
    std::string m_bossName;

    // A number over an actor and an effect: the numbered effects 331, 332 and
    // 657-664 show the 64-bit value first, in their colour.
    void ShowActorEffectValue(int32_t actorId, int32_t effectId, int32_t valueLow, int32_t valueHigh);
    void OnActorEffectValue(const uint8_t* packet, int32_t length);  // 0x0B69
    void OnActorValues(const uint8_t* packet, int32_t length);       // 0x0977
    void OnActorValueByte(const uint8_t* packet, int32_t length);    // 0x0A36
    // The cells a skill is about to strike, marked on the ground until the given time.
    void OnWarningArea(const uint8_t* packet, int32_t length);       // 0x0A41
    void OnActorGuild(const uint8_t* packet, int32_t length);        // 0x0B47
    void OnGuildEmblemPart(const uint8_t* packet, int32_t length);   // 0x0B36
    void OnEquipCardSlot(const uint8_t* packet, int32_t length);     // 0x0A3F

    void OnActorLock(const uint8_t* packet, int32_t length);             // 0x01D1
    void OnRemoveActorEffect(const uint8_t* packet, int32_t length);     // 0x0B0D
    void OnActorEffect347(const uint8_t* packet, int32_t length);        // 0x01EA
    void OnStatusStart(const uint8_t* packet, int32_t length);           // 0x08FF
    void OnStatusChange3(const uint8_t* packet, int32_t length);         // 0x043F
    void OnStatusValues(const uint8_t* packet, int32_t length);          // 0x0A3B
    void OnActorMessage144(const uint8_t* packet, int32_t length);       // 0x08D2
    void OnActorCountEffect(const uint8_t* packet, int32_t length);      // 0x0440
    void OnActorEffect(const uint8_t* packet, int32_t length);           // 0x01F3
    void OnActorEffectNumber(const uint8_t* packet, int32_t length);     // 0x0284
    void OnActorEffectKind(const uint8_t* packet, int32_t length);       // 0x019B
    void OnActorState(const uint8_t* packet, int32_t length);            // 0x028A
    void OnActorText(const uint8_t* packet, int32_t length);             // 0x08B3
    void OnActorCount2(const uint8_t* packet, int32_t length);           // 0x01E1
    void OnActorCount(const uint8_t* packet, int32_t length);            // 0x01D0
    void OnActorCountedEffect(const uint8_t* packet, int32_t length);    // 0x08CF
    void OnActorRemove(const uint8_t* packet, int32_t length);           // 0x0A8A
    void OnObjectsRemove(const uint8_t* packet, int32_t length);         // 0x0B30
    void OnPlayerMessage149(const uint8_t* packet, int32_t length);      // 0x0AB8
    void OnTargetingMode(const uint8_t* packet, int32_t length);  // 0x019E 0x01E4 0x01F8 0x08B4

    void OnTitleChanged(const uint8_t* packet, int32_t length);         // 0x0A2F
    void OnLongValue(const uint8_t* packet, int32_t length);            // 0x0ACB
    void OnStatusIcon184(const uint8_t* packet, int32_t length);        // 0x0AF5
    void OnPlayerOptions(const uint8_t* packet, int32_t length);        // 0x0A95
    void OnPlayerOptions2(const uint8_t* packet, int32_t length);       // 0x0AA8
    void OnPlayerOptions3(const uint8_t* packet, int32_t length);       // 0x0ADC
    void OnPlayerValue(const uint8_t* packet, int32_t length);          // 0x0ADE
    void OnInventoryExtraSlots(const uint8_t* packet, int32_t length);  // 0x0B18
    void OnNotice1950(const uint8_t* packet, int32_t length);           // 0x08CE
    void OnMessageNotice(const uint8_t* packet, int32_t length);        // 0x0A6F
    void OnPendingClear(const uint8_t* packet, int32_t length);         // 0x096B
    void OnEcho(const uint8_t* packet, int32_t length);                 // 0x0A29
    void OnNameText(const uint8_t* packet, int32_t length);             // 0x01E6
    void OnEmptyPacket0AC3(const uint8_t* packet, int32_t length);      // 0x0AC3
    void OnCooldownStart(const uint8_t* packet, int32_t length);        // 0x0A3A
    void OnRateNotice(const uint8_t* packet, int32_t length);           // 0x097B 0x08CB
    void OnMessengerValues(const uint8_t* packet, int32_t length);      // 0x0ABD
    // The name text of 0x01E6 (at most 24 characters).
    std::string m_nameText;
    // ---- end of the actor state, effect, value and player notice packets ----

    // ---- NPC dialog, sound and music packets (CGameModeNpcDialogPackets.cpp),
    // NPC shop packets (CGameModeNpcShopPackets.cpp), cash shop packets
    // (CGameModeCashShopPackets.cpp) and pick lists
    // (CGameModePickListPackets.cpp) ----
public:
    void OnNpcSay(const uint8_t* packet, int32_t length);             // 0x00B4
    void OnNpcNext(const uint8_t* packet, int32_t length);            // 0x00B5
    void OnNpcClose(const uint8_t* packet, int32_t length);           // 0x00B6
    void OnNpcMenu(const uint8_t* packet, int32_t length);            // 0x00B7
    void OnNpcTextInput(const uint8_t* packet, int32_t length);       // 0x01D4
    void OnNpcNumberInput(const uint8_t* packet, int32_t length);     // 0x0142
    void OnWarpList(const uint8_t* packet, int32_t length);           // 0x011C
    void OnNpcSound(const uint8_t* packet, int32_t length);           // 0x01D3
    void OnMusicChange(const uint8_t* packet, int32_t length);        // 0x07FE
    void OnStarPlaceRequest(const uint8_t* packet, int32_t length);   // 0x0253
    void OnMonsterInfo(const uint8_t* packet, int32_t length);        // 0x018C
    void OnNpcBuySellChoice(const uint8_t* packet, int32_t length);   // 0x00C4
    void OnNpcBuyList(const uint8_t* packet, int32_t length);         // 0x00C6
    void OnNpcSellList(const uint8_t* packet, int32_t length);        // 0x00C7
    void OnNpcBuyResult(const uint8_t* packet, int32_t length);       // 0x00CA
    void OnNpcSellResult(const uint8_t* packet, int32_t length);      // 0x00CB
    void OnNpcSpecialShopList(const uint8_t* packet, int32_t length);    // 0x09D5
    void OnBarterList(const uint8_t* packet, int32_t length);         // 0x0B0E
    void OnCashShopList(const uint8_t* packet, int32_t length);       // 0x0287
    void OnCashShopBuyResult(const uint8_t* packet, int32_t length);  // 0x0289
    void OnCashShopOpen(const uint8_t* packet, int32_t length);       // 0x0845 0x0A2B
    void OnCashShopPoints(const uint8_t* packet, int32_t length);     // 0x08D3
    void OnCashShopResult(const uint8_t* packet, int32_t length);     // 0x0849
    void OnCashShopTabItems(const uint8_t* packet, int32_t length);   // 0x08CA
    void OnIdentifyList(const uint8_t* packet, int32_t length);       // 0x0177
    void OnCompositionList(const uint8_t* packet, int32_t length);    // 0x017B
    void OnPetEggList(const uint8_t* packet, int32_t length);         // 0x01A6
    void OnArrowList(const uint8_t* packet, int32_t length);          // 0x01AD
    void OnMakingList(const uint8_t* packet, int32_t length);         // 0x025A
    void OnRefiningOpen(const uint8_t* packet, int32_t length);       // 0x0AA0

    // The player's companions: pet, homunculus, mercenary and the fourth
    // kind of companion.
    void OnPetStatus(const uint8_t* packet, int32_t length);       // 0x01A2
    void OnPetInfo(const uint8_t* packet, int32_t length);         // 0x01A4
    void OnFeedResult(const uint8_t* packet, int32_t length);      // 0x01A3 0x022F
    void OnHomunStatus(const uint8_t* packet, int32_t length);     // 0x022E
    void OnHomunStatus2(const uint8_t* packet, int32_t length);    // 0x0B2F
    void OnHomunInfo(const uint8_t* packet, int32_t length);       // 0x0230
    void OnHomunValue(const uint8_t* packet, int32_t length);      // 0x07DB
    void OnMercenaryInfo(const uint8_t* packet, int32_t length);   // 0x029B
    void OnMercenaryValue(const uint8_t* packet, int32_t length);  // 0x02A2
    void OnElementalInfo(const uint8_t* packet, int32_t length);   // 0x081D
    void OnElementalValue(const uint8_t* packet, int32_t length);  // 0x081E
    // The pet went back into its egg (0) or the egg chosen in the egg list
    // hatched (1).
    void OnPetEggState(int32_t value);
    // Stores the homunculus status of either layout.
    void ApplyHomunStatus(PacketFieldReader& reader, bool newerLayout);
    // The world's actor of a companion's id; null when it is not in view.
    CGameActor* CompanionActor(int32_t actorId) const;

    // The NPC dialog text buffer; a longer text is cut to fit it.
    static constexpr size_t kNpcTextBufferSize = 2050;
    // The NPC menu buffer; a longer menu text is cut to fit it.
    static constexpr size_t kNpcMenuBufferSize = 2048;

    // An NPC sound that plays again every `interval` ms until stopped.
    struct RepeatingNpcSound {
        std::string waveName;
        uint32_t npcId = 0;
        uint32_t interval = 0;
        uint32_t nextTime = 0;
    };
    // Plays the repeating NPC sounds whose time has come; when the server's
    // music override has played to its end, the map's own music returns.
    void RunNpcSoundsAndMusic(uint32_t now);

    // The entries of an NPC menu text: each piece that a ":" ends (an empty
    // one too) and the piece after the last ":" when it is not empty.
    static std::vector<std::string> SplitNpcMenu(const std::string& text);

    // The NPC of the open dialog.
    uint32_t m_npcDialogNpcId = 0;
    // Set when a shop list or the buy/sell choice arrives.
    uint8_t m_shopDialogOpen = 0;
    // The repeating NPC sounds in arrival order (per map).
    std::vector<RepeatingNpcSound> m_repeatingNpcSounds;

private:
    // Adds `count` 13-byte buy records (price, second price, type, item id)
    // to the client state's shop list; the NPC and cash shop lists share them.
    // A record of an item the table does not know is left out (logged with
    // `packetId`).
    static void AddBuyRecordsToShop(PacketFieldReader& reader, size_t count, uint16_t packetId);
    // Opens the shop window (22) and the purchase window (23) on a buy list.
    static void OpenBuyWindows(intptr_t shopKind, intptr_t shopFlag, intptr_t purchaseKind, intptr_t purchaseFlag);

public:
    // ---- end of the NPC dialog, shop, cash shop and pick list packets ----
    // ---- Trades, chat rooms, requests and vending (CGameModeTradePackets.cpp,
    // CGameModeChatRoomPackets.cpp, CGameModeRequestPackets.cpp,
    // CGameModeVendingPackets.cpp) ----
public:
    void OnExchangeReply(const uint8_t* packet, int32_t length);          // 0x00E7
    void OnExchangeReply2(const uint8_t* packet, int32_t length);         // 0x01F5
    void OnExchangeAddAck(const uint8_t* packet, int32_t length);         // 0x00EA
    void OnExchangePartnerItem(const uint8_t* packet, int32_t length);    // 0x080F
    void OnExchangePartnerItem2(const uint8_t* packet, int32_t length);   // 0x0A09
    void OnTradeRequest(const uint8_t* packet, int32_t length);           // 0x00E5
    void OnTradeRequestEx(const uint8_t* packet, int32_t length);         // 0x01F4
    void OnTradeLock(const uint8_t* packet, int32_t length);              // 0x00EC
    void OnTradeCancelled(const uint8_t* packet, int32_t length);         // 0x00EE
    void OnTradeResult(const uint8_t* packet, int32_t length);            // 0x00F0
    void OnTradeUndo(const uint8_t* packet, int32_t length);              // 0x00F1
    void OnChatRoomMade(const uint8_t* packet, int32_t length);           // 0x00D6
    void OnChatRoomShown(const uint8_t* packet, int32_t length);          // 0x00D7
    void OnChatRoomChanged(const uint8_t* packet, int32_t length);        // 0x00DF
    void OnChatRoomGone(const uint8_t* packet, int32_t length);           // 0x00D8
    void OnChatRoomMemberJoined(const uint8_t* packet, int32_t length);   // 0x00DC
    void OnChatRoomMemberLeft(const uint8_t* packet, int32_t length);     // 0x00DD
    void OnChatRoomRoleChange(const uint8_t* packet, int32_t length);     // 0x00E1
    void OnChatRoomJoinRefused(const uint8_t* packet, int32_t length);    // 0x00DA
    void OnChatRoomMemberList(const uint8_t* packet, int32_t length);     // 0x00DB
    void OnBabyRequest(const uint8_t* packet, int32_t length);            // 0x01F6
    void OnCoupleRequest(const uint8_t* packet, int32_t length);          // 0x01E2
    void OnFriendRequest(const uint8_t* packet, int32_t length);          // 0x0207
    void OnFriendRemoved(const uint8_t* packet, int32_t length);          // 0x020A
    void OnPartyInvite(const uint8_t* packet, int32_t length);            // 0x00FE, 0x02C6
    void OnJoinPartyRequest(const uint8_t* packet, int32_t length);       // 0x0AE7
    void OnPartyExpOption(const uint8_t* packet, int32_t length);         // 0x0101
    void OnPartyOptions(const uint8_t* packet, int32_t length);           // 0x07D8
    void OnVendingSetup(const uint8_t* packet, int32_t length);           // 0x012D
    void OnBuyingSetup(const uint8_t* packet, int32_t length);            // 0x0810
    void OnOwnShopResult(const uint8_t* packet, int32_t length);          // 0x0A28
    void OnOwnShopRefused(const uint8_t* packet, int32_t length);         // 0x012C
    void OnVendingShopList(const uint8_t* packet, int32_t length);        // 0x0133, 0x0800
    void OnOwnVendingList(const uint8_t* packet, int32_t length);         // 0x0136
    void OnVendingPurchaseFailed(const uint8_t* packet, int32_t length);  // 0x0135
    void OnVendingItemSold(const uint8_t* packet, int32_t length);        // 0x0137
    // ---- Buying stores, vending sales, store titles, expanded barter list
    // and the special shop result ----
    void OnVendingItemSoldToBuyer(const uint8_t* packet, int32_t length);  // 0x09E5
    void OnBuyingStoreBought(const uint8_t* packet, int32_t length);       // 0x09E6
    void OnItemSoldById(const uint8_t* packet, int32_t length);            // 0x081B
    // A sale of the own buying store by item id: the sale log, the own list
    // and its windows.
    void SaleNoticeById(int64_t seconds, int32_t itemId, int32_t amount, int32_t price);
    void OnBuyingStoreList(const uint8_t* packet, int32_t length);         // 0x0818
    void OnStoreTitle(const uint8_t* packet, int32_t length);              // 0x0814
    void OnStoreTitleClose(const uint8_t* packet, int32_t length);         // 0x0816
    void OnBuyingStoreOpenFailed(const uint8_t* packet, int32_t length);   // 0x0812
    void OnMyBuyingStoreList(const uint8_t* packet, int32_t length);       // 0x0813
    void OnBuyingStoreResult(const uint8_t* packet, int32_t length);       // 0x081A
    void OnBuyingStoreItemSold(const uint8_t* packet, int32_t length);     // 0x081C
    void OnBuyingStoreSellFailed(const uint8_t* packet, int32_t length);   // 0x0824
    void OnExpandedBarterList(const uint8_t* packet, int32_t length);      // 0x0B56
    void OnParaShopResult(const uint8_t* packet, int32_t length);          // 0x0B4E
    // A sale from the player's own vending shop: the sale log line, the chat
    // line, the shop list and the shop windows (time in seconds since 1970).
    void OnVendingSold(int64_t seconds, int32_t index, int32_t amount, uint32_t money, uint32_t buyerId);
    // ---- Vending shop set-up, opening answer and shop lists ----
    void OnVendingShopSetup(const uint8_t* packet, int32_t length);    // 0x0A7E
    void OnBuyingShopSetup(const uint8_t* packet, int32_t length);     // 0x0A93
    void OnVendingOpenResult(const uint8_t* packet, int32_t length);   // 0x0A81
    void OnVendingItemList(const uint8_t* packet, int32_t length);     // 0x0A8D
    void OnVendingItemList2(const uint8_t* packet, int32_t length);    // 0x0A91

    // Asks the server for a trade with the player of this account id (0x00E4)
    // and remembers the name for the trade window.
    void RequestTrade(int32_t accountId, const std::string& name);
    // A right click on another player's character: the popup menu offers a trade.
    void OpenPlayerPopupMenu(int32_t accountId, const std::string& name, int32_t x, int32_t y);

    // Opens the trade window for an accepted trade with fresh offers.
    void OpenAcceptedTrade(int32_t partnerCharacterId, int32_t partnerLevel);
    // Puts one offer of the partner (item id 0: money) into the trade.
    void AddPartnerOffer(const ITEM_RECORD& record);

    // Set while the trade window is open for an accepted trade.
    uint8_t m_exchangeOpen = 0;
    // Set while the player's own trade request waits for its answer.
    uint8_t m_tradeRequestPending = 0;
    // The inventory index (0: money) and amount of the offer last asked for
    // (message 51); read by its acknowledgement.
    int32_t m_tradeAskedIndex = -1;
    int32_t m_tradeAskedAmount = 0;
    // Set when an acknowledged offer changed the inventory.
    uint8_t m_itemChanged = 0;
    // The own chat room's answer is awaited; the chat room window is open.
    uint8_t m_chatRoomResultPending = 0;
    uint8_t m_chatRoomOpen = 0;
    // The two ids of the last window-104/105 request, kept for the answer.
    int32_t m_familyRequestIdA = 0;
    int32_t m_familyRequestIdB = 0;
    // While set, the vending set-up packets only send message 81.
    uint8_t m_shopBusy = 0;
    void OnWorldRightClick(int32_t x, int32_t y);
    // Set when the right button turned the camera since it was pressed.
    bool m_cameraTurnedSinceRightPress = false;
    // The account id the popup menu's trade entry asks for.
    int32_t m_popupTargetAccountId = 0;
    // ---- end of the trades, chat rooms, requests and vending ----

    // ---- Party, friend and name packets (CGameModePartyPackets.cpp,
    // CGameModeFriendPackets.cpp, CGameModeNamePackets.cpp) ----
public:
    void OnPartyMakeResult(const uint8_t* packet, int32_t length);     // 0x00FA
    void OnPartyMemberCell(const uint8_t* packet, int32_t length);     // 0x0107
    void OnPartyMemberCell2(const uint8_t* packet, int32_t length);    // 0x02DF
    void OnPartyMemberInfo(const uint8_t* packet, int32_t length);     // 0x0104
    void OnPartyMemberLeave(const uint8_t* packet, int32_t length);    // 0x0105
    void OnPartyLeaderChange(const uint8_t* packet, int32_t length);   // 0x07FC
    void OnPartyInviteResult(const uint8_t* packet, int32_t length);   // 0x00FD, 0x02C5
    void OnPartyList(const uint8_t* packet, int32_t length);           // 0x00FB
    void OnPartyList2(const uint8_t* packet, int32_t length);          // 0x0AE5
    void OnPartyMember(const uint8_t* packet, int32_t length);         // 0x0AE4
    void OnPartyMemberInfo2(const uint8_t* packet, int32_t length);    // 0x0A43
    void OnPartyMemberFlag(const uint8_t* packet, int32_t length);     // 0x0AB2
    void OnPartyList3(const uint8_t* packet, int32_t length);          // 0x0A44
    void OnFriendAddResult(const uint8_t* packet, int32_t length);     // 0x0209
    void OnFriendRequestNotice(const uint8_t* packet, int32_t length); // 0x0205
    void OnFriendList(const uint8_t* packet, int32_t length);          // 0x0201
    void OnFriendState(const uint8_t* packet, int32_t length);         // 0x0206
    void OnNameAnswer(const uint8_t* packet, int32_t length);          // 0x0AF7
    void OnPlayerNameAnswer(const uint8_t* packet, int32_t length);    // 0x0194
    void OnNameCard(const uint8_t* packet, int32_t length);            // 0x0195
    void OnNameCard2(const uint8_t* packet, int32_t length);           // 0x0ADF

    // One member of the list packets' 54-byte entries, and the fields of the
    // single-member packets.
    struct PartyMemberEntry {
        int32_t accountId = 0;
        int32_t characterId = 0;
        std::string name;
        std::string mapName;
        int32_t role = 0;     // 0: the leader
        int32_t offline = 0;  // 1: offline
        int16_t valueU = 0;
        int16_t valueV = 0;
    };
    // The whole party: replaces the member list and the party name.
    void SetPartyList(const std::string& partyName, const std::vector<PartyMemberEntry>& members);
    // One member joins, changes or comes back.
    void SetPartyMember(const PartyMemberEntry& member, const std::string& partyName, uint8_t optionA,
                        uint8_t optionB);
    // A name the server gave for an id: the name dictionary, the names the
    // game mode, the guild store, the whisper windows and the friend list
    // wait for.
    void RegisterPlayerName(int32_t id, const std::string& name);
    // Whether a member's map is the map the player is on: both names
    // compared without their last three characters (the extension).
    bool IsOnCurrentMap(const std::string& mapName) const;
    // ---- end of the party, friend and name packets ----

    // ---- Guild results, departures, chat and member entries; clans; guild
    // castles (CGameModeGuildResultPackets.cpp, CGameModeClanPackets.cpp,
    // CGameModeCastlePackets.cpp) ----
public:
    void OnGuildCreateResult(const uint8_t* packet, int32_t length);        // 0x0167
    void OnGuildInviteResult(const uint8_t* packet, int32_t length);        // 0x0169
    void OnGuildAllianceResult(const uint8_t* packet, int32_t length);      // 0x0173
    void OnGuildHostilityResult(const uint8_t* packet, int32_t length);     // 0x0181
    void OnGuildDisbandResult(const uint8_t* packet, int32_t length);       // 0x015E
    void OnGuildRequestResult(const uint8_t* packet, int32_t length);       // 0x014A
    void OnGuildNamedResult(const uint8_t* packet, int32_t length);         // 0x014B
    void OnGuildTextNotice(const uint8_t* packet, int32_t length);          // 0x015F
    void OnGuildInvitation(const uint8_t* packet, int32_t length);          // 0x016A
    void OnGuildAllianceProposal(const uint8_t* packet, int32_t length);    // 0x0171
    void OnGuildMemberLeft(const uint8_t* packet, int32_t length);          // 0x015A
    void OnGuildMemberLeftById(const uint8_t* packet, int32_t length);      // 0x0A83
    void OnGuildMemberExpelled(const uint8_t* packet, int32_t length);      // 0x0839
    void OnGuildMemberExpelledById(const uint8_t* packet, int32_t length);  // 0x0A82
    void OnGuildChat(const uint8_t* packet, int32_t length);                // 0x017F
    void OnGuildMemberEntry(const uint8_t* packet, int32_t length);         // 0x0AA6
    void OnGuildMemberEntryList(const uint8_t* packet, int32_t length);     // 0x0AA5
    void OnClanInfo(const uint8_t* packet, int32_t length);                 // 0x098A
    void OnClanCounters(const uint8_t* packet, int32_t length);             // 0x0988
    void OnClanLeave(const uint8_t* packet, int32_t length);                // 0x0989
    void OnClanChat(const uint8_t* packet, int32_t length);                 // 0x098E
    void OnGuildCastleList(const uint8_t* packet, int32_t length);          // 0x0B27
    void OnGuildCastleChange(const uint8_t* packet, int32_t length);        // 0x0B2B
    void OnGuildCastleInfo(const uint8_t* packet, int32_t length);          // 0x0B2D
    void OnGuildCastleNotice(const uint8_t* packet, int32_t length);        // 0x0B2E

    // ---- The in-game mail (CGameModeMailPackets.cpp) ----
    void OnMailList2(const uint8_t* packet, int32_t length);          // 0x0AC2
    void OnMailAttachItem(const uint8_t* packet, int32_t length);     // 0x0A05
    void OnMailList(const uint8_t* packet, int32_t length);           // 0x09F0
    void OnMailListRefresh(const uint8_t* packet, int32_t length);    // 0x0A7D
    void OnMailRead(const uint8_t* packet, int32_t length);           // 0x09EB
    void OnMailMarked(const uint8_t* packet, int32_t length);         // 0x09F6
    void OnMailItemsTaken(const uint8_t* packet, int32_t length);     // 0x09F4
    void OnMailMoneyTaken(const uint8_t* packet, int32_t length);     // 0x09F2
    void OnMailSendResult(const uint8_t* packet, int32_t length);     // 0x09ED
    void OnMailItemRemoved(const uint8_t* packet, int32_t length);    // 0x0A07
    void OnMailComposeOpen(const uint8_t* packet, int32_t length);    // 0x0A12
    void OnMailRecipientInfo(const uint8_t* packet, int32_t length);  // 0x0A51
    // ---- end of the mail ----

    // ---- The roulette board (CGameModeRoulettePackets.cpp) ----
    void OnRouletteBoard(const uint8_t* packet, int32_t length);   // 0x0A1C
    void OnRouletteInfo(const uint8_t* packet, int32_t length);    // 0x0A1A
    void OnRouletteResult(const uint8_t* packet, int32_t length);  // 0x0A20
    void OnRoulettePrize(const uint8_t* packet, int32_t length);   // 0x0A22
    void OnRouletteClose(const uint8_t* packet, int32_t length);   // 0x0A1E
    void OnRouletteCoin(const uint8_t* packet, int32_t length);    // 0x0A33
    // ---- end of the roulette board ----

    // ---- The bank, the guild storage log and other services
    // (CGameModeServicePackets.cpp) ----
    void OnBankInfo(const uint8_t* packet, int32_t length);            // 0x09A6
    void OnBankDepositResult(const uint8_t* packet, int32_t length);   // 0x09A8
    void OnBankWithdrawResult(const uint8_t* packet, int32_t length);  // 0x09AA
    void OnGuildStorageLog(const uint8_t* packet, int32_t length);     // 0x09DA
    void OnConvertItemList(const uint8_t* packet, int32_t length);     // 0x07E3
    void OnMarkerInfo(const uint8_t* packet, int32_t length);          // 0x09C1
    void OnRankingDisplay(const uint8_t* packet, int32_t length);      // 0x0AF6
    // ---- end of the services ----

    // The clan-chat switch: while set, clan chat lines are not shown.
    uint8_t m_clanChatHidden = 0;

private:
    // The player's character on the map; null without one.
    CPlayer* OwnPlayerActor() const;
    // The player left the guild: the store is emptied (the guild skills
    // leave the shortcut bars first when asked), the guild window closes,
    // the chat tells it and the player's character loses its guild.
    void LeaveGuildWholly(bool removeGuildSkills);
    // The player was expelled: only the guild id goes, the window closes
    // and the chat tells it.
    void LeaveGuildExpelled();
    // Another member's character on the map loses its guild.
    void ClearGuildOfCharacter(int32_t characterId);
    // ---- end of the guild results, clans and castles ----

    // ---- Guild information packets (CGameModeGuildInfoPackets.cpp,
    // CGameModeGuildMemberPackets.cpp) ----
public:
    void OnGuildOwnInfo(const uint8_t* packet, int32_t length);          // 0x016C
    void OnGuildInfoBlock(const uint8_t* packet, int32_t length);        // 0x0150
    void OnGuildInfoBlock2(const uint8_t* packet, int32_t length);       // 0x0A84
    void OnGuildInfo2(const uint8_t* packet, int32_t length);            // 0x01B6
    void OnGuildMemberStatus(const uint8_t* packet, int32_t length);     // 0x014E
    void OnGuildNoticeText(const uint8_t* packet, int32_t length);       // 0x016F
    void OnGuildEmblemImage(const uint8_t* packet, int32_t length);      // 0x0152
    void OnGuildSkillList(const uint8_t* packet, int32_t length);        // 0x0162
    void OnNamePairRecord(const uint8_t* packet, int32_t length);        // 0x021F
    void OnGuildMemberCell(const uint8_t* packet, int32_t length);       // 0x01EB
    void OnGuildMemberMap(const uint8_t* packet, int32_t length);        // 0x01EC
    void OnGuildMemberList(const uint8_t* packet, int32_t length);       // 0x0154
    void OnGuildMemberList2(const uint8_t* packet, int32_t length);      // 0x0A86
    void OnGuildMemberJoined(const uint8_t* packet, int32_t length);     // 0x0182
    void OnGuildMemberJoined2(const uint8_t* packet, int32_t length);    // 0x0A85
    void OnGuildMemberLook(const uint8_t* packet, int32_t length);       // 0x01F2
    void OnGuildMemberOnline(const uint8_t* packet, int32_t length);     // 0x016D
    void OnGuildMemberPositions(const uint8_t* packet, int32_t length);  // 0x0156
    void OnGuildPositionNames(const uint8_t* packet, int32_t length);    // 0x0166
    void OnGuildPositionList(const uint8_t* packet, int32_t length);     // 0x0160
    void OnGuildPositionChanges(const uint8_t* packet, int32_t length);  // 0x0174
    void OnGuildRelationList(const uint8_t* packet, int32_t length);     // 0x014C
    void OnGuildRelationAdded(const uint8_t* packet, int32_t length);    // 0x0185
    void OnGuildRelationRemoved(const uint8_t* packet, int32_t length);  // 0x0184
    void OnGuildExpulsionList(const uint8_t* packet, int32_t length);    // 0x0163
    void OnGuildExpulsionList2(const uint8_t* packet, int32_t length);   // 0x0A87
    // The name dictionary's name for a character id, or the placeholder
    // text when it has none.
    std::string GuildMemberNameOf(int32_t characterId) const;
    // ---- end of the guild information packets ----

    // ---- Quests, memorial dungeons, achievements, name card texts and the
    // adventurer agency's answer (CGameModeQuestPackets.cpp,
    // CGameModeMemorialDunPackets.cpp, CGameModeAchievementPackets.cpp,
    // CGameModeAgencyPackets.cpp) ----
public:
    void OnQuestList(const uint8_t* packet, int32_t length);              // 0x09F8
    void OnQuestList2(const uint8_t* packet, int32_t length);             // 0x0AFF
    void OnQuestAdd(const uint8_t* packet, int32_t length);               // 0x09F9
    void OnQuestAdd2(const uint8_t* packet, int32_t length);              // 0x0B0C
    void OnQuestDelete(const uint8_t* packet, int32_t length);            // 0x02B4
    void OnQuestHuntCounts(const uint8_t* packet, int32_t length);        // 0x08FE
    void OnHuntProgress(const uint8_t* packet, int32_t length);           // 0x0AFE
    void OnHuntProgressShort(const uint8_t* packet, int32_t length);      // 0x09FA
    void OnQuestNpcMark(const uint8_t* packet, int32_t length);           // 0x0446
    void OnMemorialDunQueued(const uint8_t* packet, int32_t length);      // 0x02CB
    void OnMemorialDunWaitNumber(const uint8_t* packet, int32_t length);  // 0x02CC
    void OnMemorialDunInfo(const uint8_t* packet, int32_t length);        // 0x02CD
    void OnMemorialDunNotice(const uint8_t* packet, int32_t length);      // 0x02CE
    void OnMemorialDunClosed(const uint8_t* packet, int32_t length);      // 0x02D5
    void OnAchievementList(const uint8_t* packet, int32_t length);        // 0x0A23
    void OnAchievementUpdate(const uint8_t* packet, int32_t length);      // 0x0A24
    void OnAchievementReward(const uint8_t* packet, int32_t length);      // 0x0A26
    void OnNameCardTexts(const uint8_t* packet, int32_t length);          // 0x0A30
    void OnNameCardText(const uint8_t* packet, int32_t length);           // 0x0AFD
    void OnAgencyResult(const uint8_t* packet, int32_t length);           // 0x0AFA
    // The party booking packets (CGameModeSeekPartyPackets.cpp).
    void OnSeekPartyRegisterAnswer(const uint8_t* packet, int32_t length);  // 0x0803
    void OnSeekPartyList(const uint8_t* packet, int32_t length);            // 0x0805
    void OnSeekPartyResult(const uint8_t* packet, int32_t length);          // 0x0807
    void OnSeekPartyNewEntry(const uint8_t* packet, int32_t length);        // 0x0809
    void OnSeekPartyJobs(const uint8_t* packet, int32_t length);            // 0x080A
    void OnSeekPartyRemoved(const uint8_t* packet, int32_t length);         // 0x080B
    // The store search packets (CGameModeStoreSearchPackets.cpp).
    void OnSearchWindowOpen(const uint8_t* packet, int32_t length);  // 0x083A
    void OnSearchResult(const uint8_t* packet, int32_t length);      // 0x0836
    void OnSearchFailed(const uint8_t* packet, int32_t length);      // 0x0837
    void OnNavigationStart(const uint8_t* packet, int32_t length);        // 0x08E2
    void OnNavigationNotice(const uint8_t* packet, int32_t length);       // 0x0A4A
    void OnServiceMapMove(const uint8_t* packet, int32_t length);         // 0x0A4B
    void OnServiceMapServerMove(const uint8_t* packet, int32_t length);   // 0x0A4C
    void OnWarpNameList(const uint8_t* packet, int32_t length);           // 0x0ABF
    // The captcha and bot-check packets (CGameModeCaptchaPackets.cpp).
    void OnCaptchaUploadAnswer(const uint8_t* packet, int32_t length);    // 0x0A53
    void OnCaptchaRegistered(const uint8_t* packet, int32_t length);      // 0x0A55
    void OnCaptchaPreviewStart(const uint8_t* packet, int32_t length);    // 0x0A6A
    void OnCaptchaPreviewPiece(const uint8_t* packet, int32_t length);    // 0x0A6B
    void OnMacroCheckStart(const uint8_t* packet, int32_t length);        // 0x0A58
    void OnMacroCheckPiece(const uint8_t* packet, int32_t length);        // 0x0A59
    void OnMacroCheckInfo(const uint8_t* packet, int32_t length);         // 0x0A5B
    void OnMacroCheckResult(const uint8_t* packet, int32_t length);       // 0x0A5D
    void OnMacroSuspects(const uint8_t* packet, int32_t length);          // 0x0A6D
    void OnMacroReportResult(const uint8_t* packet, int32_t length);      // 0x0A57
    // The service windows the server opens by kind (CGameModeServiceWindowPackets.cpp).
    void OnPacket0A38(const uint8_t* packet, int32_t length);             // 0x0A38
    // The book, payment plan and balloon notices (CGameModeBookPackets.cpp).
    void OnBook(const uint8_t* packet, int32_t length);            // 0x0294
    void OnBillingInfo(const uint8_t* packet, int32_t length);     // 0x01C1
    void OnBalloonNotice(const uint8_t* packet, int32_t length);   // 0x027B
    void OnStarNotice(const uint8_t* packet, int32_t length);      // 0x020E
    // Windows the server opens or feeds, fixed notices and answers
    // (CGameModeWindowPackets.cpp).
    void OnDynamicNpcResult(const uint8_t* packet, int32_t length);      // 0x0A17
    void OnWindow267Data(const uint8_t* packet, int32_t length);         // 0x0A15
    void OnOpenWindow259(const uint8_t* packet, int32_t length);         // 0x0A02
    void OnWindow95Data(const uint8_t* packet, int32_t length);          // 0x097F
    void OnResetConnectionEntry(const uint8_t* packet, int32_t length);  // 0x0B1B
    void OnRequestAnswer0A47(const uint8_t* packet, int32_t length);     // 0x0A47
    // The log of a package's items (CGameModePackageLogPackets.cpp).
    void OnPackageContents(const uint8_t* packet, int32_t length);  // 0x0A31
    // The limited tool, spell list, talk, mail box, cash shop and result
    // windows (CGameModeWindowServicePackets.cpp).
    void OnLimitedToolState(const uint8_t* packet, int32_t length);    // 0x0B49
    void OnLimitedToolResult(const uint8_t* packet, int32_t length);   // 0x0B4B
    void OnLimitedToolOpen(const uint8_t* packet, int32_t length);     // 0x0B50
    void OnLimitedToolClose(const uint8_t* packet, int32_t length);    // 0x0B52
    void OnLimitedToolValue(const uint8_t* packet, int32_t length);    // 0x0B54
    void OnSpellList2(const uint8_t* packet, int32_t length);          // 0x0AFB
    void OnSayDialogMessage75(const uint8_t* packet, int32_t length);  // 0x08D6
    void OnMailBoxIcon(const uint8_t* packet, int32_t length);         // 0x09E7
    void OnCashShopOpenOrClose(const uint8_t* packet, int32_t length);  // 0x0B6E
    void OnTamingResult(const uint8_t* packet, int32_t length);        // 0x01A0
    void OnCollectionResult(const uint8_t* packet, int32_t length);    // 0x08B6
    void OnMergeItemList(const uint8_t* packet, int32_t length);       // 0x096D
    // The entry queue's answers, handed to its manager
    // (CGameModeEntryQueuePackets.cpp).
    void OnEntryQueueApplyResult(const uint8_t* packet, int32_t length);   // 0x08D8
    void OnEntryQueueStatus(const uint8_t* packet, int32_t length);        // 0x08D9
    void OnEntryQueueCancelResult(const uint8_t* packet, int32_t length);  // 0x08DB
    void OnEntryQueueIgnored(const uint8_t* packet, int32_t length);       // 0x08DC
    void OnEntryQueueResultNotice(const uint8_t* packet, int32_t length);  // 0x08DE
    void OnEntryQueueReady(const uint8_t* packet, int32_t length);         // 0x08DF
    void OnEntryQueueMoveNotice(const uint8_t* packet, int32_t length);    // 0x08E1
    void OnEntryQueueClear(const uint8_t* packet, int32_t length);         // 0x090E

    // The hunt lines in one yellow notice balloon below the screen's middle,
    // stamped so that it goes after 5000 ms.
    void ShowHuntBalloon(const std::vector<std::string>& lines);

    // The completion balloon of achievements, made at the first completion
    // and reused; when its last text was set.
    UIAchBalloonText* m_achievementBalloon = nullptr;
    uint32_t m_achievementBalloonStart = 0;

private:
    void ReadQuestList(const uint8_t* packet, int32_t length, bool wideIdents);
    void AddQuest(const uint8_t* packet, int32_t length, bool wideIdents);
    void ApplyHuntProgress(const uint8_t* packet, int32_t length, bool wideIdents);
    // The completion balloon with the achievement's title, its effect on
    // the player and the menu icon's mark.
    void ShowAchievementCompleted(int32_t achievementId);
    // ---- end of quests, memorial dungeons, achievements and name cards ----
};

// The statuses 40 and 42, which may stand twice in the player's status list.
bool IsSkippedStatusId(int32_t statusId);

// The game mode on a map: set by its map entry, cleared when it leaves the
// map or goes; null outside it. A named global: the client state, the
// managers, the world and the windows that need the game mode reach it here.
// SetLiveGameMode sets it, and the live scene with it.
inline CGameMode* g_liveGameMode = nullptr;
void SetLiveGameMode(CGameMode* mode);

// While non-zero, the world records tracked actor ids and the camera marks
// the cell (TrackedCellX, TrackedCellY) when both are non-zero.
extern int32_t TrackingFlag;
extern int32_t TrackedCellX;
extern int32_t TrackedCellY;

// The cell under the mouse that the camera draws the grid on.
struct CellCursorState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t hidden = 1;
    uint32_t colour = 0xAA55FFFF;
};
extern CellCursorState CellCursor;

// While non-zero the camera's target jumps to the player instead of easing toward it.
extern int32_t InstantFollowFlag;
