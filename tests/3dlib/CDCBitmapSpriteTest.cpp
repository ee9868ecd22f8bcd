#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "support/ClientFolderTest.h"
#include "support/SpriteWriter.h"

namespace {

constexpr uint32_t kRed = 0xFFF80000;
constexpr uint32_t kGreen = 0xFF00F800;
constexpr uint32_t kBlue = 0xFF0000F8;
constexpr uint32_t kBack = 0xFF101010;

// Sprites drawn into a bitmap through an ARGB1555 palette: 1 red, 2 green, 3 blue.
class CDCBitmapSpriteTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        m_palette[1] = 0x7C00;
        m_palette[2] = 0x03E0;
        m_palette[3] = 0x001F;
    }

    // Loads a sprite whose only image is the coded block.
    void LoadSprite(uint16_t width, uint16_t height, const std::vector<uint8_t>& block) {
        WriteDataFile("sprite/a.spr", testkit::SpriteWriter(0x0201).CodedImage(width, height, block).Bytes());
        ASSERT_TRUE(m_sprite.Load("sprite\\a.spr"));
    }

    // Draws image 0 at (x, y) into a fresh 6 x 4 bitmap and gives its rows.
    std::vector<std::vector<uint32_t>> Draw(int32_t x, int32_t y, uint32_t flags) {
        CMotion motion;
        CSprClip clip;
        clip.spriteIndex = 0;
        clip.flags = flags;
        CSprClip none;  // sprite index -1: skipped
        motion.clips = {none, clip};
        CDCBitmap bitmap(6, 4);
        for (uint32_t i = 0; i < 24; ++i) bitmap.GetPixels()[i] = kBack;
        bitmap.DrawSprite(x, y, &m_sprite, &motion, m_palette.data());
        std::vector<std::vector<uint32_t>> rows(4);
        for (uint32_t row = 0; row < 4; ++row) {
            rows[row].assign(bitmap.GetPixels() + row * 6, bitmap.GetPixels() + row * 6 + 6);
        }
        return rows;
    }

    CSprRes m_sprite;
    std::array<uint32_t, 256> m_palette{};
};

// A 4 x 2 picture: 1 2 0 3 / 3 0 0 1, coded with zero runs.
const std::vector<uint8_t> kPicture = {1, 2, 0, 1, 3, 3, 0, 2, 1};

TEST_F(CDCBitmapSpriteTest, DrawsTheImageCentredWithIndexZeroTransparent) {
    LoadSprite(4, 2, kPicture);
    const auto rows = Draw(2, 1, 0);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{kRed, kGreen, kBack, kBlue, kBack, kBack}));
    EXPECT_EQ(rows[1], (std::vector<uint32_t>{kBlue, kBack, kBack, kRed, kBack, kBack}));
    EXPECT_EQ(rows[2], std::vector<uint32_t>(6, kBack));
}

TEST_F(CDCBitmapSpriteTest, AMirroredClipIsWrittenRightToLeft) {
    LoadSprite(4, 2, kPicture);
    const auto rows = Draw(2, 1, 1);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{kBlue, kBack, kGreen, kRed, kBack, kBack}));
    EXPECT_EQ(rows[1], (std::vector<uint32_t>{kRed, kBack, kBack, kBlue, kBack, kBack}));
}

TEST_F(CDCBitmapSpriteTest, TheImageIsClippedAtEveryEdge) {
    LoadSprite(4, 2, kPicture);
    // left = -1, top = -1: only the second row from its second column shows.
    auto rows = Draw(1, 0, 0);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{kBack, kBack, kRed, kBack, kBack, kBack}));
    // left = 4: the two right columns fall outside.
    rows = Draw(6, 3, 0);
    EXPECT_EQ(rows[2], (std::vector<uint32_t>{kBack, kBack, kBack, kBack, kRed, kGreen}));
    EXPECT_EQ(rows[3], (std::vector<uint32_t>{kBack, kBack, kBack, kBack, kBlue, kBack}));
    // Mirrored and clipped on the left: the mirror image's right part shows.
    rows = Draw(1, 1, 1);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{kBack, kGreen, kRed, kBack, kBack, kBack}));
}

// The sprite loader's one decoder: a zero run whose count byte is 0 stands
// for a single transparent pixel.
TEST_F(CDCBitmapSpriteTest, AZeroRunWithCountZeroIsOneTransparentPixel) {
    LoadSprite(4, 1, {1, 0, 0, 2, 3});
    const auto rows = Draw(2, 0, 0);
    EXPECT_EQ(rows[0], (std::vector<uint32_t>{kRed, kBack, kGreen, kBlue, kBack, kBack}));
}

}  // namespace
