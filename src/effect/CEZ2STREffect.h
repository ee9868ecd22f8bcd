#pragma once

#include <cstdint>
#include <string>

#include "effect/CEffect.h"
#include "effect/CacheLine.h"

class CEZ2STRParticle;

// Plays one effect clip (".str") at the effect's position through a clip
// particle from the pool. The clip comes from the clip table by effect id,
// from the hat scripts for the script hat ids, or from the effect's own clip
// name (the tool-driven effect 1412). Hat effects and the owner-anchored
// skill clips sit on their owner's head in screen space; the others are
// anchored 80 screen units above the effect's position.
//
// Without a clip particle (the pool had none) every operation is safe and
// draws nothing; such an effect ends at the next check unless it is bound to
// its owner.
//
// The effect starts on a cache line: the effect manager's passes ask the
// cache for the first two lines of every effect ahead of its turn, and the
// fields every pass reads here (the clip particle and the id flags) lie
// within them only when the object starts on a line.
class alignas(kCacheLineSize) CEZ2STREffect : public CEffect {
public:
    // The effect's own clip name until SetStrFileName changes it.
    static constexpr const char* kDefaultClipName = "빨간포션.str";
    // The clip effect that plays its own clip name.
    static constexpr int32_t kOwnClipEffectId = 1412;
    // The effect that veils the screen while its clip plays.
    static constexpr int32_t kScreenVeilEffectId = 1607;
    static constexpr uint32_t kVeilAlphaStep = 0x02000000;
    static constexpr uint32_t kVeilColorLimit = 0xAA000000;
    // Screen units an unplaced clip is lifted by.
    static constexpr float kUnplacedLift = -80.0f;
    // The clip particle's render flags at launch.
    static constexpr int32_t kClipRenderFlags = 5;
    static constexpr int32_t kBeforeCharacterRenderFlags = 13;

    CEZ2STREffect();
    // Gives a clip particle that Release did not give back to its pool.
    ~CEZ2STREffect() override;

    void SetDrawCallback(DrawCallback callback) override;
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;
    void PrefetchOwnLines() const override;
    void PlaySound() override;
    void AdvanceStrFrames(float fraction) override;
    void SetStrDuration(float duration) override;
    // The clip plays `count` times in all.
    void SetStrRepeat(int32_t count) override;
    void SetStrDelay(int32_t delay) override;
    void SetStrRotation(float rotation) override;
    // Stores the clip name (null is taken as an empty one), gives the clip
    // particle back and runs Init again: a fresh particle and clip.
    void SetStrFileName(const char* fileName) override;
    void SetStrDrawLayer(int32_t layer) override;
    void SetStrScale(float scale) override;
    void SetStrFlag(float flag) override;
    void SetStrAttachObject(float x, float y, float z, bool flag, int32_t value) override;

    // Gives the particle the clip of the effect id: the clip table's, then
    // for a script hat id the script's clip when it names one.
    virtual void LoadClipForId(CEZ2STRParticle* particle, int32_t effectId);

    // Moves the particle to its owner's head for hat effects and
    // owner-anchored ids; false when it was left where it was.
    bool PlaceOnOwner(CEZ2STRParticle* particle);

    static bool IsHatEffect(int32_t effectId);
    static bool IsOwnerAnchoredId(int32_t effectId);

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    const std::string& GetStrFileName() const { return m_strFileName; }
    bool GetAdjustPosWhenShrink() const { return m_adjustPosWhenShrink; }
    uint32_t GetFadeColor() const { return m_fadeColor; }

private:
    // Whether the owner hides this hat effect: an actor owner whose
    // effect-state bit 2 is set or one of whose visibility flags is clear.
    bool IsHatHiddenByOwner() const;
    // The full-screen veil of effect 1607, a little darker every frame.
    void RenderScreenVeil();
    void GiveBackClipParticle();

    // Read by every pass: they follow the base's fields, within the first two lines.
    CEZ2STRParticle* m_clipParticle = nullptr;
    // Set by Init from the effect id.
    bool m_isHat = false;
    bool m_isPlacedOnOwner = false;
    bool m_isOwnerBound = false;
    std::string m_strFileName = kDefaultClipName;
    bool m_adjustPosWhenShrink = false;
    uint32_t m_fadeColor = 0;
};
