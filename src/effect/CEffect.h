#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/EffectLookups.h"

struct RPRIM;

// One timed event of an effect: it fires in the step whose frame count
// equals `frame`.
struct CEffectEvent {
    static constexpr int32_t kKindSound = 0;
    static constexpr int32_t kKindScreenShake = 1;

    int32_t kind = kKindSound;
    int32_t frame = 0;
    // The y coordinate the sound plays at.
    float height = 0.0f;
    // The wave to play (sound events); empty for a screen shake.
    std::string soundName;
};

// The base of every effect the effect manager runs: a visual effect in the
// world, usually attached to an owner actor, that lives for a number of
// logic steps ("frames", about 60 a second). The manager fills in the launch
// fields, calls Init and PlaySound, then Update once per logic step and
// RenderIfShown once per drawn frame, and deletes the effect after the
// renderer's next list clearing once IsAlive answers false.
//
// The virtual operations do nothing by default, so a class overrides only
// what it uses.
class CEffect {
public:
    // Takes the primitives the effect would hand the renderer (effects drawn
    // into a window); the same shape as a particle's draw callback.
    using DrawCallback = void (*)(RPRIM* prim, uint32_t flags);

    // An effect this far from the player, or farther, is frozen and not drawn.
    static constexpr float kViewRange = 130.0f;
    // The view-range tests compare squared distances with this instead of
    // taking the root: a distance's float root is kViewRange or more exactly
    // when its square is kViewRangeSquaredEdge or more (and below it exactly
    // when the square is below). The float root rounds correctly and never
    // falls as its argument grows, so those squares are the ones from the
    // smallest whose root rounds to 130 up. That is the float just below 130
    // squared, 16899.998046875: its root, 129.9999925..., lies within half a
    // step (2^-17) of 130 and rounds to it, while the root of the float
    // below it rounds below 130. A NaN compares false either way, as its
    // root does; a sum of squares is never below zero.
    static constexpr float kViewRangeSquaredEdge = 16899.998046875f;
    // Life in frames of an effect whose class sets none.
    static constexpr int32_t kDefaultDuration = 60;
    // The tuning values are numbered 15 to 41, as the effect-tool setters address them.
    static constexpr int32_t kFirstToolValue = 15;
    static constexpr int32_t kLastToolValue = 41;
    static constexpr int32_t kToolValueCount = kLastToolValue - kFirstToolValue + 1;

    // `effectId`: the class's own id, -1 for classes that serve several ids.
    explicit CEffect(int32_t effectId);

    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    virtual void SetDrawCallback(DrawCallback callback);
    // Takes textures, clips and particles and sets `m_duration`; called once after launch.
    virtual void Init();
    // Sets `m_isCulled` from the distance to `playerPos`, the player's
    // position as GetPlayerPos finds it, and returns it (CheckViewDistance).
    // (The emitters answer whether the player is out of range and set
    // `m_isCulled` by their own rule; Update looks at `m_isCulled` only.)
    virtual bool CheckViewRange(const std::optional<C3dVector>& playerPos);
    // One frame of motion.
    virtual void Process();
    // Submits the effect's primitives.
    virtual void Render();
    // Gives back particles and resources; called just before deletion.
    virtual void Release();
    // False ends the effect. By default it lives as long as its owner.
    virtual bool IsAlive();
    // Asks the cache for the lines of the effect's own objects that its
    // passes read, so that they are on the way before its turn; the
    // manager's passes call it for an effect a few slots ahead. A prefetch
    // never faults and changes no value. Nothing by default.
    virtual void PrefetchOwnLines() const {}
    // Applies the tuning values (the tool-driven classes).
    virtual void ApplyToolInfo();
    virtual void SetParticleColor(int32_t red, int32_t green, int32_t blue);
    virtual void Hook(int32_t value);
    // -1 leaves the blend factor unchanged.
    virtual void SetDestBlend(int32_t blend);
    virtual void SetTextureName(const char* name);
    // The launch sound; called right after Init.
    virtual void PlaySound();
    // ---- Clip controls (the clip effect; other classes ignore them) ----
    virtual void AdvanceStrFrames(float fraction);
    virtual void SetStrDuration(float duration);
    virtual void SetStrRepeat(int32_t count);
    virtual void SetStrDelay(int32_t delay);
    virtual void SetStrRotation(float rotation);
    virtual void SetStrFileName(const char* fileName);
    virtual void SetStrDrawLayer(int32_t layer);
    virtual void SetStrScale(float scale);
    virtual void SetStrFlag(float flag);
    virtual void SetStrAttachObject(float x, float y, float z, bool flag, int32_t value);
    // ---- end of the clip controls ----
    virtual ~CEffect();

    // Adds a timed event; a null name is kept as an empty one.
    void AddEvent(int32_t kind, const char* soundName, int32_t frame, float height);
    void SetOwner(int32_t ownerId) { m_ownerId = ownerId; }
    // Keeps the target's id and position when that actor exists; otherwise changes nothing.
    void SetTarget(int32_t targetId);
    // One logic step: follow the actor `followId`, the view-range test
    // (nothing more while culled), the events of this frame, Process, and the
    // frame count. Inline, as the render pass's RenderIfShown: the manager
    // calls them for every effect in every frame.
    void Update(int32_t followId) { Update(followId, GetPlayerPos()); }
    // The same for a pass that has found the player's position
    // (GetPlayerPos) once for all its effects: the base view-range test
    // measures from `playerPos`.
    void Update(int32_t followId, const std::optional<C3dVector>& playerPos) {
        // Id 0 is no actor: effects launched without an owner stay where they are.
        if (followId != 0) Follow(followId);
        // The culling flag decides, not the answer: an emitter out of range
        // answers true but keeps running until its last particle has died.
        // A class known to keep the base test has it inline instead of
        // through the virtual call; both run CheckViewDistance.
        if (m_keepsViewDistanceTest) {
            CheckViewDistance(playerPos);
        } else {
            CheckViewRange(playerPos);
        }
        if (m_isCulled) return;
        if (!m_events.empty()) FireEvents();
        Process();
        ++m_frameCount;
    }
    // The display rules, then Render.
    void RenderIfShown();
    // The same within a render pass that has found the rules' answers that
    // its effects share: whether the effect display option is on, and
    // whether the owner `ownerId` is shown (asked again for an effect of
    // another owner).
    void RenderIfShown(bool effectsOn, int32_t ownerId, bool ownerShown) {
        if (!effectsOn && !m_forceRender) return;
        if (!(ownerId == m_ownerId ? ownerShown : IsOwnerShown(m_ownerId))) return;
        if (m_isCulled) return;
        Render();
    }
    // False when the actor `ownerId` is another player's character that is hidden.
    static bool IsOwnerShown(int32_t ownerId);
    // When IsAlive answers false, hands the effect to the manager's removal
    // and answers true. Inline: the manager asks every effect in every step.
    bool RemoveIfDead() {
        if (IsAlive()) return false;
        HandToRemoval();
        return true;
    }
    // True without an owner or while the owner is in the world.
    bool IsOwnerAlive() const { return m_ownerId == 0 || FindActorOrSkill(m_ownerId) != nullptr; }
    // The base view-range test: `m_isCulled` becomes whether the player is
    // kViewRange or farther away (never without a world), and is returned.
    bool CheckViewDistance() { return CheckViewDistance(GetPlayerPos()); }
    // The same measured from `player`, the player's position as
    // GetPlayerPos finds it.
    bool CheckViewDistance(const std::optional<C3dVector>& player) {
        // Without a world there is no player to measure from: nothing is culled.
        if (!player.has_value()) {
            m_isCulled = false;
            return m_isCulled;
        }
        m_isCulled = SquaredDistanceFrom(*player) >= kViewRangeSquaredEdge;
        return m_isCulled;
    }
    // The square of the distance from `point` to the effect, as the
    // view-range tests compare it with kViewRangeSquaredEdge.
    float SquaredDistanceFrom(const C3dVector& point) const {
        const float dx = point.x - m_pos.x;
        const float dy = point.y - m_pos.y;
        const float dz = point.z - m_pos.z;
        return dx * dx + dy * dy + dz * dz;
    }
    // Called by the allocator of a class that does not override
    // CheckViewRange: Update then runs CheckViewDistance without the virtual
    // call. Effects made elsewhere keep the virtual call.
    void MarkViewDistanceTestKept() { m_keepsViewDistanceTest = true; }
    // True when the effect's IsAlive and Update read and change nothing but
    // the effect, what it alone holds and the shared values that only steps
    // draw from (the random source, the shared clip steps): beyond that they
    // only read the world's actors, the player's position and the view, and
    // its events only play sounds and shake the camera. Neither launches,
    // finds, ends or reads another effect, nor changes the world, and IsAlive
    // changes nothing. The manager's logic step checks and updates a list of
    // such effects in one walk: no step can then tell whether another
    // effect's check came before it or after.
    bool IsSelfContained() const { return m_isSelfContained; }
    bool IsExpired() const { return m_frameCount >= m_duration; }

    // The tuning value `number` (15..41); 0 for other numbers. Values 17, 19
    // and 20 are integers, the others floats; the class that reads a value
    // knows which it is.
    float GetToolFloat(int32_t number) const;
    int32_t GetToolInt(int32_t number) const;
    // Stores tuning value `number`; numbers outside 15..41 are ignored.
    void SetToolFloat(int32_t number, float value);
    void SetToolInt(int32_t number, int32_t value);

    const std::vector<CEffectEvent>& GetEvents() const { return m_events; }

    // The fields every pass reads come first, with the event list, so that
    // the passes touch as few cache lines of an effect as they can.
    int32_t m_effectId;
    C3dVector m_pos;
    int32_t m_ownerId = 0;
    // Process calls made so far.
    int32_t m_frameCount = 0;
    // Life in frames, compared by IsExpired.
    int32_t m_duration = kDefaultDuration;
    // True while the player is kViewRange or farther away.
    bool m_isCulled = false;
    // The emitter classes' own view flag.
    bool m_outOfView = false;
    // Drawn even while the effect display option is off.
    bool m_forceRender = false;
    // A new launch of the same id for the same owner gets this effect back.
    bool m_isPersistent = false;

protected:
    // Called by a class whose effect is self-contained (IsSelfContained) from
    // its launch on, at the latest in its Init, for the rest of its life.
    void MarkSelfContained() { m_isSelfContained = true; }

private:
    // Set by MarkViewDistanceTestKept.
    bool m_keepsViewDistanceTest = false;
    // Set by MarkSelfContained.
    bool m_isSelfContained = false;
    std::vector<CEffectEvent> m_events;

public:
    // The fields below are read at launch and by some classes only.
    // The target's position at launch.
    C3dVector m_targetPos;
    // Set only when the target existed at launch.
    int32_t m_targetId = 0;
    // An integer launchers may store after launch.
    int32_t m_extraValue = 1;
    // Launch parameter (a skill level, an area size...); -1 = none.
    int32_t m_param = -1;

private:
    using ToolValues = std::array<uint32_t, kToolValueCount>;

    // Index of tuning value `number`, or -1 outside 15..41.
    static int32_t ToolIndex(int32_t number);
    // Moves the effect to the actor or ground skill `followId` when it exists.
    void Follow(int32_t followId);
    void FireEvents();
    // The removal of an effect that is no longer alive, through the process-wide manager.
    void HandToRemoval();
    // Tuning value `number`'s bits; 0 for numbers outside 15..41 and for values never stored.
    uint32_t GetToolBits(int32_t number) const;
    void SetToolBits(int32_t number, uint32_t bits);

    // The tuning values keep their bits; GetToolBits reads them. Made at the
    // first store, as few effects are tuned: until then every value reads 0.
    std::unique_ptr<ToolValues> m_toolValues;
};
