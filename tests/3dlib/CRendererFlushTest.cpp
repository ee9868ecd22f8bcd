/*
 * Draws whole frames through g_renderer on a recording device and checks which device calls a
 * flush sends, in what order, and what state it leaves behind. A test sets options, queues records
 * from the renderer's pools, then calls DrawFrame, which returns the text trace of that one frame.
 * Some empty frames are compared line by line with stored traces; frames with primitives are
 * checked in the test body. The client options and g_twoStageBlend are shared globals, so the
 * fixture saves and restores them. Queued records hold plain pointers to textures and indices,
 * which must live until the frame is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/ClientOptions.h"
#include "framework/CrashReportPosition.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"
#include "support/SourceTree.h"

namespace {

// The expected traces live beside this file. MORVANIA_REWRITE_TRACES=1
// writes the traces the renderer produced instead of comparing (review the
// difference before keeping it).
std::filesystem::path TraceFile(const std::string& name) {
    return testkit::SourcePath("tests/3dlib/data") / name;
}

// A file that cannot be opened gives an empty list, because the first getline fails; ExpectTrace
// reports that as a missing trace. Blank lines and lines starting with # are left out, so a stored
// trace can carry notes.
std::vector<std::string> ReadTrace(const std::string& name) {
    std::ifstream in(TraceFile(name));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// Only the exact value 1 switches to rewriting; an unset variable or another value compares. While
// rewriting nothing is checked, so the calling test does not fail here whatever the renderer sent.
void ExpectTrace(const std::string& name, const std::vector<std::string>& actual) {
    const char* rewrite = std::getenv("MORVANIA_REWRITE_TRACES");
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        // Opening the stream truncates the old file, so notes kept in # lines are gone after a
        // rewrite.
        std::ofstream out(TraceFile(name));
        for (const std::string& line : actual) out << line << '\n';
        return;
    }
    const std::vector<std::string> expected = ReadTrace(name);
    // Stops an empty expectation from matching an empty actual trace. A failed assertion returns
    // from this helper only, not from the calling test.
    ASSERT_FALSE(expected.empty()) << "missing expected trace " << TraceFile(name);
    EXPECT_EQ(expected, actual) << "trace differs from " << name;
}

// Adds frame and quad helpers to the graphics fixture and keeps changed globals from leaking into
// the next test.
class CRendererFlushTest : public testkit::GraphicsFixture {
protected:
    // The base set-up has to run first, because the renderer and the device are used right after
    // it. The options are saved as a copy, so later writes through GetClientOptions do not reach
    // the saved values.
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_NE(nullptr, g_renderer);
        m_device = &Device();
        m_device->ClearTrace();
        m_savedOptions = GetClientOptions();
        m_savedTwoStage = g_twoStageBlend;
    }

    // Undoes SetUp in reverse: the globals go back first, the base fixture is torn down last.
    void TearDown() override {
        GetClientOptions() = m_savedOptions;
        g_twoStageBlend = m_savedTwoStage;
        GraphicsFixture::TearDown();
    }

    // Clearing first limits the result to the calls of this one frame. A failed DrawScene is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value; the
    // trace recorded so far is still returned.
    std::vector<std::string> DrawFrame() {
        m_device->ClearTrace();
        EXPECT_TRUE(g_renderer->DrawScene());
        return m_device->TakeTrace();
    }

    // The record comes from the renderer's pool, so the tests do not free it. With firstPass at 1
    // the quad is drawn whether or not two-pass alpha is on. All its vertices get the same rhw,
    // which is 1/z and acts as the sort depth: 0.01 lies farther away than 0.05.
    RPRIM_QUAD* Quad(CTexture* texture, float rhw) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        quad->texture = texture;
        quad->firstPass = 1;
        for (TLVERTEX& vertex : quad->quad) vertex.rhw = rhw;
        return quad;
    }

    // Texture ids of the SetTexture lines of stage 0, in trace order ("none" as 0).
    static std::vector<std::string> Stage0Binds(const std::vector<std::string>& trace) {
        std::vector<std::string> binds;
        for (const std::string& line : trace) {
            // The prefix is 13 characters long, so "SetTexture 0 42" yields "42". Binds of stage 1
            // do not match it.
            if (line.rfind("SetTexture 0 ", 0) == 0) binds.push_back(line.substr(13));
        }
        return binds;
    }

    // Gives the id in the same decimal text that Stage0Binds cuts out of the trace, so the two
    // compare directly.
    std::string Id(const CTexture& texture) const {
        return std::to_string(m_device->GetTextureId(texture.GetDeviceSurface()));
    }

    // Not owned: points at the base fixture's device and is valid from SetUp on.
    platform::RecordingRenderDevice* m_device = nullptr;
    ClientOptions m_savedOptions;
    uint8_t m_savedTwoStage = 0;
};

// Nothing is queued, so the trace holds just what a flush sends without any primitives.
TEST_F(CRendererFlushTest, EmptyFrameWithoutLightMaps) {
    GetClientOptions().lightmap = 0;
    ExpectTrace("flush_empty_no_lightmap.txt", DrawFrame());
}

TEST_F(CRendererFlushTest, EmptyFrameWithTwoStageLightMaps) {
    GetClientOptions().lightmap = 1;
    g_twoStageBlend = 1;
    ExpectTrace("flush_empty_lightmap_two_stage.txt", DrawFrame());
}

// The light map option is the same as in the two-stage case; g_twoStageBlend alone selects the
// other path, which has its own stored trace.
TEST_F(CRendererFlushTest, EmptyFrameWithLightMapFallback) {
    GetClientOptions().lightmap = 1;
    g_twoStageBlend = 0;
    ExpectTrace("flush_empty_lightmap_fallback.txt", DrawFrame());
}

TEST_F(CRendererFlushTest, EmptyFrameWithTwoPassAlpha) {
    GetClientOptions().lightmap = 0;
    g_renderer->SetTwoPassAlpha(1);
    ExpectTrace("flush_empty_two_pass.txt", DrawFrame());
}

// Reads the device after the whole frame, so it checks what the second pass leaves for later
// drawing: depth writes off, alpha test on, comparison greater-or-equal.
TEST_F(CRendererFlushTest, TwoPassRestoresTheStatesItChanged) {
    GetClientOptions().lightmap = 0;
    g_renderer->SetTwoPassAlpha(1);
    DrawFrame();
    EXPECT_EQ(0u, m_device->GetRenderState(platform::RenderState::ZWriteEnable));
    EXPECT_EQ(1u, m_device->GetRenderState(platform::RenderState::AlphaTestEnable));
    EXPECT_EQ(platform::Compare::GreaterEqual, m_device->GetRenderState(platform::RenderState::AlphaFunc));
}

// Queues the same kind of quad in two rounds, first with the switch off, then on. The count of
// exactly 1 in the second round also shows that the quad left undrawn in the first round does not
// carry over into the next frame.
TEST_F(CRendererFlushTest, SecondPassPrimitiveDrawnOnlyWithTwoPassSwitch) {
    CTexture texture(32, 32, PIXELKIND_1555);
    for (uint8_t twoPass : {uint8_t{0}, uint8_t{1}}) {
        g_renderer->SetTwoPassAlpha(twoPass);
        RPRIM_QUAD* quad = Quad(&texture, 0.05f);
        // Overrides the 1 set by Quad, which moves the quad to the second pass.
        quad->firstPass = 0;
        g_renderer->AddPrim(quad, RPF_SORTED);
        // The draw list is emptied separately from the trace, so that the count below covers this
        // round's frame alone.
        m_device->ClearDraws();
        DrawFrame();
        EXPECT_EQ(twoPass == 1 ? 1u : 0u, m_device->GetDraws().size()) << "two-pass " << int{twoPass};
    }
}

// Each flag combination routes a quad to a different list. Since the quads are queued last list
// first, a renderer that simply kept the order of addition would produce the exact reverse of the
// expected binds.
TEST_F(CRendererFlushTest, ListsAreDrawnInTheirFixedOrder) {
    GetClientOptions().lightmap = 0;
    // One texture per list, added in reverse drawing order.
    const uint32_t flags[] = {
        RPF_SORTED | RPF_NOZ,                   // RL_SCREEN
        RPF_SORTED | RPF_ADD | RPF_NOZ,         // RL_ADD_NOZ
        RPF_SORTED | RPF_OWNBLEND,              // RL_CUSTOM
        RPF_SORTED | RPF_ADD,                   // RL_ADD
        RPF_SORTED | RPF_ALPHAREF,              // RL_ALPHAREF
        RPF_SORTED | RPF_WRAP,                  // RL_ALPHA_WRAP
        RPF_SORTED,                             // RL_ALPHA
        RPF_SORTED | RPF_ADD | RPF_PREALPHA,    // RL_ADD_PREALPHA
        RPF_SORTED | RPF_PREALPHA,              // RL_PREALPHA
        RPF_SORTED | RPF_NOZ | RPF_EARLY,       // RL_NOZ_EARLY
        RPF_SORTED | RPF_OWNBLEND | RPF_EARLY,  // RL_CUSTOM_EARLY
        RPF_GROUND,                             // RL_GROUND
        RPF_WRAP,                               // RL_OPAQUE_WRAP
        0,                                      // RL_OPAQUE
    };
    // The quads keep raw texture pointers, so the textures are held through unique_ptr: their
    // addresses stay the same when the vector grows, and they live until the frame is drawn.
    std::vector<std::unique_ptr<CTexture>> textures;
    for (uint32_t flag : flags) {
        textures.push_back(std::make_unique<CTexture>(32, 32, PIXELKIND_1555));
        g_renderer->AddPrim(Quad(textures.back().get(), 0.05f), flag);
    }
    std::vector<std::string> expected;
    // Walking the textures backwards gives the drawing order, RL_OPAQUE first and RL_SCREEN last.
    // With a texture of its own, each list shows up as exactly one bind.
    for (auto it = textures.rbegin(); it != textures.rend(); ++it) expected.push_back(Id(**it));
    EXPECT_EQ(expected, Stage0Binds(DrawFrame()));
}

// Drawn in the order of addition, a b a b a would need five binds. Grouping brings equal textures
// together, so two binds serve all five draws. Which texture comes first is left open, hence the
// check for different ids only.
TEST_F(CRendererFlushTest, OpaqueListIsGroupedByTextureAndSkipsRepeatedBinds) {
    CTexture a(32, 32, PIXELKIND_1555);
    CTexture b(32, 32, PIXELKIND_1555);
    for (CTexture* texture : {&a, &b, &a, &b, &a}) g_renderer->AddPrim(Quad(texture, 0.05f), 0);
    const std::vector<std::string> binds = Stage0Binds(DrawFrame());
    ASSERT_EQ(2u, binds.size());
    EXPECT_NE(binds[0], binds[1]);
    EXPECT_EQ(5u, m_device->GetDraws().size());
}

// Sorted primitives go from far to near. The quad with rhw 0.01 is added last but drawn first; the
// two at 0.05 tie, and the lower record address wins although that quad was added later.
TEST_F(CRendererFlushTest, EqualKeysDrawInRecordAddressOrderAndScreenKeepsAdditionOrder) {
    CTexture a(32, 32, PIXELKIND_1555);
    CTexture b(32, 32, PIXELKIND_1555);
    CTexture c(32, 32, PIXELKIND_1555);
    // Pool records are handed out in address order within the first block.
    RPRIM_QUAD* first = Quad(&a, 0.05f);
    RPRIM_QUAD* second = Quad(&b, 0.05f);
    RPRIM_QUAD* far = Quad(&c, 0.01f);
    // The expected order below rests on this allocation order, so it is checked first.
    ASSERT_LT(first, second);
    g_renderer->AddPrim(second, RPF_SORTED);
    g_renderer->AddPrim(first, RPF_SORTED);
    g_renderer->AddPrim(far, RPF_SORTED);
    EXPECT_EQ((std::vector<std::string>{Id(c), Id(a), Id(b)}), Stage0Binds(DrawFrame()));

    // The screen list is not sorted: nearest first stays first.
    g_renderer->AddPrim(Quad(&b, 0.5f), RPF_SORTED | RPF_NOZ);
    g_renderer->AddPrim(Quad(&a, 0.01f), RPF_SORTED | RPF_NOZ);
    // Sorted by depth, a at 0.01 would come before b at 0.5; the order of addition is kept
    // instead.
    EXPECT_EQ((std::vector<std::string>{Id(b), Id(a)}), Stage0Binds(DrawFrame()));
}

// Both frames use the same texture. If the flush remembered the bind from the first frame, the
// second list would be empty.
TEST_F(CRendererFlushTest, TextureBoundLastFrameIsBoundAgain) {
    CTexture texture(32, 32, PIXELKIND_1555);
    g_renderer->AddPrim(Quad(&texture, 0.05f), 0);
    EXPECT_EQ(std::vector<std::string>{Id(texture)}, Stage0Binds(DrawFrame()));
    // A texture freed after a frame may come back at the same address: the
    // record of bound textures does not survive into the next flush.
    g_renderer->AddPrim(Quad(&texture, 0.05f), 0);
    EXPECT_EQ(std::vector<std::string>{Id(texture)}, Stage0Binds(DrawFrame()));
}

TEST_F(CRendererFlushTest, OwnBlendPrimitivesSetModeAndBlendThenModeZero) {
    CTexture texture(32, 32, PIXELKIND_1555);
    RPRIM_QUAD* quad = Quad(&texture, 0.05f);
    quad->renderMode = 3;
    quad->srcBlend = platform::Blend::DestColor;
    quad->destBlend = platform::Blend::Zero;
    g_renderer->AddPrim(quad, RPF_SORTED | RPF_OWNBLEND);
    const std::vector<std::string> trace = DrawFrame();
    const auto draw = std::find(trace.begin(), trace.end(), "DrawPrimitive 5 0x1C4 4");
    ASSERT_NE(trace.end(), draw);
    // These are the last line of render mode 3, which switches stage 1 alpha off, and then the two
    // blend factors. The primitive's mode is thus applied before its blending. DestColor appears
    // in the trace as 9 and Zero as 1.
    const std::vector<std::string> beforeDraw(draw - 3, draw);
    EXPECT_EQ((std::vector<std::string>{"SetTextureStageState 1 ALPHAOP 1", "SetRenderState SRCBLEND 9",
                                        "SetRenderState DESTBLEND 1"}),
              beforeDraw);
    // Render mode 0 follows: stage 0 colour modulates again.
    EXPECT_EQ("SetTextureStageState 0 COLOROP 4", *(draw + 1));
}

// Queues three quads with the same texture and depth. The first two are identical; the third
// differs in mode and destination blend, so the lines between draws show which states were sent
// again.
TEST_F(CRendererFlushTest, OwnBlendPrimitivesInARowSendOnlyTheStatesThatChange) {
    CTexture texture(32, 32, PIXELKIND_1555);
    const auto ownBlendQuad = [&](int32_t mode, uint32_t destBlend) {
        RPRIM_QUAD* quad = Quad(&texture, 0.05f);
        quad->renderMode = mode;
        quad->srcBlend = platform::Blend::DestColor;
        quad->destBlend = destBlend;
        g_renderer->AddPrim(quad, RPF_SORTED | RPF_OWNBLEND);
    };
    ownBlendQuad(3, platform::Blend::Zero);
    ownBlendQuad(3, platform::Blend::Zero);
    ownBlendQuad(5, platform::Blend::One);
    const std::vector<std::string> trace = DrawFrame();
    std::vector<size_t> draws;
    for (size_t line = 0; line < trace.size(); ++line) {
        if (trace[line] == "DrawPrimitive 5 0x1C4 4") draws.push_back(line);
    }
    // Has to stop the test on a mismatch, because the indices up to draws[2] are used below.
    ASSERT_EQ(3u, draws.size());
    // The second primitive finds its mode and blending set by the first.
    EXPECT_EQ(draws[0] + 1, draws[1]);
    // The third one changes the mode (stage 1 modulates) and the destination
    // blend, not the source blend.
    const std::vector<std::string> between(trace.begin() + static_cast<std::ptrdiff_t>(draws[1]) + 1,
                                           trace.begin() + static_cast<std::ptrdiff_t>(draws[2]));
    // Matches whole trace lines, so a different value of the same state does not count.
    const auto has = [&](const std::string& line) {
        return std::find(between.begin(), between.end(), line) != between.end();
    };
    EXPECT_TRUE(has("SetTextureStageState 1 COLOROP 4"));
    EXPECT_TRUE(has("SetRenderState DESTBLEND 2"));
    EXPECT_FALSE(has("SetRenderState SRCBLEND 9"));
}

// Two faces with their own blending in a row: between their draws come the
// states of the second that differ from the first's, and nothing else.
TEST_F(CRendererFlushTest, OwnBlendFaceAfterAnotherSendsExactlyTheStatesThatDiffer) {
    CTexture first(32, 32, PIXELKIND_1555);
    CTexture second(32, 32, PIXELKIND_1555);
    // What one quad asks of the device. A null texture stands for an untextured quad.
    struct OwnBlendStates {
        CTexture* texture;
        int32_t mode;
        uint32_t srcBlend;
        uint32_t destBlend;
    };
    const OwnBlendStates base{&first, 3, platform::Blend::DestColor, platform::Blend::Zero};
    // Records what a direct switch to mode 5 sends, so the mode case below needs no hand-written
    // copy of the preset and follows it when it changes. The trace is cleared first to keep other
    // calls out.
    m_device->ClearTrace();
    g_renderer->SetRenderMode(5);
    const std::vector<std::string> modeFiveLines = m_device->TakeTrace();
    // The lines in between must match completely and in this order; an empty list means the two
    // draws are adjacent.
    struct Case {
        const char* name;
        OwnBlendStates next;
        std::vector<std::string> between;
    };
    const std::vector<Case> cases = {
        {"all the same", base, {}},
        {"texture",
         {&second, 3, platform::Blend::DestColor, platform::Blend::Zero},
         {"SetTexture 0 " + Id(second)}},
        {"mode", {&first, 5, platform::Blend::DestColor, platform::Blend::Zero}, modeFiveLines},
        {"source blend",
         {&first, 3, platform::Blend::One, platform::Blend::Zero},
         {"SetRenderState SRCBLEND 2"}},
        {"destination blend",
         {&first, 3, platform::Blend::DestColor, platform::Blend::One},
         {"SetRenderState DESTBLEND 2"}},
        {"blend factors swapped",
         {&first, 3, platform::Blend::Zero, platform::Blend::DestColor},
         {"SetRenderState SRCBLEND 1", "SetRenderState DESTBLEND 9"}},
        {"untextured",
         {nullptr, 3, platform::Blend::DestColor, platform::Blend::Zero},
         {"SetTexture 0 none"}},
    };
    // Each case draws a frame of its own with base first and the variant second. Both quads have
    // the same depth, so depth does not reorder them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const OwnBlendStates& states : {base, c.next}) {
            RPRIM_QUAD* quad = Quad(states.texture, 0.05f);
            quad->renderMode = states.mode;
            quad->srcBlend = states.srcBlend;
            quad->destBlend = states.destBlend;
            g_renderer->AddPrim(quad, RPF_SORTED | RPF_OWNBLEND);
        }
        const std::vector<std::string> trace = DrawFrame();
        const auto firstDraw = std::find(trace.begin(), trace.end(), "DrawPrimitive 5 0x1C4 4");
        ASSERT_NE(trace.end(), firstDraw);
        // Both draws leave the same text in the trace, so the second search has to start one line
        // after the first hit.
        const auto secondDraw = std::find(firstDraw + 1, trace.end(), "DrawPrimitive 5 0x1C4 4");
        ASSERT_NE(trace.end(), secondDraw);
        EXPECT_EQ(c.between, std::vector<std::string>(firstDraw + 1, secondDraw));
    }
}

// The second particle has no vertices and must cause no draw, hence the single draw expected.
// After the frame stage 1 has nothing bound, so later single-texture drawing does not pick up
// texture b.
TEST_F(CRendererFlushTest, MultiTexParticlesBindBothStagesAndLeaveStageOneEmpty) {
    CTexture a(32, 32, PIXELKIND_1555);
    CTexture b(32, 32, PIXELKIND_1555);
    RPRIM2_QUAD* particle = g_renderer->AllocMultiTexQuad();
    particle->texture0 = &a;
    particle->texture1 = &b;
    g_renderer->AddMultiTexParticle(particle);
    RPRIM2_QUAD* empty = g_renderer->AllocMultiTexQuad();
    empty->vertexCount = 0;
    g_renderer->AddMultiTexParticle(empty);
    DrawFrame();
    ASSERT_EQ(1u, m_device->GetDraws().size());
    EXPECT_EQ(platform::VertexFormat::TLVertex2, m_device->GetDraws()[0].vertexFormat);
    EXPECT_EQ(m_device->GetTextureId(a.GetDeviceSurface()), m_device->GetDraws()[0].textures[0]);
    EXPECT_EQ(m_device->GetTextureId(b.GetDeviceSurface()), m_device->GetDraws()[0].textures[1]);
    EXPECT_EQ(0, m_device->GetBoundTextureId(1));
    EXPECT_EQ(platform::TextureAddress::Border,
              m_device->GetTextureStageState(1, platform::StageState::Address));
}

TEST_F(CRendererFlushTest, IndexedPrimitiveIsDrawnWithItsIndices) {
    RPRIM* prim = g_renderer->AllocVertexPrim();
    prim->vertices = g_renderer->AllocVertices(4);
    prim->vertexCount = 4;
    // The primitive stores a pointer to this local array, which must stay alive until DrawFrame
    // has returned. The indices form two triangles, 0 1 2 and 2 1 3, that share the edge between
    // vertices 1 and 2.
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    prim->indices = indices;
    prim->indexCount = 6;
    prim->texture = nullptr;
    prim->primType = platform::PrimitiveType::TriangleList;
    g_renderer->AddPrim(prim, 0);
    DrawFrame();
    ASSERT_EQ(1u, m_device->GetDraws().size());
    EXPECT_TRUE(m_device->GetDraws()[0].indexed);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), m_device->GetDraws()[0].indices);
}

// Pins the position DrawScene stores last. Both the source text and the number are literal
// expectations, so changing the recorded position in the renderer means changing them here too.
TEST_F(CRendererFlushTest, DrawSceneRecordsItsLastPosition) {
    DrawFrame();
    const CrashReportPosition position = GetCrashReportPosition();
    ASSERT_NE(nullptr, position.source);
    EXPECT_STREQ("3dlib\\renderer", position.source);
    EXPECT_EQ(824, position.line);
}

}  // namespace
