#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/RenderPrim.h"
#include "effect/CEffect.h"
#include "effect/CacheLine.h"
#include "effect/CacheLineAllocator.h"
#include "effect/EmitterParticle.h"
#include "effect/ParticleSlotMap.h"
#include "effect/RandomRangeDraw.h"

struct EmitterFacingCornerPair;

// The particle fountain of the maps (smoke, steam, sparks, motes): a fixed
// set of camera-facing particles that respawn at a random rate around the
// effect's position with random velocities, sizes and lives, drift under a
// constant acceleration and fade in and out. Maps place emitters through
// their effect sources and tune them from the map's effect-tool script;
// launchers may also set the public settings directly, before or after Init.
//
// Every bound pair is drawn with RandomRange, whose base is always the first
// value.
//
// The emitter keeps its particles itself, side by side, each with its
// matrix in a second array and its quad in a third: a frame moves and draws
// them in order. The quads stay where they are until Init or Release
// replaces them, so that the renderer can read them until the frame is
// drawn.
class alignas(kCacheLineSize) CEmitterEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 974;
    // SetParticleCount and Init keep the particle count within 0..kMaxParticleCount.
    static constexpr int32_t kMaxParticleCount = 1000;
    // The blend value that keeps the particle's own blend factor.
    static constexpr int32_t kKeepParticleBlend = -1;
    // The render flags every particle is drawn with.
    static constexpr int32_t kParticleRenderFlags = 5;

    // Two bounds of a random draw: `first` is RandomRange's base.
    struct Bounds {
        float first = 0.0f;
        float second = 0.0f;
    };

    CEmitterEffect();
    ~CEmitterEffect() override;

    void Init() override;
    // In range (IsInViewRange): spawning resumes and the result is false.
    // Out of range: spawning stops and the result is true, but the emitter is
    // culled only once no particle is in use, so live particles finish.
    bool CheckViewRange(const std::optional<C3dVector>& playerPos) override;
    void Process() override;
    void Render() override;
    void Release() override;
    // False once `m_finishFrame` (when above 0) has been passed; otherwise the owner rule.
    bool IsAlive() override;
    // Restarts every particle from the current settings.
    void ApplyToolInfo() override;

    // Starts one particle: texture, life, size, velocity and offset from the
    // settings, alpha 0, age 0.
    virtual void InitParticle(EmitterParticle& particle);

    // True while the player is closer than CEffect::kViewRange (or there is no player to measure from).
    bool IsInViewRange() const;
    // The same measured from `playerPos`, the player's position as GetPlayerPos finds it.
    bool IsInViewRange(const std::optional<C3dVector>& playerPos) const;
    // Replaces all particles by `count` new free ones (bounded to
    // 0..kMaxParticleCount); nothing when the bounded count is the current one.
    void SetParticleCount(int32_t count);
    // Sets the speed factor of the emitter and of every particle; nothing when it is the current one.
    void SetParticleSpeed(float speed);
    // The texture of particles started from now on; a null name is ignored.
    void StoreTextureName(const char* name);

    int32_t GetParticleCount() const { return m_particleCount; }
    // Every particle, free or in use, in the order they are spawned and drawn.
    std::span<EmitterParticle> GetParticles() { return m_particles; }
    std::span<const EmitterParticle> GetParticles() const { return m_particles; }
    // The matrix `particle`, one of GetParticles(), is drawn with. Rows: x,
    // y and z axis, translation; points are row vectors.
    const C3dMatrix& GetParticleMatrix(const EmitterParticle& particle) const {
        return m_matrices[IndexOf(particle)];
    }
    // Writes that matrix whole (EmitterParticleShape::ForgetMatrix).
    void SetParticleMatrix(EmitterParticle& particle, const C3dMatrix& matrix);
    // Which particles are in use.
    const ParticleSlotMap& GetSlots() const { return m_slots; }

protected:
    // For derived classes with an effect id of their own.
    explicit CEmitterEffect(int32_t effectId);

    // Called by Process once the frame's particles are started, before any
    // particle moves or ages; nothing here.
    virtual void BeforeParticlesMove();
    // Makes the particles of the bounded count, all free, and their quads.
    void CreateParticles();
    // Drops every particle and its quad.
    void ReleaseParticles();

private:
    // What moving a particle takes from the emitter and the camera, the same
    // for every particle of a frame.
    struct FrameStep;

    // The place of `particle`, one of GetParticles(), in the particles' array.
    size_t IndexOf(const EmitterParticle& particle) const {
        return static_cast<size_t>(&particle - m_particles.data());
    }
    // The colour that the particles are moved with, as the frame's step
    // takes it: the red, green and blue of `m_color` it was made from,
    // whether it sets the whole colour, and that whole colour.
    struct StepColour {
        std::array<int32_t, 3> colour{};
        // No component of the colour is -1 (kept): each is simply stored, as
        // `wholeColour`.
        bool setsWholeColour = false;
        EmitterParticleColour::WholeColour wholeColour;
    };
    // Starts up to the number of particles that this frame's spawn rate asks
    // for. Defined inline in the emitter's own file, for Process.
    void SpawnParticles();
    // Starts up to `count` free particles, in array order.
    void StartParticles(int32_t count);
    // The draw of the spawn rate made again for `m_spawnRate`.
    void RemakeSpawnRateDraw();
    // The step colour of red, green and blue.
    static StepColour MakeStepColour(int32_t red, int32_t green, int32_t blue);

    // Asks the cache for every particle's lines: a frame moves the
    // particles after it has worked out the spawns and the step, and they
    // lie apart from the emitter, so that their lines come in meanwhile.
    void AskForParticles() const;
    // The frame's step: the settings and the camera as they are now.
    FrameStep CurrentStep();
    // UpdateParticles in the step's case; a walk whose particles face the
    // camera expects their facing marks to name the step's turn.
    void MoveParticlesByStep(const FrameStep& step);
    // MoveParticlesByStep of a step whose orientation is fixed.
    void MoveFixedParticlesByStep(const FrameStep& step);
    // UpdateParticle of every particle, for a step whose orientation is fixed
    // (kFixedOrientation) or faces the camera and which sets the whole colour
    // (kSetsWholeColour) or keeps some of it: each case has a walk of its
    // own, so that no particle asks the step which it is.
    template <bool kFixedOrientation, bool kSetsWholeColour>
    void UpdateParticles(const FrameStep& step);
    // One frame of one particle: moves a particle in use, frees it at the end
    // of its life, and counts its age.
    template <bool kFixedOrientation, bool kSetsWholeColour>
    void UpdateParticle(EmitterParticle& particle, const FrameStep& step);
    // The effect's position plus the particle's offset, the colour, the
    // fade by `alphaChange` (the step's gain or loss), the motion and the
    // particle's matrix (GetParticleMatrix).
    template <bool kFixedOrientation, bool kSetsWholeColour>
    void MoveParticle(EmitterParticle& particle, float alphaChange, const FrameStep& step);

    // ---- The fields, laid out by when a frame reads them ----
    // The emitter starts a cache line (alignas on the class), and the
    // effect manager asks for the first two lines of each effect ahead of
    // every pass over them. After the base fields, those two lines hold what
    // the manager's first pass reads (the finish frame), the spawn rate and
    // the acceleration; the next three lines hold the rest of what a frame's
    // step reads, the last of them all that its drawing reads besides the
    // base fields. The settings that only a particle's start reads follow.
    // The settings are public: the effect-tool setters and launchers write
    // them.
public:
    // When above 0, the effect ends once its frame count exceeds it.
    int32_t m_finishFrame = -1;
    // Bounds of the particles started per second.
    Bounds m_spawnRate{20.0f, 100.0f};
    // Added to every live particle's velocity per second.
    C3dVector m_acceleration{0.7f, -2.0f, 1.0f};

private:
    // The draw of the spawn rate, made again whenever `m_spawnRate` is not
    // the pair it was made for.
    RandomRangeDraw m_spawnRateDraw;

public:
    // Red, green and blue of every particle; the fourth value is kept only.
    std::array<int32_t, 4> m_color{255, 255, 255, 255};
    // The fraction of a particle carried over to the next frame. Kept in
    // double precision: in single precision two halves of 0.5000000x round
    // to exactly 1, which is no whole particle yet, and the cadence of a
    // rate of 30 or 20 a second would slip by a frame.
    double m_spawnCarry = 0.0;

private:
    // The number of the facing turn that the particles were last moved
    // with facing the camera, which their facing marks
    // (EmitterParticleShape::HoldsFacingTurn) name; 0 before any such move.
    uint64_t m_facingTurnNumber = 0;
    // Every particle, entered free by Init: spawns take the first free one
    // in array order.
    ParticleSlotMap m_slots;
    // The step colour of `m_color`'s red, green and blue, made again
    // whenever they are not the ones it was made from.
    StepColour m_stepColour = MakeStepColour(m_color[0], m_color[1], m_color[2]);
    // The particles start a cache line, so that a frame's walk over them
    // touches as few lines as they fill.
    std::vector<EmitterParticle, CacheLineAllocator<EmitterParticle>> m_particles;
    // The matrix of each particle, at the same index; it is read and
    // written far less often than the particle's other fields.
    std::unique_ptr<C3dMatrix[]> m_matrices;
    // The quad of each particle, at the same index, with the corners'
    // texture coordinates given when it is made.
    std::unique_ptr<RPRIM_QUAD[]> m_quads;
    // What the drawing of each camera-facing particle keeps from the frame
    // before, a record for each pair of particles (the particle at index i
    // in record i / 2); made at the first drawing that faces the camera.
    std::unique_ptr<EmitterFacingCornerPair[]> m_facingCorners;
    // The number of the frame view that every kept corner sum was worked
    // out under; 0 while none is.
    uint64_t m_facingCornersFrame = 0;

public:
    // Seconds per frame.
    float m_frameTime = 1.0f / 60.0f;
    // Particles are drawn with a computed depth.
    bool m_depthTest = true;
    // Particles keep `m_orientation` instead of facing the camera.
    bool m_fixedOrientation = false;

    // Per axis, the bounds of a new particle's velocity (units per second).
    C3dVector m_velocityMin{-2.0f, 2.0f, -2.0f};
    C3dVector m_velocityMax{2.0f, -1.0f, 2.0f};
    // Per axis, a new particle starts between -s and s from the position (and 10 higher).
    C3dVector m_spawnSpread{-1.0f, 2.0f, -1.0f};
    // Bounds of a particle's scale.
    Bounds m_sizeRange{3.0f, 8.0f};
    // Bounds of a particle's life in seconds; 0 lives for ever (unseen).
    Bounds m_lifeRange{5.0f, 10.0f};
    std::string m_textureName = "smoke2.bmp";
    // Blend factors given to each particle; kKeepParticleBlend keeps the particle's.
    int32_t m_srcBlend = 5;
    int32_t m_destBlend = 2;
    // Copied into every particle's speed.
    float m_particleSpeed = 1.0f;
    // Degrees about x, y and z; whole degrees are used.
    C3dVector m_orientation;
    // Particles made by Init; Init bounds it to 0..kMaxParticleCount. After
    // Init, change it with SetParticleCount.
    int32_t m_particleCount = 40;
};
