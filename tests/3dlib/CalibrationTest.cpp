#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/RenderPrim.h"
#include "platform/PixelFormats.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

constexpr int32_t kStartScore = -1024;
constexpr uint32_t kStartOffset = 0x8080;

// A read-back picture of cells in one row, each 4 x 4 pixels.
class CellPicture {
public:
    CellPicture(int32_t cells, int32_t bytesPerPixel)
        : m_bytesPerPixel(bytesPerPixel),
          m_pitch(cells * 4 * bytesPerPixel),
          m_bytes(static_cast<size_t>(m_pitch * 4), 0) {}

    // Fills a cell: `white` on the pattern's white texels, `dark` on the others.
    void SetCell(int32_t cell, uint32_t white, uint32_t dark) {
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 4; ++column) {
                const bool isWhite = (column >= 2) == (row < 2);
                Store(cell * 4 + column, row, isWhite ? white : dark);
            }
        }
    }

    const uint8_t* Bits() const { return m_bytes.data(); }
    int32_t Pitch() const { return m_pitch; }

private:
    void Store(int32_t x, int32_t y, uint32_t value) {
        uint8_t* at = m_bytes.data() + y * m_pitch + x * m_bytesPerPixel;
        for (int32_t i = 0; i < m_bytesPerPixel; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
    }

    int32_t m_bytesPerPixel;
    int32_t m_pitch;
    std::vector<uint8_t> m_bytes;
};

TEST(CalibrationScoreTest, NoQualifyingCellKeepsTheStart) {
    CellPicture picture(3, 4);
    picture.SetCell(0, 0x00EEEEEE, 0x00000000);  // white too dim: 238 per channel
    picture.SetCell(1, 0x00FFFFFF, 0x00111111);  // black too bright: 17 per channel
    picture.SetCell(2, 0x00000000, 0x00000000);
    int32_t score = kStartScore;
    uint32_t offset = kStartOffset;
    ScoreCalibrationCells(picture.Bits(), picture.Pitch(), platform::kFormatXrgb8888, 3, 3, 0, score, offset);
    EXPECT_EQ(score, kStartScore);
    EXPECT_EQ(offset, kStartOffset);
}

TEST(CalibrationScoreTest, TheBestCellWinsAndTiesKeepTheFirst) {
    CellPicture picture(4, 4);
    picture.SetCell(0, 0x00F0F0F0, 0x00101010);  // qualifies at the limits: 5760 - 384
    picture.SetCell(1, 0x00FFFFFF, 0x00000000);  // best: 6120
    picture.SetCell(2, 0x00FFFFFF, 0x00000000);  // as good: stays second
    picture.SetCell(3, 0x00FFFFFF, 0x00010101);
    int32_t score = kStartScore;
    uint32_t offset = kStartOffset;
    ScoreCalibrationCells(picture.Bits(), picture.Pitch(), platform::kFormatXrgb8888, 4, 4, 0x100, score,
                          offset);
    EXPECT_EQ(score, 6120);
    EXPECT_EQ(offset, 0x101u);
}

TEST(CalibrationScoreTest, ThirtyTwoBitPixelsReadRedFromBits16To23) {
    CellPicture picture(2, 4);
    picture.SetCell(0, 0xFFFF0000 | 0x00FFFF, 0xFF000000);  // alpha is not counted
    picture.SetCell(1, 0x0000FFFF, 0x00000000);             // no red: 510 per pixel, too dim
    int32_t score = kStartScore;
    uint32_t offset = kStartOffset;
    ScoreCalibrationCells(picture.Bits(), picture.Pitch(), platform::kFormatXrgb8888, 2, 2, 7, score, offset);
    EXPECT_EQ(score, 6120);
    EXPECT_EQ(offset, 7u);
}

TEST(CalibrationScoreTest, SixteenBitPixelsAreReadAtTwoBytes) {
    CellPicture picture(2, 2);
    picture.SetCell(0, 0xF7DE, 0x0000);  // one step below white in every channel
    picture.SetCell(1, 0xFFFF, 0x0000);  // 248 + 252 + 248 per pixel
    int32_t score = kStartScore;
    uint32_t offset = kStartOffset;
    ScoreCalibrationCells(picture.Bits(), picture.Pitch(), platform::kFormatRgb565, 2, 2, 0, score, offset);
    EXPECT_EQ(score, 8 * (248 + 252 + 248));
    EXPECT_EQ(offset, 1u);
}

TEST(CalibrationScoreTest, CellsWrapIntoRows) {
    // Two columns, two rows: only the cell at the start of the second row is white.
    const int32_t pitch = 8 * 4;
    std::vector<uint8_t> bytes(static_cast<size_t>(pitch * 8), 0);
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            if ((column >= 2) != (row < 2)) continue;
            uint8_t* at = bytes.data() + (4 + row) * pitch + column * 4;
            at[0] = at[1] = at[2] = 0xFF;
        }
    }
    int32_t score = kStartScore;
    uint32_t offset = kStartOffset;
    ScoreCalibrationCells(bytes.data(), pitch, platform::kFormatXrgb8888, 2, 4, 100, score, offset);
    EXPECT_EQ(offset, 102u);
}

class CalibrationTest : public testkit::GraphicsFixture {};

// The cells of every draw, in the order they were drawn.
std::vector<TLVERTEX> DrawnVertices(const std::vector<platform::RecordedDraw>& draws) {
    std::vector<TLVERTEX> vertices;
    for (const platform::RecordedDraw& draw : draws) {
        const size_t first = vertices.size();
        vertices.resize(first + draw.vertexBytes.size() / sizeof(TLVERTEX));
        std::memcpy(vertices.data() + first, draw.vertexBytes.data(), draw.vertexBytes.size());
    }
    return vertices;
}

TEST_F(CalibrationTest, TheRecordingDeviceDrawsEveryOffsetAtItsCellAndKeepsTheHalfTexel) {
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.25f;
    Device().ClearDraws();
    Device().ClearTrace();
    ASSERT_TRUE(GetC3dDevice().CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_EQ(g_texelOffsetV, 0.5f);

    // 640 x 480 has 19,200 cells of 4 x 4 pixels, so the 65,536 offsets take
    // four passes; cell k of pass p shows offset p * 19,200 + k as two
    // triangles of a triangle list.
    int32_t passes = 0;
    for (const std::string& line : Device().GetTrace()) passes += line.starts_with("Clear ") ? 1 : 0;
    EXPECT_EQ(passes, 4);
    for (const platform::RecordedDraw& draw : Device().GetDraws()) {
        EXPECT_EQ(draw.type, platform::PrimitiveType::TriangleList);
        EXPECT_TRUE(draw.insideScene);
    }
    const std::vector<TLVERTEX> vertices = DrawnVertices(Device().GetDraws());
    ASSERT_EQ(vertices.size(), 65536u * 6);
    uint32_t wrongCells = 0;
    uint32_t firstWrongCell = 0;
    for (uint32_t offset = 0; offset < 65536; ++offset) {
        const uint32_t cell = offset % 19200;
        const float left = static_cast<float>(cell % 160 * 4);
        const float top = static_cast<float>(cell / 160 * 4);
        const float u = static_cast<float>(offset & 0xFF) / 256.0f;
        const float v = static_cast<float>(offset >> 8) / 256.0f;
        const TLVERTEX& topLeft = vertices[offset * 6];
        // The fifth vertex of a cell is its bottom-right corner.
        const TLVERTEX& bottomRight = vertices[offset * 6 + 4];
        const bool right = topLeft.x == left && topLeft.y == top && topLeft.tu == u / 4.0f &&
                           topLeft.tv == v / 4.0f && bottomRight.x == left + 4.0f &&
                           bottomRight.y == top + 4.0f && bottomRight.tu == (u + 4.0f) / 4.0f &&
                           bottomRight.tv == (v + 4.0f) / 4.0f;
        if (!right && wrongCells++ == 0) firstWrongCell = offset;
    }
    EXPECT_EQ(wrongCells, 0u) << "first wrong offset " << firstWrongCell;
    // The last offset, 0xFFFF, is cell 65535 - 3 * 19200 = 7935 of the fourth pass: column 95, row 49.
    const TLVERTEX& last = vertices[0xFFFFu * 6];
    EXPECT_EQ(last.x, 95.0f * 4.0f);
    EXPECT_EQ(last.y, 49.0f * 4.0f);
    EXPECT_FLOAT_EQ(last.tu, (255.0f / 256.0f) / 4.0f);
    EXPECT_FLOAT_EQ(last.tv, (255.0f / 256.0f) / 4.0f);

    const platform::RenderDevice& states = Device();
    EXPECT_EQ(states.GetRenderState(platform::RenderState::ZEnable), 0u);
    EXPECT_EQ(states.GetRenderState(platform::RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(states.GetTextureStageState(0, platform::StageState::MinFilter),
              platform::TextureFilter::Linear);
    EXPECT_EQ(Device().GetBoundTextureId(0), 0);  // the pattern texture is gone
}

TEST_F(CalibrationTest, ASceneThatCannotBeginLeavesTheOffsets) {
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.75f;
    Device().SetTracing(false);
    Device().FailNextBeginScene();
    EXPECT_FALSE(GetC3dDevice().CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.25f);
    EXPECT_EQ(g_texelOffsetV, 0.75f);
    EXPECT_EQ(Device().GetBoundTextureId(0), 0);
}

// ---- The search against the exhaustive one, on chosen read-backs ----

// What a cell reads back at one offset: the level (0 to 255, the same in
// red, green and blue) of the pattern's white positions and of its dark ones.
struct CellLevels {
    uint8_t white = 0;
    uint8_t dark = 0;
};
using ReadBackRule = std::function<CellLevels(uint32_t offset)>;

// `level` in every colour channel of `format`.
uint32_t GreyPixel(const platform::PixelFormat& format, uint8_t level) {
    uint32_t pixel = 0;
    for (const uint32_t mask : {format.redMask, format.greenMask, format.blueMask}) {
        const ChannelFormat channel = ChannelFormatFromMask(mask);
        pixel |= ((static_cast<uint32_t>(level) >> channel.deficit) << channel.shift) & mask;
    }
    return pixel;
}

// A device whose draws paint every cell (two triangles, six vertices) with
// the levels the rule gives its offset, read back from the cell's texture
// coordinates; it counts the clears, one a pass.
class PaintingDevice final : public platform::RecordingRenderDevice {
public:
    PaintingDevice(int32_t width, int32_t height, const platform::PixelFormat& format, ReadBackRule rule)
        : RecordingRenderDevice(width, height, format), m_format(format), m_rule(std::move(rule)) {
        SetTracing(false);
    }

    bool Clear(const platform::SurfaceRect* rect, uint32_t flags, uint32_t colour, float z,
               uint32_t stencil) override {
        ++m_clears;
        return RecordingRenderDevice::Clear(rect, flags, colour, z, stencil);
    }

    bool DrawPrimitive(platform::PrimitiveType type, uint32_t vertexFormat, const void* vertices,
                       int32_t vertexCount) override {
        platform::LockedPixels locked;
        if (!GetBackBuffer().Lock(nullptr, platform::LockAccess::ReadWrite, locked)) return false;
        const auto* cells = static_cast<const TLVERTEX*>(vertices);
        for (int32_t first = 0; first + 6 <= vertexCount; first += 6) PaintCell(locked, cells[first]);
        GetBackBuffer().Unlock();
        return RecordingRenderDevice::DrawPrimitive(type, vertexFormat, vertices, vertexCount);
    }

    int32_t GetClears() const { return m_clears; }

private:
    void PaintCell(const platform::LockedPixels& locked, const TLVERTEX& topLeft) {
        // The pattern is 4 texels wide and high: a coordinate is (steps / 256) / 4.
        const auto u = static_cast<uint32_t>(std::lround(topLeft.tu * 4.0f * 256.0f));
        const auto v = static_cast<uint32_t>(std::lround(topLeft.tv * 4.0f * 256.0f));
        const CellLevels levels = m_rule(v << 8 | u);
        const auto bytesPerPixel = static_cast<int32_t>(m_format.bitCount / 8);
        const auto left = static_cast<int32_t>(topLeft.x);
        const auto top = static_cast<int32_t>(topLeft.y);
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t column = 0; column < 4; ++column) {
                const bool isWhite = (column >= 2) == (row < 2);
                const uint32_t pixel = GreyPixel(m_format, isWhite ? levels.white : levels.dark);
                uint8_t* at = locked.bits + (top + row) * locked.pitch + (left + column) * bytesPerPixel;
                for (int32_t i = 0; i < bytesPerPixel; ++i) at[i] = static_cast<uint8_t>(pixel >> (8 * i));
            }
        }
    }

    platform::PixelFormat m_format;
    ReadBackRule m_rule;
    int32_t m_clears = 0;
};

class PaintingDeviceFactory final : public platform::RenderDeviceFactory {
public:
    PaintingDeviceFactory(const platform::PixelFormat& format, ReadBackRule rule)
        : m_format(format), m_rule(std::move(rule)) {}

    platform::DeviceOpenResult Open(const platform::DeviceOpenRequest& request) override {
        auto device = std::make_unique<PaintingDevice>(request.width, request.height, m_format, m_rule);
        m_device = device.get();
        platform::DeviceOpenResult result;
        result.device = std::move(device);
        return result;
    }

    PaintingDevice* GetDevice() const { return m_device; }

private:
    platform::PixelFormat m_format;
    ReadBackRule m_rule;
    PaintingDevice* m_device = nullptr;
};

// The offset the exhaustive search picks on the same read-backs: every
// offset's cell, in offset order, scored with the calibration's rule.
uint32_t ExhaustiveWinner(const platform::PixelFormat& format, const ReadBackRule& rule) {
    CellPicture picture(1, static_cast<int32_t>(format.bitCount / 8));
    int32_t score = kStartScore;
    uint32_t winner = kStartOffset;
    for (uint32_t offset = 0; offset < 0x10000; ++offset) {
        const CellLevels levels = rule(offset);
        picture.SetCell(0, GreyPixel(format, levels.white), GreyPixel(format, levels.dark));
        ScoreCalibrationCells(picture.Bits(), picture.Pitch(), format, 1, 1, offset, score, winner);
    }
    return winner;
}

// Levels that are the rule's for the listed offsets and `others` elsewhere.
ReadBackRule LevelsAt(std::vector<std::pair<uint32_t, CellLevels>> listed, CellLevels others) {
    return [listed = std::move(listed), others](uint32_t offset) {
        for (const auto& [at, levels] : listed) {
            if (at == offset) return levels;
        }
        return others;
    };
}

struct ReadBackCase {
    const char* name;
    platform::PixelFormat format;
    ReadBackRule rule;
    uint32_t winner;
    // 320 x 240 has 4,800 cells: the 65,536 offsets take 14 passes.
    int32_t passes;
};

class CalibrationReadBackTest : public ::testing::TestWithParam<ReadBackCase> {
protected:
    void TearDown() override {
        g_texelOffsetU = 0.5f;
        g_texelOffsetV = 0.5f;
    }

    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
};

TEST_P(CalibrationReadBackTest, PicksTheOffsetOfTheExhaustiveSearch) {
    const ReadBackCase& test = GetParam();
    ASSERT_EQ(ExhaustiveWinner(test.format, test.rule), test.winner);

    PaintingDeviceFactory factory(test.format, test.rule);
    testkit::ScopedServices services(
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .renderDevices = &factory});
    C3dDevice& device = GetC3dDevice();
    device.SetCalibrationEnabled(false);
    const DisplayModeDesc mode{320, 240, static_cast<int32_t>(test.format.bitCount), 0};
    ASSERT_EQ(device.Open(factory, mode, 0x6), 0);
    CRenderer* renderer = device.CreateRenderer();
    const bool measured = device.CalibrateTexelOffset();
    const int32_t passes = factory.GetDevice()->GetClears();
    device.DeleteRenderer(renderer);
    device.Release();
    device.SetCalibrationEnabled(true);

    EXPECT_TRUE(measured);
    EXPECT_EQ(g_texelOffsetU, static_cast<float>(test.winner & 0xFF) / 256.0f);
    EXPECT_EQ(g_texelOffsetV, static_cast<float>(test.winner >> 8) / 256.0f);
    EXPECT_EQ(passes, test.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationReadBackTest,
    ::testing::Values(
        // Every cell white: the start offset stays.
        ReadBackCase{"NothingQualifies", platform::kFormatXrgb8888, LevelsAt({}, {0xFF, 0xFF}), 0x8080, 14},
        // 6072 at 0x9021 beats 5904 and 6048; the same 6072 later loses.
        ReadBackCase{"TheBestScoreWinsAndTiesKeepTheFirst", platform::kFormatXrgb8888,
                     LevelsAt({{0x0123, {0xF8, 0x02}},
                               {0x9021, {0xFE, 0x01}},
                               {0xA000, {0xFE, 0x01}},
                               {0xFFFF, {0xFF, 0x03}}},
                              {0x80, 0x00}),
                     0x9021, 14},
        // A perfect cell in the second pass ends the search there: no later
        // cell, perfect or not, could win.
        ReadBackCase{
            "APerfectCellEndsTheSearch", platform::kFormatXrgb8888,
            LevelsAt({{0x0100, {0xFE, 0x00}}, {0x2345, {0xFF, 0x00}}, {0x8080, {0xFF, 0x00}}}, {0x80, 0x00}),
            0x2345, 2},
        // 16-bit pixels are perfect at 248 + 252 + 248 per white pixel: 0xFA
        // loses green, 0x04 leaves green on the dark ones, 0xFC and 0x03 are
        // perfect (fifth pass).
        ReadBackCase{
            "SixteenBitPixelsArePerfectAtTheirOwnTop", platform::kFormatRgb565,
            LevelsAt({{0x3000, {0xFA, 0x00}}, {0x4000, {0xFF, 0x04}}, {0x5000, {0xFC, 0x03}}}, {0x80, 0x00}),
            0x5000, 5}),
    [](const ::testing::TestParamInfo<ReadBackCase>& param) { return std::string(param.param.name); });

}  // namespace
