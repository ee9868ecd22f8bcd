// The sample folder's bodies, heads and hair colours make whole characters:
// a window figure of every job, sex and hair style the sample world uses
// shows the body and, over its top rows, the head in the hair colour.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleStyling.h"
#include "sample_data/SampleWorld.h"
#include "support/SpriteFilesFixture.h"
#include "tools/sample_client/GeneratedSampleFiles.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"

namespace samplecharacterfigurestest {

using sample_data::GeneratedFile;

constexpr int32_t kCanvasSize = 100;
constexpr int32_t kFeetX = 50;
constexpr int32_t kFeetY = 90;
constexpr uint32_t kGround = 0xFFFFFFFF;

// The figures' colours as the window's back buffer holds them: the sprite
// pages keep five bits of each channel.
uint32_t OnPage(uint32_t rgb) { return 0xFF000000 | (rgb & 0xF8F8F8); }

// The main colour of each job's body (job 0 blue, job 1 red).
uint32_t BodyColour(int32_t job) { return OnPage(job == 0 ? 0x4682C8 : 0xC84646); }

bool IsFigureFile(const std::string& path) {
    return path.starts_with("data/sprite/") || path.starts_with("data/imf/") || path.starts_with("data/palette/");
}

class SampleCharacterFiguresTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        for (const GeneratedFile& file : sample_test::GeneratedSampleFiles()) {
            if (IsFigureFile(file.path)) WriteData(file.path.substr(5), file.bytes);
        }
        ResetClientStateForTests();
        GetClientState().InitSpriteNameTables();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        m_canvas = new UIFrameWnd();
        m_canvas->Create(kCanvasSize, kCanvasSize);
        g_windowMgr.AddWindow(m_canvas);
    }

    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CUIResourceMgr::DestroyInstance();
        ResetClientStateForTests();
        SpriteFilesFixture::TearDown();
    }

    void Draw(const CharacterLook& look) {
        m_canvas->ClearDC(kGround);
        UICharacterFigure figure;
        figure.SetLook(look);
        figure.DrawIntoSurface(*m_canvas, kFeetX, kFeetY);
    }

    uint32_t PixelAt(int32_t x, int32_t y) const {
        const CDCBitmap* surface = m_canvas->GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }

    UIFrameWnd* m_canvas = nullptr;
};

// The body (24 x 40) stands on the feet: x 38..61, y 50..89. The head
// (20 x 20, centred 46 above the feet) covers x 40..59, y 34..53; its main
// colour fills its middle, (50, 39) and, where the body's rounded top shows
// only its outline, (50, 51). The body's main colour is at (50, 60).
TEST_F(SampleCharacterFiguresTest, EveryJobSexAndHairStyleShowsItsHeadInTheHairColourOverTheBody) {
    for (const int16_t job : {int16_t{0}, int16_t{1}}) {
        for (const uint8_t sex : {sample_world::kFemale, sample_world::kMale}) {
            for (int16_t hair = 1; hair <= sample_world::kHairStyleCount; ++hair) {
                for (int32_t colour = 0; colour <= static_cast<int32_t>(sample_world::kHairColours.size());
                     ++colour) {
                    SCOPED_TRACE(testing::Message() << "job " << job << ", sex " << int{sex} << ", hair "
                                                    << hair << ", colour " << colour);
                    CharacterLook look;
                    look.job = job;
                    look.sex = sex;
                    look.hairStyle = hair;
                    look.headPalette = colour;
                    Draw(look);
                    const uint32_t head =
                        OnPage(colour == 0 ? sample_data::kHeadRgb
                                           : sample_world::kHairColours[static_cast<size_t>(colour - 1)]);
                    EXPECT_EQ(PixelAt(50, 39), head);
                    EXPECT_EQ(PixelAt(50, 51), head);
                    EXPECT_EQ(PixelAt(50, 60), BodyColour(job));
                    // Nothing above the head, nor beside the body.
                    EXPECT_EQ(PixelAt(50, 33), kGround);
                    EXPECT_EQ(PixelAt(37, 70), kGround);
                }
            }
        }
    }
}

// Every demo character, the guest included, is one of those looks.
TEST_F(SampleCharacterFiguresTest, TheDemoCharactersHaveHeads) {
    std::vector<sample_world::DemoCharacter> characters(sample_world::kDemoCharacters.begin(),
                                                        sample_world::kDemoCharacters.end());
    characters.push_back(sample_world::kGuestCharacter);
    for (const sample_world::DemoCharacter& character : characters) {
        SCOPED_TRACE(character.name);
        CharacterLook look;
        look.job = character.job;
        look.sex = character.sex;
        look.hairStyle = character.hairStyle;
        Draw(look);
        EXPECT_EQ(PixelAt(50, 39), OnPage(sample_data::kHeadRgb));
        EXPECT_EQ(PixelAt(50, 60), BodyColour(character.job));
    }
}

}  // namespace samplecharacterfigurestest
