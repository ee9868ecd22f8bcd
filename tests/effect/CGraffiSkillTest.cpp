#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../mode/GameModeMapFixture.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CGraffiSkill.h"
#include "mode/CGameMode.h"

namespace {

using Placement = CGraffiSkill::GlyphPlacement;

void ExpectGraffitiGlyphs(const std::vector<Placement>& actual, const std::vector<Placement>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actual[k].glyph, expected[k].glyph);
        EXPECT_EQ(actual[k].x, expected[k].x);
        EXPECT_EQ(actual[k].y, expected[k].y);
        EXPECT_EQ(actual[k].width, expected[k].width);
    }
}

TEST(CGraffiSkillTest, CharactersMapToTheirGlyphs) {
    const std::vector<std::pair<char, int32_t>> cases = {
        {'A', 0},  {'Z', 25}, {'a', 26}, {'z', 51}, {'?', 53}, {'!', 54},
        {'0', 54}, {'9', 63}, {'#', -1}, {' ', -1}, {'.', -1},
    };
    for (const auto& [character, glyph] : cases)
        EXPECT_EQ(CGraffiSkill::GlyphOf(character), glyph) << character;
}

TEST(CGraffiSkillTest, ShortTextsStartLowerDown) {
    // (144 - n) div 24 lines of 36 pixels, the division toward zero.
    EXPECT_EQ(CGraffiSkill::LayOutText("").cursorY, 216);
    const std::vector<std::pair<size_t, int32_t>> cases = {{1, 180}, {12, 180}, {30, 144}, {200, -72}};
    for (const auto& [length, firstY] : cases) {
        SCOPED_TRACE(length);
        const std::string text(length, 'A');
        const CGraffiSkill::TextLayout layout = CGraffiSkill::LayOutText(text.c_str());
        ASSERT_EQ(layout.glyphs.size(), length);
        EXPECT_EQ(layout.glyphs.front().y, firstY);
    }
}

TEST(CGraffiSkillTest, GlyphsFollowEachOtherByTheirWidths) {
    ExpectGraffitiGlyphs(CGraffiSkill::LayOutText("ab!").glyphs,
                         {{26, 0, 180, 32}, {27, 32, 180, 32}, {54, 64, 180, 16}});
    // A character without a glyph draws nothing but takes 16 pixels.
    ExpectGraffitiGlyphs(CGraffiSkill::LayOutText("a#b").glyphs, {{26, 0, 180, 32}, {27, 48, 180, 32}});
    // A space is as wide as the character before it; at the start, the text's length.
    ExpectGraffitiGlyphs(CGraffiSkill::LayOutText("a! b").glyphs,
                         {{26, 0, 180, 32}, {54, 32, 180, 16}, {27, 64, 180, 32}});
    ExpectGraffitiGlyphs(CGraffiSkill::LayOutText(" a").glyphs, {{26, 2, 180, 32}});
}

TEST(CGraffiSkillTest, LinesBreakBeforeTheLineEnd) {
    // Twelve letters: the eleventh would reach 352 and starts the next line.
    const CGraffiSkill::TextLayout letters = CGraffiSkill::LayOutText("ABCDEFGHIJKL");
    ASSERT_EQ(letters.glyphs.size(), 12u);
    EXPECT_EQ(letters.glyphs[9].x, 288);
    EXPECT_EQ(letters.glyphs[9].y, 180);
    EXPECT_EQ(letters.glyphs[10].x, 0);
    EXPECT_EQ(letters.glyphs[10].y, 216);
    EXPECT_EQ(letters.glyphs[11].x, 32);
    EXPECT_EQ(letters.cursorX, 64);
    EXPECT_EQ(letters.cursorY, 216);

    // A word that would cross 352 moves to the next line as a whole.
    const CGraffiSkill::TextLayout words = CGraffiSkill::LayOutText("abcdefghi klm");
    ASSERT_EQ(words.glyphs.size(), 12u);
    EXPECT_EQ(words.glyphs[8].x, 256);
    EXPECT_EQ(words.glyphs[9].glyph, 36);  // 'k'
    EXPECT_EQ(words.glyphs[9].x, 0);
    EXPECT_EQ(words.glyphs[9].y, 216);
    // A word that fits stays on the line after the space.
    const CGraffiSkill::TextLayout fits = CGraffiSkill::LayOutText("abcdefg hi");
    EXPECT_EQ(fits.glyphs[7].x, 256);
    EXPECT_EQ(fits.glyphs[7].y, 180);
}

TEST(CGraffiSkillTest, CornerCoordinatesTurnWithTheAngle) {
    // Unturned, u runs backwards across the 18 cells and v down them.
    const QuadUV flat = CGraffiSkill::CellUV(0, 0, 0.0f);
    const float flatU[4] = {1.0f, 17.0f / 18.0f, 1.0f, 17.0f / 18.0f};
    const float flatV[4] = {0.0f, 0.0f, 1.0f / 18.0f, 1.0f / 18.0f};
    // A quarter turn: u follows the row and v the mirrored column.
    const QuadUV turned = CGraffiSkill::CellUV(0, 0, 90.0f);
    const float turnedU[4] = {1.0f, 1.0f, 17.0f / 18.0f, 17.0f / 18.0f};
    const float turnedV[4] = {1.0f, 17.0f / 18.0f, 1.0f, 17.0f / 18.0f};
    // Cell (9, 9), half a turn: its corners sit at the centre and one cell up-left of it.
    const QuadUV half = CGraffiSkill::CellUV(9, 9, 180.0f);
    const float halfU[4] = {0.5f, 0.5f + 1.0f / 18.0f, 0.5f, 0.5f + 1.0f / 18.0f};
    const float halfV[4] = {0.5f, 0.5f, 0.5f - 1.0f / 18.0f, 0.5f - 1.0f / 18.0f};
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(flat.u[k], flatU[k], 1e-5f);
        EXPECT_NEAR(flat.v[k], flatV[k], 1e-5f);
        EXPECT_NEAR(turned.u[k], turnedU[k], 1e-5f);
        EXPECT_NEAR(turned.v[k], turnedV[k], 1e-5f);
        EXPECT_NEAR(half.u[k], halfU[k], 1e-5f);
        EXPECT_NEAR(half.v[k], halfV[k], 1e-5f);
    }
}

// A graffiti in a live game mode's world on a flat 20 x 20 map.
class CGraffiSkillWorldTest : public GameModeMapFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        ResetClientStateForTests();
        SetUpMapServices();
        WriteFlatMap(20, 20);
        LoadWorld(m_mode);
        SetLiveGameMode(&m_mode);
        if (m_world->GetPlayer() == nullptr) m_world->CreatePlayer();
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        TearDownMapServices();
        ResetClientStateForTests();
        // The models hold textures of the texture cache, which the ground fixture empties.
        CResourceCache::GetInstance().ReleaseAll();
        GroundFixture::TearDown();
    }

    CGameMode m_mode;
};

TEST_F(CGraffiSkillWorldTest, TextMessageCopiesAtMost255BytesAndBuildsTheCanvas) {
    auto* graffiti = new CGraffiSkill;
    m_world->AddSkill(graffiti);
    EXPECT_EQ(graffiti->m_job, 126);
    EXPECT_EQ(graffiti->m_shown, 0);
    m_world->GetPlayer()->m_rotation = 90.0f;
    graffiti->SendMsg(nullptr, CGraffiSkill::kMsgUnitId, 640, 0, 0, 0);
    graffiti->SendMsg(nullptr, CGraffiSkill::kMsgExtra, 3, 0, 0, 0);
    const std::string text(300, 'x');
    graffiti->SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()), 10, 11, 0);
    EXPECT_EQ(graffiti->m_unitId, 640);
    EXPECT_EQ(graffiti->m_extra, 3);
    EXPECT_EQ(std::strlen(graffiti->m_text.data()), 255u);
    EXPECT_EQ(graffiti->m_cellX, 10);
    EXPECT_EQ(graffiti->m_cellY, 11);
    ASSERT_NE(graffiti->m_canvas, nullptr);
    EXPECT_EQ(graffiti->m_canvas->GetUsedWidth(), 384u);
    EXPECT_EQ(graffiti->m_canvas->GetUsedHeight(), 384u);
    EXPECT_NE(graffiti->m_glyphs, nullptr);
    EXPECT_FLOAT_EQ(graffiti->m_angle, 90.0f);
    // (144 - 255) div 24 = -4 lines, then the lines of 255 glyphs of 32 pixels, 10 to a line.
    EXPECT_EQ(graffiti->m_cursorY, -144 + 25 * 36);
    EXPECT_TRUE(graffiti->OnProcess());

    // The world finds it by its unit id and deletes it with its canvas.
    EXPECT_EQ(m_world->GetSkillByID(640), graffiti);
    EXPECT_TRUE(m_world->RemoveSkill(640));
}

TEST_F(CGraffiSkillWorldTest, RenderLaysTheCanvasOver18By18Cells) {
    CGraffiSkill graffiti;
    graffiti.SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("Hi"), 10, 10, 0);
    graffiti.m_angle = 30.0f;
    graffiti.Render(TopView());
    ASSERT_EQ(ListSize(RL_ALPHA), 324u);
    // The first quad drawn is the square's first cell, with the turned corner coordinates.
    const RPRIM* first = g_renderer->GetListEntry(RL_ALPHA, 0);
    EXPECT_EQ(first->texture, graffiti.m_canvas);
    // The ground scales them to the used part of the canvas.
    const CTexture& canvas = *graffiti.m_canvas;
    const float usedU = static_cast<float>(canvas.GetUsedWidth()) / static_cast<float>(canvas.GetWidth());
    const float usedV = static_cast<float>(canvas.GetUsedHeight()) / static_cast<float>(canvas.GetHeight());
    const QuadUV uv = CGraffiSkill::CellUV(0, 0, 30.0f);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(first->vertices[k].tu, uv.u[k] * usedU, 1e-5f) << k;
        EXPECT_NEAR(first->vertices[k].tv, uv.v[k] * usedV, 1e-5f) << k;
    }
}

}  // namespace
