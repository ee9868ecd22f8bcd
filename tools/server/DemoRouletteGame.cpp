/*
 * Plays the roulette of the demo map from the requests the client sends, with a seat for each
 * character name holding coins, cell and waiting prize. OnRequest finds the player and hands over
 * to the method for the packet id. A spin either pays with coins or climbs one row for free, then
 * leaves a prize waiting; taking it gives the item through the item game and puts the seat back to
 * the bottom. Seats are made on first use and live as long as this object. The place in the
 * landing list is shared by all characters.
 */
#include "server/DemoRouletteGame.h"

#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

// Requests the roulette answers.
constexpr uint16_t kRouletteOpen = 0x0A19;
constexpr uint16_t kRouletteBoardRequest = 0x0A1B;
constexpr uint16_t kRouletteClose = 0x0A1D;
constexpr uint16_t kRouletteSpin = 0x0A1F;
constexpr uint16_t kRoulettePrizeRequest = 0x0A21;

// Packets the roulette sends.
constexpr uint16_t kRouletteInfo = 0x0A1A;
constexpr uint16_t kRouletteBoard = 0x0A1C;
constexpr uint16_t kRouletteClosed = 0x0A1E;
constexpr uint16_t kRouletteSpun = 0x0A20;
constexpr uint16_t kRoulettePrizeGiven = 0x0A22;

// The board answer: the id, its length, 4 unused bytes, then 12 bytes a cell.
constexpr size_t kRouletteBoardLength = 8 + 12 * DemoRouletteTable::kCellCount;
// Sent by Open in place of a column when no prize waits. Columns run from 0 to 8, so 255 can't be
// mistaken for a cell.
constexpr uint8_t kRouletteNoColumn = 255;
constexpr int32_t kRouletteTopRow = DemoRouletteTable::kRows - 1;

// Answers to a spin: 0 a spin, 3 a spin that reached the top row; 1 no
// coins, 4 the climb is over (take the prize first).
constexpr uint8_t kSpinDone = 0;
constexpr uint8_t kSpinNoCoins = 1;
constexpr uint8_t kSpinTopReached = 3;
constexpr uint8_t kSpinClimbOver = 4;
// Answers to a prize request: 0 given; 1 none waiting; 2 no room; 3 too heavy.
constexpr uint8_t kPrizeGiven = 0;
constexpr uint8_t kPrizeNone = 1;
constexpr uint8_t kPrizeNoRoom = 2;
constexpr uint8_t kPrizeTooHeavy = 3;
constexpr uint8_t kCloseDone = 0;

// Reads two bytes, low byte first, without checking the size: the caller must make sure that
// offset + 1 lies inside the packet.
uint16_t RouletteU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Row 0 has 9 cells and row 6 has 3, and 9+8+7+6+5+4+3 makes the 42 of kCellCount. SendBoard's
// length field and the modulo in Spin both rest on this, and the result stays above 0 for the rows
// of the board.
int32_t CellsOfRow(int32_t row) { return 9 - row; }

void WriteCoins(platform::ByteWriter& writer, const DemoRouletteGame::Seat& seat) {
    for (const int32_t coins : seat.coins) writer.U32(static_cast<uint32_t>(coins));
}

}  // namespace

// The table is built once, at the first call. Its rows must have the lengths CellsOfRow gives,
// since a cell without a prize is sent as item 0. Spin costs and spin rows keep the defaults of
// the struct.
const DemoRouletteTable& DemoRouletteBoard() {
    using namespace sample_world;
    static const DemoRouletteTable table = [] {
        DemoRouletteTable board;
        constexpr DemoRoulettePrize kApple = {kAppleId, 1};
        constexpr DemoRoulettePrize kApples = {kAppleId, 3};
        constexpr DemoRoulettePrize kTonic = {kRedTonicId, 1};
        constexpr DemoRoulettePrize kTonics = {kRedTonicId, 3};
        constexpr DemoRoulettePrize kJournal = {kJournalId, 1};
        constexpr DemoRoulettePrize kCap = {kFeltCapId, 1};
        constexpr DemoRoulettePrize kDagger = {kIronDaggerId, 1};
        constexpr DemoRoulettePrize kCard = {kSlimeCardId, 1};
        board.rows = {{
            {kApple, kTonic, kApple, kApples, kApple, kTonic, kApple, kApples, kApple},
            {kTonic, kApple, kTonic, kApples, kTonic, kApple, kTonic, kApples},
            {kTonics, kApple, kJournal, kTonic, kApples, kJournal, kTonics},
            {kTonics, kJournal, kCap, kTonic, kCap, kTonics},
            {kCap, kTonics, kDagger, kTonics, kCap},
            {kDagger, kCap, kDagger, kTonics},
            {kCard, kDagger, kCard},
        }};
        board.topPrizeItemId = kSlimeCardId;
        // With the default costs of 10, 10 and 1 this pays for six spins: two with C on row 0, one
        // with B on row 2, three with A on row 4. Climbs between them cost nothing.
        board.startCoins = {30, 10, 2};
        // Holds 0 to 8 once each, so on the bottom row nine landings in a row would reach nine
        // different cells. Shorter rows fold the values: 7 on the five cells of row 4 becomes
        // column 2.
        board.landings = {3, 1, 6, 0, 2, 5, 4, 7, 8};
        return board;
    }();
    return table;
}

// The server and the item game are kept by reference and must outlive this object. The log is
// called without a check, so it must hold a function.
DemoRouletteGame::DemoRouletteGame(testkit::LoginTestServer& server, DemoItemGame& items, DemoRouletteTable table,
                                   LogLine log)
    : m_server(server), m_items(items), m_table(std::move(table)), m_log(std::move(log)) {}

// Nothing is sent at map entry; a seat is first made when the player opens the board, spins or
// asks for a prize.
void DemoRouletteGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoRouletteGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    // The id takes two bytes, and RouletteU16At doesn't check for them itself.
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (RouletteU16At(packet, 0)) {
        case kRouletteOpen:
            return Open(*player, reply);
        case kRouletteBoardRequest:
            return SendBoard(reply);
        case kRouletteSpin:
            return Spin(*player, reply);
        case kRoulettePrizeRequest:
            return TakePrize(*player, reply);
        // Closing leaves the seat alone, so a waiting prize is still there when the board is
        // opened again.
        case kRouletteClose: {
            platform::ByteWriter writer;
            writer.U16(kRouletteClosed);
            writer.U8(kCloseDone);
            return reply(writer.Bytes());
        }
        default:
            return;
    }
}

// Looks without creating, unlike SeatFor, so asking about a character doesn't hand it the start
// coins.
const DemoRouletteGame::Seat* DemoRouletteGame::SeatOf(const std::string& characterName) const {
    const auto found = m_seats.find(characterName);
    return found != m_seats.end() ? &found->second : nullptr;
}

DemoRouletteGame::Seat& DemoRouletteGame::SeatFor(const std::string& characterName) {
    const auto [seat, added] = m_seats.try_emplace(characterName);
    // The start coins go to a new seat alone; a character that has spent them isn't filled up
    // again on its next visit.
    if (added) seat->second.coins = m_table.startCoins;
    return seat->second;
}

void DemoRouletteGame::Open(const MapPlayer& player, const Reply& reply) {
    const Seat& seat = SeatFor(player.characterName);
    platform::ByteWriter writer;
    writer.U16(kRouletteInfo);
    writer.U8(0);
    writer.U32(0);
    writer.U8(static_cast<uint8_t>(seat.row));
    writer.U8(seat.prizeWaiting ? static_cast<uint8_t>(seat.column) : kRouletteNoColumn);
    writer.U32(static_cast<uint32_t>(m_table.topPrizeItemId));
    WriteCoins(writer, seat);
    reply(writer.Bytes());
}

// Walks the cells by CellsOfRow rather than by the prizes stored, so the body always matches the
// fixed length: 8 + 12 * 42 = 512 bytes. The prizes are the same for all players, so no seat is
// needed.
void DemoRouletteGame::SendBoard(const Reply& reply) const {
    platform::ByteWriter writer;
    writer.U16(kRouletteBoard);
    writer.U16(static_cast<uint16_t>(kRouletteBoardLength));
    writer.U32(0);
    for (int32_t row = 0; row < DemoRouletteTable::kRows; ++row) {
        for (int32_t column = 0; column < CellsOfRow(row); ++column) {
            const DemoRoulettePrize* prize = PrizeAt(row, column);
            writer.U16(static_cast<uint16_t>(row));
            writer.U16(static_cast<uint16_t>(column));
            writer.U32(static_cast<uint32_t>(prize != nullptr ? prize->itemId : 0));
            writer.U16(prize != nullptr ? prize->count : 0);
            writer.U16(0);
        }
    }
    reply(writer.Bytes());
}

// Tries coin C first, then B, then A, and takes the first kind that covers its cost. From {30, 10,
// 2} it leaves {30, 10, 1} and returns row 0; with {5, 0, 0} it changes nothing and returns no
// row.
std::optional<int32_t> DemoRouletteGame::PayForSpin(Seat& seat) const {
    for (int32_t kind = DemoRouletteTable::kCoinKinds - 1; kind >= 0; --kind) {
        const auto n = static_cast<size_t>(kind);
        if (seat.coins[n] < m_table.spinCost[n]) continue;
        seat.coins[n] -= m_table.spinCost[n];
        return m_table.spinRow[n];
    }
    return std::nullopt;
}

void DemoRouletteGame::Spin(const MapPlayer& player, const Reply& reply) {
    Seat& seat = SeatFor(player.characterName);
    platform::ByteWriter writer;
    writer.U16(kRouletteSpun);
    std::optional<int32_t> row;
    if (seat.prizeWaiting) {
        // A waiting prize makes the spin a free climb. At the top the row stays empty, which leads
        // to the refusal below without touching coins.
        if (!seat.topReached) row = seat.row + 1;
    } else {
        row = PayForSpin(seat);
    }
    if (!row) {
        writer.U8(seat.prizeWaiting ? kSpinClimbOver : kSpinNoCoins);
        // Stands in for row, column, top prize and three coins (2 + 2 + 4 + 12 bytes), so a
        // refusal is as long as a success.
        writer.Zeros(20);
        return reply(writer.Bytes());
    }
    // The counter moves on accepted spins, whoever makes them; refused ones have returned above.
    // An empty list lands on column 0.
    const int32_t landing = m_table.landings.empty() ? 0 : m_table.landings[m_nextLanding++ % m_table.landings.size()];
    seat.row = *row;
    seat.column = landing % CellsOfRow(seat.row);
    seat.prizeWaiting = true;
    seat.topReached = seat.row == kRouletteTopRow;
    writer.U8(seat.topReached ? kSpinTopReached : kSpinDone);
    writer.U16(static_cast<uint16_t>(seat.row));
    writer.U16(static_cast<uint16_t>(seat.column));
    writer.U32(static_cast<uint32_t>(m_table.topPrizeItemId));
    WriteCoins(writer, seat);
    reply(writer.Bytes());
    m_log(player.characterName + " spun the roulette: row " + std::to_string(seat.row) + ", cell " +
          std::to_string(seat.column));
}

// Checks run before anything changes: a prize must wait, then the bag needs room, then the weight
// must fit. A refusal leaves the seat as it was, so the player can make room and ask again.
void DemoRouletteGame::TakePrize(const MapPlayer& player, const Reply& reply) {
    Seat& seat = SeatFor(player.characterName);
    const DemoRoulettePrize* prize = seat.prizeWaiting ? PrizeAt(seat.row, seat.column) : nullptr;
    uint8_t result = kPrizeGiven;
    if (prize == nullptr) {
        result = kPrizeNone;
    } else if (!m_items.HasRoomFor(player.accountId, prize->itemId)) {
        result = kPrizeNoRoom;
    } else {
        const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(prize->itemId);
        // The weight is for the whole stack, multiplied in 64 bits. An item that FindSampleItem
        // doesn't know counts as weight 0.
        const int64_t weight = int64_t{kind != nullptr ? kind->weight : 0} * prize->count;
        if (!m_items.CanCarry(player.accountId, weight)) result = kPrizeTooHeavy;
    }
    platform::ByteWriter writer;
    writer.U16(kRoulettePrizeGiven);
    writer.U8(result);
    writer.U32(static_cast<uint32_t>(m_table.topPrizeItemId));
    if (result != kPrizeGiven) return reply(writer.Bytes());
    m_items.Give(player.accountId, prize->itemId, prize->count, reply);
    // The log needs the row and column, so it comes before the reset. The coins aren't part of the
    // reset.
    m_log(player.characterName + " took the roulette prize of row " + std::to_string(seat.row) + ", cell " +
          std::to_string(seat.column));
    seat.row = 0;
    seat.column = 0;
    seat.prizeWaiting = false;
    seat.topReached = false;
    reply(writer.Bytes());
}

// Returns null for a cell outside the board or beyond the prizes its row really holds. The pointer
// leads into m_table, not the seat, so it stays good while TakePrize clears the seat.
const DemoRoulettePrize* DemoRouletteGame::PrizeAt(int32_t row, int32_t column) const {
    if (row < 0 || row >= DemoRouletteTable::kRows) return nullptr;
    const std::vector<DemoRoulettePrize>& prizes = m_table.rows[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= prizes.size()) return nullptr;
    return &prizes[static_cast<size_t>(column)];
}

}  // namespace demo_server
