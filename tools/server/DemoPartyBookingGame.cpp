/*
 * Keeps at most one open booking per player and answers the requests that create, search, change
 * and end it. OnRequest checks the sender, the request id and the exact length, and the handlers
 * rely on that when they read fixed offsets. The bookings live in one map ordered by a rising
 * index, which gives searches their order and lets a client go on from the last index it saw.
 * Changes reach other players through TellOthers, and each removal goes through Remove. Tick has
 * to run regularly, since nothing else ends the booking of a player who is gone.
 */
#include "server/DemoPartyBookingGame.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

constexpr uint16_t kRegisterRequest = 0x0802;
constexpr uint16_t kRegisterAnswer = 0x0803;
constexpr uint16_t kSearchRequest = 0x0804;
constexpr uint16_t kSearchPage = 0x0805;
constexpr uint16_t kWithdrawRequest = 0x0806;
constexpr uint16_t kWithdrawAnswer = 0x0807;
constexpr uint16_t kJobsRequest = 0x0808;
constexpr uint16_t kNewBooking = 0x0809;
constexpr uint16_t kJobsChanged = 0x080A;
constexpr uint16_t kBookingGone = 0x080B;

// Lengths include the 2-byte id: 2 + level 2 + map code 2 + six jobs of 2 make 18.
constexpr size_t kRegisterLength = 18;
constexpr size_t kSearchLength = 14;
constexpr size_t kWithdrawLength = 2;
constexpr size_t kJobsLength = 14;
constexpr size_t kNameWidth = 24;
constexpr int16_t kRegistered = 0;
constexpr int16_t kRefused = 1;
constexpr int16_t kNoBooking = 2;

// Little-endian: the bytes 34 12 give 0x1234. There is no bounds check, so the caller must know
// that offset + 1 is inside the packet.
uint16_t BookingU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The same two bytes read as signed: FF FF gives -1, which a search takes as "any" for level and
// job.
int16_t BookingI16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int16_t>(BookingU16At(bytes, offset));
}

uint32_t BookingU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(BookingU16At(bytes, offset)) |
           (static_cast<uint32_t>(BookingU16At(bytes, offset + 2)) << 16);
}

std::vector<uint8_t> BookingAnswerPacket(uint16_t id, int16_t result) {
    platform::ByteWriter packet;
    packet.U16(id);
    packet.U16(static_cast<uint16_t>(result));
    return packet.Bytes();
}

// The booking as the clients read it (48 bytes).
void BookingWriteBooking(platform::ByteWriter& out, int32_t index, const std::string& name, uint32_t time,
                         int16_t level, uint16_t mapCode, const std::array<int16_t, 6>& jobs) {
    out.U32(static_cast<uint32_t>(index));
    // Cutting to 23 bytes leaves room for at least one NUL: a name of 3 bytes is followed by 21
    // NULs, one of 30 bytes by a single NUL.
    const std::string shown = name.substr(0, kNameWidth - 1);
    for (const char c : shown) out.U8(static_cast<uint8_t>(c));
    out.Zeros(kNameWidth - shown.size());
    out.U32(time);
    out.U16(static_cast<uint16_t>(level));
    out.U16(mapCode);
    for (const int16_t job : jobs) out.U16(static_cast<uint16_t>(job));
}

}  // namespace

DemoPartyBookingGame::DemoPartyBookingGame(testkit::LoginTestServer& server,
                                           std::function<uint32_t()> unixTime, LogLine log)
    : m_server(server), m_unixTime(std::move(unixTime)), m_log(std::move(log)) {}

void DemoPartyBookingGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoPartyBookingGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet,
                                     const Reply& reply) {
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    const uint16_t id = BookingU16At(packet, 0);
    // Runs after the id has matched, because && stops early, so requests with other ids are passed
    // over without a log line.
    const auto lengthIs = [&](size_t length) {
        if (packet.size() == length) return true;
        m_log(player->characterName + " sends a party booking request of " + std::to_string(packet.size()) +
              " bytes");
        return false;
    };
    if (id == kRegisterRequest && lengthIs(kRegisterLength)) Register(*player, packet, reply);
    if (id == kSearchRequest && lengthIs(kSearchLength)) Search(*player, packet, reply);
    if (id == kWithdrawRequest && lengthIs(kWithdrawLength)) Withdraw(*player, reply);
    if (id == kJobsRequest && lengthIs(kJobsLength)) ChangeJobs(*player, packet);
}

void DemoPartyBookingGame::Tick() {
    for (auto booking = m_bookings.begin(); booking != m_bookings.end();) {
        // Remove erases the entry and invalidates its iterator, so the successor is taken first;
        // erasing from a std::map leaves other iterators valid.
        const auto next = std::next(booking);
        if (!m_server.FindMapPlayer(booking->second.ownerId)) Remove(booking, " left");
        booking = next;
    }
}

void DemoPartyBookingGame::Register(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                    const Reply& reply) {
    const int16_t level = BookingI16At(packet, 2);
    // This check keeps the rule of one booking per owner, on which FindByOwner depends.
    if (FindByOwner(player.accountId) != m_bookings.end() || level < 1) {
        m_log(player.characterName + " is refused a party booking");
        return reply(BookingAnswerPacket(kRegisterAnswer, kRefused));
    }
    Booking booking;
    // Indexes start at 1 and are not reused after a removal, so a search that goes on after index
    // 7 neither repeats nor skips bookings when others end.
    booking.index = m_nextIndex++;
    booking.ownerId = player.accountId;
    booking.ownerName = player.characterName;
    // The map is fixed here: later news of this booking goes to players on this map, even if the
    // owner has moved on.
    booking.mapName = player.mapName;
    booking.time = m_unixTime();
    booking.level = level;
    booking.mapCode = BookingU16At(packet, 4);
    for (size_t i = 0; i < booking.jobs.size(); ++i) booking.jobs[i] = BookingI16At(packet, 6 + 2 * i);
    m_log(player.characterName + " books a party of level " + std::to_string(level));
    reply(BookingAnswerPacket(kRegisterAnswer, kRegistered));
    platform::ByteWriter announce;
    announce.U16(kNewBooking);
    BookingWriteBooking(announce, booking.index, booking.ownerName, booking.time, booking.level,
                        booking.mapCode, booking.jobs);
    TellOthers(booking, announce.Bytes());
    // The move comes last because the announcement above still reads the booking's name and jobs.
    m_bookings.emplace(booking.index, std::move(booking));
}

void DemoPartyBookingGame::Search(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                  const Reply& reply) {
    const int16_t level = BookingI16At(packet, 2);
    const uint16_t mapCode = BookingU16At(packet, 4);
    const int16_t job = BookingI16At(packet, 6);
    // Held in 64 bits so that the full unsigned range compares correctly with the signed indexes;
    // 0 starts at the first booking.
    const int64_t after = BookingU32At(packet, 8);
    // The page size is forced into 1 to kPageLimit: 0 becomes 1, 4 stays 4 and 50 becomes 10.
    const size_t wanted = std::min<size_t>(std::max<uint16_t>(BookingU16At(packet, 12), 1), kPageLimit);
    const auto matches = [&](const Booking& booking) {
        // A search for level 50 accepts bookings of level 50 to 65. The sum is computed as int, so
        // a level near the int16_t limit does not wrap.
        const bool levelFits = level <= 0 || (booking.level >= level && booking.level <= level + kLevelSpan);
        const bool mapFits = mapCode == 0 || booking.mapCode == mapCode;
        const bool jobFits =
            job <= 0 || std::find(booking.jobs.begin(), booking.jobs.end(), job) != booking.jobs.end();
        return levelFits && mapFits && jobFits;
    };
    std::vector<const Booking*> found;
    bool more = false;
    for (const auto& [index, booking] : m_bookings) {
        if (index <= after || !matches(booking)) continue;
        // The flag is set when one more match turns up after the page is full: with a page of 10,
        // ten matches leave it at 0 and an eleventh sets it.
        if (found.size() == wanted) {
            more = true;
            break;
        }
        found.push_back(&booking);
    }
    platform::ByteWriter page;
    page.U16(kSearchPage);
    page.U16(0);
    page.U8(more ? 1 : 0);
    for (const Booking* booking : found)
        BookingWriteBooking(page, booking->index, booking->ownerName, booking->time, booking->level,
                            booking->mapCode, booking->jobs);
    // The length is known only now: 5 bytes of header plus 48 per booking, so 149 for three.
    page.PatchU16(2, static_cast<uint16_t>(page.Size()));
    m_log(player.characterName + " searches party bookings: " + std::to_string(found.size()) + " found");
    reply(page.Bytes());
}

void DemoPartyBookingGame::Withdraw(const MapPlayer& player, const Reply& reply) {
    const auto booking = FindByOwner(player.accountId);
    if (booking == m_bookings.end()) return reply(BookingAnswerPacket(kWithdrawAnswer, kNoBooking));
    reply(BookingAnswerPacket(kWithdrawAnswer, kRegistered));
    Remove(booking, " withdraws");
}

// The owner gets no answer, and without a booking the request is ignored. All six jobs are
// replaced, whether or not they differ.
void DemoPartyBookingGame::ChangeJobs(const MapPlayer& player, const std::vector<uint8_t>& packet) {
    const auto booking = FindByOwner(player.accountId);
    if (booking == m_bookings.end()) return;
    platform::ByteWriter change;
    change.U16(kJobsChanged);
    change.U32(static_cast<uint32_t>(booking->first));
    for (size_t i = 0; i < booking->second.jobs.size(); ++i) {
        booking->second.jobs[i] = BookingI16At(packet, 2 + 2 * i);
        change.U16(static_cast<uint16_t>(booking->second.jobs[i]));
    }
    TellOthers(booking->second, change.Bytes());
}

void DemoPartyBookingGame::TellOthers(const Booking& booking, const std::vector<uint8_t>& packet) {
    for (const MapPlayer& other : m_server.MapPlayers()) {
        if (other.accountId != booking.ownerId && other.mapName == booking.mapName)
            m_server.SendToMapPlayer(other.accountId, packet);
    }
}

// The entry is erased last, since the log line, the packet and the choice of listeners all read
// it. The iterator must be valid and is unusable afterwards.
void DemoPartyBookingGame::Remove(std::map<int32_t, Booking>::iterator booking, const std::string& why) {
    m_log(booking->second.ownerName + why + ": the party booking ends");
    platform::ByteWriter gone;
    gone.U16(kBookingGone);
    gone.U32(static_cast<uint32_t>(booking->first));
    TellOthers(booking->second, gone.Bytes());
    m_bookings.erase(booking);
}

// A linear scan, as the map is keyed by index and not by owner; returns end() when the player has
// no booking.
std::map<int32_t, DemoPartyBookingGame::Booking>::iterator DemoPartyBookingGame::FindByOwner(
    uint32_t ownerId) {
    return std::find_if(m_bookings.begin(), m_bookings.end(),
                        [ownerId](const auto& entry) { return entry.second.ownerId == ownerId; });
}

}  // namespace demo_server
