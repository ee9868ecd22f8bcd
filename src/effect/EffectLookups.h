#pragma once

#include <cstdint>
#include <optional>

#include "3dlib/C3dMath.h"
#include "world/LiveScene.h"

class CGameObject;
class CView;

// Helpers that the effects share.

// The next draw of the effects' random source (the C runtime's rand()
// sequence); 0 when no source is installed.
int32_t EffectRandom();

// A random value in steps of 0.1 from `a`: a itself when a equals b,
// otherwise trunc(a*10) plus a draw of 0..|trunc(b*10) - trunc(a*10)|, in
// tenths. The base is always `a`, so (2, -1) gives 2.0 to 5.0.
float RandomRange(float a, float b);

// The angle of (x, y) in degrees, 0 to below 360, growing towards +y; 0 for
// the zero vector.
float VectorAngleDeg(float x, float y);

// In the current game mode's world: the player's actor for the player's own
// id, otherwise the actor with the id, otherwise the ground skill unit with
// the id. Null for id 0, without a world, and for ids nobody has.
CGameObject* FindActorOrSkill(int32_t id);

// The world position of an object that FindActorOrSkill hands out (an actor
// or a ground skill unit); nothing for other objects and for null.
std::optional<C3dVector> GetActorOrSkillPos(const CGameObject* object);

// The player's world position: its actor's when the world has one,
// otherwise the centre of the cell the server placed the player on, at the
// ground's height there. Nothing without a game mode and world. While a
// PlayerPosFrame is open, the position found when it opened.
// Inline: every effect's view-range test asks for it in each logic step.
inline std::optional<C3dVector> GetPlayerPos();

// One look-up of the player's position shared by a walk over many effects:
// their view-range tests ask for it once each, and no effect's step moves
// the player. Frames nest; an inner frame keeps the outer one's position.
// Used on the game thread only.
class PlayerPosFrame {
public:
    PlayerPosFrame();
    ~PlayerPosFrame();
    PlayerPosFrame(const PlayerPosFrame&) = delete;
    PlayerPosFrame& operator=(const PlayerPosFrame&) = delete;

private:
    friend std::optional<C3dVector> GetPlayerPos();

    // The position as found now, without a frame.
    static std::optional<C3dVector> LookUp();

    static int32_t s_openCount;
    static std::optional<C3dVector> s_position;
};

inline std::optional<C3dVector> GetPlayerPos() {
    return PlayerPosFrame::s_openCount > 0 ? PlayerPosFrame::s_position : PlayerPosFrame::LookUp();
}

// Whether the timed view effect of kind 2 runs (app/CClientState.h).
bool IsTimedViewEffectKind2();

// One look-up of the game mode's world view, and of whether the timed view
// effect of kind 2 runs, shared by a pass over many effects: no effect's
// step or draw changes the live scene or the timed view effect. Frames
// nest; an inner frame keeps the outer one's answers. Used on the game
// thread only.
class LiveViewFrame {
public:
    LiveViewFrame();
    ~LiveViewFrame();
    LiveViewFrame(const LiveViewFrame&) = delete;
    LiveViewFrame& operator=(const LiveViewFrame&) = delete;

private:
    friend CView* EffectLiveView();
    friend bool EffectTimedViewKind2();

    static int32_t s_openCount;
    static CView* s_view;
    static bool s_timedViewKind2;
};

// LiveView(); while a LiveViewFrame is open, the view found when it opened.
// Inline: every clip effect asks for it in its step and in its draw.
inline CView* EffectLiveView() { return LiveViewFrame::s_openCount > 0 ? LiveViewFrame::s_view : LiveView(); }

// IsTimedViewEffectKind2(); while a LiveViewFrame is open, the answer found
// when it opened. Inline: every clip effect asks for it in its draw.
inline bool EffectTimedViewKind2() {
    return LiveViewFrame::s_openCount > 0 ? LiveViewFrame::s_timedViewKind2 : IsTimedViewEffectKind2();
}
