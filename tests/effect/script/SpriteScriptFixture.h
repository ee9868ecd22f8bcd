#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RoutineFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "platform/NullSoundMixer.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
#include "support/WaveWriter.h"

namespace spritescripttest {

// Effects launched on the player through the production path, with the
// sprite and wave files their script routines load.
class SpriteScriptTest : public routinetest::RoutineTest {
protected:
    void TearDown() override {
        if (m_sound) {
            CSoundMgr::DestroyInstance();
            m_sound.reset();
        }
        RoutineTest::TearDown();
    }

    static std::vector<CEffectPrim*> Prims(const CMorEffect& effect) {
        return {effect.GetPrimList().begin(), effect.GetPrimList().end()};
    }

    // Gives the client folder a one-image sprite and its action file under
    // the effect sprite folder, named `name`.
    void WriteEffectSprite(const std::string& name) { WriteSprite("이팩트\\" + name); }

    // A one-image sprite and its action file at `path` (without extension)
    // under the sprite folder.
    void WriteSprite(const std::string& path) {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(4, 4, std::vector<uint8_t>(16, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        const std::string base = "data\\sprite\\" + path;
        testkit::WriteDiskFile(m_files.HostPath(base + ".spr"), sprite.Bytes());
        testkit::ActionFileClip layer;
        layer.clip.spriteIndex = 0;
        layer.clip.colour = {255, 255, 255, 255};
        layer.width = 4;
        layer.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {layer};
        testkit::WriteDiskFile(
            m_files.HostPath(base + ".act"),
            testkit::ActionWriter(0x0205).Action(std::vector<testkit::ActionFileMotion>(8, motion)).Bytes());
    }
    // True when the primitive holds the sprite and action files of `name`
    // (written by WriteEffectSprite, so from the effect sprite folder).
    static bool HoldsEffectSprite(const CEffectPrim& prim, const std::string& name) {
        const char* actName = prim.GetActName();
        if (prim.GetSprRes() == nullptr || actName == nullptr) return false;
        std::string lower = name;
        for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const std::string held = actName;
        // The files exist only in the effect sprite folder; the cache keeps the file name.
        return held == lower + ".act" || held == name + ".act";
    }

    // True when the primitive holds the sprite and action files of `path`
    // (without extension; found under its folder or by its file name alone).
    static bool HoldsSprite(const CEffectPrim& prim, const std::string& path) {
        const char* actName = prim.GetActName();
        if (prim.GetSprRes() == nullptr || actName == nullptr) return false;
        const std::string held = Lower(actName);
        const size_t slash = path.find_last_of('\\');
        return held.ends_with(Lower(path + ".act")) || held == Lower(path.substr(slash + 1) + ".act");
    }
    // Turns the game camera to about `degrees` of longitude.
    void TurnCamera(float degrees) {
        m_view.Reset();
        m_view.SetDestLongitude(degrees);
        for (int32_t i = 0; i < 400; ++i) m_view.Update();
    }

    // Gives the client folder the wave files of `waveNames` (names as the
    // scripts give them, under "wav\") and starts a sound manager that
    // records what plays. Call after the last ScriptRandom of the test.
    void HearWaves(const std::vector<std::string>& waveNames) {
        RegisterWaveResType(CResourceCache::GetInstance());
        for (std::string name : waveNames) {
            for (char& c : name) c = c == '\\' ? '/' : c;
            WriteData("wav/" + name, testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        }
        m_sound.emplace(platform::Services{.sound = &m_mixer});
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    }
    // The frames among first..last at which `routine` played a wave, once
    // per wave played.
    template <typename Routine>
    std::vector<int32_t> SoundFrames(CMorEffect& effect, int32_t first, int32_t last, Routine routine) {
        std::vector<int32_t> frames;
        for (int32_t frame = first; frame <= last; ++frame) {
            const size_t before = m_mixer.Played().size();
            effect.m_stateCnt = frame;
            routine();
            for (size_t i = before; i < m_mixer.Played().size(); ++i) frames.push_back(frame);
        }
        return frames;
    }

private:
    platform::NullSoundMixer m_mixer;
    std::optional<testkit::ScopedServices> m_sound;
};

}  // namespace spritescripttest
