#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "app/CMode.h"
#include "ui/ChatRoomInfo.h"
#include "ui/DragRecord.h"

class CGameActor;
class CGameObject;
struct BarterItemEntry;
struct ExpandedBarterItemEntry;
struct ITEM_RECORD;
struct QuestInfoEntry;
struct C3dVector;
class CRenderObject;
class CView;
class UIWindow;
class CWorld;

// The game mode of the client (mode type 1): while the player is on a map it
// owns the world and the camera and runs them.
class CGameMode : public CMode {
public:
    // SendMsg message: answers the current world file name (const char*).
    static constexpr int32_t kMsgGetWorldName = 9;
    // The first message that HandleMessageFrom140 answers.
    static constexpr int32_t kFirstUpperMessage = 140;

    CGameMode() = default;
    ~CGameMode() override = default;

    // The mode's message table: messages below 140 go to
    // HandleMessageBelow140 (CGameModeMessagesBelow140.cpp), the others to
    // HandleMessageFrom140 (CGameModeMessagesFrom140.cpp); what neither
    // handles goes to the mode base.
    intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                     intptr_t value4 = 0) override;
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
    const std::string& GetWorldName() const { return m_worldName; }

    // The world position of the centre of attribute cell (cellX, cellY) of
    // the world's grid; (0, 0) when there is no world or grid.
    void CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const;

    // The ground extent of the map, set by the world's map load.
    std::array<int32_t, 4> m_groundExtent{};
    // The current world, not owned; null outside a map.
    CWorld* m_world = nullptr;

private:
    std::string m_worldName;
    std::set<std::string> m_requestsNotImplemented;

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

    // ---- Drags ----
    // The cursor state while something is dragged.
    static constexpr int32_t kDragCursor = 15;
    // What is being dragged (DragItemInfo); the drop hands it to the window
    // under the cursor.
    DragRecord m_dragItemInfo;
    // Starts dragging an item out of a source: the count window (15) hides
    // and the record is reset; an item with inventory index 0 starts no drag,
    // any other fills the record and sets the drag cursor.
    void BeginItemDrag(int32_t sourceKind, const ITEM_RECORD& item, int32_t count, int32_t aux);
    // The same for barter entries, which carry their shop index (and refine
    // level) in place of an inventory index.
    void BeginBarterItemDrag(int32_t sourceKind, const BarterItemEntry& entry, int32_t amount, int32_t aux);
    void BeginExpandedBarterItemDrag(int32_t sourceKind, const ExpandedBarterItemEntry& entry, int32_t amount,
                                     int32_t aux);
    // Starts dragging a skill (the skill windows pass source kind 8).
    void BeginSkillDrag(int32_t sourceKind, int32_t skillId, const std::string& idName, int32_t level,
                        int32_t aux);
    // Remembers where a drag came from; a value of -1 is ignored.
    void SetDragSource(int32_t kind, int32_t value);
    std::pair<int32_t, int32_t> m_dragSource{0, -1};
    // The id text of the dragged item: for equipment drags (kinds 2 and 24)
    // that of the item worn at the drag's auxiliary slot, else the record's.
    // Empty when there is none.
    std::string GetDragItemIdText() const;
    // True when the dragged item is the inventory item reserved as the extra
    // equipment: the drag ends (message 18) and message 657 is shown.
    bool CheckReservedDrag(const DragRecord& drag);
    // ---- end of the message table from 140 and operations ----

    // ---- Item services (stand-ins; the mode subsystem shows these icons) ----
public:
    // The status ids of the shown status icons, in display order.
    std::vector<int32_t> m_statusIconIds;
    // ---- end of the item services ----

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

    // The name the actor name-card holder keeps for an actor; the game mode
    // will answer from its name cards. Stand-in: the name set in m_actorNames.
    virtual std::string GetActorName(int32_t actorId);
    // Whether the actor carries the owned effect; the actor's effect list
    // will answer. Stand-in: the pairs in m_actorEffects.
    virtual bool ActorHasEffect(const CGameActor& actor, int32_t effectId);
    // Launches an owned effect on the actor; the effect code will make it.
    // Stand-in: records the pair in m_actorEffects.
    virtual void LaunchActorEffect(const CGameActor& actor, int32_t effectId);
    // The actor's 16-bit level field; the actor code will add the field.
    // Stand-in: the level set in m_actorLevels, else 0.
    virtual int32_t GetActorLevel(const CGameActor& actor);
    // Queues a message for the mode's next update. Stand-in: records it.
    virtual void PostMsg(int32_t message, intptr_t value1, intptr_t value2);

    std::map<int32_t, std::string> m_actorNames;
    std::map<uint32_t, int32_t> m_actorLevels;
    std::set<std::pair<uint32_t, int32_t>> m_actorEffects;
    std::vector<PostedMessage> m_postedMessages;
    // ---- end of the party and chat-ban services ----

    // ---- Status services (stand-ins; the game mode redraws its status
    // displays) ----
public:
    // Refreshes the mode's own status displays. Stand-in: counts the calls.
    virtual void RefreshStatus() { ++m_statusRefreshCount; }
    int32_t m_statusRefreshCount = 0;
    // ---- end of the status services ----

    // ---- On/off command store (stand-ins: the game mode keeps the settings
    // of the chat on/off commands; the data scripts fill it at start-up,
    // before any game mode runs, so the store is process-wide) ----
public:
    static constexpr int32_t kNotOnOffCommand = 3;

    struct OnOffCommand {
        int32_t kind = kNotOnOffCommand;
        int32_t* setting = nullptr;  // the stored setting; null when there is none
    };

    // The kind and the stored setting of a named on/off command; kind 3 and
    // null for any other name. Stand-in: the names in s_onOffSettings are the
    // on/off commands, all of kind 0.
    static OnOffCommand FindOnOffCommand(const std::string& name);
    // Stores the setting of the named on/off command; nothing for an empty
    // name. Stand-in: enters the name and value into s_onOffSettings.
    static void SetOnOffCommand(const std::string& name, int32_t value);

    inline static std::map<std::string, int32_t> s_onOffSettings;
    // ---- end of the on/off command store ----

    // ---- Window opening services (stand-ins; the game mode opens the
    // windows) ----
public:
    struct OpenUIRequest {
        int32_t kind = 0;
        int32_t value = 0;
    };
    // Opens the window of a kind with a value. Stand-in: records the request.
    virtual void OpenUIByKind(int32_t kind, int32_t value) { m_openUIRequests.push_back({kind, value}); }
    std::vector<OpenUIRequest> m_openUIRequests;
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

    // ---- Replay services (stand-in; the game mode formats the location of
    // its map and the player's cell) ----
public:
    // "Location: %s ( %d , %d )" with the map name and the player's cell.
    // Stand-in: m_locationText.
    virtual std::string GetLocationText() { return m_locationText; }
    std::string m_locationText;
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
    // The attribute cell of a world point: floor(grid size / 2 + coordinate
    // / cell size) on each axis; (0, 0) without a world or attributes.
    void WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const;
    // Makes a corpse object in the world with the given look. Stand-in: the
    // corpse class makes it; until then no corpse is made (null).
    virtual CRenderObject* MakeCorpse(float x, float y, float z, const char* actName, const char* sprName,
                                      int32_t baseAction, int32_t frame, float rotation);
    // ---- end of the actor services ----

    // ---- Own character services (stand-ins: the game mode turns the own
    // character's messages into requests and answers its cell questions) ----
public:
    // Messages the own character sends to the game mode.
    static constexpr int32_t kMsgPlayerDying = 5;
    static constexpr int32_t kMsgIntentCancelled = 26;
    static constexpr int32_t kMsgSkillOnTarget = 69;  // skill, target id, level
    static constexpr int32_t kMsgSkillOnCell = 70;    // const GroundSkillRequest*, walking distance
    static constexpr int32_t kMsgAttackStopped = 73;
    static constexpr int32_t kMsgGroundObjectQuery = 95;  // the answer is a flag
    static constexpr int32_t kMsgPickUpItem = 136;        // item id
    static constexpr int32_t kMsgAction = 137;            // action, target id
    static constexpr int32_t kMsgWalkTo = 138;            // cell x, cell y
    static constexpr int32_t kMsgTurn = 139;              // direction, head direction

    // The cell of a world point and the sixteenth of the cell (0..15 on each
    // axis) it lies in; all 0 without a world or attributes.
    void WorldToCellSub(float worldX, float worldZ, int32_t& cellX, int32_t& cellY, int32_t& subX,
                        int32_t& subY) const;
    // The cell to walk to so that `to` is within `range` cells of it.
    // Stand-in: the cell of `to`.
    virtual void GetRangeCell(float fromX, float fromZ, float toX, float toZ, int32_t& cellX, int32_t& cellY,
                              int32_t range);
    // The cell next to the target cell to walk to. Stand-in: the target cell.
    virtual void GetApproachCell(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY, int32_t& cellX,
                                 int32_t& cellY);
    // True when the cells are at most n cells apart on each axis.
    static bool IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);
    // The attack range of a skill at a level in cells: 5 for skill 10000.
    // Stand-in: otherwise the range of the skill's record in the client state.
    virtual int32_t GetSkillAttackRange(int32_t skillId, int32_t level);
    bool IsPickupPending(uint32_t itemId) const { return m_pendingPickups.count(itemId) != 0; }
    void MarkPickupPending(uint32_t itemId) { m_pendingPickups.insert(itemId); }
    // Places an effect launcher at a position. Stand-in: records the request.
    struct DummyEffectLauncher {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        int32_t effectId = 0;
        int32_t value = 0;
        int32_t direction = 0;
    };
    virtual void MakeDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t value,
                                         int32_t direction) {
        m_dummyEffectLaunchers.push_back({x, y, z, effectId, value, direction});
    }
    std::vector<DummyEffectLauncher> m_dummyEffectLaunchers;
    std::set<uint32_t> m_pendingPickups;
    // The value of each shown status icon (by status id; 0 when absent).
    std::map<int32_t, int32_t> m_statusIconValues;
    // Set once the own character restored the status visuals of this map;
    // the map entry clears it.
    uint8_t m_statusVisualsRestored = 0;
    // A walk waits to be sent; the own character's walk request clears it.
    uint8_t m_pendingWalk = 0;
    // The death camera; cleared when the own character dies.
    int32_t m_deathCamera = 0;
    // ---- end of the own character services ----

    // ---- Character services (stand-ins; the game mode makes the marker
    // sprites and the arrows of ranged attacks) ----
public:
    // The value that the skill updates clear and every character's return to standing resets.
    int32_t m_standResetValue = 0;
    // ---- end of the character services ----

    // ---- Actor effect-state services (stand-ins; the game mode makes the
    // missiles of ranged monsters and the actors' emblem windows) ----
public:
    struct MissileLaunch {
        C3dVector position;
        int32_t targetId = 0;
        float delay = 0.0f;  // ms until the missile lands
        int32_t value = 0;   // the launcher's job for monsters, the arrow's value for characters
        bool rootAttack = false;  // LaunchMandraAttack, else LaunchAttackArrow
    };
    // An arrow from the position toward the target after the delay.
    // Stand-in: recorded in m_missileLaunches.
    virtual void LaunchAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t value) {
        m_missileLaunches.push_back({position, targetId, delay, value, false});
    }
    // The root attack at the target. Stand-in: recorded in m_missileLaunches.
    virtual void LaunchMandraAttack(int32_t targetId, int32_t job) {
        m_missileLaunches.push_back({C3dVector{}, targetId, 0.0f, job, true});
    }
    std::vector<MissileLaunch> m_missileLaunches;
    // Set while a request that waits for the server's answer is out; some
    // actor state changes clear it.
    int32_t m_requestWait = 0;
    // ---- end of the actor effect-state services ----
    // ---- Actor message services (stand-ins: the game mode makes the
    // actors' sprite effects and emotions and keeps the request-wait flag) ----
public:
    // The game mode message that an emotion of id 93 or above is sent as.
    static constexpr int32_t kMsgHighEmotion = 33;
    // A sprite effect of `kind` at `pos` for the actor `actorId`, drawn only
    // while `visible` is 1; the world owns it. Stand-in: none is made (null).
    virtual CGameObject* MakeSpriteEffect(int32_t kind, const C3dVector& pos, int32_t actorId,
                                          int32_t visible);
    // An emotion object of `emotion` over the actor; the world owns it.
    // Stand-in: none is made (null).
    virtual CGameObject* MakeEmotion(int32_t emotion, CGameActor& actor);
    // ---- end of the actor message services ----
};

// The running game mode, null outside it. Stand-in: the mode subsystem
// answers it from the mode host.
inline CGameMode* g_liveGameMode = nullptr;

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
