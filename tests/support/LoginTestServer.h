#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/CPacketLengthTable.h"
#include "support/ByteQueue.h"
#include "support/LoginRecords.h"

namespace testkit {

// An account the test gives the server.
struct TestAccount {
    uint32_t id = 0;
    std::string name;
    // The 24 bytes the login request must carry, NUL-padded.
    std::string password;
    // The launch token a token login must carry; empty: no token login.
    std::string launchToken;
    uint8_t sex = 1;
    // The codes the acceptance hands out; the character and map servers
    // check them.
    uint32_t loginCode1 = 0x1234'5678;
    uint32_t loginCode2 = 0x0BAD'CAFE;
    std::array<uint8_t, 16> webToken{};
    uint8_t microblogFlag = 0;
    // 0x0AC4 (with the web token) or the plain 0x0069.
    bool acceptWithToken = true;
    // Refuse the login with this code: AC_REFUSE_LOGIN carries its low byte,
    // the long form all of it.
    std::optional<uint32_t> loginRefusal;
    bool longLoginRefusal = false;
    std::string blockDate;
    // Refuse the character-server entry with this code.
    std::optional<uint8_t> enterRefusal;
    // The second password (4 characters); empty: none in use. The entry
    // then announces it with this state code and seed.
    std::string secondPassword;
    uint16_t secondPasswordState = 2;
    uint32_t secondPasswordSeed = 0x2468'ACE0;
    // Without a second password: the entry still announces the state, as
    // none in use (0), which the character selection waits for before it
    // lets a character start. Off only for a server that leaves it out.
    bool announceNoSecondPassword = true;
    // The e-mail a deletion must carry.
    std::string email;
    uint8_t slotCount = 9;
    uint8_t normalSlots = 9;
    uint8_t premiumSlots = 0;
    // Refuse the map-server entry with this code (0x0081).
    std::optional<uint8_t> mapRefusal;
    // Refuse every character selection with this code (HC_REFUSE_ENTER).
    std::optional<uint8_t> selectRefusal;
    std::vector<TestCharacter> characters;
};

// The points of the sequence at which a test may make the server close the
// connection or stall instead of answering. Each is the server's answer to
// one request (or, for the raw prefix, the first bytes after CH_ENTER).
enum class LoginStep {
    kAccountAnswer,   // AC_ACCEPT_LOGIN or AC_REFUSE_LOGIN
    kRawPrefix,       // the 4 raw bytes after CH_ENTER
    kSecondPassword,  // HC_SECOND_PASSWD_LOGIN (at entry and as an answer)
    kCharacterList,   // HC_ACCEPT_ENTER or HC_REFUSE_ENTER
    kZoneServer,      // the answer to CH_SELECT_CHAR
    kMakeAnswer,      // the answer to CH_MAKE_CHAR
    kDeleteAnswer,    // the answer to CH_DELETE_CHAR
    kRenameAnswer,    // the answer to CH_CHANGE_NAME
    kMapAccountId,    // 0x0283
    kMapEnter,        // 0x0073, 0x02EB or 0x0081
};

enum class StepAction {
    kAnswer,  // answer as the protocol says
    kClose,   // send what came before the step, then close the connection
    kStall,   // send what came before the step, then nothing more; the connection stays open
};

// Which of the three servers a connection reached.
enum class ServerRole { kAccount, kCharacter, kMap };

// A packet the server received.
struct ReceivedPacket {
    ServerRole role;
    std::vector<uint8_t> bytes;
    uint16_t Id() const { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
};

// The account, character and map servers of the login sequence on
// 127.0.0.1, each on a port the system picks. Packets are framed by the
// packet-length data file of the repository. Nothing runs on its own: the
// test calls Poll between the client's steps, and every call does what the
// sockets allow without waiting. Destroying the server closes every socket.
//
// The account server accepts or refuses logins by the accounts given and
// closes after its answer. The character server sends the account id as 4
// raw bytes after CH_ENTER, the second-password state when the account has
// one, and the character list; it selects, makes, deletes and renames
// characters. The map server checks 0x0436 against the session the account
// server opened and the character selected, then enters the map or refuses.
// On the map it answers the keep-alive 0x0360 with the server tick 0x007F,
// a walk 0x035F with the player's move 0x0087, and the request 0x00B2 to go
// back to the character selection (kind 1) with 0x00B3 kind 1. The request to
// restart (0x00B2 kind 0) sends the player to the start place with 0x0091,
// and the quit request 0x018A is allowed with 0x018B. A click on a portal
// (the NPC contact 0x0090 on an actor standing on a warp) walks the player
// onto it.
class LoginTestServer {
public:
    // Refusal codes of the server's own checks.
    static constexpr uint8_t kLoginUnknownAccount = 0;
    static constexpr uint8_t kLoginWrongPassword = 1;
    static constexpr uint8_t kEnterUnknownSession = 0;
    static constexpr uint8_t kSelectEmptySlot = 1;
    static constexpr uint8_t kMakeNameTaken = 0;
    static constexpr uint8_t kMakeSlotUnavailable = 3;
    static constexpr uint8_t kDeleteWrongEmail = 0;
    static constexpr uint8_t kDeleteUnknownCharacter = 1;
    static constexpr uint32_t kRenameRefused = 1;
    static constexpr uint8_t kMapUnknownSession = 0;
    // A character-server request made before the second password was given.
    static constexpr uint8_t kSecondPasswordMissing = 9;
    // The id the server gives the first character it makes.
    static constexpr uint32_t kFirstMadeCharacterId = 150001;
    // The bytes a connection may leave unsent (a client that does not read
    // what the server sends): a packet that would go past it closes the
    // connection instead.
    static constexpr size_t kSendCap = 4 * 1024 * 1024;

    // Frames packets by the repository's packet-length data file, or by the
    // data file given.
    LoginTestServer();
    explicit LoginTestServer(const std::filesystem::path& lengthFile);
    ~LoginTestServer();
    LoginTestServer(const LoginTestServer&) = delete;
    LoginTestServer& operator=(const LoginTestServer&) = delete;

    // False when the data file could not be read or a socket not opened;
    // Error() says why.
    bool Ready() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    uint16_t AccountPort() const;
    uint16_t CharacterPort() const;
    uint16_t MapPort() const;

    void AddAccount(TestAccount account);
    // The account's current state (characters made, deleted, renamed); null
    // when there is no such account.
    const TestAccount* FindAccount(const std::string& name) const;

    void SetStepAction(LoginStep step, StepAction action);
    // The name of the one character server in the acceptance's list.
    void SetServerName(std::string name) { m_serverName = std::move(name); }
    // Non-empty: the select answer is 0x0AC5 with this domain instead of 0x0071.
    void SetZoneDomain(std::string domain) { m_zoneDomain = std::move(domain); }
    // The map entry is 0x02EB (with the name style) instead of 0x0073.
    void SetLongMapEnter(bool enabled, uint8_t nameStyle = 0);
    void SetServerTick(uint32_t tick) { m_serverTick = tick; }

    // Orders every client that entered the map server to another map: a
    // zone change 0x0092 to this map server (the next entry places the
    // player at (x, y)), or a map move 0x0091 on this server. False when no
    // client has entered.
    bool SendZoneChange(const std::string& mapFileName, int16_t x, int16_t y);
    bool SendMapMove(const std::string& mapFileName, int16_t x, int16_t y);

    // Accepts new connections, reads and answers requests and writes what
    // the sockets take. One call is one round: each connection gets a fair
    // share of it (a bounded read, a bounded number of requests, and the
    // round's time taken in turn), so one busy client never holds up the
    // others; what is left waits for the next call.
    void Poll();
    // Waits up to `timeoutMs` for something for Poll to do: a new
    // connection, bytes to read or room to write; returns at once while
    // requests received earlier still wait to be handled.
    void WaitForActivity(int timeoutMs) const;

    // Every packet received, in order, over all connections.
    const std::vector<ReceivedPacket>& Received() const { return m_received; }
    size_t CountReceived(uint16_t id) const;
    // Connections closed because their bytes did not frame as packets, or
    // a request was shorter than its layout.
    int32_t ProtocolErrorCount() const { return m_protocolErrors; }
    // Connections that are open now.
    size_t OpenConnectionCount() const;

    // ---- The map's world, for a server that runs on its own ----

    // Listens for the account server on `accountPort` (0: a port the system
    // picks); the character and map servers always take free ports.
    LoginTestServer(const std::filesystem::path& lengthFile, uint16_t accountPort);

    // A rectangle of cells, both corners included.
    struct CellArea {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = -1;
        int32_t bottom = -1;
        bool Empty() const { return right < left || bottom < top; }
        bool Contains(int32_t x, int32_t y) const {
            return x >= left && x <= right && y >= top && y <= bottom;
        }
    };

    // An actor of a map: shown to every client on its map by the stand packet
    // 0x0078 after its map-loaded notice 0x007D (and again after each later one),
    // named by the answer 0x0095 to the name request 0x0368. An actor with a
    // wander area moves now and then to a walkable cell of that area (the move
    // 0x0086 on the server clock). Attacks on it move nobody: the fight is the
    // map games' business.
    struct WorldActor {
        uint32_t id = 0;
        std::string name;
        uint8_t objectType = 0;
        int16_t job = 0;
        // Milliseconds per cell.
        int16_t speed = 200;
        int32_t x = 0;
        int32_t y = 0;
        CellArea wanderArea;
        // The map it stands on, without ".gat"; empty: it is seen on every map.
        std::string mapName;
        // Gone from its map for now (a monster that died): not shown, named
        // or moved until ShowWorldActor brings it back.
        bool vanished = false;
    };

    // A warp: a player whose walk ends within `reach` cells of the cell
    // (x, y) of `mapName` is sent to the cell (toX, toY) of `toMapName` when
    // the walk is over.
    struct Warp {
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
        std::string toMapName;
        int32_t toX = 0;
        int32_t toY = 0;
        int32_t reach = 0;
    };

    // What the server did, for a log.
    enum class EventKind {
        kPacketReceived,  // role, packetId, size
        kPacketSent,      // role, packetId, size
        kBadPacket,       // role, packetId (unknown, or shorter than its layout): the connection was closed
        kPlayerAt,        // playerName, x, y: a player entered the map or walked
        kPlayerWarped,    // playerName, mapName, x, y: a warp sent the player there
        kPlayerRestarted, // playerName, mapName, x, y: a restart sent the player there
        kPlayerQuit,      // playerName: the player quit the game
        kPlayerLeft,      // playerName, mapName, x, y: the player's map connection closed
        kSendOverflow,    // role, size: a client left this many bytes unread, and was closed
    };
    struct Event {
        EventKind kind = EventKind::kPacketReceived;
        ServerRole role = ServerRole::kMap;
        uint16_t packetId = 0;
        size_t size = 0;
        std::string playerName;
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
    };
    void SetEventHandler(std::function<void(const Event&)> handler) { m_eventHandler = std::move(handler); }

    // The map's size in cells: a walk to a cell outside it, or to a cell
    // that `walkable` refuses, is not answered. Without a size every walk is.
    void SetMapSize(int32_t width, int32_t height, std::function<bool(int32_t x, int32_t y)> walkable = {});
    // The same for the map `mapName` (without ".gat"); a map without a size
    // of its own has the one above.
    void SetMapSize(const std::string& mapName, int32_t width, int32_t height,
                    std::function<bool(int32_t x, int32_t y)> walkable = {});
    void AddWarp(const Warp& warp) { m_warps.push_back(warp); }
    void AddWorldActor(const WorldActor& actor);
    const std::vector<WorldActor>& WorldActors() const { return m_worldActors; }
    // The world actor `id`; null when there is none.
    const WorldActor* FindWorldActor(uint32_t id) const;
    // Takes the actor off its map: the players there get the vanish packet
    // 0x0080 with `kind` (1: it died).
    void VanishWorldActor(uint32_t id, uint8_t kind);
    // Brings a vanished actor back at (x, y): the players of its map get its
    // stand packet.
    void ShowWorldActor(uint32_t id, int32_t x, int32_t y);
    // Moves the actor to (x, y) with the move 0x0086 at `nowMs`; its wander
    // waits until the move is over and a rest has passed. False when the
    // actor is unknown or vanished or the cell cannot be walked on.
    bool MoveWorldActor(uint32_t id, int32_t x, int32_t y, uint32_t nowMs);
    // Moves the wandering actors whose time has come, at the server time
    // `nowMs` (milliseconds, wrapping): each rests between 1 and 3 seconds
    // after its walk ends. Sends the players whose walk ended on a warp to
    // its other end.
    void AdvanceWorld(uint32_t nowMs);
    // The cell of the player `name` on the map server; nothing while no
    // connection plays that character.
    std::optional<std::pair<int32_t, int32_t>> PlayerCell(const std::string& name) const;
    // Where the characters made from now on start (the map's name without
    // ".gat" and the cell), and where a restart puts a player; by default
    // characters start where TestCharacter says and a restart is not served.
    void SetStartPlace(std::string mapName, uint16_t x, uint16_t y) {
        m_startPlace = StartPlace{std::move(mapName), x, y};
    }
    // False: Received() stays empty (a server that runs for hours).
    void SetKeepReceived(bool keep) { m_keepReceived = keep; }

    // A game played on the map: it hears the map-loaded notice and every
    // request of a client that entered the map server (after the server's
    // own handling), and answers through `reply`, one packet per call.
    class MapGame {
    public:
        using Reply = std::function<void(const std::vector<uint8_t>& packet)>;
        virtual ~MapGame() = default;
        virtual void OnMapLoaded(uint32_t accountId, const Reply& reply) = 0;
        virtual void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) = 0;
    };
    // Adds a game (not owned); every game hears every notice and request,
    // in the order they were added.
    void AddMapGame(MapGame* game) { m_mapGames.push_back(game); }

    // A player whose client has loaded the map: its account and character,
    // the map it plays on (without ".gat"), its cell and the server tick at
    // which its walk there is over.
    struct MapPlayer {
        uint32_t accountId = 0;
        std::string characterName;
        // The character's id and what others see of it.
        uint32_t characterId = 0;
        int16_t job = 0;
        uint8_t sex = 0;
        int16_t hairStyle = 0;
        int16_t baseLevel = 0;
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
        uint32_t arrivesAtMs = 0;
    };
    // The players on the map, in the order they connected.
    std::vector<MapPlayer> MapPlayers() const;
    // The player of `accountId` on the map; nothing when it is not there.
    std::optional<MapPlayer> FindMapPlayer(uint32_t accountId) const;
    // Queues `packet` to the map client of `accountId`; false when that
    // player is not on the map, or the packet would pass the send cap (the
    // connection is closed then).
    bool SendToMapPlayer(uint32_t accountId, const std::vector<uint8_t>& packet);
    // Moves the player of `accountId` to (x, y) of `mapName` (without
    // ".gat"): queues `packet`, the move that tells its client, and counts
    // the player on that map from now on, its map not loaded until the next
    // 0x007D; reported as a warp. False when that player is not on the map.
    bool MovePlayerToMap(uint32_t accountId, const std::string& mapName, int32_t x, int32_t y,
                         const std::vector<uint8_t>& packet);
    // Queues `packet` to every player that loaded the map `mapName`.
    void SendToMap(const std::string& mapName, const std::vector<uint8_t>& packet);

private:
    struct Listener;
    struct Connection;
    struct Session {
        std::string accountName;
        uint32_t loginCode1 = 0;
        uint32_t loginCode2 = 0;
        uint8_t sex = 0;
        std::optional<uint32_t> selectedCharacter;
    };

    void OpenListeners();
    void AcceptConnections();
    void ServeConnection(Connection& connection);
    // Reads one bounded chunk; false when the peer closed the connection.
    bool ReceiveInto(Connection& connection);
    void HandleRequests(Connection& connection);
    void CloseForBadPacket(Connection& connection, uint16_t packetId, size_t size);
    // Sends what the socket takes; false when the peer is gone.
    bool SendOutput(Connection& connection);
    // True when a connection holds a whole request not handled yet.
    bool HasWaitingRequest() const;
    void HandlePacket(Connection& connection, const std::vector<uint8_t>& packet);
    // The length of the packet at the front of `bytes`: 0 while it is not
    // complete, -1 when it cannot be framed.
    int32_t FramedLength(const uint8_t* bytes, size_t size) const;
    // Queues `bytes` as the answer of `step`, or closes or stalls the
    // connection as the test asked. False when nothing further may follow.
    bool Answer(Connection& connection, LoginStep step, const std::vector<uint8_t>& bytes);

    void HandleLogin(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleTokenLogin(Connection& connection, const std::vector<uint8_t>& packet);
    void AcceptLogin(Connection& connection, const TestAccount& account);
    void RefuseLogin(Connection& connection, uint32_t code, const std::string& blockDate, bool longForm);
    void HandleEnter(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleSecondPassword(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleSelect(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleMake(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleDelete(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleRename(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleMapEnter(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleKeepAlive(Connection& connection);
    void HandleWalk(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleRestart(Connection& connection, const std::vector<uint8_t>& packet);
    void HandleQuit(Connection& connection);
    void HandleContact(Connection& connection, const std::vector<uint8_t>& packet);
    // Hands the request to the map game, when there is one.
    void PlayMapGame(Connection& connection, const std::vector<uint8_t>& packet);
    // Queues `packet` to every connection that entered the map server.
    bool SendToMapClients(const std::vector<uint8_t>& packet);

    TestAccount* AccountOf(const Connection& connection);
    TestAccount* FindAccountByName(const std::string& name);
    bool NameTaken(const std::string& name) const;
    std::vector<uint8_t> CharacterList(const TestAccount& account) const;
    std::vector<uint8_t> SecondPasswordState(const TestAccount& account, uint16_t state) const;

    std::string m_error;
    std::optional<CPacketLengthTable> m_lengths;
    std::vector<std::unique_ptr<Listener>> m_listeners;
    std::vector<std::unique_ptr<Connection>> m_connections;
    // The connection the next round starts with, when the last one ran out
    // of time.
    size_t m_nextToServe = 0;
    std::vector<TestAccount> m_accounts;
    std::map<uint32_t, Session> m_sessions;  // by account id
    std::map<LoginStep, StepAction> m_stepActions;
    std::vector<ReceivedPacket> m_received;
    std::string m_serverName = "Test server";
    std::string m_zoneDomain;
    bool m_longMapEnter = false;
    uint8_t m_nameStyle = 0;
    uint32_t m_serverTick = 1000;
    // The cell of the next map entry after a zone change.
    std::optional<std::pair<int32_t, int32_t>> m_zoneEntryCell;
    uint32_t m_nextCharacterId = kFirstMadeCharacterId;
    int32_t m_protocolErrors = 0;

    // ---- The map's world ----
    void Open(const std::filesystem::path& lengthFile);
    void ReportPacket(EventKind kind, ServerRole role, uint16_t packetId, size_t size) const;
    void ReportPlayerAt(const Connection& connection, EventKind kind = EventKind::kPlayerAt) const;
    // Appends `bytes` (one packet) to the connection's output and reports it;
    // past the send cap the connection is closed instead (false).
    bool Queue(Connection& connection, const std::vector<uint8_t>& bytes) const;
    bool WalkableCell(const std::string& mapName, int32_t x, int32_t y) const;
    // Sends the player to (x, y) of `mapName` with 0x0091; its map counts as
    // not loaded until the next 0x007D.
    void SendPlayerToMap(Connection& connection, const std::string& mapName, int32_t x, int32_t y,
                         EventKind kind);
    // The warp whose cell the player's walk ends on, if any.
    const Warp* WarpAt(const Connection& connection) const;
    void TakeDueWarps(uint32_t nowMs);
    bool SeenOnMap(const WorldActor& actor, const std::string& mapName) const;
    WorldActor* FindActor(uint32_t id);
    void HandleMapLoaded(Connection& connection);
    void HandleNameRequest(Connection& connection, const std::vector<uint8_t>& packet);
    // Answers with the player's move 0x0087 from its cell to (x1, y1) and
    // keeps the new cell; nothing when that cell cannot be walked on.
    void MovePlayer(Connection& connection, int32_t x1, int32_t y1);
    // Queues `packet` to every connection that loaded the actor's map.
    void SendToActorMap(const WorldActor& actor, const std::vector<uint8_t>& packet);
    // Sends the actor's move from its cell to (x, y) to the players of its map.
    void SendActorMove(const WorldActor& actor, int32_t x, int32_t y, uint32_t nowMs);
    void Wander(size_t index, uint32_t nowMs);
    uint32_t RestMs();

    uint16_t m_accountPortWanted = 0;
    std::function<void(const Event&)> m_eventHandler;
    struct MapSize {
        int32_t width = 0;
        int32_t height = 0;
        std::function<bool(int32_t, int32_t)> walkable;
    };
    // By map name; the key "" is the size of every other map.
    std::map<std::string, MapSize> m_mapSizes;
    std::vector<Warp> m_warps;
    std::vector<WorldActor> m_worldActors;
    // Where each actor id stands in m_worldActors (a crowd has thousands).
    std::unordered_map<uint32_t, size_t> m_actorIndex;
    // When each world actor moves next; nothing until the first AdvanceWorld.
    std::vector<std::optional<uint32_t>> m_nextMoveAt;
    std::minstd_rand m_wanderRandom{20260101};
    bool m_keepReceived = true;
    std::vector<MapGame*> m_mapGames;
    struct StartPlace {
        std::string mapName;
        uint16_t x = 0;
        uint16_t y = 0;
    };
    std::optional<StartPlace> m_startPlace;
};

}  // namespace testkit
