#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "actor/CRenderObject.h"
#include "resource/C3dWorldRes.h"

// An invisible point of the map that plays an ambient wave now and then
// while the player is near. The world makes one for each sound source of
// the world file (while sound is on) and hands it the source by message 14.
class CSoundMaker : public CRenderObject {
public:
    // SendMsg message: value1 points at the RSW_SOUND record to play.
    static constexpr int32_t kMsgSetup = 14;
    // Beyond this ground distance past the area's radius and the range the
    // maker does nothing.
    static constexpr float kNearLimit = 130.0f;
    // The player must be this close to the area's edge, past the range.
    static constexpr float kEdgeLimit = 75.0f;

    CSoundMaker();
    ~CSoundMaker() override = default;

    // Plays the wave toward the player when the player is near the sound
    // area and the period has passed; always true.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // A sound maker is never drawn.
    void Render(const C3dMatrix& viewMatrix) override;

    // The point of the width x height rectangle centred on (centerX,
    // centerZ) where the line toward (towardX, towardZ) leaves it; the
    // centre itself gives the point on the side toward +x.
    static void GetEdgePoint(float centerX, float centerZ, int32_t width, int32_t height, float towardX,
                             float towardZ, float& edgeX, float& edgeZ);

    std::string m_waveName;  // empty plays nothing
    float m_volume = 100.0f;
    int32_t m_boxWidth = 3;  // 0 switches the maker off
    int32_t m_boxHeight = 3;
    float m_range = 1.0f;
    float m_boxRadius = std::sqrt(18.0f);
    uint32_t m_lastPlayTime = 0;
    uint32_t m_period = 0;  // ms between two starts

protected:
    // Plays the wave at (x, y, z) relative to the player.
    virtual void PlayAmbientWave(float x, float y, float z, int32_t farDistance, int32_t nearDistance);

private:
    void SetUp(const RSW_SOUND& record);
};
