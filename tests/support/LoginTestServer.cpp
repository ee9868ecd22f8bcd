/*
 * Plays the account, character and map servers of the login sequence on three loopback listeners,
 * without a thread of its own: the owner's calls to Poll accept connections, cut received bytes
 * into packets, hand them to the handler for the listener's role and send the answers. An accepted
 * login stores a session, and entering the character server, selecting a character and entering
 * the map server are checked against it, so a client has to take the steps in that order. Login
 * answers go through Answer, where a test can script a step to close or stall, while most map
 * traffic goes straight to Queue. The map's world of wandering actors and timed warps moves when
 * AdvanceWorld is called.
 */
#include "support/LoginTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "net/PackedPosition.h"
#include "platform/ByteStream.h"
#include "support/PacketLengthFile.h"
#include "support/SourceTree.h"

namespace testkit {

namespace {

// Request and answer ids of the login sequence.
constexpr uint16_t kLogin = 0x0064;
constexpr uint16_t kTokenLogin = 0x0825;
// Two forms of the same acceptance, chosen by TestAccount::acceptWithToken. The second also
// carries the web token, a flag byte and 128 more bytes in the server entry.
constexpr uint16_t kAcceptLoginPlain = 0x0069;
constexpr uint16_t kAcceptLoginWithToken = 0x0AC4;
constexpr uint16_t kRefuseLogin = 0x006A;
constexpr uint16_t kRefuseLoginLong = 0x083E;
constexpr uint16_t kEnter = 0x0065;
constexpr uint16_t kAcceptEnter = 0x006B;
constexpr uint16_t kRefuseEnter = 0x006C;
constexpr uint16_t kSecondPasswordLogin = 0x08B9;
// A state value inside the 0x08B9 packet, not a packet id.
constexpr uint16_t kSecondPasswordAccepted = 0;
constexpr uint16_t kSecondPasswordCheck = 0x08B8;
constexpr uint16_t kSecondPasswordChange = 0x08BE;
constexpr uint16_t kSecondPasswordNew = 0x08BA;
constexpr uint16_t kSelectCharacter = 0x0066;
// The same answer in two forms: the domain form is used when a zone domain is set and appends a
// 128-byte field to the address form.
constexpr uint16_t kNotifyZoneServer = 0x0071;
constexpr uint16_t kNotifyZoneServerDomain = 0x0AC5;
constexpr uint16_t kMakeCharacter = 0x0A39;
constexpr uint16_t kAcceptMake = 0x006D;
constexpr uint16_t kRefuseMake = 0x006E;
constexpr uint16_t kDeleteCharacter = 0x0068;
constexpr uint16_t kAcceptDelete = 0x006F;
constexpr uint16_t kRefuseDelete = 0x0070;
constexpr uint16_t kChangeName = 0x08FC;
constexpr uint16_t kChangeNameResult = 0x08FD;
constexpr uint16_t kMapEnterRequest = 0x0436;
constexpr uint16_t kMapAccountId = 0x0283;
constexpr uint16_t kMapAccepted = 0x0073;
constexpr uint16_t kMapAcceptedLong = 0x02EB;
constexpr uint16_t kMapRefused = 0x0081;
constexpr uint16_t kKeepAlive = 0x0360;
constexpr uint16_t kServerTick = 0x007F;
constexpr uint16_t kWalk = 0x035F;
constexpr uint16_t kPlayerMove = 0x0087;
constexpr uint16_t kMapMove = 0x0091;
constexpr uint16_t kZoneChange = 0x0092;
constexpr uint16_t kMapLoaded = 0x007D;
constexpr uint16_t kNameRequest = 0x0368;
constexpr uint16_t kActorName = 0x0095;
constexpr uint16_t kActorStand = 0x0078;
constexpr uint16_t kActorMove = 0x0086;
constexpr uint16_t kActOnTarget = 0x0437;
constexpr uint16_t kRestart = 0x00B2;
constexpr uint16_t kRestartAnswer = 0x00B3;
// The two values HandleRestart acts on in the byte at offset 2 of the restart request; the second
// is also the code sent back in its answer.
constexpr uint8_t kRestartInPlace = 0;
constexpr uint8_t kRestartToCharacterSelection = 1;
constexpr uint16_t kQuit = 0x018A;
constexpr uint16_t kQuitAnswer = 0x018B;
constexpr uint16_t kQuitAllowed = 0;
constexpr uint16_t kActorVanish = 0x0080;
constexpr uint16_t kContactNpc = 0x0090;
// The start point of a move lies in the middle of its cell (sixteenths).
constexpr uint8_t kCellMiddle = 8;

// The login request holds the name at offset 6, so with 24 bytes for the name the password begins
// at 30, where HandleLogin compares it.
constexpr size_t kAccountNameSize = 24;
constexpr size_t kPasswordSize = 24;
// Equal to the size RequestLayoutSize demands for a token login, so the subtraction in
// HandleTokenLogin cannot wrap. A request of exactly 92 bytes carries an empty token.
constexpr size_t kTokenOffset = 92;
constexpr size_t kLastLoginTimeSize = 26;
constexpr size_t kBlockDateSize = 20;
constexpr size_t kServerNameSize = 20;
constexpr size_t kDomainSize = 128;
constexpr size_t kEmailSize = 40;
// Second-password entries follow one another from offset 6: the check ends at 6 + 4 = 10 and the
// change, with two entries, at 14, which are the sizes RequestLayoutSize demands.
constexpr size_t kSecondPasswordSize = 4;
// What one poll round does for one connection at most: the bytes it reads
// and the requests it handles. The rest waits for the next round, so that
// one busy connection cannot hold up the others.
constexpr size_t kReadChunk = 65536;
constexpr size_t kRequestsPerRound = 256;
// The received bytes a connection may hold unhandled; reading stops there
// until its requests are handled (the sender then waits on its socket).
constexpr size_t kReceiveCapacity = 4 * kReadChunk;
// How long one poll round serves connections before the rest wait for the
// next round, taken in turn.
constexpr std::chrono::milliseconds kRoundBudget{20};
// New connections taken per listener and round.
constexpr int kAcceptsPerRound = 64;
// How long a player takes to walk one cell (the client's normal speed).
constexpr uint32_t kPlayerMsPerCell = 150;

// The steps of a walk from one cell to another (a diagonal step is one).
int32_t CellsBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The longer axis decides, because a diagonal step covers one cell on both axes at once. From
    // (10, 10) to (13, 12) the distances are 3 and 2, so the walk takes 3 steps.
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

// The bytes each served request's layout needs; the data file may give a
// different length.
size_t RequestLayoutSize(uint16_t id) {
    // HandleRequests drops shorter packets before dispatch, so the handlers read fixed offsets
    // without checks of their own. A size must therefore cover the last offset its handler reads:
    // the map entry reads byte 18 and needs 19, the character's making reads byte 35 and needs 36.
    // Raise the number here when a handler starts to read further. Ids not listed need just their
    // two id bytes.
    switch (id) {
        case kLogin:
            return 55;
        case kTokenLogin:
            return 92;
        case kEnter:
            return 17;
        case kSecondPasswordCheck:
            return 10;
        case kSecondPasswordChange:
            return 14;
        case kSecondPasswordNew:
            return 10;
        case kSelectCharacter:
            return 3;
        case kMakeCharacter:
            return 36;
        case kDeleteCharacter:
            return 46;
        case kChangeName:
            return 30;
        case kMapEnterRequest:
            return 19;
        case kKeepAlive:
            return 6;
        case kWalk:
            return 5;
        case kNameRequest:
            return 6;
        case kActOnTarget:
            return 7;
        case kRestart:
            return 3;
        case kQuit:
            return 4;
        case kContactNpc:
            return 7;
        default:
            return 2;
    }
}

// Gives the bytes a text takes up as a fixed-size packet field, so that an expected value can be
// compared with the received field byte for byte.
std::vector<uint8_t> Fixed(std::string_view text, size_t size) {
    platform::ByteWriter writer;
    WriteFixedText(writer, text, size);
    return std::move(writer.Bytes());
}

// Reads low byte first, whatever the host's byte order: the bytes 64 00 give 0x0064. There is no
// bounds check, so the caller must know that offset + 1 lies inside the data.
uint16_t U16At(const uint8_t* bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t offset) { return U16At(bytes.data(), offset); }

// Low word first, built from two 16-bit reads; four bytes must be present from `offset` on.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(U16At(bytes, offset)) |
           (static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

// The field is cut at the packet's end, so a short packet gives a shorter text. `offset` itself
// must not lie beyond the end, or the unsigned subtraction would wrap and the cut would have no
// effect.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    return ReadFixedText(bytes.data() + offset, std::min(size, bytes.size() - offset));
}

// 127.0.0.1 as a u32 in network byte order.
void WriteLoopbackAddress(platform::ByteWriter& writer) {
    // Written byte by byte, so the order on the wire does not depend on the host.
    for (const uint8_t part : {127, 0, 0, 1}) writer.U8(part);
}

// A 3-byte packet: the id and a u8 code.
std::vector<uint8_t> CodePacket(uint16_t id, uint8_t code) {
    // The id goes low byte first, so id 0x006C with code 3 becomes 6C 00 03.
    return {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), code};
}

// A packet with the length word at offset 2 filled in.
std::vector<uint8_t> WithLengthWord(platform::ByteWriter& writer) {
    // The caller must have written a 16-bit placeholder right after the id, since the patch
    // overwrites what stands there. The length counts the whole packet, id and length word
    // included, and must fit in 16 bits.
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

// Owns one file descriptor and closes it when destroyed; a negative value stands for no socket and
// is left alone. Copying is deleted so that two owners cannot close the same number, which by then
// might belong to another socket. That also rules out moving, which is why listeners and
// connections are held through unique_ptr.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

}  // namespace

// One listening socket with the role its connections take over. The socket is created together
// with the object and may be negative on failure, which OpenListeners checks. It has to be
// non-blocking, because AcceptConnections calls accept until nothing is left.
struct LoginTestServer::Listener {
    explicit Listener(ServerRole serverRole) : role(serverRole) {}
    ServerRole role;
    Descriptor socket{::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    uint16_t port = 0;
};

// The state of one accepted socket, from accept until Poll erases it. The role is fixed by the
// listener it came from and decides which requests are understood and which of the fields below
// are used.
struct LoginTestServer::Connection {
    // kOpen handles requests. kClosing handles none but still sends what is queued, then becomes
    // kGone. kStalled handles none either and stays connected until the peer closes or a send
    // fails. kGone is a mark: the object remains in m_connections until the end of Poll, so loops
    // over the connections can set it without invalidating their iterators.
    enum class State { kOpen, kClosing, kStalled, kGone };

    Connection(int descriptor, ServerRole serverRole) : socket(descriptor), role(serverRole) {}
    Descriptor socket;
    ServerRole role;
    State state = State::kOpen;
    // Bytes received but not yet handled as packets. ReceiveInto keeps this at or below
    // kReceiveCapacity.
    ByteQueue input;
    // Bytes waiting for the socket to take them. Packets enter through Queue, which limits the
    // size to kSendCap.
    ByteQueue output;
    // The account that entered the character or map server on this connection.
    std::optional<uint32_t> accountId;
    // The player's cell on the map server.
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Selecting, making, deleting and renaming a character are refused while this is false.
    // HandleEnter sets it at once for an account without a second password.
    bool secondPasswordGiven = false;
    // The character playing on the map server, and whether its map is
    // loaded (0x007D came).
    std::string characterName;
    // The rest of that character's record.
    TestCharacter character;
    // Cleared again by each server-side move to another map. While it is false the player gets no
    // actor packets and is missing from MapPlayers.
    bool mapLoaded = false;
    // The map the player plays on, without ".gat".
    std::string mapName;
    // When the player's last walk is over, and the warp it ends on.
    uint32_t walkEndsAt = 0;
    // An index into m_warps, set when a walk ends within a warp's reach; TakeDueWarps acts on it
    // once walkEndsAt is reached.
    std::optional<size_t> warpIndex;
};

LoginTestServer::LoginTestServer() : LoginTestServer(SourcePath("src/net/packet_lengths.tsv")) {}

LoginTestServer::LoginTestServer(const std::filesystem::path& lengthFile) { Open(lengthFile); }

// The wanted port is stored in the initialiser list because Open creates the listeners right away
// and OpenListeners reads it there. With 0 the system picks the port.
LoginTestServer::LoginTestServer(const std::filesystem::path& lengthFile, uint16_t accountPort)
    : m_accountPortWanted(accountPort) {
    Open(lengthFile);
}

// The length table comes first, because no byte can be cut into packets without it. When the file
// cannot be read, m_error holds the reason and no listener is opened.
void LoginTestServer::Open(const std::filesystem::path& lengthFile) {
    std::optional<std::vector<PacketLenEntry>> entries = ReadPacketLengthFile(lengthFile, m_error);
    if (!entries) return;
    m_lengths.emplace(std::move(*entries));
    OpenListeners();
}

// Defined here, where Listener and Connection are complete types; unique_ptr cannot destroy a type
// that is merely declared.
LoginTestServer::~LoginTestServer() = default;

// Opens the listeners in the order account, character, map. The port getters index m_listeners by
// position, so this order must stay as it is. The first failure sets m_error and stops; listeners
// opened before it stay in the vector.
void LoginTestServer::OpenListeners() {
    for (const ServerRole role : {ServerRole::kAccount, ServerRole::kCharacter, ServerRole::kMap}) {
        auto listener = std::make_unique<Listener>(role);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        const int socket = listener->socket.Get();
        if (role == ServerRole::kAccount && m_accountPortWanted != 0) {
            // A fixed port is taken again at once after a restart.
            const int reuse = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
            address.sin_port = htons(m_accountPortWanted);
        }
        // The checks run left to right and stop at the first failure. getsockname writes the bound
        // address back into `address`, which is how a port picked by the system becomes known; for
        // a fixed port it returns the same number.
        if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(socket, 8) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            m_error = std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno);
            return;
        }
        listener->port = ntohs(address.sin_port);
        m_listeners.push_back(std::move(listener));
    }
}

// The three getters give 0 until the server is ready, so the index is used when the listeners
// exist.
uint16_t LoginTestServer::AccountPort() const { return Ready() ? m_listeners[0]->port : 0; }
uint16_t LoginTestServer::CharacterPort() const { return Ready() ? m_listeners[1]->port : 0; }
uint16_t LoginTestServer::MapPort() const { return Ready() ? m_listeners[2]->port : 0; }

// Names are not checked for duplicates; FindAccount returns the first account with a given name,
// so a second one under that name cannot log in.
void LoginTestServer::AddAccount(TestAccount account) { m_accounts.push_back(std::move(account)); }

const TestAccount* LoginTestServer::FindAccount(const std::string& name) const {
    auto found = std::find_if(m_accounts.begin(), m_accounts.end(),
                              [&](const TestAccount& account) { return account.name == name; });
    return found != m_accounts.end() ? &*found : nullptr;
}

// Shares the const lookup. Casting const away is valid here because this method is non-const, so
// the accounts themselves are not const objects.
TestAccount* LoginTestServer::FindAccountByName(const std::string& name) {
    return const_cast<TestAccount*>(FindAccount(name));
}

// Goes from the connection's account id to the session and from its account name to the account.
// The result is null before a successful enter request, and HandlePacket checks that once for the
// character-server handlers, which then dereference it unchecked.
TestAccount* LoginTestServer::AccountOf(const Connection& connection) {
    if (!connection.accountId) return nullptr;
    auto session = m_sessions.find(*connection.accountId);
    return session != m_sessions.end() ? FindAccountByName(session->second.accountName) : nullptr;
}

// Holds until it is set again for the same step. A step without an entry is answered normally.
void LoginTestServer::SetStepAction(LoginStep step, StepAction action) { m_stepActions[step] = action; }

// `nameStyle` is stored either way but is sent just in the long form of the map acceptance.
void LoginTestServer::SetLongMapEnter(bool enabled, uint8_t nameStyle) {
    m_longMapEnter = enabled;
    m_nameStyle = nameStyle;
}

// Counts over all three servers together. It sees packets recorded while m_keepReceived was set,
// including ones too short for their layout.
size_t LoginTestServer::CountReceived(uint16_t id) const {
    return static_cast<size_t>(
        std::count_if(m_received.begin(), m_received.end(),
                      [id](const ReceivedPacket& packet) { return packet.Id() == id; }));
}

size_t LoginTestServer::OpenConnectionCount() const { return m_connections.size(); }

// One round: take new connections, serve the present ones in turn, then erase those that are gone.
// Erasing waits until the serving loop is over, so the indexes used there stay valid.
void LoginTestServer::Poll() {
    if (!Ready()) return;
    AcceptConnections();
    const auto roundEnd = std::chrono::steady_clock::now() + kRoundBudget;
    const size_t count = m_connections.size();
    for (size_t served = 0; served < count; ++served) {
        // The start index rotates so that a spent time budget does not favour the front of the
        // list. With 5 connections and m_nextToServe at 3, a budget that ends after two of them
        // has served 3 and 4, and the next round starts at (3 + 1 + 1) % 5 = 0. The budget is
        // tested after serving, so a round with connections serves at least one.
        ServeConnection(*m_connections[(m_nextToServe + served) % count]);
        if (std::chrono::steady_clock::now() >= roundEnd) {
            m_nextToServe = (m_nextToServe + served + 1) % count;
            break;
        }
    }
    std::erase_if(m_connections, [this](const std::unique_ptr<Connection>& connection) {
        if (connection->state != Connection::State::kGone) return false;
        // characterName is filled on an accepted map entry, so a connection that was refused or
        // never entered leaves without an event. The handler runs while the vector is being
        // compacted and must not call methods that walk the connections.
        if (connection->role == ServerRole::kMap && !connection->characterName.empty())
            ReportPlayerAt(*connection, EventKind::kPlayerLeft);
        return true;
    });
    // Erasing may have shortened the list below the remembered index.
    if (m_nextToServe >= m_connections.size()) m_nextToServe = 0;
}

// Any result but 0 counts: a negative one is a malformed packet, which needs a round too so that
// its connection gets closed.
bool LoginTestServer::HasWaitingRequest() const {
    return std::any_of(m_connections.begin(), m_connections.end(), [this](const std::unique_ptr<Connection>& each) {
        return each->state == Connection::State::kOpen &&
               FramedLength(each->input.Data(), each->input.Size()) != 0;
    });
}

void LoginTestServer::WaitForActivity(int timeoutMs) const {
    if (!Ready()) return;
    std::vector<pollfd> descriptors;
    for (const std::unique_ptr<Listener>& listener : m_listeners)
        descriptors.push_back({listener->socket.Get(), POLLIN, 0});
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        // Room to send is asked for just when output waits. An idle socket is nearly always
        // writable, so asking without need would end the wait at once and make the caller spin.
        const short events = static_cast<short>(POLLIN | (connection->output.Empty() ? 0 : POLLOUT));
        descriptors.push_back({connection->socket.Get(), events, 0});
    }
    // Requests left over from the last round already sit in our own buffer, where poll() cannot
    // see them. With such a request waiting the timeout becomes 0, or it would lie there until new
    // bytes came.
    poll(descriptors.data(), descriptors.size(), HasWaitingRequest() ? 0 : timeoutMs);
}

void LoginTestServer::AcceptConnections() {
    for (const std::unique_ptr<Listener>& listener : m_listeners) {
        for (int accepted = 0; accepted < kAcceptsPerRound; ++accepted) {
            // Accepted sockets do not inherit the listener's non-blocking mode on Linux, so the
            // flags are given again. A negative result ends this listener's turn, whether its
            // queue is empty or accept failed.
            const int descriptor =
                accept4(listener->socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (descriptor < 0) break;
            m_connections.push_back(std::make_unique<Connection>(descriptor, listener->role));
        }
    }
}

// One round for one connection: reads what the socket has (one chunk at
// most, and no more than the receive buffer holds), handles the requests
// that came (kRequestsPerRound at most) and sends what the socket takes.
void LoginTestServer::ServeConnection(Connection& connection) {
    // The peer's close is remembered rather than acted on, so that requests which arrived before
    // it are still handled and counted in this round.
    const bool peerClosed = !ReceiveInto(connection);
    HandleRequests(connection);
    if (connection.state == Connection::State::kGone) return;
    // After the peer's close nothing more is sent, as the first test ends the condition before
    // SendOutput runs. A kClosing connection ends once its output is empty, so the last answer
    // reaches the socket before the close.
    if (peerClosed || !SendOutput(connection) ||
        (connection.state == Connection::State::kClosing && connection.output.Empty())) {
        connection.state = Connection::State::kGone;
    }
}

// Returns false when the peer has closed or the socket has failed; having nothing to read is not a
// failure.
bool LoginTestServer::ReceiveInto(Connection& connection) {
    // A connection that closes or stalls no longer listens, but its bytes
    // are still read, so that the peer's close is seen.
    const bool keep = connection.state == Connection::State::kOpen;
    // With 250000 bytes held, 262144 - 250000 = 12144 may still be read. A packet with a length
    // word has at most 65535 bytes, so a full buffer contains at least its first packet complete
    // and can drain again.
    const size_t room = keep ? std::min(kReadChunk, kReceiveCapacity - connection.input.Size()) : kReadChunk;
    // Asking recv for 0 bytes would return 0, which below means that the peer has closed.
    if (room == 0) return true;
    uint8_t chunk[kReadChunk];
    const ssize_t got = recv(connection.socket.Get(), chunk, room, 0);
    if (got > 0) {
        if (keep) connection.input.Append(chunk, static_cast<size_t>(got));
        return true;
    }
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

// Takes complete packets off the input one by one until the round's limit, an incomplete packet,
// or a handler that changes the state. The bytes that remain are kept for the next round.
void LoginTestServer::HandleRequests(Connection& connection) {
    for (size_t handled = 0; handled < kRequestsPerRound && connection.state == Connection::State::kOpen;
         ++handled) {
        const int32_t length = FramedLength(connection.input.Data(), connection.input.Size());
        if (length == 0) return;
        if (length < 0) {
            // A negative length implies that at least two bytes are there, so the id can be read.
            // The size is reported as 0 because the packet's end is unknown, and without it the
            // stream cannot be followed any further.
            CloseForBadPacket(connection, U16At(connection.input.Data(), 0), 0);
            return;
        }
        // The packet is copied out so that its bytes can leave the queue before the handler runs.
        const std::vector<uint8_t> packet(connection.input.Data(), connection.input.Data() + length);
        connection.input.Consume(static_cast<size_t>(length));
        if (m_keepReceived) m_received.push_back({connection.role, packet});
        ReportPacket(EventKind::kPacketReceived, connection.role, U16At(packet.data(), 0), packet.size());
        // The length file decides where a packet ends, the layout what a handler may read; this
        // check joins the two. It comes after recording, so a short packet is reported as received
        // and then as bad.
        if (packet.size() < RequestLayoutSize(U16At(packet.data(), 0))) {
            CloseForBadPacket(connection, U16At(packet.data(), 0), packet.size());
            return;
        }
        HandlePacket(connection, packet);
    }
}

// Goes straight to kGone, not kClosing, so answers still waiting in the output are dropped.
void LoginTestServer::CloseForBadPacket(Connection& connection, uint16_t packetId, size_t size) {
    ++m_protocolErrors;
    ReportPacket(EventKind::kBadPacket, connection.role, packetId, size);
    connection.state = Connection::State::kGone;
}

// Sends until the output is empty or the socket takes no more. True means the connection is still
// usable, even with bytes left for the next round; false means it has failed.
bool LoginTestServer::SendOutput(Connection& connection) {
    while (!connection.output.Empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would by default end the whole test process.
        const ssize_t sent =
            send(connection.socket.Get(), connection.output.Data(), connection.output.Size(), MSG_NOSIGNAL);
        if (sent <= 0) return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        connection.output.Consume(static_cast<size_t>(sent));
    }
    return true;
}

// Gives the length of the first packet when it is complete, 0 when more bytes are needed and -1
// when the stream cannot be framed. For a variable packet whose length word says 100, the result
// is 0 while 60 bytes are held and 100 once all of them are there.
int32_t LoginTestServer::FramedLength(const uint8_t* bytes, size_t size) const {
    if (size < 2) return 0;
    const PacketLenEntry* entry = m_lengths->Find(U16At(bytes, 0));
    if (entry == nullptr) return -1;
    int32_t length = entry->length;
    if (entry->variable) {
        if (size < 4) return 0;
        length = U16At(bytes, 2);
        // The word counts the id and itself, so less than 4 is impossible, and the table's length
        // is the minimum for variable packets. Rejecting small values also keeps a zero word from
        // being mistaken for an incomplete packet, which would wait for ever.
        if (length < 4 || length < entry->length) return -1;
    }
    return size >= static_cast<size_t>(length) ? length : 0;
}

// Applies the action scripted for the step. True says that the step was not scripted to close or
// stall; it does not say that the bytes were sent. Callers use the result to skip the changes that
// belong to a given answer, and to leave the state set here as it is. On kClose, output queued
// earlier still goes out.
bool LoginTestServer::Answer(Connection& connection, LoginStep step, const std::vector<uint8_t>& bytes) {
    auto scripted = m_stepActions.find(step);
    const StepAction action = scripted != m_stepActions.end() ? scripted->second : StepAction::kAnswer;
    if (action == StepAction::kClose) {
        connection.state = Connection::State::kClosing;
        return false;
    }
    if (action == StepAction::kStall) {
        connection.state = Connection::State::kStalled;
        return false;
    }
    // The raw prefix has no packet id. Queue would report its first two bytes as one, so it is
    // appended directly.
    if (step == LoginStep::kRawPrefix) {
        connection.output.Append(bytes);
    } else {
        Queue(connection, bytes);
    }
    return true;
}

// Picks the handler by role and id. A known packet that the role does not serve is ignored without
// an answer, though it has already been recorded and reported.
void LoginTestServer::HandlePacket(Connection& connection, const std::vector<uint8_t>& packet) {
    const uint16_t id = U16At(packet, 0);
    switch (connection.role) {
        case ServerRole::kAccount:
            if (id == kLogin) HandleLogin(connection, packet);
            if (id == kTokenLogin) HandleTokenLogin(connection, packet);
            return;
        case ServerRole::kCharacter:
            if (id == kEnter) {
                HandleEnter(connection, packet);
                return;
            }
            // The handlers below dereference AccountOf without a check and rely on this line.
            // Entering comes before it because that request is what sets the account id.
            if (AccountOf(connection) == nullptr) return;
            if (id == kSecondPasswordCheck || id == kSecondPasswordChange || id == kSecondPasswordNew) {
                HandleSecondPassword(connection, packet);
            }
            if (id == kSelectCharacter) HandleSelect(connection, packet);
            if (id == kMakeCharacter) HandleMake(connection, packet);
            if (id == kDeleteCharacter) HandleDelete(connection, packet);
            if (id == kChangeName) HandleRename(connection, packet);
            return;
        case ServerRole::kMap:
            // The entry is handled before the account check for the same reason. After an accepted
            // entry the same packet goes on to PlayMapGame, so the games see it as a request as
            // well.
            if (id == kMapEnterRequest) HandleMapEnter(connection, packet);
            if (!connection.accountId) return;
            if (id == kKeepAlive) HandleKeepAlive(connection);
            if (id == kWalk) HandleWalk(connection, packet);
            if (id == kMapLoaded) HandleMapLoaded(connection);
            if (id == kNameRequest) HandleNameRequest(connection, packet);
            if (id == kRestart) HandleRestart(connection, packet);
            if (id == kQuit) HandleQuit(connection);
            if (id == kContactNpc) HandleContact(connection, packet);
            // The games come last, so on the map-loaded notice the world's stand packets are
            // queued ahead of what a game sends.
            PlayMapGame(connection, packet);
            return;
    }
}

void LoginTestServer::PlayMapGame(Connection& connection, const std::vector<uint8_t>& packet) {
    if (m_mapGames.empty() || !connection.accountId) return;
    // The reply refers to this connection and must not be kept beyond the call, because the
    // connection is destroyed once it is gone.
    const MapGame::Reply reply = [this, &connection](const std::vector<uint8_t>& bytes) { Queue(connection, bytes); };
    for (MapGame* game : m_mapGames) {
        if (U16At(packet, 0) == kMapLoaded) {
            game->OnMapLoaded(*connection.accountId, reply);
        } else {
            game->OnRequest(*connection.accountId, packet, reply);
        }
    }
}

// A snapshot by value of the players whose map is loaded. A player between a map move and its
// loaded notice is left out, and so is one whose connection is closing or stalled.
std::vector<LoginTestServer::MapPlayer> LoginTestServer::MapPlayers() const {
    std::vector<MapPlayer> players;
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role == ServerRole::kMap && connection->mapLoaded && connection->accountId &&
            connection->state == Connection::State::kOpen)
            players.push_back({*connection->accountId, connection->characterName, connection->character.id,
                               connection->character.job, connection->character.sex,
                               connection->character.hairStyle, connection->character.baseLevel,
                               connection->mapName, connection->cellX, connection->cellY, connection->walkEndsAt});
    }
    return players;
}

std::optional<LoginTestServer::MapPlayer> LoginTestServer::FindMapPlayer(uint32_t accountId) const {
    for (const MapPlayer& player : MapPlayers()) {
        if (player.accountId == accountId) return player;
    }
    return std::nullopt;
}

// False when no such player is on a loaded map, or when the packet would overflow that player's
// output. An account id that is not set compares unequal to every number.
bool LoginTestServer::SendToMapPlayer(uint32_t accountId, const std::vector<uint8_t>& packet) {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role == ServerRole::kMap && connection->mapLoaded && connection->accountId == accountId &&
            connection->state == Connection::State::kOpen) {
            return Queue(*connection, packet);
        }
    }
    return false;
}

// Sends the caller's packet, which has to tell the client about the move, and brings the server's
// view of the player in line with it.
bool LoginTestServer::MovePlayerToMap(uint32_t accountId, const std::string& mapName, int32_t x, int32_t y,
                                      const std::vector<uint8_t>& packet) {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role != ServerRole::kMap || !connection->mapLoaded || connection->accountId != accountId ||
            connection->state != Connection::State::kOpen)
            continue;
        // Queued first, so that a failed send leaves the player's map and cell as they were.
        if (!Queue(*connection, packet)) return false;
        connection->mapName = mapName;
        connection->cellX = x;
        connection->cellY = y;
        // Ends the current walk. With the warp cleared too, a warp reached on the old map cannot
        // fire on the new one.
        connection->walkEndsAt = m_serverTick;
        connection->mapLoaded = false;
        connection->warpIndex.reset();
        ReportPlayerAt(*connection, EventKind::kPlayerWarped);
        return true;
    }
    return false;
}

// ---- account server ----

void LoginTestServer::HandleLogin(Connection& connection, const std::vector<uint8_t>& packet) {
    // An unknown name and a wrong password are refused with different codes, and AcceptLogin may
    // still refuse an account that passes both checks.
    const TestAccount* account = FindAccount(TextAt(packet, 6, kAccountNameSize));
    if (account == nullptr) {
        RefuseLogin(connection, kLoginUnknownAccount, {}, false);
        return;
    }
    const std::vector<uint8_t> expected = Fixed(account->password, kPasswordSize);
    if (!std::equal(expected.begin(), expected.end(), packet.begin() + 30)) {
        RefuseLogin(connection, kLoginWrongPassword, {}, false);
        return;
    }
    AcceptLogin(connection, *account);
}

void LoginTestServer::HandleTokenLogin(Connection& connection, const std::vector<uint8_t>& packet) {
    const TestAccount* account = FindAccount(TextAt(packet, 9, kAccountNameSize));
    if (account == nullptr) {
        RefuseLogin(connection, kLoginUnknownAccount, {}, false);
        return;
    }
    const std::string token = TextAt(packet, kTokenOffset, packet.size() - kTokenOffset);
    // An account without a launch token cannot log in this way. Without the first test, a request
    // with an empty token would match it.
    if (account->launchToken.empty() || token != account->launchToken) {
        RefuseLogin(connection, kLoginWrongPassword, {}, false);
        return;
    }
    AcceptLogin(connection, *account);
}

void LoginTestServer::AcceptLogin(Connection& connection, const TestAccount& account) {
    // Checked here, after the credentials, so that the password login and the token login share
    // it.
    if (account.loginRefusal) {
        RefuseLogin(connection, *account.loginRefusal, account.blockDate, account.longLoginRefusal);
        return;
    }
    // The session is what the other two servers check. A new login replaces the old one and clears
    // the selected character, so the map cannot be entered on an earlier selection.
    m_sessions[account.id] = Session{account.name, account.loginCode1, account.loginCode2, account.sex, {}};

    platform::ByteWriter writer;
    writer.U16(account.acceptWithToken ? kAcceptLoginWithToken : kAcceptLoginPlain);
    // Placeholder for the length word that WithLengthWord fills in at the end.
    writer.U16(0);
    writer.U32(account.loginCode1);
    writer.U32(account.id);
    writer.U32(account.loginCode2);
    WriteLoopbackAddress(writer);
    WriteFixedText(writer, "2026-01-01 00:00:00.000", kLastLoginTimeSize);
    writer.U8(account.sex);
    if (account.acceptWithToken) {
        for (const uint8_t byte : account.webToken) writer.U8(byte);
        writer.U8(account.microblogFlag);
    }
    WriteLoopbackAddress(writer);
    // The acceptance names our own character listener, which is where the client connects next.
    writer.U16(CharacterPort());
    WriteFixedText(writer, m_serverName, kServerNameSize);
    writer.U16(0);  // user count
    writer.U16(0);  // state
    writer.U16(0);  // new flag
    if (account.acceptWithToken) writer.Zeros(128);
    // The account server's work ends with its answer, and kClosing lets the answer go out first.
    // The state is set just when the answer was given, so a scripted stall is not turned into a
    // close.
    if (Answer(connection, LoginStep::kAccountAnswer, WithLengthWord(writer))) {
        connection.state = Connection::State::kClosing;
    }
}

// The two forms differ in the width of the code: 2 + 1 + 20 = 23 bytes in the short one and 2 + 4
// + 20 = 26 in the long one. The short form keeps the low 8 bits of the code.
void LoginTestServer::RefuseLogin(Connection& connection, uint32_t code, const std::string& blockDate,
                                  bool longForm) {
    platform::ByteWriter writer;
    writer.U16(longForm ? kRefuseLoginLong : kRefuseLogin);
    if (longForm) {
        writer.U32(code);
    } else {
        writer.U8(static_cast<uint8_t>(code));
    }
    WriteFixedText(writer, blockDate, kBlockDateSize);
    if (Answer(connection, LoginStep::kAccountAnswer, writer.Bytes())) {
        connection.state = Connection::State::kClosing;
    }
}

// ---- character server ----

void LoginTestServer::HandleEnter(Connection& connection, const std::vector<uint8_t>& packet) {
    const uint32_t accountId = U32At(packet, 2);
    platform::ByteWriter prefix;
    prefix.U32(accountId);
    // The bare account id goes out before the session is checked, so it also precedes a refusal.
    if (!Answer(connection, LoginStep::kRawPrefix, prefix.Bytes())) return;

    auto session = m_sessions.find(accountId);
    // The id, both login codes and the sex must match what the login stored; any difference is
    // answered like an unknown session.
    const bool known = session != m_sessions.end() && session->second.loginCode1 == U32At(packet, 6) &&
                       session->second.loginCode2 == U32At(packet, 10) && session->second.sex == packet[16];
    const TestAccount* account = known ? FindAccountByName(session->second.accountName) : nullptr;
    if (account == nullptr || account->enterRefusal) {
        const uint8_t code = account != nullptr ? *account->enterRefusal : kEnterUnknownSession;
        if (Answer(connection, LoginStep::kCharacterList, CodePacket(kRefuseEnter, code))) {
            connection.state = Connection::State::kClosing;
        }
        return;
    }
    // Set before the second-password exchange, because HandlePacket ignores those requests on a
    // connection without an account.
    connection.accountId = accountId;
    connection.secondPasswordGiven = account->secondPassword.empty();
    // The state is sent ahead of the character list, and the list follows at once without waiting
    // for the entry; the requests on characters are what stays locked. A step scripted to close or
    // stall holds back the list as well.
    if (!account->secondPassword.empty() &&
        !Answer(connection, LoginStep::kSecondPassword,
                SecondPasswordState(*account, account->secondPasswordState))) {
        return;
    }
    if (account->secondPassword.empty() && account->announceNoSecondPassword &&
        !Answer(connection, LoginStep::kSecondPassword,
                SecondPasswordState(*account, kSecondPasswordAccepted))) {
        return;
    }
    Answer(connection, LoginStep::kCharacterList, CharacterList(*account));
}

// The fixed part is 2 + 2 + 3 + 20 = 27 bytes, and an account without characters gets just that.
// The records follow in the order of the account's vector, not by slot.
std::vector<uint8_t> LoginTestServer::CharacterList(const TestAccount& account) const {
    platform::ByteWriter writer;
    writer.U16(kAcceptEnter);
    writer.U16(0);
    writer.U8(account.slotCount);
    writer.U8(account.normalSlots);
    writer.U8(account.premiumSlots);
    writer.Zeros(20);
    for (const TestCharacter& character : account.characters) writer.Append(WriteCharacterRecord(character));
    return WithLengthWord(writer);
}

// The seed is passed to the client, but HandleSecondPassword compares entries as they arrive, so
// the account's second password must be the text that the client puts on the wire.
std::vector<uint8_t> LoginTestServer::SecondPasswordState(const TestAccount& account, uint16_t state) const {
    platform::ByteWriter writer;
    writer.U16(kSecondPasswordLogin);
    writer.U32(account.secondPasswordSeed);
    writer.U32(account.id);
    writer.U16(state);
    return std::move(writer.Bytes());
}

// The check (0x08B8: entry 1), the change (0x08BE: entry 1, then the new
// entry 3) and the first password (0x08BA: entry 3) are answered with the
// second-password state: 0 when accepted, else the account's state again.
void LoginTestServer::HandleSecondPassword(Connection& connection, const std::vector<uint8_t>& packet) {
    TestAccount& account = *AccountOf(connection);
    if (account.secondPassword.empty() || U32At(packet, 2) != account.id) return;
    const uint16_t id = U16At(packet, 0);
    const std::string entry = TextAt(packet, 6, kSecondPasswordSize);
    bool accepted = false;
    if (id == kSecondPasswordNew) {
        account.secondPassword = entry;
        accepted = true;
    } else if (entry == account.secondPassword) {
        if (id == kSecondPasswordChange) account.secondPassword = TextAt(packet, 10, kSecondPasswordSize);
        accepted = true;
    }
    // Once given it stays given: a later wrong entry does not lock the connection again.
    connection.secondPasswordGiven = connection.secondPasswordGiven || accepted;
    Answer(connection, LoginStep::kSecondPassword,
           SecondPasswordState(account, accepted ? 0 : account.secondPasswordState));
}

void LoginTestServer::HandleSelect(Connection& connection, const std::vector<uint8_t>& packet) {
    const TestAccount& account = *AccountOf(connection);
    auto character = std::find_if(account.characters.begin(), account.characters.end(),
                                  [&](const TestCharacter& each) { return each.slot == packet[2]; });
    // A refusal leaves the connection open, so the client can choose again. A missing second
    // password takes precedence over the account's scripted refusal, and that over the empty slot.
    if (!connection.secondPasswordGiven || character == account.characters.end() || account.selectRefusal) {
        uint8_t code = account.selectRefusal.value_or(kSelectEmptySlot);
        if (!connection.secondPasswordGiven) code = kSecondPasswordMissing;
        Answer(connection, LoginStep::kZoneServer, CodePacket(kRefuseEnter, code));
        return;
    }
    // HandleMapEnter accepts just this character, so a later selection replaces an earlier one.
    m_sessions[account.id].selectedCharacter = character->id;
    platform::ByteWriter writer;
    writer.U16(m_zoneDomain.empty() ? kNotifyZoneServer : kNotifyZoneServerDomain);
    writer.U32(character->id);
    WriteFixedText(writer, character->mapName + ".gat", kMapNameSize);
    WriteLoopbackAddress(writer);
    writer.U16(MapPort());
    if (!m_zoneDomain.empty()) WriteFixedText(writer, m_zoneDomain, kDomainSize);
    Answer(connection, LoginStep::kZoneServer, writer.Bytes());
}

// Searches the characters of all accounts and compares exactly, upper and lower case included.
bool LoginTestServer::NameTaken(const std::string& name) const {
    return std::any_of(m_accounts.begin(), m_accounts.end(), [&](const TestAccount& account) {
        return std::any_of(account.characters.begin(), account.characters.end(),
                           [&](const TestCharacter& character) { return character.name == name; });
    });
}

void LoginTestServer::HandleMake(Connection& connection, const std::vector<uint8_t>& packet) {
    TestAccount& account = *AccountOf(connection);
    TestCharacter character;
    character.name = TextAt(packet, 2, kCharacterNameSize);
    character.slot = packet[26];
    character.hairColour = U16At(packet, 27);
    character.hairStyle = static_cast<int16_t>(U16At(packet, 29));
    character.job = static_cast<int16_t>(U16At(packet, 31));
    character.sex = packet[35];
    // Without a start place the new character keeps the place that TestCharacter starts with.
    if (m_startPlace) {
        character.mapName = m_startPlace->mapName;
        character.x = m_startPlace->x;
        character.y = m_startPlace->y;
    }
    const bool slotTaken =
        std::any_of(account.characters.begin(), account.characters.end(),
                    [&](const TestCharacter& each) { return each.slot == character.slot; });
    // The first reason that applies is sent: the second password, then the slot, then the name.
    // With a slotCount of 9, slots 0 to 8 are valid.
    std::optional<uint8_t> refusal;
    if (!connection.secondPasswordGiven) {
        refusal = kSecondPasswordMissing;
    } else if (character.slot >= account.slotCount || slotTaken) {
        refusal = kMakeSlotUnavailable;
    } else if (character.name.empty() || NameTaken(character.name)) {
        refusal = kMakeNameTaken;
    }
    if (refusal) {
        Answer(connection, LoginStep::kMakeAnswer, CodePacket(kRefuseMake, *refusal));
        return;
    }
    character.id = m_nextCharacterId++;
    platform::ByteWriter writer;
    writer.U16(kAcceptMake);
    writer.Append(WriteCharacterRecord(character));
    // The account changes only when the answer was given, so after a scripted stall or close a new
    // login shows the old list. The id drawn above is used up all the same.
    if (Answer(connection, LoginStep::kMakeAnswer, writer.Bytes())) account.characters.push_back(character);
}

void LoginTestServer::HandleDelete(Connection& connection, const std::vector<uint8_t>& packet) {
    TestAccount& account = *AccountOf(connection);
    const uint32_t characterId = U32At(packet, 2);
    auto character = std::find_if(account.characters.begin(), account.characters.end(),
                                  [&](const TestCharacter& each) { return each.id == characterId; });
    std::optional<uint8_t> refusal;
    if (!connection.secondPasswordGiven) {
        refusal = kSecondPasswordMissing;
    } else if (character == account.characters.end()) {
        refusal = kDeleteUnknownCharacter;
    } else if (TextAt(packet, 6, kEmailSize) != account.email) {
        refusal = kDeleteWrongEmail;
    }
    if (refusal) {
        Answer(connection, LoginStep::kDeleteAnswer, CodePacket(kRefuseDelete, *refusal));
        return;
    }
    // The acceptance is the bare two-byte id. The character is erased after it, so a scripted
    // close or stall leaves it in the account.
    if (Answer(connection, LoginStep::kDeleteAnswer,
               {static_cast<uint8_t>(kAcceptDelete), static_cast<uint8_t>(kAcceptDelete >> 8)}))
        account.characters.erase(character);
}

void LoginTestServer::HandleRename(Connection& connection, const std::vector<uint8_t>& packet) {
    TestAccount& account = *AccountOf(connection);
    const uint32_t characterId = U32At(packet, 2);
    const std::string name = TextAt(packet, 6, kCharacterNameSize);
    auto character = std::find_if(account.characters.begin(), account.characters.end(),
                                  [&](const TestCharacter& each) { return each.id == characterId; });
    // The order matters: the iterator is read after it is known not to be the end. A character's
    // present name counts as taken, so renaming it to itself is refused.
    const bool allowed = connection.secondPasswordGiven && character != account.characters.end() &&
                         character->renameAllowed && !name.empty() && !NameTaken(name);
    platform::ByteWriter writer;
    writer.U16(kChangeNameResult);
    writer.U32(allowed ? 0 : kRenameRefused);
    if (Answer(connection, LoginStep::kRenameAnswer, writer.Bytes()) && allowed) {
        character->name = name;
        // One rename uses up the permission.
        character->renameAllowed = false;
    }
}

// ---- map server ----

void LoginTestServer::HandleMapEnter(Connection& connection, const std::vector<uint8_t>& packet) {
    const uint32_t accountId = U32At(packet, 2);
    const uint32_t characterId = U32At(packet, 6);
    auto session = m_sessions.find(accountId);
    // The map server checks the first login code, the sex and the character last selected, so an
    // entry without a selection on the character server is refused.
    const bool known = session != m_sessions.end() && session->second.loginCode1 == U32At(packet, 10) &&
                       session->second.sex == packet[18] && session->second.selectedCharacter == characterId;
    const TestAccount* account = known ? FindAccountByName(session->second.accountName) : nullptr;
    const TestCharacter* character = nullptr;
    if (account != nullptr) {
        auto found = std::find_if(account->characters.begin(), account->characters.end(),
                                  [&](const TestCharacter& each) { return each.id == characterId; });
        character = found != account->characters.end() ? &*found : nullptr;
    }
    // `account` may be null just when `character` is null, so testing the character first keeps
    // both reads of mapRefusal valid.
    if (character == nullptr || account->mapRefusal) {
        const uint8_t code = character != nullptr ? *account->mapRefusal : kMapUnknownSession;
        if (Answer(connection, LoginStep::kMapEnter, CodePacket(kMapRefused, code))) {
            connection.state = Connection::State::kClosing;
        }
        return;
    }
    connection.accountId = accountId;
    // A cell left by SendZoneChange overrides the character's own place. It serves one entry, the
    // next accepted one, and is cleared below.
    connection.cellX = m_zoneEntryCell ? m_zoneEntryCell->first : character->x;
    connection.cellY = m_zoneEntryCell ? m_zoneEntryCell->second : character->y;
    connection.characterName = character->name;
    connection.character = *character;
    connection.mapName = character->mapName;
    m_zoneEntryCell.reset();
    ReportPlayerAt(connection);

    platform::ByteWriter accountIdPacket;
    accountIdPacket.U16(kMapAccountId);
    accountIdPacket.U32(accountId);
    if (!Answer(connection, LoginStep::kMapAccountId, accountIdPacket.Bytes())) return;

    platform::ByteWriter writer;
    writer.U16(m_longMapEnter ? kMapAcceptedLong : kMapAccepted);
    writer.U32(m_serverTick);
    for (const uint8_t byte :
         PackPosition(static_cast<uint16_t>(connection.cellX), static_cast<uint16_t>(connection.cellY), 0))
        writer.U8(byte);
    writer.Zeros(2);
    if (m_longMapEnter) {
        writer.U8(m_nameStyle);
        writer.U8(0);
    }
    Answer(connection, LoginStep::kMapEnter, writer.Bytes());
}

// Shares the kMapEnter step with the map's acceptance, so scripting that step to close or stall
// also holds back the ticks. MovePlayer does the same for walks.
void LoginTestServer::HandleKeepAlive(Connection& connection) {
    platform::ByteWriter writer;
    writer.U16(kServerTick);
    writer.U32(m_serverTick);
    Answer(connection, LoginStep::kMapEnter, writer.Bytes());
}

// The way back to the character selection: the client then leaves the map
// server and enters the character server again. A restart sends the player
// to the start place.
void LoginTestServer::HandleRestart(Connection& connection, const std::vector<uint8_t>& packet) {
    if (packet[2] == kRestartToCharacterSelection) {
        Queue(connection, CodePacket(kRestartAnswer, kRestartToCharacterSelection));
        return;
    }
    // Without a start place a restart on the map is ignored and gets no answer.
    if (packet[2] != kRestartInPlace || !m_startPlace) return;
    SendPlayerToMap(connection, m_startPlace->mapName, m_startPlace->x, m_startPlace->y,
                    EventKind::kPlayerRestarted);
}

// Allowed without conditions. The connection stays open for the client to close, and Poll then
// reports kPlayerLeft after the kPlayerQuit sent here.
void LoginTestServer::HandleQuit(Connection& connection) {
    platform::ByteWriter writer;
    writer.U16(kQuitAnswer);
    writer.U16(kQuitAllowed);
    Queue(connection, writer.Bytes());
    ReportPlayerAt(connection, EventKind::kPlayerQuit);
}

// Map names are kept without ".gat" and the packet wants it, so it is added here and callers pass
// the bare name. Clearing mapLoaded holds back actor packets until the client reports the new map,
// and clearing the warp keeps TakeDueWarps from sending the player again.
void LoginTestServer::SendPlayerToMap(Connection& connection, const std::string& mapName, int32_t x, int32_t y,
                                      EventKind kind) {
    platform::ByteWriter writer;
    writer.U16(kMapMove);
    WriteFixedText(writer, mapName + ".gat", kMapNameSize);
    writer.U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y));
    Queue(connection, writer.Bytes());
    connection.mapName = mapName;
    connection.cellX = x;
    connection.cellY = y;
    connection.walkEndsAt = m_serverTick;
    connection.mapLoaded = false;
    connection.warpIndex.reset();
    ReportPlayerAt(connection, kind);
}

// The walk's 3-byte position (x in bits 0-9, y in bits 10-19) becomes the
// end of a move from the player's cell, whose start point is the middle of
// that cell; the player is at the end cell afterwards.
void LoginTestServer::HandleWalk(Connection& connection, const std::vector<uint8_t>& packet) {
    // The bytes 19 03 20 give x = (0x19 << 2) | 0 = 100 and y = (3 << 4) | 2 = 50. The low four
    // bits of the last byte are not used.
    const int32_t x1 = (packet[2] << 2) | (packet[3] >> 6);
    const int32_t y1 = ((packet[3] & 0x3F) << 4) | (packet[4] >> 4);
    MovePlayer(connection, x1, y1);
}

// A target that cannot be walked on is ignored without an answer. Otherwise the player stands on
// the end cell at once, and walkEndsAt alone remembers how long the client still shows the walk.
void LoginTestServer::MovePlayer(Connection& connection, int32_t x1, int32_t y1) {
    if (!WalkableCell(connection.mapName, x1, y1)) return;
    const int32_t x0 = connection.cellX;
    const int32_t y0 = connection.cellY;
    platform::ByteWriter writer;
    writer.U16(kPlayerMove);
    writer.U32(m_serverTick);
    // Four 10-bit coordinates are packed without gaps into five bytes, and a sixth holds the start
    // point inside the cell. A move from (100, 50) to (103, 52) becomes 19 03 21 9C 34 88.
    writer.U8(static_cast<uint8_t>(x0 >> 2));
    writer.U8(static_cast<uint8_t>(((x0 & 0x03) << 6) | ((y0 >> 4) & 0x3F)));
    writer.U8(static_cast<uint8_t>(((y0 & 0x0F) << 4) | ((x1 >> 6) & 0x0F)));
    writer.U8(static_cast<uint8_t>(((x1 & 0x3F) << 2) | ((y1 >> 8) & 0x03)));
    writer.U8(static_cast<uint8_t>(y1 & 0xFF));
    writer.U8(static_cast<uint8_t>((kCellMiddle << 4) | kCellMiddle));
    if (Answer(connection, LoginStep::kMapEnter, writer.Bytes())) {
        connection.cellX = x1;
        connection.cellY = y1;
        const auto cells = static_cast<uint32_t>(CellsBetween(x0, y0, x1, y1));
        // From (100, 50) to (103, 52) is 3 cells, so the walk ends 3 * 150 = 450 ms after the
        // present tick.
        connection.walkEndsAt = m_serverTick + cells * kPlayerMsPerCell;
        ReportPlayerAt(connection);
        const Warp* warp = WarpAt(connection);
        // Every new walk forgets the warp of the one before, so a player who turns away in time is
        // not warped.
        connection.warpIndex.reset();
        if (warp != nullptr) connection.warpIndex = static_cast<size_t>(warp - m_warps.data());
    }
}

// Looks at the cell where the walk ends; crossing a warp on the way does not count. The reach is a
// square around the warp, and where several overlap the first one added to the list wins.
const LoginTestServer::Warp* LoginTestServer::WarpAt(const Connection& connection) const {
    for (const Warp& warp : m_warps) {
        if (warp.mapName == connection.mapName &&
            CellsBetween(warp.x, warp.y, connection.cellX, connection.cellY) <= warp.reach)
            return &warp;
    }
    return nullptr;
}

// Unlike SendToMap, this also reaches clients that have not reported their map as loaded. True
// means that there was at least one client to send to.
bool LoginTestServer::SendToMapClients(const std::vector<uint8_t>& packet) {
    bool sent = false;
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role != ServerRole::kMap || !connection->accountId ||
            connection->state != Connection::State::kOpen)
            continue;
        Queue(*connection, packet);
        sent = true;
    }
    return sent;
}

bool LoginTestServer::SendZoneChange(const std::string& mapFileName, int16_t x, int16_t y) {
    platform::ByteWriter writer;
    writer.U16(kZoneChange);
    WriteFixedText(writer, mapFileName, kMapNameSize);
    writer.U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y));
    WriteLoopbackAddress(writer);
    writer.U16(MapPort());
    if (!SendToMapClients(writer.Bytes())) return false;
    // Remembered for the next map entry, and just when a client was told to change.
    m_zoneEntryCell = std::make_pair(int32_t{x}, int32_t{y});
    return true;
}

// Sends the packet and leaves the server's view of the players untouched, unlike SendPlayerToMap.
// The name goes out as given, so the caller includes the extension.
bool LoginTestServer::SendMapMove(const std::string& mapFileName, int16_t x, int16_t y) {
    platform::ByteWriter writer;
    writer.U16(kMapMove);
    WriteFixedText(writer, mapFileName, kMapNameSize);
    writer.U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y));
    return SendToMapClients(writer.Bytes());
}

// ---- the map's world ----

namespace {

constexpr uint32_t kShortestRestMs = 1000;
constexpr uint32_t kLongestRestMs = 3000;
// How far a wandering actor goes in one walk, in cells along each axis.
constexpr int32_t kWanderReach = 3;
// A bound on the search, so an actor with no free cell nearby costs a fixed amount of work.
constexpr int32_t kWanderTries = 8;
constexpr size_t kActorStandLength = 55;

// True when `time` is `now` or before it, on a clock that wraps.
bool Reached(uint32_t time, uint32_t now) { return static_cast<int32_t>(now - time) >= 0; }


// The older stand packet: object type at 2, id at 3, speed at 7, job at 15
// and the packed cell at 47; every other field is zero.
std::vector<uint8_t> StandPacket(const LoginTestServer::WorldActor& actor) {
    platform::ByteWriter writer;
    writer.U16(kActorStand);
    writer.U8(actor.objectType);
    writer.U32(actor.id);
    writer.U16(static_cast<uint16_t>(actor.speed));
    writer.Zeros(6);  // body, health and effect state
    writer.U16(static_cast<uint16_t>(actor.job));
    writer.Zeros(30);
    for (const uint8_t byte : PackPosition(static_cast<uint16_t>(actor.x), static_cast<uint16_t>(actor.y), 0))
        writer.U8(byte);
    // Fills up to the fixed length of 55. The fields before it must stay shorter than that,
    // because the subtraction is unsigned.
    writer.Zeros(kActorStandLength - writer.Size());
    return std::move(writer.Bytes());
}

}  // namespace

// The handler is called directly, in the middle of the work being reported, so a slow one holds up
// the round.
void LoginTestServer::ReportPacket(EventKind kind, ServerRole role, uint16_t packetId, size_t size) const {
    if (!m_eventHandler) return;
    Event event;
    event.kind = kind;
    event.role = role;
    event.packetId = packetId;
    event.size = size;
    m_eventHandler(event);
}

// Reads the map and the cell from the connection, so callers update those before reporting.
void LoginTestServer::ReportPlayerAt(const Connection& connection, EventKind kind) const {
    if (!m_eventHandler) return;
    Event event;
    event.kind = kind;
    event.playerName = connection.characterName;
    event.mapName = connection.mapName;
    event.x = connection.cellX;
    event.y = connection.cellY;
    m_eventHandler(event);
}

// Adds to the output; the bytes leave when ServeConnection next serves the connection. A peer that
// does not read would let the output grow without limit, so a packet that would exceed kSendCap
// drops the output and ends the connection. Reaching the cap exactly is still accepted.
bool LoginTestServer::Queue(Connection& connection, const std::vector<uint8_t>& bytes) const {
    if (connection.state == Connection::State::kGone) return false;
    if (connection.output.Size() + bytes.size() > kSendCap) {
        ReportPacket(EventKind::kSendOverflow, connection.role, 0, connection.output.Size() + bytes.size());
        connection.output.Clear();
        connection.state = Connection::State::kGone;
        return false;
    }
    connection.output.Append(bytes);
    if (bytes.size() >= 2) {
        ReportPacket(EventKind::kPacketSent, connection.role, U16At(bytes, 0), bytes.size());
    }
    return true;
}

void LoginTestServer::SetMapSize(int32_t width, int32_t height,
                                 std::function<bool(int32_t, int32_t)> walkable) {
    SetMapSize("", width, height, std::move(walkable));
}

void LoginTestServer::SetMapSize(const std::string& mapName, int32_t width, int32_t height,
                                 std::function<bool(int32_t, int32_t)> walkable) {
    m_mapSizes[mapName] = MapSize{width, height, std::move(walkable)};
}

// The map's own entry comes first, then the one set without a map name. Without either, or with a
// width or height of 0 or less, every cell is walkable. `walkable` is asked just about cells
// inside the bounds, so it may index a grid directly.
bool LoginTestServer::WalkableCell(const std::string& mapName, int32_t x, int32_t y) const {
    auto found = m_mapSizes.find(mapName);
    if (found == m_mapSizes.end()) found = m_mapSizes.find("");
    if (found == m_mapSizes.end()) return true;
    const MapSize& size = found->second;
    if (size.width <= 0 || size.height <= 0) return true;
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return false;
    return !size.walkable || size.walkable(x, y);
}

// m_worldActors and m_nextMoveAt grow together and share their index, which m_actorIndex finds by
// id. Actors taken off the map are marked as vanished, not erased, which keeps those indexes
// right. For a repeated id the first actor stays the one found. Clients already on the map are not
// told; they see the actor at their next map-loaded notice.
void LoginTestServer::AddWorldActor(const WorldActor& actor) {
    m_actorIndex.emplace(actor.id, m_worldActors.size());
    m_worldActors.push_back(actor);
    m_nextMoveAt.emplace_back();
}

bool LoginTestServer::SeenOnMap(const WorldActor& actor, const std::string& mapName) const {
    return !actor.vanished && (actor.mapName.empty() || actor.mapName == mapName);
}

// The pointer leads into the vector and is valid until the next AddWorldActor.
LoginTestServer::WorldActor* LoginTestServer::FindActor(uint32_t id) {
    const auto found = m_actorIndex.find(id);
    return found != m_actorIndex.end() ? &m_worldActors[found->second] : nullptr;
}

const LoginTestServer::WorldActor* LoginTestServer::FindWorldActor(uint32_t id) const {
    return const_cast<LoginTestServer*>(this)->FindActor(id);
}

// An actor that has already vanished is skipped, so clients get one vanish packet for each
// disappearance.
void LoginTestServer::VanishWorldActor(uint32_t id, uint8_t kind) {
    WorldActor* actor = FindActor(id);
    if (actor == nullptr || actor->vanished) return;
    platform::ByteWriter writer;
    writer.U16(kActorVanish);
    writer.U32(id);
    writer.U8(kind);
    SendToActorMap(*actor, writer.Bytes());
    actor->vanished = true;
}

// Also places an actor that is still visible. The cell is not checked against the map. Clearing
// the next move makes AdvanceWorld draw a new rest before the actor wanders again.
void LoginTestServer::ShowWorldActor(uint32_t id, int32_t x, int32_t y) {
    WorldActor* actor = FindActor(id);
    if (actor == nullptr) return;
    actor->vanished = false;
    actor->x = x;
    actor->y = y;
    m_nextMoveAt[static_cast<size_t>(actor - m_worldActors.data())].reset();
    SendToActorMap(*actor, StandPacket(*actor));
}

bool LoginTestServer::MoveWorldActor(uint32_t id, int32_t x, int32_t y, uint32_t nowMs) {
    WorldActor* actor = FindActor(id);
    if (actor == nullptr || actor->vanished || !WalkableCell(actor->mapName, x, y)) return false;
    // Sent before the cell is changed, because the packet and the distance below both start from
    // the old cell.
    SendActorMove(*actor, x, y, nowMs);
    // Keeps the actor from wandering off during the walk. `speed` is milliseconds per cell, so 4
    // cells at 150 put the next move 600 + 1000 = 1600 ms after nowMs.
    m_nextMoveAt[static_cast<size_t>(actor - m_worldActors.data())] =
        nowMs + static_cast<uint32_t>(CellsBetween(actor->x, actor->y, x, y) * actor->speed) + kShortestRestMs;
    actor->x = x;
    actor->y = y;
    return true;
}

void LoginTestServer::SendActorMove(const WorldActor& actor, int32_t x, int32_t y, uint32_t nowMs) {
    platform::ByteWriter writer;
    writer.U16(kActorMove);
    writer.U32(actor.id);
    for (const uint8_t byte : PackMove({actor.x, actor.y, x, y, kCellMiddle, kCellMiddle})) writer.U8(byte);
    writer.U32(nowMs);
    SendToActorMap(actor, writer.Bytes());
}

std::optional<std::pair<int32_t, int32_t>> LoginTestServer::PlayerCell(const std::string& name) const {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role == ServerRole::kMap && connection->accountId &&
            connection->characterName == name)
            return std::make_pair(connection->cellX, connection->cellY);
    }
    return std::nullopt;
}

void LoginTestServer::HandleMapLoaded(Connection& connection) {
    // Set before anything else, as the server-wide sends skip players without it. The client then
    // gets a stand packet for each actor seen on its map, and a repeated notice sends them again.
    connection.mapLoaded = true;
    for (const WorldActor& actor : m_worldActors) {
        if (SeenOnMap(actor, connection.mapName)) Queue(connection, StandPacket(actor));
    }
}

void LoginTestServer::HandleNameRequest(Connection& connection, const std::vector<uint8_t>& packet) {
    const uint32_t id = U32At(packet, 2);
    std::optional<std::string> name;
    for (const WorldActor& actor : m_worldActors) {
        if (actor.id == id && SeenOnMap(actor, connection.mapName)) name = actor.name;
    }
    // An unknown or vanished id, or an actor of another map, gets no answer.
    if (!name) return;
    platform::ByteWriter writer;
    writer.U16(kActorName);
    writer.U32(id);
    WriteFixedText(writer, *name, kCharacterNameSize);
    Queue(connection, writer.Bytes());
}

// An attack on an actor of the map walks the player to the cell next to it
// on the player's side; the world has no fight, so nothing else follows.
// A click on an actor that stands on a warp (a portal) walks the player onto
// it, and so through the warp.
void LoginTestServer::HandleContact(Connection& connection, const std::vector<uint8_t>& packet) {
    const WorldActor* actor = FindWorldActor(U32At(packet, 2));
    if (actor == nullptr || !SeenOnMap(*actor, connection.mapName)) return;
    for (const Warp& warp : m_warps) {
        // The warp must lie on the actor's very cell; its reach does not count here. The walk
        // started by MovePlayer records the warp, and TakeDueWarps carries it out when the walk is
        // over.
        if (warp.mapName == connection.mapName && warp.x == actor->x && warp.y == actor->y) {
            MovePlayer(connection, actor->x, actor->y);
            return;
        }
    }
}

// Does not look at `vanished`, so it can also carry the vanish packet. An actor without a map name
// is shown on every map.
void LoginTestServer::SendToActorMap(const WorldActor& actor, const std::vector<uint8_t>& packet) {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role == ServerRole::kMap && connection->mapLoaded &&
            connection->state == Connection::State::kOpen &&
            (actor.mapName.empty() || actor.mapName == connection->mapName))
            Queue(*connection, packet);
    }
}

void LoginTestServer::SendToMap(const std::string& mapName, const std::vector<uint8_t>& packet) {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        if (connection->role == ServerRole::kMap && connection->mapLoaded &&
            connection->state == Connection::State::kOpen && connection->mapName == mapName)
            Queue(*connection, packet);
    }
}

void LoginTestServer::TakeDueWarps(uint32_t nowMs) {
    for (const std::unique_ptr<Connection>& connection : m_connections) {
        // The comparison survives the tick's wrap: a walk that ends at 0xFFFFFF00 counts as over
        // at 0x00000100, since the difference is 512 and not negative.
        if (!connection->warpIndex || !Reached(connection->walkEndsAt, nowMs) ||
            connection->state != Connection::State::kOpen)
            continue;
        // A copy, so the target stays the same through the call even if an event handler adds
        // warps.
        const Warp warp = m_warps[*connection->warpIndex];
        SendPlayerToMap(*connection, warp.toMapName, warp.toX, warp.toY, EventKind::kPlayerWarped);
    }
}

// Both ends are included. Rests and steps draw from the same generator, so an added draw changes
// all the movements after it.
uint32_t LoginTestServer::RestMs() {
    std::uniform_int_distribution<uint32_t> rest(kShortestRestMs, kLongestRestMs);
    return rest(m_wanderRandom);
}

// Moves the world to `nowMs`, which must come from the same clock as m_serverTick, because the
// ends of walks are computed from that. Steps happen just when this is called; a late call delays
// moves but does not make up for missed ones.
void LoginTestServer::AdvanceWorld(uint32_t nowMs) {
    TakeDueWarps(nowMs);
    for (size_t index = 0; index < m_worldActors.size(); ++index) {
        if (m_worldActors[index].wanderArea.Empty() || m_worldActors[index].vanished) continue;
        std::optional<uint32_t>& next = m_nextMoveAt[index];
        if (!next) {
            // The first sight of an actor gives it a rest, not a move, so that actors added
            // together do not all set off at once.
            next = nowMs + RestMs();
        } else if (Reached(*next, nowMs)) {
            Wander(index, nowMs);
        }
    }
}

// Picks a walkable cell of the actor's area near its cell and sends the move;
// when no try finds one, the actor rests and tries again later.
void LoginTestServer::Wander(size_t index, uint32_t nowMs) {
    WorldActor& actor = m_worldActors[index];
    std::uniform_int_distribution<int32_t> step(-kWanderReach, kWanderReach);
    for (int32_t attempt = 0; attempt < kWanderTries; ++attempt) {
        const int32_t x = actor.x + step(m_wanderRandom);
        const int32_t y = actor.y + step(m_wanderRandom);
        // Rejects the actor's own cell, cells outside its area and cells that cannot be walked on.
        // Just the end cell is tested, not the way to it.
        if ((x == actor.x && y == actor.y) || !actor.wanderArea.Contains(x, y) ||
            !WalkableCell(actor.mapName, x, y))
            continue;
        // The move must be sent and the distance taken before the cell changes, since both start
        // from the old cell.
        SendActorMove(actor, x, y, nowMs);
        const int32_t cells = CellsBetween(actor.x, actor.y, x, y);
        actor.x = x;
        actor.y = y;
        // The rest begins after the walk: 3 cells at speed 200 take 600 ms, so the next move comes
        // 1600 to 3600 ms after nowMs.
        m_nextMoveAt[index] = nowMs + static_cast<uint32_t>(cells * actor.speed) + RestMs();
        return;
    }
    m_nextMoveAt[index] = nowMs + RestMs();
}

}  // namespace testkit
