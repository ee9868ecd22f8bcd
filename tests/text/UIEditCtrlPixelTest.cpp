/*
 * Types and composes Korean text in a focused edit field and compares its drawn pixels with a
 * stored picture. Text enters through the language object, either inserted directly or as a
 * composition message whose strings come from a fake text input. The field's text is asserted
 * before each snapshot, so a wrong string is told apart from wrong drawing. Both snapshots are
 * stacked in one image and matched together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "framework/CLanguage.h"
#include "platform/TextInput.h"
#include "platform/WindowMessages.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextInput.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/ScopedLanguageSettings.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr int32_t kEditCtrlPixelWidth = 120;
constexpr int32_t kEditCtrlPixelHeight = 20;

std::string EditCtrlPixelDataPath(const std::string& name) {
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

// A u8 literal has char8_t elements and does not convert to std::string, so its bytes are copied
// one by one.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// An edit field drawn with the real font rasteriser, the selection colour
// from a colour chip in a temp client folder.
class UIEditCtrlPixelTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // The cache is a singleton that is given this object's address; being static, the object
        // outlives each fixture.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{6, 2, 0xFFA8C8F0}}));
        GetLanguageSettings().codePage = 949;
        m_language = std::make_unique<CLanguage>();
        // This is a borrowed pointer; m_language keeps the ownership.
        GetLanguageSettings().current = m_language.get();

        auto* form = new UIWindow();
        form->Create(kEditCtrlPixelWidth, kEditCtrlPixelHeight);
        g_windowMgr.AddWindow(form);
        m_edit = new UIEditCtrl();
        m_edit->Create(kEditCtrlPixelWidth, kEditCtrlPixelHeight);
        m_edit->m_fillOnly = 0;
        m_edit->SetBorderColor(90, 90, 90);
        m_edit->SetTextColor(0, 0, 0, -1);
        form->AddChild(m_edit);
        // The field is not handed to m_language, so inserted and composed text has to find it
        // through the window manager's focus.
        g_windowMgr.SetFocusEdit(m_edit);
    }
    void TearDown() override {
        // Windows go first, then the cached resources, then the fonts. The rasterizer is a member
        // and is still alive here.
        g_windowMgr.RemoveAllWindows();
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
    }

    void Composition(const std::string& utf8, uint32_t flags) {
        bool handled = false;
        // The message carries just the flags, so the string must be in the fake input before it is
        // sent.
        m_textInput.composition = utf8;
        m_language->OnImeMessage(platform::WM_IME_COMPOSITION, 0, static_cast<intptr_t>(flags), handled);
    }

    // The field as drawn now, copied into rows [top, top + kEditCtrlPixelHeight) of `image`.
    void Snapshot(testkit::RgbaImage& image, int32_t top) {
        m_edit->OnDraw();
        const uint32_t* pixels = m_edit->GetSurface()->GetPixels();
        for (int32_t y = 0; y < kEditCtrlPixelHeight; ++y) {
            for (int32_t x = 0; x < kEditCtrlPixelWidth; ++x) {
                // Text pixels carry alpha 0; show them opaque in the picture.
                image.pixels[static_cast<size_t>((top + y) * kEditCtrlPixelWidth + x)] =
                    pixels[y * kEditCtrlPixelWidth + x] | 0xFF000000;
            }
        }
    }

    // The rasterizer and the fake input come before the services that point at them, so they are
    // also destroyed later.
    platform::FreeTypeTextRasterizer m_rasterizer{nullptr};
    testkit::FakeTextInput m_textInput;
    testkit::ScopedServices m_textServices{
        platform::Services{.textInput = &m_textInput, .text = &m_rasterizer}};
    testkit::ScopedLanguageSettings m_korean{0, 0, false};
    std::unique_ptr<CLanguage> m_language;
    UIEditCtrl* m_edit = nullptr;
};

// Top: "한글 " typed and "입" being composed, highlighted. Bottom: the
// composition finished as "입력" and a blank typed, the caret behind it.
TEST_F(UIEditCtrlPixelTest, AKoreanCompositionIsHighlightedAndTheCaretFollowsTheCommittedText) {
    ASSERT_TRUE(m_rasterizer.IsReady());
    testkit::RgbaImage image;
    image.width = kEditCtrlPixelWidth;
    image.height = 2 * kEditCtrlPixelHeight;
    image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);

    m_language->InsertText("한글 ");
    Composition(Utf8(u8"입"), platform::GCS_COMPSTR);
    // The syllable still being composed is already part of the field's text.
    ASSERT_EQ(std::string(m_edit->GetText()), "한글 입");
    Snapshot(image, 0);

    m_textInput.result = Utf8(u8"입력");
    // With both flags set and an empty composition, the result takes the place of the composing
    // syllable. If it were merely appended, the text would hold "입입력".
    Composition("", platform::GCS_COMPSTR | platform::GCS_RESULTSTR);
    m_language->InsertText(" ");
    ASSERT_EQ(std::string(m_edit->GetText()), "한글 입력 ");
    Snapshot(image, kEditCtrlPixelHeight);

    EXPECT_EQ(testkit::MatchPng(image, EditCtrlPixelDataPath("edit_composition_caret.png"), 0), "");
}

}  // namespace
