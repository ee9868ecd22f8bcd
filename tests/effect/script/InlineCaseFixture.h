#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace inlinecasetest {

// An effect whose main table hands its ids to the inline cases, as the main
// table does for them; everything else is the production effect.
class InlineCaseEffect : public CMorEffect {
protected:
    bool ProcessMainTable() override { return m_effectId < 300 ? RunInlineCaseLow() : RunInlineCaseHigh(); }
};

// A game mode that records the view shakes it is asked for (frame and value).
class InlineShakeRecordingMode : public CGameMode {
public:
    struct Shake {
        int32_t frame;
        intptr_t value;
    };
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kMsgCameraShake) {
            shakes.push_back({frame, value1});
            return 0;
        }
        return CGameMode::SendMsg(message, value1, value2, value3, value4);
    }
    int32_t frame = 0;
    std::vector<Shake> shakes;
};

// The map effect world with the player as the owner, a sound manager over
// the null mixer (a wave plays only when the test wrote its file), and a
// game mode that records view shakes.
class InlineCaseTest : public mapeffecttest::MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        RegisterWaveResType(CResourceCache::GetInstance());
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
        m_shakeMode.m_view = &m_view;
        m_shakeMode.m_world = &m_world;
        SetLiveGameMode(&m_shakeMode);
    }
    void TearDown() override {
        // The effects go while their owner, the player, is still there.
        std::vector<CGameObject*> effects;
        for (CGameObject* object : m_world.GetObjects()) {
            if (dynamic_cast<InlineCaseEffect*>(object) != nullptr) effects.push_back(object);
        }
        for (CGameObject* effect : effects) m_world.RemoveObject(effect);
        SetLiveGameMode(&m_mode);
        m_shakeMode.m_view = nullptr;
        m_shakeMode.m_world = nullptr;
        CSoundMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    CPlayer& Owner() { return *m_world.GetPlayer(); }

    // An effect of `effectId` set up on the player and listed by the world.
    InlineCaseEffect* Launch(int32_t effectId) {
        auto* effect = new InlineCaseEffect();
        effect->Init(&Owner(), effectId, C3dVector{});
        m_world.AddObject(effect);
        return effect;
    }

    // Runs the effect's case once at `frame` (as its main table would) and
    // returns the primitives it launched, before anything processed them.
    std::vector<CEffectPrim*> RunAt(CMorEffect& effect, int32_t frame) {
        const size_t before = effect.GetPrimList().size();
        effect.m_stateCnt = frame;
        m_shakeMode.frame = frame;
        m_lastResult = effect.m_effectId < 300 ? effect.RunInlineCaseLow() : effect.RunInlineCaseHigh();
        std::vector<CEffectPrim*> launched;
        size_t index = 0;
        for (CEffectPrim* prim : effect.GetPrimList()) {
            if (index++ >= before) launched.push_back(prim);
        }
        return launched;
    }

    // The frames among 0..lastFrame at which the case played a sound.
    std::vector<int32_t> SoundFrames(CMorEffect& effect, int32_t lastFrame) {
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame <= lastFrame; ++frame) {
            const size_t before = m_mixer.Played().size();
            RunAt(effect, frame);
            if (m_mixer.Played().size() != before) frames.push_back(frame);
        }
        return frames;
    }

    // A short wave file for the effect sound `waveName` ("effect\\x.wav").
    void WriteWave(const std::string& waveName) {
        testkit::WriteDiskFile(m_files.HostPath("data\\wav\\" + waveName),
                               testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    }

    bool InWorld(const CGameObject* object) const {
        const CWorld::ObjectList& objects = m_world.GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    static std::string TextureNameAt(const CEffectPrim& prim, int32_t index) {
        const CTexture* texture = prim.TextureAt(index);
        return texture != nullptr ? texture->GetName() : "";
    }

    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
    InlineShakeRecordingMode m_shakeMode;
    bool m_lastResult = true;
};

}  // namespace inlinecasetest
