/*
 * Runs the roulette's prize list and its spinning highlight. AddPrizeItem fills the list,
 * StartSpin puts the highlight at the right end of the row, and each RenderHighlight call draws it
 * and lets AdvanceSpin move it when the step interval has passed. SetStage supplies the won
 * column, which has to be known before the final run because the number of steps there depends on
 * it. The board's start button state follows the spin: off in StartSpin, on again in
 * StopOnWonCell.
 */
#include "ui/windows/feature1/CRoulletteMgr.h"

#include <bit>
#include <string>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIRoulletteWnd.h"

namespace {

// The won cell's centre: x = (stage + column) x 36 + 173, y = 341 - 40 x stage.
constexpr int32_t kRouletteMgrCellOriginX = 173;
constexpr int32_t kRouletteMgrRowOriginY = 341;
constexpr int32_t kRouletteHalfCell = 18;
constexpr int32_t kRouletteHighlightDrop = 17;
// An 800 x 600 screen draws the board 3 pixels lower, and the highlight too.
constexpr int32_t kRouletteSmallScreenWidth = 800;
constexpr int32_t kRouletteSmallScreenHeight = 600;
constexpr int32_t kRouletteSmallScreenDrop = 3;

constexpr float kRouletteHighlightZ = std::bit_cast<float>(0x358637BDu);
constexpr float kRouletteHighlightRhw = std::bit_cast<float>(0x3F7FFFEFu);
constexpr float kRouletteIntervalGrowth = 0.34f;
constexpr uint32_t kRouletteHighlightRenderFlags = 0x201;

uint32_t RouletteClockNow() { return platform::GetClock().TimeGetTime(); }

TLVERTEX RouletteHighlightVertex(float x, float y) {
    TLVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = kRouletteHighlightZ;
    vertex.rhw = kRouletteHighlightRhw;
    vertex.diffuse = CRoulletteMgr::kHighlightColour;
    vertex.specular = 0;
    return vertex;
}

// All fields 0: a highlight that covers nothing.
CRoulletteMgr::Highlight EmptyRouletteHighlight() {
    CRoulletteMgr::Highlight highlight{};
    for (TLVERTEX& vertex : highlight) vertex.specular = 0;
    return highlight;
}

// The board window may send a start request again (1) or not (0); it redraws.
void SetBoardStartEnabled(uint8_t enabled) {
    UIRoulletteWnd* window = OpenRoulletteWnd();
    if (window == nullptr) return;
    window->SetStartEnabled(enabled);
    window->SendMsg(nullptr, UIRoulletteWnd::kMsgRedraw);
}

}  // namespace

// A screen 1024 pixels wide gives 512 - 320 = 192.
int32_t RouletteOffsetX() { return static_cast<int32_t>(g_windowMgr.m_screenWidth * 0.5 - 320); }
int32_t RouletteOffsetY() { return static_cast<int32_t>(g_windowMgr.m_screenHeight * 0.5 - 240); }

CRoulletteMgr::CRoulletteMgr() {
    m_highlight = EmptyRouletteHighlight();
    m_startCopy = EmptyRouletteHighlight();
    m_endCopy = EmptyRouletteHighlight();
    m_ready = 1;
}

bool CRoulletteMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    auto* instance = new CRoulletteMgr();
    if (instance->m_ready == 0) {
        delete instance;
        return false;
    }
    s_instance = instance;
    return true;
}

void CRoulletteMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CRoulletteMgr::Reset() {
    m_highlight = EmptyRouletteHighlight();
    m_startCopy = EmptyRouletteHighlight();
    m_endCopy = EmptyRouletteHighlight();
    m_steps = 0;
    m_laps = 0;
    m_stage = 0;
    m_lastStepTime = 0;
    m_stepInterval = 0;
    m_spinning = 0;
}

void CRoulletteMgr::AddPrizeItem(uint64_t key, int32_t amount) {
    PrizeEntry entry;
    // The key 0x000001F500030002 gives row 2, column 3 and item id 501.
    entry.row = static_cast<int16_t>(key & 0xFFFF);
    entry.column = static_cast<int16_t>((key >> 16) & 0xFFFF);
    entry.itemId = static_cast<uint32_t>(key >> 32);
    entry.amount = static_cast<uint16_t>(amount);
    entry.item.SetItemId(static_cast<int32_t>(entry.itemId));
    entry.item.m_count = static_cast<int16_t>(entry.amount);
    entry.item.m_identified = 1;
    // A multimap takes the entry even when the cell already has one, so a repeated cell adds to
    // the list and replaces nothing.
    m_prizeList.emplace(std::make_pair(entry.row, entry.column), entry);
}

void CRoulletteMgr::SelectPrizeById(int32_t itemId) {
    if (itemId == -1) {
        // m_selectedPrizeId keeps its former value in this case.
        m_selectedPrize = ITEM_RECORD();
        return;
    }
    m_selectedPrizeId = itemId;
    // The scan follows the key order, row and then column, so of several cells with the same item
    // the lowest row wins.
    for (const auto& [cell, entry] : m_prizeList) {
        if (entry.itemId != static_cast<uint32_t>(itemId)) continue;
        m_selectedPrize = entry.item;
        return;
    }
}

void CRoulletteMgr::SetStage(uint16_t column, uint8_t prizePending, uint8_t stopFlag) {
    m_column = column;
    m_prizePending = prizePending;
    m_stopFlag = stopFlag;
    for (const auto& [cell, entry] : m_prizeList) {
        // There is no early exit, so the latest arrival for the cell wins. m_stage must already be
        // the row played; without a matching entry the former won prize stays.
        if (entry.row == m_stage && entry.column == m_column) m_wonPrize = entry.item;
    }
}

void CRoulletteMgr::SetHighlightRect(int32_t x, int32_t y, int32_t offsetX, int32_t offsetY) {
    if (g_windowMgr.m_screenWidth == kRouletteSmallScreenWidth && g_windowMgr.m_screenHeight == kRouletteSmallScreenHeight) {
        y += kRouletteSmallScreenDrop;
        offsetY += kRouletteSmallScreenDrop;
    }
    // For a cell at (173, 341) with offsets 0 on a 640 x 480 screen, the square spans x 155 to 191
    // and y 340 to 376.
    const auto left = static_cast<float>(x - kRouletteHalfCell + offsetX);
    const auto right = static_cast<float>(x + kRouletteHalfCell + offsetX);
    const auto top = static_cast<float>(y - kRouletteHalfCell + offsetY + kRouletteHighlightDrop);
    const auto bottom = static_cast<float>(y + kRouletteHalfCell + offsetY + kRouletteHighlightDrop);
    // Two triangles share the diagonal from bottom left to top right. The vertex order must stay
    // the same in every highlight, because Step compares m_highlight with m_endCopy index by
    // index.
    m_highlight = {RouletteHighlightVertex(left, bottom), RouletteHighlightVertex(right, bottom), RouletteHighlightVertex(right, top),
                   RouletteHighlightVertex(left, bottom), RouletteHighlightVertex(right, top),  RouletteHighlightVertex(left, top)};
}

void CRoulletteMgr::StartSpin(int32_t x, int32_t y, int32_t offsetX, int32_t offsetY) {
    SetHighlightRect(x, y, offsetX, offsetY);
    // The start copy brings the highlight back to the right end after each lap; the end copy marks
    // the left end that Step must not pass.
    m_startCopy = m_highlight;
    m_endCopy = m_highlight;
    // Row 0 has 8 steps, a run of 288 pixels; row 2 has 6 steps, 216 pixels.
    const auto run = static_cast<float>(LapSteps() * kCellPitch);
    for (TLVERTEX& vertex : m_endCopy) vertex.x -= run;
    m_lastStepTime = RouletteClockNow();
    m_stepInterval = kStartStepInterval;
    m_steps = 0;
    m_laps = 0;
    m_spinning = 1;
    m_prizePending = 0;
    SetBoardStartEnabled(0);
}

void CRoulletteMgr::RenderHighlight() {
    if (g_renderer != nullptr) {
        TLVERTEX* vertices = g_renderer->AllocVertices(kVertexCount);
        RPRIM* prim = g_renderer->AllocVertexPrim();
        std::copy(m_highlight.begin(), m_highlight.end(), vertices);
        prim->vertices = vertices;
        prim->vertexCount = kVertexCount;
        prim->texture = CTextureCache::GetInstance().GetDefaultTexture();
        prim->primType = platform::PrimitiveType::TriangleList;
        prim->firstPass = 1;
        g_renderer->AddPrim(prim, kRouletteHighlightRenderFlags);
    }
    // The vertices were copied above, so a step made here shows in the next frame. The spin also
    // advances when there is no renderer.
    AdvanceSpin();
}

void CRoulletteMgr::AdvanceSpin() {
    if (m_spinning == 0) return;
    const uint32_t now = RouletteClockNow();
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    const bool intervalPassed = now - m_lastStepTime >= m_stepInterval;
    // The count must exceed 6, so seven full laps come before the final run.
    if (m_laps > kLapsBeforeFinalRun) {
        // The run starts in the last column, so row 0 with column 3 needs 8 - 3 = 5 steps. The
        // test ignores the interval: the stop comes on the next call after the last step, or at
        // once when the last column has won.
        if (m_steps >= LapSteps() - m_column) return StopOnWonCell();
        if (intervalPassed) Step(now);
        return;
    }
    if (!intervalPassed) return;
    if (m_steps < LapSteps()) return Step(now);
    m_highlight = m_startCopy;
    // Each lap is about a third slower, with the fraction cut off: 35, 46, 61, 81, 108, 144, 192
    // and then 257 ms for the final run. m_lastStepTime is not touched, so the new interval still
    // counts from the last step of the old lap.
    m_stepInterval =
        static_cast<uint32_t>(static_cast<float>(m_stepInterval) * kRouletteIntervalGrowth + static_cast<float>(m_stepInterval));
    ++m_laps;
    m_steps = 0;
}

void CRoulletteMgr::Step(uint32_t now) {
    for (int32_t n = 0; n < kVertexCount; ++n) {
        TLVERTEX& vertex = m_highlight[static_cast<size_t>(n)];
        // A vertex already at the left end stays there, while the step below still counts.
        if (vertex.x > m_endCopy[static_cast<size_t>(n)].x) vertex.x -= static_cast<float>(kCellPitch);
    }
    ++m_steps;
    m_lastStepTime = now;
}

void CRoulletteMgr::StopOnWonCell() {
    m_prizePending = 1;
    // The position is computed afresh from the cell and does not rely on the steps taken. Each row
    // sits 36 pixels further right and 40 higher: stage 1, column 2 gives x = 3 * 36 + 173 = 281
    // and y = 341 - 40 = 301, before the offsets.
    SetHighlightRect((m_stage + m_column) * kCellPitch + kRouletteMgrCellOriginX, kRouletteMgrRowOriginY - kRowPitch * m_stage,
                     RouletteOffsetX(), RouletteOffsetY());
    SetBoardStartEnabled(1);
    m_spinning = 0;
}
