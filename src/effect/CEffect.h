#pragma once

#include <cstdint>

#include "actor/CGameObject.h"

// An effect made by the effect manager. Stand-in: the effect classes add the
// clip drawing; until then an effect keeps the clip controls it was given.
class CEffect : public CGameObject {
public:
    CEffect() = default;
    ~CEffect() override = default;

    // Start delay of the effect's clip in milliseconds.
    virtual void SetStrDelay(int32_t milliseconds) { m_strDelay = milliseconds; }
    // Rotation of the effect's clip.
    virtual void SetStrRotation(int32_t rotation) { m_strRotation = rotation; }

    int32_t GetStrDelay() const { return m_strDelay; }
    int32_t GetStrRotation() const { return m_strRotation; }

private:
    int32_t m_strDelay = 0;
    int32_t m_strRotation = 0;
};
