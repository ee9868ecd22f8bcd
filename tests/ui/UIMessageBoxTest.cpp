#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CConfigMgr.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

// The current mode while a test body runs: each frame of a modal loop calls
// `onFrame` with the number of the frame.
class FrameScriptMode : public CMode {
public:
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        ++frames;
        // A loop that is never answered fails the test instead of hanging it.
        if (frames > kFrameLimit) {
            ADD_FAILURE() << "the modal loop ran " << kFrameLimit << " frames";
            g_sysQuit = 1;
            return;
        }
        if (onFrame) onFrame(frames);
    }

    static constexpr int kFrameLimit = 2000;

    int frames = 0;
    std::function<void()> body;
    std::function<void(int)> onFrame;
};

class UIMessageBoxTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(CConfigMgr::CreateInstance());
        g_modeHost.Reset();
        g_sysQuit = 0;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        CConfigMgr::DestroyInstance();
        CFontTable::DestroyInstance();  // its fonts come from this test's rasterizer
    }

    // Runs `body` inside a current mode whose frames call `onFrame`.
    void RunInMode(std::function<void()> body, std::function<void(int)> onFrame) {
        g_modeHost.SetModeFactory([this, &body, &onFrame](int) {
            auto mode = std::make_unique<FrameScriptMode>();
            mode->body = body;
            mode->onFrame = onFrame;
            m_mode = mode.get();
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "");
        m_mode = nullptr;
    }

    // Shows a modal box of `kind` and answers it with `message` in its first frame.
    int32_t AnswerWithKey(int32_t kind, int32_t defaultIsOk, int32_t message) {
        int32_t answer = 0;
        RunInMode([&] { answer = g_windowMgr.ModalMsgBox("Question?", kind, defaultIsOk); },
                  [message](int frame) {
                      if (frame == 1) g_windowMgr.GetModalWindow()->SendMsg(nullptr, message);
                  });
        return answer;
    }

    static UIMessageBox* ModalBox() { return dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow()); }

    testkit::RecordingProcessLauncher m_launcher;
    testkit::ScopedServices m_launcherService{platform::Services{.processes = &m_launcher}};
    // The text viewer measures its lines.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textService{platform::Services{.text = &m_rasterizer}};
    FrameScriptMode* m_mode = nullptr;
};

struct KeyAnswerCase {
    const char* name;
    int32_t kind;
    int32_t defaultIsOk;
    int32_t message;
    int32_t answer;
};

class UIMessageBoxKeyTest : public UIMessageBoxTest, public testing::WithParamInterface<KeyAnswerCase> {};

TEST_P(UIMessageBoxKeyTest, EnterAndEscapeAnswerByKind) {
    const KeyAnswerCase& c = GetParam();
    EXPECT_EQ(AnswerWithKey(c.kind, c.defaultIsOk, c.message), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UIMessageBoxKeyTest,
    testing::Values(KeyAnswerCase{"OkEnter", 0, 1, kWndMsgEnter, kAnswerOk},
                    KeyAnswerCase{"OkEscape", 0, 1, kWndMsgEscape, kNoWindowId},
                    KeyAnswerCase{"NoButtonsEnter", 1, 1, kWndMsgEnter, kAnswerCancel},
                    KeyAnswerCase{"NoButtonsEscape", 1, 1, kWndMsgEscape, kNoWindowId},
                    KeyAnswerCase{"YesNoEnterDefaultYes", 2, 1, kWndMsgEnter, kAnswerYes},
                    KeyAnswerCase{"YesNoEnterDefaultNo", 2, 0, kWndMsgEnter, kAnswerNo},
                    KeyAnswerCase{"YesNoEscape", 2, 1, kWndMsgEscape, kAnswerNo},
                    KeyAnswerCase{"KindThreeEnter", 3, 1, kWndMsgEnter, kAnswerCancel},
                    KeyAnswerCase{"CancelEnter", 4, 1, kWndMsgEnter, kAnswerCancel},
                    KeyAnswerCase{"CancelEscape", 4, 1, kWndMsgEscape, kNoWindowId},
                    KeyAnswerCase{"LinkEnter", 5, 1, kWndMsgEnter, kAnswerOk},
                    KeyAnswerCase{"UnknownKindEnter", 9, 1, kWndMsgEnter, kAnswerCancel}),
    [](const testing::TestParamInfo<KeyAnswerCase>& param) { return std::string(param.param.name); });

TEST_F(UIMessageBoxTest, AnsweredBoxIsQueuedAndRemovedByTheNextInputPass) {
    EXPECT_EQ(AnswerWithKey(0, 1, kWndMsgEnter), kAnswerOk);
    EXPECT_FALSE(g_windowMgr.IsModalBoxOpen());
    ASSERT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    g_windowMgr.ProcessInput();
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

TEST_F(UIMessageBoxTest, ClickingTheOkButtonAnswers) {
    int32_t answer = 0;
    RunInMode([&] { answer = g_windowMgr.ModalMsgBox("Question?", 2, 1); },
              [](int frame) {
                  if (frame != 1) return;
                  for (UIWindow* child : ModalBox()->GetChildren()) {
                      if (child->m_id != kAnswerNo) continue;
                      // Without its bitmaps the button has no size of its own.
                      child->Resize(40, 20);
                      child->OnLBtnDown(0, 0);
                      child->OnLBtnUp(0, 0);
                  }
              });
    EXPECT_EQ(answer, kAnswerNo);
}

TEST_F(UIMessageBoxTest, TheBoxIsPlacedForA640x480LayoutAndWrapsItsText) {
    std::vector<std::string> lines;
    int32_t x = 0;
    int32_t y = 0;
    RunInMode([&] { g_windowMgr.ModalMsgBox(std::string(45, 'a').c_str(), 0, 1); },
              [&](int frame) {
                  if (frame != 1) return;
                  x = ModalBox()->m_x;
                  y = ModalBox()->m_y;
                  lines = ModalBox()->m_textViewer->m_items;
                  ModalBox()->SendMsg(nullptr, kWndMsgEnter);
              });
    EXPECT_EQ(x, 185);
    EXPECT_EQ(y, 180);
    // Width 280 wraps at 37 characters.
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(37, 'a'), std::string(8, 'a')}));
}

TEST_F(UIMessageBoxTest, ASecondRequestIsRefusedAndMayReplaceTheText) {
    std::vector<int32_t> refused;
    std::vector<std::string> firstLines;
    RunInMode([&] { g_windowMgr.ModalMsgBox("First", 0, 1); },
              [&](int frame) {
                  if (frame != 1) return;
                  refused.push_back(g_windowMgr.ModalMsgBox("Not shown", 0, 1, 0));
                  firstLines = ModalBox()->m_textViewer->m_items;
                  refused.push_back(g_windowMgr.ModalMsgBox("Second", 0, 1, 1));
                  ModalBox()->SendMsg(nullptr, kWndMsgEnter);
              });
    EXPECT_EQ(refused, (std::vector<int32_t>{kAnswerCancel, kAnswerCancel}));
    EXPECT_EQ(firstLines, (std::vector<std::string>{"First"}));
    ASSERT_FALSE(g_windowMgr.GetWindowList().empty());
    auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetWindowList().back());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_textViewer->m_items, (std::vector<std::string>{"Second"}));
}

TEST_F(UIMessageBoxTest, ABoxThatKeepsItsTextIsNotReplaced) {
    RunInMode([&] { g_windowMgr.ModalMsgBox("Kept", 0, 1, 0, 0, "Title", 280, 120, 1); },
              [&](int frame) {
                  if (frame != 1) return;
                  EXPECT_EQ(g_windowMgr.ModalMsgBox("Other", 0, 1, 1), kAnswerCancel);
                  EXPECT_EQ(ModalBox()->m_textViewer->m_items, (std::vector<std::string>{"Kept"}));
                  ModalBox()->SendMsg(nullptr, kWndMsgEnter);
              });
}

TEST_F(UIMessageBoxTest, ATimedBoxCountsDownAndAnswersWhenTheTimeIsOver) {
    std::vector<std::string> shown;
    int32_t answer = 0;
    RunInMode([&] { answer = g_windowMgr.ModalMsgBox("Closing in %d s", 1, 1, 0, 5000); },
              [&](int) {
                  UIMessageBox* box = ModalBox();
                  box->OnProcess();
                  if (shown.empty() || shown.back() != box->m_shownText) shown.push_back(box->m_shownText);
              });
    EXPECT_EQ(answer, kAnswerYes);
    EXPECT_EQ(shown, (std::vector<std::string>{"Closing in 5 s", "Closing in 4 s", "Closing in 3 s",
                                               "Closing in 2 s", "Closing in 1 s"}));
}

TEST_F(UIMessageBoxTest, QuittingEndsTheLoopWith169AndLeavesTheBox) {
    int32_t answer = 0;
    RunInMode([&] { answer = g_windowMgr.ModalMsgBox("Question?", 2, 1); },
              [](int frame) {
                  if (frame == 2) g_sysQuit = 1;
              });
    EXPECT_EQ(answer, kAnswerOk);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
}

TEST_F(UIMessageBoxTest, WithoutACurrentModeTheRequestIsRefused) {
    EXPECT_EQ(g_windowMgr.ModalMsgBox("Nobody answers"), kAnswerCancel);
    EXPECT_FALSE(g_windowMgr.IsModalBoxOpen());
}

TEST_F(UIMessageBoxTest, TheLinkButtonOpensTheLinkWithoutAnswering) {
    int32_t answer = 0;
    RunInMode([&] { answer = g_windowMgr.ModalMsgBox("See the page", 5, 1); },
              [](int frame) {
                  if (frame == 1) ModalBox()->SendMsg(nullptr, 98, kLinkButtonId);
                  if (frame == 2) ModalBox()->SendMsg(nullptr, kWndMsgEnter);
              });
    EXPECT_EQ(answer, kAnswerOk);
    EXPECT_EQ(m_launcher.OpenedUrls(), (std::vector<std::string>{MsgStr(3445)}));
}

// ---- Non-modal boxes ----

TEST_F(UIMessageBoxTest, ANonModalBoxClosesItselfOnOk) {
    g_windowMgr.AddMessageBox("Note", 0, 1, 0, 0, "Title", 280, 120, nullptr);
    ASSERT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    UIWindow* box = g_windowMgr.GetWindowList().front();
    box->SendMsg(nullptr, kWndMsgEscape);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
    box->SendMsg(nullptr, kWndMsgEnter);
    g_windowMgr.ProcessInput();
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

TEST_F(UIMessageBoxTest, AtMostSixNonModalBoxesAreOpenAtOnce) {
    // The refusals; a missing interface bitmap may add its own report once per run.
    const auto refusals = [this] {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) {
            if (box.title == "ERROR") texts.push_back(box.text);
        }
        return texts;
    };
    for (int i = 0; i < 7; ++i) g_windowMgr.AddMessageBox("Note", 0, 1, 0, 0, "Title", 280, 120, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 6u);
    EXPECT_EQ(refusals(), std::vector<std::string>{"Max MessageBox Count"});
    // Closing one makes room for another.
    g_windowMgr.GetWindowList().front()->SendMsg(nullptr, kWndMsgEnter);
    g_windowMgr.ProcessInput();
    g_windowMgr.AddMessageBox("Again", 0, 1, 0, 0, "Title", 280, 120, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 6u);
    EXPECT_EQ(refusals().size(), 1u);
}

// ---- Re-entry ----

// A window that asks a question from its own handler and writes the answer
// into itself afterwards.
class AskingWindow : public UIFrameWnd {
public:
    explicit AskingWindow(int* deletions) : m_deletions(deletions) {}
    ~AskingWindow() override { ++*m_deletions; }
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
        answers.push_back(g_windowMgr.ModalMsgBox("Sure?", 2, 1));
        return 0;
    }
    std::vector<int32_t> answers;

private:
    int* m_deletions;
};

TEST_F(UIMessageBoxTest, ABoxThatClosesItsAskingWindowInsideItsLoopLeavesItAliveUntilThePassEnds) {
    int deletions = 0;
    auto* asking = new AskingWindow(&deletions);
    asking->Create(100, 100);
    g_windowMgr.AddWindow(asking);
    g_windowMgr.RegisterWindow(120, asking);
    asking->m_defPushId = 300;
    RunInMode(
        [&] {
            // The key pass that delivers Enter to the asking window.
            UIWindowMgr::PassScope pass(g_windowMgr);
            asking->SendMsg(nullptr, kWndMsgEnter);
            EXPECT_EQ(deletions, 0);
            EXPECT_EQ(asking->answers, (std::vector<int32_t>{kAnswerNo}));
        },
        [](int frame) {
            // A map change inside the loop removes every window.
            if (frame == 2) g_windowMgr.RemoveAllWindows();
        });
    g_windowMgr.ProcessInput();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

TEST_F(UIMessageBoxTest, AnAskingWindowQueuedForRemovalInsideTheLoopIsRemovedAfterIt) {
    int deletions = 0;
    auto* asking = new AskingWindow(&deletions);
    asking->Create(100, 100);
    g_windowMgr.AddWindow(asking);
    asking->m_defPushId = 300;
    RunInMode(
        [&] {
            UIWindowMgr::PassScope pass(g_windowMgr);
            asking->SendMsg(nullptr, kWndMsgEnter);
            EXPECT_EQ(asking->answers, (std::vector<int32_t>{kAnswerYes}));
        },
        [&](int frame) {
            if (frame == 1) g_windowMgr.PostRemoveWindow(asking);
            if (frame == 2) g_windowMgr.ProcessInput();
            if (frame == 3) g_windowMgr.GetModalWindow()->SendMsg(nullptr, kWndMsgEnter);
        });
    EXPECT_EQ(deletions, 0);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

}  // namespace
