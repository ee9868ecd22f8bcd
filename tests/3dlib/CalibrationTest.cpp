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

TEST_F(CalibrationTest, TheRecordingDeviceDrawsEveryOffsetOneDrawAPassAndKeepsTheHalfTexel) {
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.25f;
    Device().ClearDraws();
    Device().ClearTrace();
    ASSERT_TRUE(GetC3dDevice().CalibrateTexelOffset());
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_EQ(g_texelOffsetV, 0.5f);

    // 640 x 480 has 19,200 cells of 4 x 4 pixels; each pass draws all of
    // them in one triangle list of six vertices a cell.
    const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].type, platform::PrimitiveType::TriangleList);
    ASSERT_EQ(draws[0].vertexBytes.size(), 19200u * 6 * sizeof(TLVERTEX));
    // The fourth pass holds the offsets 57,600 to 65,535.
    ASSERT_EQ(draws[3].vertexBytes.size(), 7936u * 6 * sizeof(TLVERTEX));
    std::vector<TLVERTEX> pass(19200u * 6);
    // The first cell of the second pass has offset 0x4B00: u 0, v 0x4B / 256.
    std::memcpy(pass.data(), draws[1].vertexBytes.data(), draws[1].vertexBytes.size());
    EXPECT_EQ(pass[0].x, 0.0f);
    EXPECT_EQ(pass[0].y, 0.0f);
    EXPECT_FLOAT_EQ(pass[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(pass[0].tv, (0x4B / 256.0f) / 4.0f);
    // Its bottom-right corner, the fifth vertex of the cell.
    EXPECT_EQ(pass[4].x, 4.0f);
    EXPECT_EQ(pass[4].y, 4.0f);
    EXPECT_FLOAT_EQ(pass[4].tv, (0x4B / 256.0f + 4.0f) / 4.0f);
    // Cell 161 (column 1, row 1) of the same pass: offset 0x4B00 + 161.
    EXPECT_EQ(pass[161 * 6].x, 4.0f);
    EXPECT_EQ(pass[161 * 6].y, 4.0f);
    EXPECT_FLOAT_EQ(pass[161 * 6].tu, (161.0f / 256.0f) / 4.0f);
    // The last offset, 0xFFFF, is cell 65535 - 3 * 19200 = 7935 of the fourth pass: column 95, row 49.
    std::memcpy(pass.data(), draws[3].vertexBytes.data(), draws[3].vertexBytes.size());
    const TLVERTEX& last = pass[7935 * 6];
    EXPECT_EQ(last.x, 95.0f * 4.0f);
    EXPECT_EQ(last.y, 49.0f * 4.0f);
    EXPECT_FLOAT_EQ(last.tu, (255.0f / 256.0f) / 4.0f);
    EXPECT_FLOAT_EQ(last.tv, (255.0f / 256.0f) / 4.0f);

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
