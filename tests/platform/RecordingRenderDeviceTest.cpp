/*
 * Exercises a render device that draws no primitives but records them: each call becomes a line of
 * text, and accepted draws are kept with copies of their vertices and indices. Clears, fills and
 * blits do change pixels in memory, so those tests lock surfaces and read pixels back. Most tests
 * share a fixture with a fresh 64x32 device, which lets them count on an empty trace and on
 * texture ids that start at 1. The last group opens devices through the factory, which must be
 * given its formats, caps or failure before the open they are meant for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/PixelFormats.h"
#include "platform/RecordingRenderDevice.h"

namespace {

using platform::DeviceOpenError;
using platform::DeviceOpenRequest;
using platform::LockAccess;
using platform::LockedPixels;
using platform::PrimitiveType;
using platform::RecordingRenderDevice;
using platform::RecordingRenderDeviceFactory;
using platform::RenderState;
using platform::StageState;
using platform::Surface;
using platform::SurfaceRect;
using platform::TextureDesc;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One transformed-and-lit vertex of format 0x1C4, as the renderer lays it out.
struct Vertex {
    // Draws copy these bytes as they lie in memory, so the order and size of the fields matter: 16
    // bytes of position, 8 of colours and 8 of texture coordinates make the 32 asserted below.
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
static_assert(sizeof(Vertex) == 32);

// Locks a rectangle of one pixel, so that the returned bits start at the wanted pixel and no row
// pitch is needed. Right and bottom are exclusive, hence x + 1 and y + 1. The lock is released
// before returning, so calls can follow one another on the same surface.
uint32_t Pixel32(Surface& surface, int32_t x, int32_t y) {
    const SurfaceRect one{x, y, x + 1, y + 1};
    LockedPixels locked;
    EXPECT_TRUE(surface.Lock(&one, LockAccess::ReadOnly, locked));
    uint32_t value = 0;
    // Copying the bytes avoids reading a 32-bit value through a byte pointer that may not be
    // aligned for it.
    std::memcpy(&value, locked.bits, 4);
    surface.Unlock();
    return value;
}

// The 16-bit counterpart of Pixel32. It puts the value together with the low byte first: the bytes
// 0x1F and 0x00 give 0x001F.
uint16_t Pixel16(Surface& surface, int32_t x, int32_t y) {
    const SurfaceRect one{x, y, x + 1, y + 1};
    LockedPixels locked;
    EXPECT_TRUE(surface.Lock(&one, LockAccess::ReadOnly, locked));
    const auto value = static_cast<uint16_t>(locked.bits[0] | (locked.bits[1] << 8));
    surface.Unlock();
    return value;
}

// Fields that are not parameters keep the defaults of TextureDesc; a test that needs another
// value, such as a mip level count, sets it on the result.
TextureDesc Desc(int32_t width, int32_t height, const platform::PixelFormat& format,
                 bool renderTarget = false) {
    TextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = format;
    desc.renderTarget = renderTarget;
    return desc;
}

// Each test gets its own device and its own copy of the quad, so a test may change a vertex or a
// device setting without affecting the others.
class RecordingRenderDeviceTest : public ::testing::Test {
protected:
    RecordingRenderDevice device{64, 32};
    // The corners run top left, top right, bottom left, bottom right, the order in which a
    // triangle strip covers a square of 10 by 10 pixels. Each corner has its own diffuse colour,
    // so a recorded vertex can be told from its neighbours.
    std::array<Vertex, 4> quad{{{0, 0, 0.5f, 1, 0xFFFFFFFF, 0xFF000000, 0, 0},
                                {10, 0, 0.5f, 1, 0xFF00FF00, 0xFF000000, 1, 0},
                                {0, 10, 0.5f, 1, 0xFF0000FF, 0xFF000000, 0, 1},
                                {10, 10, 0.5f, 1, 0xFFFF0000, 0xFF000000, 1, 1}}};
};

TEST_F(RecordingRenderDeviceTest, OffersTheCapsAndFormatsOfACapableCard) {
    EXPECT_EQ(device.GetWidth(), 64);
    EXPECT_EQ(device.GetHeight(), 32);
    EXPECT_EQ(device.GetScreenFormat(), platform::kFormatXrgb8888);
    EXPECT_EQ(device.GetBackBuffer().GetWidth(), 64);
    const platform::DeviceCaps& caps = device.GetCaps();
    EXPECT_EQ(caps.maxTextureWidth, 2048u);
    EXPECT_EQ(caps.maxTextureHeight, 2048u);
    EXPECT_EQ(caps.minTextureWidth, 1u);
    EXPECT_EQ(caps.maxTextureAspectRatio, 0u);
    EXPECT_EQ(caps.maxTextureBlendStages, 8u);
    EXPECT_EQ(caps.maxSimultaneousTextures, 2u);
    EXPECT_NE(caps.textureOpCaps & platform::Caps::TextureOpModulateAlphaAddColor, 0u);
    EXPECT_NE(caps.triangleRasterCaps & platform::Caps::RasterFogVertex, 0u);
    EXPECT_NE(caps.textureFilterCaps & platform::Caps::FilterLinearMipLinear, 0u);
    EXPECT_THAT(device.EnumerateTextureFormats(),
                ElementsAre(platform::kFormatArgb1555, platform::kFormatArgb4444, platform::kFormatArgb8888,
                            platform::kFormatRgb565));

    // SetCaps takes a whole set of caps, so the test copies the current one and changes a single
    // limit.
    platform::DeviceCaps small = caps;
    small.maxTextureWidth = 256;
    device.SetCaps(small);
    EXPECT_EQ(device.GetCaps().maxTextureWidth, 256u);
    device.SetTextureFormats({platform::kFormatArgb4444});
    EXPECT_THAT(device.EnumerateTextureFormats(), ElementsAre(platform::kFormatArgb4444));
}

TEST_F(RecordingRenderDeviceTest, TracesEveryCallAsOneLine) {
    auto texture = device.CreateTexture(Desc(16, 16, platform::kFormatArgb1555));
    ASSERT_NE(texture, nullptr);
    // Drops whatever the creation traced, so that the list below starts with the first state call.
    device.ClearTrace();

    device.SetRenderState(RenderState::ZEnable, 1);
    device.SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
    ASSERT_TRUE(device.BeginScene());
    device.SetTexture(0, texture.get());
    device.SetTexture(1, nullptr);
    ASSERT_TRUE(device.Clear(nullptr, 3, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(
        device.DrawPrimitive(PrimitiveType::TriangleStrip, platform::VertexFormat::TLVertex, quad.data(), 4));
    const std::array<uint16_t, 12> indices{0, 1, 2, 2, 1, 3, 0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                            quad.data(), 4, indices.data(), 12));
    ASSERT_TRUE(device.EndScene());
    ASSERT_TRUE(device.Present());
    const platform::DeviceViewport viewport{0, 0, 32, 16, 0.0f, 1.0f};
    ASSERT_TRUE(device.SetViewport(viewport));

    // States are traced by name and their values as numbers, textures by id or "none". A draw line
    // gives the primitive type, the vertex format and the vertex count, and an indexed draw adds
    // its index count: "4 0x1C4 4 12" is a triangle list of 4 vertices and 12 indices. A clear
    // without a rectangle adds no coordinates, and the viewport line leaves out the depth range.
    EXPECT_THAT(
        device.TakeTrace(),
        ElementsAre("SetRenderState ZENABLE 1", "SetTextureStageState 0 COLOROP 4", "BeginScene",
                    "SetTexture 0 1", "SetTexture 1 none", "Clear 3 0xff000000", "DrawPrimitive 5 0x1C4 4",
                    "DrawIndexedPrimitive 4 0x1C4 4 12", "EndScene", "Present", "SetViewport 0 0 32 16"));
    // TakeTrace empties the trace as it returns it, while the count of presents is kept apart and
    // survives.
    EXPECT_THAT(device.GetTrace(), IsEmpty());
    EXPECT_EQ(device.GetPresentCount(), 1);
}

TEST_F(RecordingRenderDeviceTest, KeepsStatesLikeTheStateTable) {
    // Read before anything is set: a new device culls counter-clockwise faces and has every stage
    // checked here, stage 1, switched off.
    EXPECT_EQ(device.GetRenderState(RenderState::CullMode), platform::Cull::CounterClockwise);
    EXPECT_EQ(device.GetTextureStageState(1, StageState::ColorOp), platform::TextureOp::Disable);
    device.SetTextureStageState(0, StageState::Address, platform::TextureAddress::Clamp);
    // Address is a shorthand that sets both directions, so a value written through it is read back
    // through AddressV.
    EXPECT_EQ(device.GetTextureStageState(0, StageState::AddressV), platform::TextureAddress::Clamp);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    EXPECT_EQ(device.GetStateTable().GetRenderState(RenderState::AlphaBlendEnable), 1u);
}

TEST_F(RecordingRenderDeviceTest, TextureIdsAreStablePerDevice) {
    auto first = device.CreateTexture(Desc(8, 8, platform::kFormatArgb4444));
    auto second = device.CreateTexture(Desc(8, 8, platform::kFormatArgb8888));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Ids count up from 1 in order of creation, which leaves 0 free to mean no texture.
    EXPECT_EQ(device.GetTextureId(first.get()), 1);
    EXPECT_EQ(device.GetTextureId(second.get()), 2);
    EXPECT_EQ(device.GetTextureId(nullptr), 0);

    // A plain surface and another device's texture are not textures of this device: they unbind.
    auto plain = device.CreatePlainSurface(8, 8);
    // The other device numbers its own textures, so its first one also has a low id; the binding
    // must depend on which device made the texture, not on the number.
    RecordingRenderDevice other(8, 8);
    auto foreign = other.CreateTexture(Desc(8, 8, platform::kFormatArgb4444));
    // Binds a real texture first, so the 0 read after the plain surface shows that it was unbound
    // and not merely never set.
    device.SetTexture(0, second.get());
    EXPECT_EQ(device.GetBoundTextureId(0), 2);
    device.SetTexture(0, plain.get());
    EXPECT_EQ(device.GetBoundTextureId(0), 0);
    device.SetTexture(0, foreign.get());
    EXPECT_EQ(device.GetBoundTextureId(0), 0);
    EXPECT_EQ(device.GetTrace().back(), "SetTexture 0 none");
}

TEST_F(RecordingRenderDeviceTest, KeepsACopyOfEachDraw) {
    auto texture = device.CreateTexture(Desc(8, 8, platform::kFormatArgb1555));
    device.SetTexture(0, texture.get());
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(
        device.DrawPrimitive(PrimitiveType::TriangleStrip, platform::VertexFormat::TLVertex, quad.data(), 4));
    // Changed between the two draws: the first record must still hold 0 and the second must hold
    // 99.
    quad[0].x = 99.0f;  // the record keeps what was drawn, not the caller's buffer
    const std::array<uint16_t, 3> indices{3, 1, 0};
    ASSERT_TRUE(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                            quad.data(), 4, indices.data(), 3));

    const std::vector<platform::RecordedDraw>& draws = device.GetDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, PrimitiveType::TriangleStrip);
    EXPECT_EQ(draws[0].vertexFormat, platform::VertexFormat::TLVertex);
    EXPECT_EQ(draws[0].vertexCount, 4);
    // The record holds raw bytes, here 4 times 32, and not Vertex objects, so the checks below
    // copy fields out at byte offsets.
    ASSERT_EQ(draws[0].vertexBytes.size(), 4 * sizeof(Vertex));
    Vertex second{};
    // Skipping one vertex, 32 bytes, reaches the second corner with x 10 and the green colour.
    std::memcpy(&second, draws[0].vertexBytes.data() + sizeof(Vertex), sizeof(Vertex));
    EXPECT_EQ(second.x, 10.0f);
    EXPECT_EQ(second.diffuse, 0xFF00FF00u);
    float firstX = 0;
    std::memcpy(&firstX, draws[0].vertexBytes.data(), sizeof(float));
    EXPECT_EQ(firstX, 0.0f);
    EXPECT_FALSE(draws[0].indexed);
    // The record stores the id bound at each stage when the draw was made, with 0 for the empty
    // stage 1.
    EXPECT_EQ(draws[0].textures[0], 1);
    EXPECT_EQ(draws[0].textures[1], 0);
    EXPECT_TRUE(draws[0].insideScene);
    EXPECT_TRUE(draws[0].toBackBuffer);

    EXPECT_TRUE(draws[1].indexed);
    EXPECT_THAT(draws[1].indices, ElementsAre(3, 1, 0));
    std::memcpy(&firstX, draws[1].vertexBytes.data(), sizeof(float));
    EXPECT_EQ(firstX, 99.0f);

    // TakeDraws hands over the records and leaves the device with none, as TakeTrace does for the
    // trace.
    EXPECT_EQ(device.TakeDraws().size(), 2u);
    EXPECT_THAT(device.GetDraws(), IsEmpty());
}

TEST_F(RecordingRenderDeviceTest, RefusesBadDraws) {
    // The draws below pass four vertices, so the valid indices are 0 to 3 and 4 is the first one
    // past the end.
    const std::array<uint16_t, 3> pastTheEnd{0, 1, 4};
    const std::array<uint16_t, 3> good{0, 1, 2};
    // Each call breaks one rule: an unknown format, too few vertices, no vertices, an index out of
    // range, too few indices, no indices.
    EXPECT_FALSE(device.DrawPrimitive(PrimitiveType::TriangleList, 0x142, quad.data(), 3));
    EXPECT_FALSE(
        device.DrawPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex, quad.data(), 2));
    EXPECT_FALSE(
        device.DrawPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex, nullptr, 3));
    EXPECT_FALSE(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                             quad.data(), 4, pastTheEnd.data(), 3));
    EXPECT_FALSE(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                             quad.data(), 4, good.data(), 2));
    EXPECT_FALSE(device.DrawIndexedPrimitive(PrimitiveType::TriangleList, platform::VertexFormat::TLVertex,
                                             quad.data(), 4, nullptr, 3));
    EXPECT_THAT(device.GetDraws(), IsEmpty());
    // A refused draw leaves no record but is still traced, with "failed" at the end of its line.
    // Entry 3 is the fourth call and the first indexed one, with 4 vertices and 3 indices.
    EXPECT_EQ(device.GetTrace().front(), "DrawPrimitive 4 0x142 3 failed");
    EXPECT_EQ(device.GetTrace()[3], "DrawIndexedPrimitive 4 0x1C4 4 3 failed");
}

// A draw needs a known vertex format, vertices, and at least one vertex for
// points, two for lines and three for triangles; an indexed draw as many
// indices. The answer is the same with tracing off, when nothing is kept.
TEST_F(RecordingRenderDeviceTest, DrawsAreAllowedByFormatTypeAndCountWithTracingOnOrOff) {
    struct DrawCase {
        PrimitiveType type;
        uint32_t format;
        bool withVertices;
        int32_t count;
        bool allowed;
    };
    constexpr uint32_t kOne = platform::VertexFormat::TLVertex;
    constexpr uint32_t kTwo = platform::VertexFormat::TLVertex2;
    // The rows sit on both sides of each minimum, such as 2 and 3 vertices for a triangle list. A
    // type value outside the named ones is not refused as such: 9 passes with one vertex, like
    // points, and 0 fails here because its count is 0.
    const DrawCase cases[] = {
        {PrimitiveType::PointList, kOne, true, 0, false},
        {PrimitiveType::PointList, kOne, true, 1, true},
        {PrimitiveType::LineList, kOne, true, 1, false},
        {PrimitiveType::LineList, kTwo, true, 2, true},
        {PrimitiveType::LineStrip, kOne, true, 1, false},
        {PrimitiveType::LineStrip, kOne, true, 2, true},
        {PrimitiveType::TriangleList, kOne, true, 2, false},
        {PrimitiveType::TriangleList, kOne, true, 3, true},
        {PrimitiveType::TriangleStrip, kTwo, true, 2, false},
        {PrimitiveType::TriangleStrip, kTwo, true, 4, true},
        {PrimitiveType::TriangleFan, kOne, true, 2, false},
        {PrimitiveType::TriangleFan, kOne, true, 3, true},
        {PrimitiveType::TriangleList, 0x142, true, 4, false},
        {PrimitiveType::PointList, 0x142, true, 1, false},
        {PrimitiveType::TriangleList, kOne, false, 4, false},
        {PrimitiveType::PointList, kTwo, false, 1, false},
        {PrimitiveType::PointList, kOne, true, -1, false},
        {static_cast<PrimitiveType>(9), kOne, true, 1, true},
        {static_cast<PrimitiveType>(0), kOne, true, 0, false},
    };
    // Room for four vertices, the largest count in the table, at 40 bytes each, which is more than
    // the 32 of Vertex. The contents do not matter, because only format, type and counts decide
    // the answer.
    std::array<uint8_t, 4 * 40> vertices{};
    const std::array<uint16_t, 4> indices{0, 0, 0, 0};
    for (const bool tracing : {true, false}) {
        device.SetTracing(tracing);
        for (const DrawCase& c : cases) {
            SCOPED_TRACE("type " + std::to_string(static_cast<uint32_t>(c.type)) + " format " +
                         std::to_string(c.format) + " count " + std::to_string(c.count) +
                         (tracing ? " tracing" : ""));
            // A null pointer stands for the rows without vertices, so their format and count alone
            // would have been accepted or refused as in the other rows.
            const void* data = c.withVertices ? vertices.data() : nullptr;
            EXPECT_EQ(c.allowed, device.DrawPrimitive(c.type, c.format, data, c.count));
            // Indexed: the vertex count as the index count, every index 0.
            const int32_t indexCount = std::clamp(c.count, 0, 4);
            // The vertex count is raised to at least 1 while the index count may be 0. A row with
            // count 0 or -1 thus draws one vertex with no indices, and its refusal comes from the
            // index count.
            EXPECT_EQ(c.allowed && c.count > 0,
                      device.DrawIndexedPrimitive(c.type, c.format, data, std::max(c.count, 1),
                                                  indices.data(), indexCount));
        }
    }
}

TEST_F(RecordingRenderDeviceTest, ScenesDoNotNest) {
    // No scene has begun yet, so there is none to end.
    EXPECT_FALSE(device.EndScene());
    EXPECT_TRUE(device.BeginScene());
    EXPECT_TRUE(device.IsInScene());
    // The refused second begin leaves the first scene open, which is why the EndScene after it
    // succeeds.
    EXPECT_FALSE(device.BeginScene());
    EXPECT_TRUE(device.EndScene());
    EXPECT_FALSE(device.IsInScene());
}

TEST_F(RecordingRenderDeviceTest, FailsTheNextCallOnRequestOnly) {
    // The requests can be made together and ahead of time, since each one waits for its own kind
    // of call.
    device.FailNextBeginScene();
    device.FailNextPresent();
    device.FailNextCreateTexture();
    EXPECT_FALSE(device.BeginScene());
    // A begin that failed must not leave the device inside a scene, or the later BeginScene would
    // be refused as nested.
    EXPECT_FALSE(device.IsInScene());
    EXPECT_FALSE(device.Present());
    EXPECT_EQ(device.CreateTexture(Desc(8, 8, platform::kFormatArgb1555)), nullptr);
    EXPECT_THAT(device.GetTrace(),
                ElementsAre("BeginScene failed", "Present failed", "CreateTexture 8x8 failed"));

    // Each request was used up by one failure, so the same three calls now succeed.
    EXPECT_TRUE(device.BeginScene());
    EXPECT_TRUE(device.Present());
    EXPECT_NE(device.CreateTexture(Desc(8, 8, platform::kFormatArgb1555)), nullptr);
    // Two presents were asked for, but the failed one is not counted.
    EXPECT_EQ(device.GetPresentCount(), 1);
}

TEST_F(RecordingRenderDeviceTest, RefusesTexturesItCannotMake) {
    // This is the format of the screen, but it is not among the four texture formats the device
    // lists.
    EXPECT_EQ(device.CreateTexture(Desc(8, 8, platform::kFormatXrgb8888)), nullptr);  // not offered
    // 4096 is above the maximum texture width of 2048, and a size of 0 is refused for textures and
    // plain surfaces alike.
    EXPECT_EQ(device.CreateTexture(Desc(4096, 8, platform::kFormatArgb1555)), nullptr);
    EXPECT_EQ(device.CreateTexture(Desc(0, 8, platform::kFormatArgb1555)), nullptr);
    EXPECT_EQ(device.CreatePlainSurface(0, 8), nullptr);

    TextureDesc mipmapped = Desc(256, 64, platform::kFormatArgb1555);
    // Six levels halve 256x64 down to 8x2, so the chain may stop before it reaches 1x1.
    mipmapped.mipLevels = 6;
    auto texture = device.CreateTexture(mipmapped);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetMipLevelCount(), 6);
    EXPECT_EQ(texture->GetPixelFormat(), platform::kFormatArgb1555);
    EXPECT_EQ(device.GetTextureId(texture.get()), 1);  // failed creations take no id
}

TEST_F(RecordingRenderDeviceTest, ClearFillsTheTargetInsideTheViewport) {
    ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::Target | platform::ClearFlags::ZBuffer,
                             0xFF123456, 1.0f, 0));
    // The screen format has no alpha, so the 0xFF of the clear colour is stored as 0.
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 0, 0), 0x00123456u);
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 63, 31), 0x00123456u);

    ASSERT_TRUE(device.SetViewport({0, 0, 10, 10, 0.0f, 1.0f}));
    // The viewport covers pixels 0 to 9 and the rectangle 5 to 19, so only 5 to 9 are filled in
    // each direction. The pixels 4, 9 and 10 on the diagonal test both edges of that overlap.
    const SurfaceRect rect{5, 5, 20, 20};
    ASSERT_TRUE(device.Clear(&rect, platform::ClearFlags::Target, 0xFF00FF00, 1.0f, 0));
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 4, 4), 0x00123456u);
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 9, 9), 0x0000FF00u);
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 10, 10), 0x00123456u);

    // A depth-only clear leaves the colours alone.
    ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::ZBuffer, 0xFFFFFFFF, 1.0f, 0));
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 0, 0), 0x00123456u);
    // The third call, after a clear and a viewport change. Its line holds the rectangle as it was
    // passed, not the part left after clipping to the viewport.
    EXPECT_EQ(device.GetTrace()[2], "Clear 1 0xff00ff00 5 5 20 20");
}

TEST_F(RecordingRenderDeviceTest, DrawsIntoTexturesMadeAsRenderTargets) {
    // The last argument asks for a texture that can be drawn into; the one below has the same size
    // and format but lacks that flag.
    auto target = device.CreateTexture(Desc(16, 8, platform::kFormatArgb8888, true));
    auto plainTexture = device.CreateTexture(Desc(16, 8, platform::kFormatArgb8888));
    auto plain = device.CreatePlainSurface(16, 8);
    ASSERT_NE(target, nullptr);

    // A refused target leaves the current one in place, and a null target means the back buffer.
    EXPECT_FALSE(device.SetRenderTarget(plainTexture.get()));
    EXPECT_FALSE(device.SetRenderTarget(plain.get()));
    EXPECT_EQ(device.GetRenderTarget(), nullptr);

    ASSERT_TRUE(device.SetRenderTarget(target.get()));
    EXPECT_EQ(device.GetRenderTarget(), target.get());
    // A new target resets the viewport to the target's full size, here from 64x32 to 16x8.
    EXPECT_EQ(device.GetViewport().width, 16);
    EXPECT_EQ(device.GetViewport().height, 8);
    EXPECT_FALSE(device.SetViewport({0, 0, 32, 8, 0.0f, 1.0f}));  // larger than the target
    ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::Target, 0x80FF0000, 1.0f, 0));
    // Unlike the back buffer, this format has alpha, so 0x80 is kept.
    EXPECT_EQ(Pixel32(*target, 15, 7), 0x80FF0000u);
    // The back buffer still holds its initial zeros, which shows that the clear went to the
    // texture alone.
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 0, 0), 0u);
    ASSERT_TRUE(
        device.DrawPrimitive(PrimitiveType::TriangleStrip, platform::VertexFormat::TLVertex, quad.data(), 4));
    EXPECT_FALSE(device.GetDraws().back().toBackBuffer);

    // Going back to the back buffer also restores a viewport of its full width.
    ASSERT_TRUE(device.SetRenderTarget(nullptr));
    EXPECT_EQ(device.GetViewport().width, 64);
    // The target was created first and has id 1; the texture without the flag has id 2 and is
    // traced as failed.
    EXPECT_THAT(device.GetTrace(), ::testing::Contains("SetRenderTarget 1"));
    EXPECT_THAT(device.GetTrace(), ::testing::Contains("SetRenderTarget 2 failed"));
    EXPECT_EQ(device.GetTrace().back(), "SetRenderTarget backbuffer");
}

// Turning tracing off stops the trace and the draw records only: states are still stored, scenes
// still open and clears still write pixels.
TEST_F(RecordingRenderDeviceTest, TracingOffKeepsNothingButStillWorks) {
    device.SetTracing(false);
    device.SetRenderState(RenderState::FogEnable, 1);
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(
        device.DrawPrimitive(PrimitiveType::TriangleStrip, platform::VertexFormat::TLVertex, quad.data(), 4));
    ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::Target, 0xFF0000FF, 1.0f, 0));
    EXPECT_THAT(device.GetTrace(), IsEmpty());
    EXPECT_THAT(device.GetDraws(), IsEmpty());
    EXPECT_EQ(device.GetRenderState(RenderState::FogEnable), 1u);
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 1, 1), 0x000000FFu);
}

TEST_F(RecordingRenderDeviceTest, BackBufferBlitsWorkOnTheCpu) {
    auto picture = device.CreatePlainSurface(4, 4);
    ASSERT_NE(picture, nullptr);
    // A plain surface takes the format of the screen, so it can be copied to the back buffer
    // without converting colours.
    EXPECT_EQ(picture->GetPixelFormat(), platform::kFormatXrgb8888);
    ASSERT_TRUE(picture->Fill(nullptr, 0x00ABCDEF));
    // A 4x4 picture placed at 60, 28 ends exactly at 64, 32 and just fits. One pixel further right
    // it would reach 65, and the copy is then refused rather than clipped.
    ASSERT_TRUE(device.GetBackBuffer().BltFast(60, 28, *picture, nullptr, false));
    EXPECT_EQ(Pixel32(device.GetBackBuffer(), 63, 31), 0x00ABCDEFu);
    EXPECT_FALSE(device.GetBackBuffer().BltFast(61, 28, *picture, nullptr, false));
}

TEST(RecordingRenderDeviceFactoryTest, OpensDevicesOfTheRequestedSize) {
    RecordingRenderDeviceFactory factory;
    DeviceOpenRequest request;
    request.width = 640;
    request.height = 480;
    platform::DeviceOpenResult result = factory.Open(request);
    ASSERT_NE(result.device, nullptr);
    EXPECT_EQ(result.error, DeviceOpenError::None);
    EXPECT_EQ(result.device->GetWidth(), 640);
    EXPECT_EQ(result.device->GetHeight(), 480);
    EXPECT_EQ(result.device->GetScreenFormat(), platform::kFormatXrgb8888);
    // The result owns the device; the factory gives a plain pointer to the same object, so a test
    // can reach it after passing the result on.
    EXPECT_EQ(factory.GetLastDevice(), result.device.get());
    EXPECT_EQ(factory.GetOpenCount(), 1);
}

TEST(RecordingRenderDeviceFactoryTest, RefusesSizesBelowOnePixel) {
    RecordingRenderDeviceFactory factory;
    // One side at zero is enough to refuse the request, whichever side it is, and negative sizes
    // are refused too.
    for (const auto& [width, height] : {std::pair{0, 480}, std::pair{640, 0}, std::pair{-5, -5}}) {
        DeviceOpenRequest request;
        request.width = width;
        request.height = height;
        platform::DeviceOpenResult result = factory.Open(request);
        EXPECT_EQ(result.device, nullptr);
        EXPECT_EQ(result.error, DeviceOpenError::InvalidArgument);
        EXPECT_FALSE(result.message.empty());
    }
    // Failed opens leave no last device behind.
    EXPECT_EQ(factory.GetLastDevice(), nullptr);
}

TEST(RecordingRenderDeviceFactoryTest, FailsAsToldUntilToldOtherwise) {
    RecordingRenderDeviceFactory factory;
    // This failure lasts, unlike the device's requests that fail one call: two opens in a row fail
    // with the same error until it is set back to None.
    factory.SetOpenFailure(DeviceOpenError::OutOfVideoMemory);
    DeviceOpenRequest request;
    request.width = 8;
    request.height = 8;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        platform::DeviceOpenResult result = factory.Open(request);
        EXPECT_EQ(result.device, nullptr);
        EXPECT_EQ(result.error, DeviceOpenError::OutOfVideoMemory);
    }
    factory.SetOpenFailure(DeviceOpenError::None);
    EXPECT_NE(factory.Open(request).device, nullptr);
}

TEST(RecordingRenderDeviceFactoryTest, HandsOnScreenFormatCapsAndTextureFormats) {
    RecordingRenderDeviceFactory factory;
    // These settings go to the factory before Open, because the device is made with them. The caps
    // start from the capable set with one value lowered, so the check can tell them from the
    // defaults.
    factory.SetScreenFormat(platform::kFormatBgr565);
    platform::DeviceCaps caps = RecordingRenderDevice::CapableCaps();
    caps.maxTextureBlendStages = 1;
    factory.SetCaps(caps);
    factory.SetTextureFormats({platform::kFormatArgb4444});
    DeviceOpenRequest request;
    request.width = 4;
    request.height = 2;
    request.bitCount = 16;
    platform::DeviceOpenResult result = factory.Open(request);
    ASSERT_NE(result.device, nullptr);
    // The factory keeps the request it was given, so a test can check what a caller asked for.
    EXPECT_EQ(factory.GetLastRequest().bitCount, 16);
    EXPECT_EQ(result.device->GetScreenFormat(), platform::kFormatBgr565);
    EXPECT_EQ(result.device->GetBackBuffer().GetPixelFormat(), platform::kFormatBgr565);
    EXPECT_EQ(result.device->GetCaps().maxTextureBlendStages, 1u);
    EXPECT_THAT(result.device->EnumerateTextureFormats(), ElementsAre(platform::kFormatArgb4444));

    // Clear colours are packed in the screen format: red lands in the low bits here.
    ASSERT_TRUE(result.device->Clear(nullptr, platform::ClearFlags::Target, 0xFFFF0000, 1.0f, 0));
    // Red 0xFF is cut to its top five bits, 0xFF >> 3 = 0x1F, and this format keeps red in bits 0
    // to 4. The pixel read is the last one of the 4x2 buffer.
    EXPECT_EQ(Pixel16(result.device->GetBackBuffer(), 3, 1), 0x001Fu);
    auto plain = result.device->CreatePlainSurface(2, 2);
    EXPECT_EQ(plain->GetPixelFormat(), platform::kFormatBgr565);
}

}  // namespace
