#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "ui/ChatRoomInfo.h"

class CGameActor;
class CGameObject;
class CRenderObject;
class CView;
class UIWindow;
class CWorld;

// The game mode of the client: while the player is on a map it owns the
// world and the camera and runs them. Only what the world and the camera
// use exists so far; the mode subsystem adds the rest.
class CGameMode {
public:
    // SendMsg message: answers the current world file name (const char*).
    static constexpr int32_t kMsgGetWorldName = 9;

    CGameMode() = default;
    virtual ~CGameMode() = default;

    CGameMode(const CGameMode&) = delete;
    CGameMode& operator=(const CGameMode&) = delete;

    // The mode's message handler; unknown messages answer 0.
    virtual intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                             intptr_t value4);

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
    // Message 60 with the guild id to each actor emblem window. Stand-in:
    // records the guild id.
    virtual void RefreshActorEmblems(int32_t guildId) { m_refreshedEmblemGuilds.push_back(guildId); }
    std::vector<int32_t> m_refreshedEmblemGuilds;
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
    // ---- Character services (stand-ins; the game mode makes the marker
    // sprites and the arrows of ranged attacks) ----
public:
    struct ArrowLaunch {
        C3dVector position;
        int32_t targetId = 0;
        float delay = 0.0f;  // ms until the arrow lands
        int32_t value = 0;
    };
    // A sprite message effect of a kind at a position for an actor; it
    // obeys messages 50 (attach to the sender) and 53 (end). Stand-in: none
    // is made (null).
    virtual CGameObject* MakeSprEffect(int32_t /*kind*/, const C3dVector& /*position*/, int32_t /*ownerId*/,
                                       int32_t /*visible*/) {
        return nullptr;
    }
    // Launches an arrow from the position at the target. Stand-in: records it.
    virtual void LaunchAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t value) {
        m_arrowLaunches.push_back({position, targetId, delay, value});
    }
    std::vector<ArrowLaunch> m_arrowLaunches;
    // The value that the skill updates clear and every character's return to standing resets.
    int32_t m_standResetValue = 0;
    // ---- end of the character services ----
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
