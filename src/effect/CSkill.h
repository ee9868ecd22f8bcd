#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"

// A skill placed on the ground (a trap, an area). The effect subsystem adds
// its drawing and its model instance; the world looks it up by its skill id
// and does not delete it while its busy flag is set.
class CSkill : public CGameObject {
public:
    CSkill() = default;
    explicit CSkill(uint32_t skillId) : m_skillId(skillId) {}
    ~CSkill() override = default;

    uint32_t m_skillId = 0;
    // Where the object stands and the job it shows (the own character walks
    // to it and attacks the objects of some jobs).
    C3dVector m_pos;
    int32_t m_job = 0;
};
