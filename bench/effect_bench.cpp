// One frame of 1,000 live effects of the commonest kinds -- clip effects,
// particle emitters and message sprites -- processed and drawn to the
// recording device, against submitting the same quads directly.
//
// The effect frame runs the game's own passes: the effect manager's logic
// step and render pass, each message sprite's step and draw, the renderer's
// scene and its list clearing (where the manager deletes what ended). The
// baseline replays the quads that such a frame handed the renderer: the same
// records, copied from a frame captured beforehand into fresh pool records,
// added to the same lists and drawn. The difference is the effects' own
// cost: their motion, key frames, projection and quad writing.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "BenchSupport.h"
#include "actor/CPlayer.h"
#include "actor/ObjectTimeFrame.h"
#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEmitterEffect.h"
#include "effect/CMsgEffect.h"
#include "mode/CGameMode.h"
#include "platform/CodePage.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/Services.h"
#include "resource/AniClipLayer.h"
#include "resource/CResourceCache.h"
#include "support/ActionWriter.h"
#include "support/EffectClipWriter.h"
#include "support/ImageWriter.h"
#include "support/SpriteWriter.h"

namespace {

constexpr int32_t kClipEffects = 500;
constexpr int32_t kEmitters = 200;
constexpr int32_t kMessageSprites = 300;
constexpr int32_t kParticlesPerEmitter = 8;
// The effect-tool clip: it takes its clip from the name it is given and loops.
constexpr int32_t kToolClipEffect = 1412;
// A message sprite kind that stays and loops its action.
constexpr int32_t kLoopingMessageKind = 4;
constexpr const char* kClipName = "bench\\sparkle.str";
constexpr const char* kToolClipFirstClip = "빨간포션.str";
// Effects stand within this distance of the player (in range of their view test).
constexpr float kSpread = 90.0f;

// The lists of two-texture primitives, which effects here do not fill.
bool IsMultiTextureList(RenderListId list) { return list == RL_GROUND_MT || list == RL_MT_PARTICLE; }

std::string BytesOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A square texture of one colour.
std::string Texture(uint32_t argb) {
    constexpr int32_t kSize = 32;
    return BytesOf(testkit::WriteBmp24(kSize, kSize, std::vector<uint32_t>(kSize * kSize, argb)));
}

AniClipKey ClipKey(int32_t frame, int32_t type, float half, float alpha) {
    AniClipKey key;
    key.frame = frame;
    key.type = type;
    key.x = 320.0f;
    key.y = 240.0f;
    key.textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    key.cornerX = {-half, half, half, -half};
    key.cornerY = {-half, -half, half, half};
    key.colour = {200.0f, 220.0f, 255.0f, alpha};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    return key;
}

// A clip of two drawn layers, each a base key, a key that turns and fades
// it every frame, and a closing base key 60 frames on.
std::string SparkleClip() {
    AniClipKey turn = ClipKey(1, 1, 0.0f, -2.0f);
    turn.angle = 6.0f;
    turn.textureAnimationMode = 3;
    turn.textureAnimationStep = 0.25f;
    const std::vector<AniClipKey> keys = {ClipKey(0, 0, 40.0f, 250.0f), turn, ClipKey(60, 0, 40.0f, 0.0f)};
    testkit::EffectClipWriter writer;
    writer.SetFrameCount(61);
    writer.AddLayer();
    writer.AddLayer({"glow.bmp"}, keys);
    writer.AddLayer({"star0.bmp", "star1.bmp", "star2.bmp", "star3.bmp"}, keys);
    return writer.Bytes();
}

// A sprite of one 16 x 16 picture drawn in the 4 frames of its one action.
void WriteMessageSprite(const std::filesystem::path& data) {
    testkit::SpriteWriter sprite(0x0101);
    sprite.RawImage(16, 16, std::vector<uint8_t>(256, 1));
    sprite.PaletteEntry(1, 240, 200, 80);
    WriteFile(data / "sprite" / "benchmsg.spr", sprite.Bytes());
    testkit::ActionFileMotion motion;
    testkit::ActionFileClip clip;
    clip.clip.spriteIndex = 0;
    clip.clip.colour = {255, 255, 255, 255};
    clip.width = 16;
    clip.height = 16;
    motion.clips.push_back(clip);
    WriteFile(data / "sprite" / "benchmsg.act",
              testkit::ActionWriter(0x0205).Action({motion, motion, motion, motion}).Bytes());
}

void WriteClientFiles(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path effects = data / "texture" / "effect";
    WriteFile(effects / "bench" / "sparkle.str", SparkleClip());
    // The clip a tool clip effect plays before it is given its own.
    WriteFile(effects / platform::CodePageToUtf8(platform::kCodePageKorean, kToolClipFirstClip), SparkleClip());
    WriteFile(effects / "bench" / "glow.bmp", Texture(0xFF5080C0));
    for (int32_t i = 0; i < 4; ++i) WriteFile(effects / "bench" / ("star" + std::to_string(i) + ".bmp"), Texture(0xFFC0A040));
    WriteFile(data / "texture" / "smoke2.bmp", Texture(0xFF606060));
    WriteMessageSprite(data);
}

// A point `index` of `count` on a disc of radius kSpread around the origin.
C3dVector SpreadPoint(int32_t index, int32_t count) {
    const float turn = static_cast<float>(index) * 2.399963f;  // the golden angle
    const float radius = kSpread * std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(count));
    return C3dVector{radius * std::cos(turn), -10.0f, radius * std::sin(turn)};
}

// The game's services, the recording device with its renderer, a game mode
// with a camera and a world around the player, and the effect managers.
class EffectStage {
public:
    explicit EffectStage(const std::filesystem::path& folder) : m_services(folder) {}
    ~EffectStage() { Close(); }
    EffectStage(const EffectStage&) = delete;
    EffectStage& operator=(const EffectStage&) = delete;

    bool Open() {
        m_services.Install();
        if (!OpenRecordingScreen(m_factory, 1024, 768)) return false;
        GetClientState().m_isEffectOn = 1;
        m_mode.m_view = &m_view;
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
        m_world.CreatePlayer();
        m_view.Reset();
        m_view.Update();
        if (!CEffectMemoryMgr::CreateInstance() || !CEffectMgr::CreateInstance()) {
            std::fprintf(stderr, "the effect managers cannot be made\n");
            return false;
        }
        return true;
    }

    // Launches the effects and sets up the message sprites.
    bool Populate() {
        CEffectMgr& manager = *CEffectMgr::GetInstance();
        for (int32_t i = 0; i < kClipEffects; ++i) {
            const C3dVector at = SpreadPoint(i, kClipEffects);
            CEffect* clip = manager.LaunchEffect(CEffectMgr::kNoOwner, kToolClipEffect, at.x, at.y, at.z, 0, -1, false);
            if (clip == nullptr) return false;
            clip->SetStrFileName(kClipName);
            clip->AdvanceStrFrames(static_cast<float>(i % 60) / 61.0f);  // not all in step
        }
        for (int32_t i = 0; i < kEmitters; ++i) {
            const C3dVector at = SpreadPoint(i, kEmitters);
            auto* emitter = dynamic_cast<CEmitterEffect*>(
                manager.LaunchEffect(CEffectMgr::kNoOwner, CEmitterEffect::kEffectId, at.x, at.y, at.z, 0, -1, false));
            if (emitter == nullptr) return false;
            emitter->SetParticleCount(kParticlesPerEmitter);
        }
        for (int32_t i = 0; i < kMessageSprites; ++i) {
            const C3dVector at = SpreadPoint(i, kMessageSprites);
            auto sprite = std::make_unique<CMsgEffect>();
            const CMsgEffect::SpriteNames names{"benchmsg.spr", "benchmsg.act"};
            sprite->SendMsg(nullptr, CMsgEffect::kMsgMaster, 0, kLoopingMessageKind, 0, 0);
            sprite->SendMsg(nullptr, CMsgEffect::kMsgSetUp, reinterpret_cast<intptr_t>(&at),
                            reinterpret_cast<intptr_t>(&names), 0, 0);
            m_messages.push_back(std::move(sprite));
        }
        return true;
    }

    // One frame as the game mode runs it: a logic step, the draw, the scene.
    void EffectFrame() {
        CEffectMgr& manager = *CEffectMgr::GetInstance();
        manager.ProcessAll();
        StepMessageSprites();
        manager.RenderAll();
        const C3dMatrix& view = m_view.GetViewMatrix();
        for (const std::unique_ptr<CMsgEffect>& sprite : m_messages) sprite->Render(view);
        benchmark::DoNotOptimize(g_renderer->DrawScene());
        g_renderer->ClearRenderLists();
    }

    // The effect frame's submissions up to the scene: for every list, a copy of each quad in it.
    struct CapturedQuad {
        RenderListId list;
        RPRIM record;
        std::array<TLVERTEX, 4> vertices;
    };
    std::vector<CapturedQuad> CaptureFrame(size_t& skipped) {
        CEffectMgr& manager = *CEffectMgr::GetInstance();
        manager.ProcessAll();
        StepMessageSprites();
        manager.RenderAll();
        for (const std::unique_ptr<CMsgEffect>& sprite : m_messages) sprite->Render(m_view.GetViewMatrix());
        std::vector<CapturedQuad> quads;
        skipped = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto id = static_cast<RenderListId>(list);
            if (IsMultiTextureList(id)) continue;
            for (size_t i = 0; i < g_renderer->GetListSize(id); ++i) {
                const RPRIM* prim = g_renderer->GetListEntry(id, i);
                if (prim->vertexCount != 4 || prim->indexCount != 0) {
                    ++skipped;
                    continue;
                }
                CapturedQuad quad{id, *prim, {}};
                for (int32_t v = 0; v < 4; ++v) quad.vertices[static_cast<size_t>(v)] = prim->vertices[v];
                quads.push_back(quad);
            }
        }
        g_renderer->ClearRenderLists();
        return quads;
    }

    // The message sprites' step as the world walks its objects: on one reading of the time.
    void StepMessageSprites() {
        const ObjectTimeFrame frameTime;
        for (const std::unique_ptr<CMsgEffect>& sprite : m_messages) sprite->OnProcess();
    }

    size_t MessageSpriteCount() const { return m_messages.size(); }

private:
    void Close() {
        m_messages.clear();
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        m_world.ClearObjects();
        SetLiveGameMode(nullptr);
        m_mode.m_view = nullptr;
        m_mode.m_world = nullptr;
        CResourceCache::GetInstance().ReleaseAll();
        CloseRecordingScreen();
        platform::GetServices() = platform::Services();
    }

    BenchGameServices m_services;
    platform::RecordingRenderDeviceFactory m_factory;
    CView m_view;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    std::vector<std::unique_ptr<CMsgEffect>> m_messages;
};

// The AddPrim flags that put a primitive into `list`.
uint32_t FlagsOfList(RenderListId list) {
    switch (list) {
        case RL_OPAQUE_WRAP: return RPF_WRAP;
        case RL_GROUND: return RPF_GROUND;
        case RL_GROUND_LIGHT: return RPF_LIGHTMAP;
        case RL_CUSTOM_EARLY: return RPF_SORTED | RPF_OWNBLEND | RPF_EARLY;
        case RL_CUSTOM: return RPF_SORTED | RPF_OWNBLEND;
        case RL_NOZ_EARLY: return RPF_SORTED | RPF_NOZ | RPF_EARLY;
        case RL_PREALPHA: return RPF_SORTED | RPF_PREALPHA;
        case RL_ADD_PREALPHA: return RPF_SORTED | RPF_ADD | RPF_PREALPHA;
        case RL_ALPHA:
        case RL_ALPHA_SECOND: return RPF_SORTED;  // the record's own pass picks the list
        case RL_ALPHA_WRAP: return RPF_SORTED | RPF_WRAP;
        case RL_ALPHAREF: return RPF_SORTED | RPF_ALPHAREF;
        case RL_ADD: return RPF_SORTED | RPF_ADD;
        case RL_ADD_NOZ: return RPF_SORTED | RPF_ADD | RPF_NOZ;
        case RL_SCREEN: return RPF_SORTED | RPF_NOZ;
        default: return 0;
    }
}

void ReplayQuads(const std::vector<EffectStage::CapturedQuad>& quads) {
    for (const EffectStage::CapturedQuad& captured : quads) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        quad->firstPass = captured.record.firstPass;
        quad->texture = captured.record.texture;
        quad->srcBlend = captured.record.srcBlend;
        quad->destBlend = captured.record.destBlend;
        quad->renderMode = captured.record.renderMode;
        for (size_t v = 0; v < 4; ++v) quad->quad[v] = captured.vertices[v];
        g_renderer->AddPrim(quad, FlagsOfList(captured.list));
    }
}

void EffectFrame(benchmark::State& state, EffectStage* stage) {
    for (auto _ : state) stage->EffectFrame();
    state.SetItemsProcessed(state.iterations() * (kClipEffects + kEmitters + kMessageSprites));
}

void SameQuadsFrame(benchmark::State& state, const std::vector<EffectStage::CapturedQuad>* quads) {
    for (auto _ : state) {
        ReplayQuads(*quads);
        benchmark::DoNotOptimize(g_renderer->DrawScene());
        g_renderer->ClearRenderLists();
    }
    state.counters["quads"] = static_cast<double>(quads->size());
}

// True when the replayed quads fill every list as the captured frame did.
bool ReplayFillsTheSameLists(const std::vector<EffectStage::CapturedQuad>& quads) {
    std::array<size_t, RL_COUNT> expected{};
    for (const EffectStage::CapturedQuad& quad : quads) ++expected[static_cast<size_t>(quad.list)];
    ReplayQuads(quads);
    bool same = true;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto id = static_cast<RenderListId>(list);
        if (IsMultiTextureList(id)) continue;
        if (g_renderer->GetListSize(id) != expected[static_cast<size_t>(list)]) same = false;
    }
    g_renderer->ClearRenderLists();
    return same;
}

}  // namespace

// The effect frame's goal: at most twice the CPU time of the same quads.
constexpr double kEffectFrameGoal = 2.0;

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) return 1;
    WriteClientFiles(folder);
    int result = 1;
    {
        EffectStage stage(folder);
        if (stage.Open() && stage.Populate()) {
            // A few frames first, so that every emitter has particles in flight.
            for (int32_t frame = 0; frame < 120; ++frame) stage.EffectFrame();
            size_t skipped = 0;
            const std::vector<EffectStage::CapturedQuad> quads = stage.CaptureFrame(skipped);
            std::printf("one frame: %zu quads from %d effects (%zu other primitives left out of the replay)\n",
                        quads.size(), kClipEffects + kEmitters + kMessageSprites, skipped);
            if (!ReplayFillsTheSameLists(quads)) {
                std::fprintf(stderr, "the replay does not fill the lists the frame filled\n");
            } else {
                benchmark::internal::Benchmark* effectFrame =
                    benchmark::RegisterBenchmark("EffectFrame", EffectFrame, &stage)->Unit(benchmark::kMillisecond);
                benchmark::internal::Benchmark* sameQuads =
                    benchmark::RegisterBenchmark("SameQuadsFrame", SameQuadsFrame, &quads)
                        ->Unit(benchmark::kMillisecond);
                if (smoke) {
                    effectFrame->Iterations(kSmokeIterations);
                    sameQuads->Iterations(kSmokeIterations);
                }
                RatioReporter reporter;
                benchmark::RunSpecifiedBenchmarks(&reporter);
                reporter.PrintRatio("effect frame / the same quads submitted directly", "EffectFrame",
                                    "SameQuadsFrame");
                const bool withinGoal =
                    CheckGoal("effect frame / the same quads submitted directly (CPU time)",
                              reporter.CpuRatio("EffectFrame", "SameQuadsFrame"), kEffectFrameGoal, "x");
                result = withinGoal || smoke ? 0 : 1;
            }
        }
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return result;
}
