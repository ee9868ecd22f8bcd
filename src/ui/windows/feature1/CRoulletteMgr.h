#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "3dlib/RenderPrim.h"
#include "data/ItemRecord.h"

// The state of the roulette event: a board of 7 rows of prize cells (row r
// has 9 - r cells), three counters, the row being played, the prize a spin
// has won, and the spinning highlight, a translucent square that runs along
// the row from its right end to its left end, lap after lap, slowing down,
// until it stops on the won cell. The packet handlers fill it, the roulette
// window shows it, and the window manager draws the highlight and advances
// the spin once per frame. Main thread only.
class CRoulletteMgr {
public:
    static constexpr int32_t kVertexCount = 6;
    static constexpr int32_t kCellPitch = 36;
    static constexpr int32_t kRowPitch = 40;
    static constexpr int32_t kLastColumnOfStage0 = 8;
    static constexpr uint32_t kStartStepInterval = 35;
    static constexpr int32_t kLapsBeforeFinalRun = 6;
    static constexpr uint32_t kHighlightColour = 0x44FFFFFF;

    // One prize cell as the server sends it.
    struct PrizeEntry {
        int16_t row = 0;
        int16_t column = 0;
        uint32_t itemId = 0;
        uint16_t amount = 0;
        ITEM_RECORD item;
    };
    // Cells are looked up by scanning every entry; the key keeps the entries
    // of one cell together in the order they arrived.
    using PrizeList = std::multimap<std::pair<int16_t, int16_t>, PrizeEntry>;
    using Highlight = std::array<TLVERTEX, kVertexCount>;

    // False when the instance exists already or could not be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CRoulletteMgr* GetInstance() { return s_instance; }

    // Ends a spin: the highlight and its copies are cleared with the steps,
    // laps, stage, step times and the spinning flag. The column, counters,
    // flags, prize list and item records stay.
    void Reset();
    // A prize cell from its 64-bit key: the row in bits 0-15, the column in
    // bits 16-31, the item id in bits 32-63.
    void AddPrizeItem(uint64_t key, int32_t amount);
    // -1 empties the selected prize; another id is stored and the first
    // entry with that item id gives the selected prize (no entry: the record
    // stays as it was).
    void SelectPrizeById(int32_t itemId);
    // Stores the won column and the two flags; the entry of the cell (stage,
    // column), the last one when several, gives the won prize.
    void SetStage(uint16_t column, uint8_t prizePending, uint8_t stopFlag);
    // Places the highlight on the cell centred at (x, y) of a window whose
    // corner is (offsetX, offsetY).
    void SetHighlightRect(int32_t x, int32_t y, int32_t offsetX, int32_t offsetY);
    // Starts a spin from the right end of the current row.
    void StartSpin(int32_t x, int32_t y, int32_t offsetX, int32_t offsetY);
    // Draws the highlight (every frame while the roulette window is drawn)
    // and advances the spin.
    void RenderHighlight();
    // Advances the spin by what the clock says; RenderHighlight calls it.
    void AdvanceSpin();

    uint8_t m_ready = 0;
    int32_t m_steps = 0;
    int32_t m_laps = 0;
    uint8_t m_spinning = 0;
    int32_t m_stage = 0;
    Highlight m_highlight{};
    Highlight m_startCopy{};
    Highlight m_endCopy{};
    uint32_t m_lastStepTime = 0;
    uint32_t m_stepInterval = 0;
    int32_t m_column = 0;
    int32_t m_selectedPrizeId = 0;
    int32_t m_counterA = 0;
    int32_t m_counterB = 0;
    int32_t m_counterC = 0;
    uint8_t m_prizePending = 0;
    uint8_t m_stopFlag = 0;
    PrizeList m_prizeList;
    ITEM_RECORD m_wonPrize;
    ITEM_RECORD m_selectedPrize;

private:
    CRoulletteMgr();

    // The number of steps of a lap of the current row: its cells less one.
    int32_t LapSteps() const { return kLastColumnOfStage0 - m_stage; }
    void Step(uint32_t now);
    void StopOnWonCell();

    inline static CRoulletteMgr* s_instance = nullptr;
};

// The corner of the roulette window on the screen: the offsets that centre a
// 640 x 480 board.
int32_t RouletteOffsetX();
int32_t RouletteOffsetY();
