#pragma once

#include <cstdint>

#include "3dlib/C3dGround.h"
#include "actor/CAbleToMakeEffect.h"

// The marker drawn on the ground cells of the square that a ground-targeted
// skill will hit, shown while the caster casts. The texture turns slowly
// over the square and its alpha pulses; the object goes once its end time
// has passed.
class CGroundScope : public CAbleToMakeEffect {
public:
    static constexpr int32_t kMsgCaster = 22;    // caster id
    static constexpr int32_t kMsgCell = 14;      // centre cell x, y
    static constexpr int32_t kMsgEndTime = 115;  // ms on the multimedia timer
    static constexpr int32_t kMsgSkill = 117;    // skill id

    CGroundScope();
    ~CGroundScope() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Draws the marker texture over every cell of the square.
    void Render(const C3dMatrix& viewMatrix) override;

    // The side in cells of the area a skill hits (0 for a skill without one).
    static int32_t AreaSizeOfSkill(int32_t skillId);
    // The marker texture of a skill, with the reduced-effects option on or off.
    static const char* TextureNameOfSkill(int32_t skillId, bool reducedEffects);
    // The texture coordinates of cell (column, row) of a square `side` cells
    // wide with the texture turned by `angle` radians about its centre.
    static QuadUV CellUV(int32_t column, int32_t row, int32_t side, float angle);
    // White with the pulsing alpha of `angle`.
    static uint32_t ColourAtAngle(float angle);

    int32_t m_casterId = 0;
    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
    uint32_t m_endTime = 0;
    int32_t m_size = 1;
    float m_angle = 0.0f;
    float m_angleStep = 0.0f;
    int32_t m_skillId = -1;

private:
    void SetSkill(int32_t skillId);
};
