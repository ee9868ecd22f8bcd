/*
 * Checks that the window manager's factory turns each listed id into a window of the right class,
 * shown and registered under that id, and that asking again returns the same window. The fixture
 * supplies the screen and the settings store that the windows need while they live and when they
 * are removed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/MemorySettingsStore.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/basic/UICandidateWnd.h"
#include "ui/windows/basic/UICompositionWnd.h"
#include "ui/windows/basic/UIKeyStrokeWnd.h"
#include "ui/windows/chat/UIChatRoomChangeWnd.h"
#include "ui/windows/chat/UIChatRoomMakeWnd.h"
#include "ui/windows/chat/UIPasswordWnd.h"
#include "ui/windows/chat/UIWhisperWnd.h"
#include "ui/windows/item/UIEmotionWnd.h"

namespace {

class ChatDialogFactoryTest : public uitest::DialogTest {
protected:
    // This body runs before the members are destroyed, so the windows go while the settings
    // service and the screen still exist.
    ~ChatDialogFactoryTest() override { g_windowMgr.RemoveAllWindows(); }

    testkit::ScreenFixture m_screen{800, 600};
    // The emotion shortcut window stores its texts when it goes.
    platform::MemorySettingsStore m_settings;
    // Declared after m_settings because it holds its address; members are destroyed in reverse
    // order, so the service ends before the store does.
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};
};

TEST_F(ChatDialogFactoryTest, TheFactoryMakesEachDialogByItsIdShownAndKeepsOne) {
    struct FactoryCase {
        int32_t id;
        std::function<bool(UIWindow*)> isItsClass;
    };
    const FactoryCase cases[] = {
        {27,
         [](UIWindow* w) {
             // A cast to UIChatRoomMakeWnd would also succeed for a class derived from it, so the
             // change dialog of id 30 is ruled out explicitly.
             return dynamic_cast<UIChatRoomChangeWnd*>(w) == nullptr &&
                    dynamic_cast<UIChatRoomMakeWnd*>(w) != nullptr;
         }},
        {29, [](UIWindow* w) { return dynamic_cast<UIPasswordWnd*>(w) != nullptr; }},
        {30, [](UIWindow* w) { return dynamic_cast<UIChatRoomChangeWnd*>(w) != nullptr; }},
        {51, [](UIWindow* w) { return dynamic_cast<UICandidateWnd*>(w) != nullptr; }},
        {52, [](UIWindow* w) { return dynamic_cast<UICompositionWnd*>(w) != nullptr; }},
        {85, [](UIWindow* w) { return dynamic_cast<UIKeyStrokeWnd*>(w) != nullptr; }},
        {86, [](UIWindow* w) { return dynamic_cast<UIEmotionWnd*>(w) != nullptr; }},
    };
    // Windows are not removed between cases, so each new dialog is made while the earlier ones are
    // still open.
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(c.isItsClass(window));
        EXPECT_EQ(window->m_id, c.id);
        EXPECT_NE(window->m_isShown, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(c.id), window);
        EXPECT_EQ(g_windowMgr.MakeWindow(c.id), window);
    }
    // Whisper windows are opened by partner only, never by the factory.
    EXPECT_EQ(g_windowMgr.MakeWindow(UIWhisperWnd::kWindowId), nullptr);
}

}  // namespace
