#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace routinetest {

// The primitives each frame of a run launched, frame 0 first.
using FrameLaunches = std::vector<std::vector<CEffectPrim*>>;

// The map effect world with helpers that launch an effect on the player,
// run its script routines or its own dispatch at chosen frames and read
// what they launched.
class RoutineTest : public mapeffecttest::MapEffectTest {
protected:
    // The effect `effectId` launched on the player the way the game launches one.
    CMorEffect& Launch(int32_t effectId) {
        CMorEffect* effect = m_world.GetPlayer()->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NE(effect, nullptr);
        return *effect;
    }
    // The effect `effectId` launched on the player, lasting `duration` frames.
    CMorEffect& LaunchFor(int32_t effectId, int32_t duration) {
        CMorEffect& effect = Launch(effectId);
        effect.m_duration = duration;
        return effect;
    }

    // Runs `routine` (a routine of the effect, or any call on it) at frame
    // `frame` and returns the primitives it launched.
    template <typename Routine>
    static std::vector<CEffectPrim*> RunFrame(CMorEffect& effect, int32_t frame, Routine routine) {
        const size_t before = effect.GetPrimList().size();
        effect.m_stateCnt = frame;
        std::invoke(routine, effect);
        std::vector<CEffectPrim*> launched;
        size_t index = 0;
        for (CEffectPrim* prim : effect.GetPrimList()) {
            if (index++ >= before) launched.push_back(prim);
        }
        return launched;
    }
    // Runs the effect's own dispatch once at frame `frame` and returns what it
    // launched; `goesOn`, when given, receives what the dispatch returned.
    static std::vector<CEffectPrim*> Step(CMorEffect& effect, int32_t frame, bool* goesOn = nullptr) {
        return RunFrame(effect, frame, [goesOn](CMorEffect& e) {
            const bool result = e.OnProcess();
            if (goesOn != nullptr) *goesOn = result;
        });
    }
    // The frames among first..last at which the dispatch launched primitive
    // `primId`, once per primitive.
    static std::vector<int32_t> PrimFrames(CMorEffect& effect, int32_t first, int32_t last, int32_t primId) {
        std::vector<int32_t> frames;
        for (int32_t frame = first; frame <= last; ++frame) {
            for (const CEffectPrim* prim : Step(effect, frame))
                if (prim->m_primId == primId) frames.push_back(frame);
        }
        return frames;
    }
    // Runs the effect's own dispatch frame by frame from frame 0 to
    // `lastFrame`, expecting it to go on, and returns what each frame launched.
    static FrameLaunches Dispatch(CMorEffect& effect, int32_t lastFrame) {
        FrameLaunches frames;
        effect.m_stateCnt = 0;
        for (int32_t frame = 0; frame <= lastFrame; ++frame) {
            frames.push_back(RunFrame(effect, effect.m_stateCnt,
                                      [frame](CMorEffect& e) { EXPECT_TRUE(e.OnProcess()) << frame; }));
        }
        return frames;
    }
    // The number of primitives each frame of a run launched.
    static std::vector<size_t> LaunchCounts(const FrameLaunches& frames) {
        std::vector<size_t> counts;
        for (const std::vector<CEffectPrim*>& launched : frames) counts.push_back(launched.size());
        return counts;
    }
    // The frames of a run that launched something.
    static std::vector<int32_t> LaunchFrames(const FrameLaunches& frames) {
        std::vector<int32_t> found;
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            if (!frames[frame].empty()) found.push_back(static_cast<int32_t>(frame));
        }
        return found;
    }
    // The frames among first..last at which `routine` launched something.
    template <typename Routine>
    static std::vector<int32_t> LaunchFrames(CMorEffect& effect, int32_t first, int32_t last,
                                             Routine routine) {
        std::vector<int32_t> frames;
        for (int32_t frame = first; frame <= last; ++frame) {
            const size_t before = effect.GetPrimList().size();
            effect.m_stateCnt = frame;
            routine();
            if (effect.GetPrimList().size() != before) frames.push_back(frame);
        }
        return frames;
    }

    // The primitive ids of `prims`, in order.
    static std::vector<int32_t> PrimIds(const std::vector<CEffectPrim*>& prims) {
        std::vector<int32_t> ids;
        for (const CEffectPrim* prim : prims) ids.push_back(prim->m_primId);
        return ids;
    }
    // The names of the primitive's textures, "" for an empty slot.
    static std::vector<std::string> TextureNames(const CEffectPrim& prim) {
        std::vector<std::string> names;
        for (const CTexture* texture : prim.m_texture)
            names.push_back(texture != nullptr ? texture->GetName() : "");
        return names;
    }
    // The names of the primitive's textures in lower case, "" for an empty slot.
    static std::vector<std::string> LowerTextureNames(const CEffectPrim& prim) {
        std::vector<std::string> names;
        for (const std::string& name : TextureNames(prim)) names.push_back(Lower(name));
        return names;
    }
    // The name of the primitive's first texture, "" when it has none.
    static std::string FirstTexture(const CEffectPrim& prim) {
        return prim.m_texture.empty() || prim.m_texture[0] == nullptr ? "" : prim.m_texture[0]->GetName();
    }
    // The name of the texture at `index` (read through TextureAt), "" when there is none.
    static std::string TextureNameAt(const CEffectPrim& prim, int32_t index) {
        const CTexture* texture = prim.TextureAt(index);
        return texture != nullptr ? texture->GetName() : "";
    }
    // The number of the primitive's layers that are switched on.
    static int32_t LayersOn(const CEffectPrim& prim) {
        int32_t on = 0;
        for (const PrimLayer& layer : prim.m_layer) on += layer.state == 1 ? 1 : 0;
        return on;
    }
    // `text` in lower case.
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

}  // namespace routinetest
