/*
 * Keeps the state of one ground marker and draws it cell by cell. Messages fill in the caster,
 * centre cell, end time and skill, each in its own fields, so they may come in any order. The
 * skill message also fixes the square's size and turning speed, which Render uses to place the
 * cells and to advance one angle. That angle drives both the texture's rotation and its alpha,
 * while OnProcess compares the end time with the object clock.
 */
#include "effect/CGroundScope.h"

#include <cmath>

#include "3dlib/C3dGround15.h"
#include "3dlib/CTextureCache.h"
#include "app/CClientState.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kPoisonSmokeSkill = 2032;
constexpr int32_t kCometSkill = 2213;
constexpr const char* kPlainMarker = "effect\\magic_target.tga";
constexpr const char* kPoisonSmokeMarker =
    "effect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga";
constexpr const char* kPoisonSmokeReducedMarker =
    "effect\\mineffect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga";
constexpr const char* kCometMarker =
    "effect\\new_comet\\new_comet_cast_magicrune\\new_comet_cast_magicrune.tga";
// The square is this many cells wider than the skill's area.
constexpr int32_t kBorderCells = 2;
constexpr float kTurnPerFrame = 0.5f;

struct SkillArea {
    int32_t skillId;
    int32_t size;
};

// A size of -2 cancels the two border cells, so the square is 0 wide and nothing is drawn. A skill
// without a row gets 0 and so a 2 by 2 square.
constexpr SkillArea kSkillAreas[] = {
    {11, 3},   {25, 3},   {47, 3},   {69, 3},   {80, 3},    {86, 3},   {88, 3},    {110, 3},   {129, 3},
    {130, 3},  {137, 3},  {140, 3},  {381, 3},  {483, 3},   {2261, 3}, {17, 5},    {21, 5},    {70, 5},
    {91, 5},   {92, 5},   {484, 5},  {770, 5},  {2005, 5},  {2032, 5}, {2044, 5},  {79, 7},    {478, 7},
    {733, 7},  {739, 7},  {2237, 7}, {2450, 7}, {2452, 7},  {2453, 7}, {2454, 7},  {5006, 7},  {5013, 7},
    {5028, 7}, {5042, 7}, {83, 9},   {89, 9},   {723, 9},   {731, 9},  {769, 9},   {2008, 9},  {2260, 9},
    {2446, 9}, {5004, 9}, {85, 11},  {708, 18}, {2213, 18}, {736, -2}, {2447, -2}, {2449, -2},
};

}  // namespace

CGroundScope::CGroundScope() = default;

CGroundScope::~CGroundScope() = default;

int32_t CGroundScope::AreaSizeOfSkill(int32_t skillId) {
    for (const SkillArea& area : kSkillAreas) {
        if (area.skillId == skillId) return area.size;
    }
    return 0;
}

const char* CGroundScope::TextureNameOfSkill(int32_t skillId, bool reducedEffects) {
    if (skillId == kPoisonSmokeSkill) return reducedEffects ? kPoisonSmokeReducedMarker : kPoisonSmokeMarker;
    if (skillId == kCometSkill) return kCometMarker;
    return kPlainMarker;
}

// Moves the cell corner to the square's centre, turns it, then moves it back and scales by the
// side. With side 5 and angle 0, cell (2, 2) gets u and v from 0.4 to 0.6; at other angles the
// outer corners can fall outside 0 to 1.
QuadUV CGroundScope::CellUV(int32_t column, int32_t row, int32_t side, float angle) {
    const float n = static_cast<float>(side);
    const float h = n / 2.0f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    QuadUV uv;
    // Corners in the order (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1).
    for (int32_t k = 0; k < 4; ++k) {
        const float a = static_cast<float>(column + (k & 1)) - h;
        const float b = static_cast<float>(row + (k >> 1)) - h;
        uv.u[k] = (b * s + a * c + h) / n;
        uv.v[k] = (b * c - a * s + h) / n;
    }
    return uv;
}

uint32_t CGroundScope::ColourAtAngle(float angle) {
    // The sine swings alpha between 88 and 168, which always fits the byte.
    const auto alpha = static_cast<uint8_t>(128 + static_cast<int32_t>(40.0f * std::sin(angle)));
    return (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
}

intptr_t CGroundScope::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                               intptr_t value3, intptr_t value4) {
    switch (message) {
        case kMsgCaster:
            m_casterId = static_cast<int32_t>(value1);
            return 0;
        case kMsgCell:
            m_cellX = static_cast<int32_t>(value1);
            m_cellY = static_cast<int32_t>(value2);
            return 0;
        case kMsgEndTime:
            m_endTime = static_cast<uint32_t>(value1);
            return 0;
        case kMsgSkill:
            SetSkill(static_cast<int32_t>(value1));
            return 0;
        default:
            return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    }
}

void CGroundScope::SetSkill(int32_t skillId) {
    m_size = AreaSizeOfSkill(skillId) + kBorderCells;
    // The step shrinks as the square grows, so the middle of an edge moves a quarter of a cell per
    // frame at any size. A size 5 skill gives 7 cells and about 0.071 radians.
    m_skillId = skillId;
    // A skill that marks no cells does not turn (and divides by nothing).
    m_angleStep = m_size != 0 ? kTurnPerFrame / static_cast<float>(m_size) : 0.0f;
}

// The end time itself still counts as alive. The field starts at 0, so the end time must be sent
// before the first call.
bool CGroundScope::OnProcess() { return m_endTime >= GetObjectTime(); }

void CGroundScope::Render(const C3dMatrix& viewMatrix) {
    CWorld* world = LiveWorld();
    C3dGround15* ground = world != nullptr ? world->GetGround() : nullptr;
    if (ground != nullptr && m_size > 0) {
        const bool reduced = GetClientState().m_minEffect == 1;
        CTexture* texture =
            CTextureCache::GetInstance().GetTexture(TextureNameOfSkill(m_skillId, reduced), false, false);
        const uint32_t colour = ColourAtAngle(m_angle);
        // An odd side centres on the cell: 7 covers -3 to +3. An even side reaches one cell
        // further to the low side: 20 covers -10 to +9.
        const int32_t firstX = m_cellX - m_size / 2;
        const int32_t firstY = m_cellY - m_size / 2;
        for (int32_t row = 0; row < m_size; ++row) {
            for (int32_t column = 0; column < m_size; ++column) {
                ground->DrawCellTexture(viewMatrix, firstX + column, firstY + row, colour, texture,
                                        CellUV(column, row, m_size, m_angle));
            }
        }
    }
    // Advances once per Render call, even when there is no ground to draw on.
    m_angle += m_angleStep;
}
