#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/RenderPrim.h"
#include "platform/PixelFormats.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"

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

TEST_F(CalibrationTest, TheRecordingDeviceDrawsEveryOffsetAndKeepsTheHalfTexel) {
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.25f;
    Device().ClearDraws();
    Device().ClearTrace();
    ASSERT_TRUE(GetC3dDevice().CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_EQ(g_texelOffsetV, 0.5f);

    const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
    ASSERT_EQ(draws.size(), 65536u);
    // 640 x 480 has 19,200 cells: draw 19,200 is the first cell of the second pass, offset 0x4B00.
    TLVERTEX first[4];
    ASSERT_EQ(draws[19200].vertexBytes.size(), sizeof(first));
    std::memcpy(first, draws[19200].vertexBytes.data(), sizeof(first));
    EXPECT_EQ(first[0].x, 0.0f);
    EXPECT_EQ(first[0].y, 0.0f);
    EXPECT_FLOAT_EQ(first[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(first[0].tv, (0x4B / 256.0f) / 4.0f);
    EXPECT_FLOAT_EQ(first[3].tv, (0x4B / 256.0f + 4.0f) / 4.0f);
    // The last offset, 0xFFFF, is cell 65535 - 3 * 19200 = 7935 of the fourth pass: column 95, row 49.
    std::memcpy(first, draws.back().vertexBytes.data(), sizeof(first));
    EXPECT_EQ(first[0].x, 95.0f * 4.0f);
    EXPECT_EQ(first[0].y, 49.0f * 4.0f);
    EXPECT_FLOAT_EQ(first[0].tu, (255.0f / 256.0f) / 4.0f);

    int32_t scenes = 0;
    for (const std::string& line : Device().GetTrace()) scenes += line == "BeginScene" ? 1 : 0;
    EXPECT_EQ(scenes, 4);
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

}  // namespace
