#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"

// A world object that shows one sprite for a master object or at a world
// point, with a behaviour chosen by its kind: damage and heal digits (one
// object per digit), rising and bouncing message sprites, emotion bubbles,
// status icons over a character, invisible timers and the companions that
// walk or fly beside a character (pushcart, falcon, wolf). The game mode and
// the actors create it and put it into the world's object list; the world
// runs and draws it like any other object and deletes it once OnProcess
// answers false. Timed kinds count ticks of 24 ms from the start time that
// messages 14 and 64 stamp.
class CMsgEffect final : public CAbleToMakeEffect {
public:
    // Messages the object takes.
    static constexpr int32_t kMsgSetUp = 14;   // world point*, SpriteNames* or 0, action
    static constexpr int32_t kMsgMaster = 22;  // master id, kind
    static constexpr int32_t kMsgFlyTo = 29;   // world point* (kinds 18, 27, 31)
    static constexpr int32_t kMsgMasterGone = 49;
    static constexpr int32_t kMsgAttach = 50;  // the sender becomes the master
    static constexpr int32_t kMsgEnd = 53;
    static constexpr int32_t kMsgDigit = 64;  // world point*, digit 0..11, horizontal offset
    // Messages the object sends.
    static constexpr int32_t kMsgLeaving = 48;    // to the master, from the destructor
    static constexpr int32_t kMsgTimerPoke = 77;  // to the master, from the timer kinds
    static constexpr int32_t kModeMsgEmotionEnded = 33;

    // Action of message 14 that shows a held, red emotion.
    static constexpr int32_t kHeldEmotionAction = 1000;
    static constexpr int32_t kHeldEmotionState = 10000;
    // Milliseconds of one tick of the timed kinds.
    static constexpr float kTickMs = 24.0f;

    // The sprite and action file names that message 14 may carry.
    struct SpriteNames {
        const char* spr = nullptr;
        const char* act = nullptr;
    };

    CMsgEffect();
    // Tells the master (message 48) that the object goes.
    ~CMsgEffect() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Draws only while m_show is set.
    void Render(const C3dMatrix& viewMatrix) override;

    // Ticks since the start time.
    float GetTicks() const;

    // What every step and draw of the object reads first, side by side so
    // that it mostly lies in one cache line: the objects lie apart on the
    // heap and each step and draw finds them cold.
    CRenderObject* m_master = nullptr;
    int32_t m_finished = 0;
    int32_t m_kind = 0;
    int32_t m_moving = 0;
    uint8_t m_show = 1;
    // What the kind decides about every step, settled when message 22 sets
    // the kind (the values here are those of kind 0): whether it floats over
    // the actors, plays its frames' sounds, and only loops its motion's
    // frames in its main step.
    uint8_t m_floatsOverActors = 0;
    uint8_t m_playsFrameSounds = 1;
    uint8_t m_loopsFrames = 0;
    float m_driftX = 0.0f;
    float m_bounce = 0.0f;
    float m_driftZ = 0.0f;
    C3dVector m_move;
    int32_t m_masterId = 0;
    float m_travelled = 0.0f;
    float m_baseY = 1.0f;
    float m_baseZoom = 1.0f;
    int32_t m_stepCount = 0;
    int32_t m_arrived = 1;

private:
    void OnMaster(int32_t masterId, int32_t kind);
    void OnSetUp(const C3dVector* point, const SpriteNames* names, int32_t action);
    void OnDigit(const C3dVector* point, int32_t digit, int32_t offset);
    void OnAttach(CGameObject* sender);
    void OnFlyTo(const C3dVector* target);
    void OnMasterGone();

    // OnProcess steps.
    bool EndStep();
    void FollowStep();
    void FollowPushcart();
    void FollowFlier();
    void FollowWolf();
    bool MainStep(float t);
    bool PlayOnceStep(float t);
    void TimerStep(float t);
    bool BounceStep(float t);
    void FlierStep();
    void WolfStep();

    // Frames of the current action, at least 1.
    int32_t MotionCount() const;
    // The ground height under (x, z); the object's own y without a map.
    float GroundHeight(float x, float z) const;
    // Sets the colour's alpha, clamped to 0..255.
    void SetAlpha(int32_t alpha);
    // Sets x and z (and, with `withMove`, the anchor) to the master's.
    void TakeMasterGround(bool withMove);

    // The tick period whose timer poke was sent last (-1: none yet).
    int32_t m_pokedPeriod = -1;
};
