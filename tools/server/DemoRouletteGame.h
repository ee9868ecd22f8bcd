#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// A prize of the roulette board: the item and how many of it.
struct DemoRoulettePrize {
    int32_t itemId = 0;
    uint16_t count = 0;
};

// The roulette board of the demo world. Row r (0 at the bottom, 6 at the
// top) holds 9 - r cells, 42 in all; a spin lands on one cell of its row
// and the player may take that cell's prize or climb to the row above.
struct DemoRouletteTable {
    static constexpr int32_t kRows = 7;
    static constexpr int32_t kCellCount = 42;
    static constexpr int32_t kCoinKinds = 3;

    // The prizes of each row from its left cell.
    std::array<std::vector<DemoRoulettePrize>, kRows> rows;
    // The board's top prize, shown beside the board.
    int32_t topPrizeItemId = 0;
    // The coins A, B and C a character holds at its first visit.
    std::array<int32_t, kCoinKinds> startCoins = {0, 0, 0};
    // What a spin costs of each coin, and the row the spin plays with it: a
    // spin uses coin C when it has any, else B, else A.
    std::array<int32_t, kCoinKinds> spinCost = {10, 10, 1};
    std::array<int32_t, kCoinKinds> spinRow = {4, 2, 0};
    // The columns the spins land on, in turn (taken modulo the row's cells).
    std::vector<int32_t> landings;
};

// The roulette table the demo server plays.
const DemoRouletteTable& DemoRouletteBoard();

// The roulette of the demo map: the roulette icon asks to open the board
// (0x0A19, answered by 0x0A1A with the player's row, a prize waiting and
// its coins); the client asks for the prizes once (0x0A1B, answered by
// 0x0A1C with the 42 cells). A spin (0x0A1F) costs coins and lands on a
// cell of its row (0x0A20); while a prize waits the next spin is free and
// plays the row above, and the top row ends the climb. The prize request
// (0x0A21) puts the waiting prize into the bag (0x0A22) and starts the
// board again at the bottom; closing (0x0A1D) is always allowed (0x0A1E).
// What cannot be done (no coins, no prize, a full bag) is refused with the
// client's notice and changes nothing.
class DemoRouletteGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoRouletteGame(testkit::LoginTestServer& server, DemoItemGame& items, DemoRouletteTable table, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Where a character stands on the board.
    struct Seat {
        std::array<int32_t, DemoRouletteTable::kCoinKinds> coins = {0, 0, 0};
        int32_t row = 0;
        int32_t column = 0;
        bool prizeWaiting = false;
        bool topReached = false;
    };
    // The seat of a character, by name; null before its first visit.
    const Seat* SeatOf(const std::string& characterName) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    Seat& SeatFor(const std::string& characterName);
    void Open(const MapPlayer& player, const Reply& reply);
    void SendBoard(const Reply& reply) const;
    void Spin(const MapPlayer& player, const Reply& reply);
    void TakePrize(const MapPlayer& player, const Reply& reply);
    // The spin's row, paying its coins; nothing when the player has none.
    std::optional<int32_t> PayForSpin(Seat& seat) const;
    const DemoRoulettePrize* PrizeAt(int32_t row, int32_t column) const;

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    DemoRouletteTable m_table;
    LogLine m_log;
    std::map<std::string, Seat> m_seats;  // by character name
    size_t m_nextLanding = 0;
};

}  // namespace demo_server
