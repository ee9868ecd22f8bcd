/*
 * Checks a message box whose kind decides its buttons and which reports the chosen button. The
 * fixture opens each box with a probe window as owner, and the tests read the replies from the
 * messages that window recorded. A function bound to a button takes the place of the reply. The
 * remaining tests cover the box's position and the layout of its text, with and without a picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../info/InfoWindowTestSupport.h"
#include "ui/UIWindowTestSupport.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/UINormalMB.h"

namespace {

class UINormalMBTest : public infotest::InfoWindowTest {
protected:
    void SetUp() override {
        InfoWindowTest::SetUp();
        WriteMessageTable({});
    }

    // A box of `kind` owned by m_owner, added to the window manager.
    UINormalMB* OpenBox(int32_t kind, bool okIsDefault, const char* text = "Sure?",
                        const char* picture = nullptr) {
        // The size is fixed at 280 x 120, and the positions expected in the layout tests are
        // worked out from it. The box is added to the window manager after Create has built it.
        auto* box = new UINormalMB();
        box->Create(&m_owner, text, kind, okIsDefault, nullptr, 280, 120, picture);
        g_windowMgr.AddWindow(box);
        return box;
    }
    static std::vector<int32_t> ButtonIds(const UINormalMB* box) {
        std::vector<int32_t> ids;
        for (UIWindow* child : box->GetChildren()) {
            // Children without an id of their own are left out, so what remains are the buttons in
            // child order.
            if (child->m_id != kNoWindowId) ids.push_back(child->m_id);
        }
        return ids;
    }
    // The replies the owner got: the second value of each message 6 with 473.
    std::vector<intptr_t> Replies() const {
        std::vector<intptr_t> replies;
        for (const uitest::ReceivedMsg& msg : m_owner.received) {
            if (msg.message == kWndMsgCommand && msg.a1 == UINormalMB::kReplyId) replies.push_back(msg.a2);
        }
        return replies;
    }

    uitest::ProbeWindow m_owner;
};

// An empty reply list means that the key must not send the owner anything.
struct KeyCase {
    int32_t kind;
    bool okIsDefault;
    std::vector<int32_t> buttons;
    std::vector<intptr_t> enterReply;
    std::vector<intptr_t> escapeReply;
};

class UINormalMBKeyTest : public UINormalMBTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(UINormalMBKeyTest, KindsGiveTheirButtonsAndKeys) {
    const KeyCase& c = GetParam();
    UINormalMB* box = OpenBox(c.kind, c.okIsDefault);
    EXPECT_EQ(ButtonIds(box), c.buttons);
    box->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(Replies(), c.enterReply);

    // The Enter reply is dropped so that it does not count for Escape. A new box is needed too,
    // since answering removes the box.
    m_owner.received.clear();
    box = OpenBox(c.kind, c.okIsDefault);
    box->SendMsg(nullptr, kWndMsgEscape);
    EXPECT_EQ(Replies(), c.escapeReply);
}

// Kinds 0 and 4 have one button, which Enter presses while Escape does nothing. For kind 2 the
// flag decides whether Enter gives 172 or 173, and Escape gives 173 either way. Kinds 1, 3 and 5
// have no buttons and answer neither key.
INSTANTIATE_TEST_SUITE_P(Kinds, UINormalMBKeyTest,
                         testing::Values(KeyCase{0, true, {169}, {169}, {}},
                                         KeyCase{2, true, {172, 173}, {172}, {173}},
                                         KeyCase{2, false, {172, 173}, {173}, {173}},
                                         KeyCase{4, true, {170}, {170}, {}}, KeyCase{1, true, {}, {}, {}},
                                         KeyCase{3, true, {}, {}, {}}, KeyCase{5, true, {}, {}, {}}));

TEST_F(UINormalMBTest, AClickTellsTheOwnerAndRemovesTheBox) {
    UINormalMB* box = OpenBox(2, true);
    // The serial is taken while the box exists. After ProcessInput the pointer may no longer be
    // used, but the number can still be looked up.
    const int32_t serial = box->GetSerial();
    box->SendMsg(nullptr, kWndMsgCommand, 173);
    ASSERT_EQ(m_owner.received.size(), 1u);
    EXPECT_EQ(m_owner.received[0].sender, box);
    EXPECT_EQ(Replies(), (std::vector<intptr_t>{173}));
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(serial), nullptr);
}

TEST_F(UINormalMBTest, ABoundFunctionAnswersInsteadOfTheOwnerAndTheLastBindingWins) {
    UINormalMB* box = OpenBox(0, true);
    std::vector<std::string> calls;
    box->SetButtonCallback(169, [&calls] {
        calls.push_back("first");
        return 0;
    });
    box->SetButtonCallback(169, [&calls] {
        calls.push_back("second");
        return 0;
    });
    // Enter goes through the default button and so reaches the function bound to 169, just as a
    // click would. The earlier binding must not run as well.
    box->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(Replies().empty());
}

TEST_F(UINormalMBTest, TheBoxIsCentredAndItsTextWrappedToItsWidth) {
    // The temporary string ends with this statement, yet the full 40 letters are expected from
    // GetMessageText further down, so the box has to keep its own copy.
    UINormalMB* box = OpenBox(0, true, std::string(40, 'a').c_str());
    // (800 - 280) / 2 = 260 and (600 - 120) / 2 = 240.
    EXPECT_EQ(box->m_x, 260);
    EXPECT_EQ(box->m_y, 240);
    EXPECT_EQ(box->GetTitle(), "m3700");
    UITextViewer* viewer = box->GetTextViewer();
    EXPECT_EQ(viewer->m_x, 10);
    EXPECT_EQ(viewer->m_y, 22);
    // The box's 280 pixels less a margin of 10 on each side.
    EXPECT_EQ(viewer->m_width, 260);
    EXPECT_EQ(viewer->m_height, 65);
    EXPECT_EQ(viewer->m_items, (std::vector<std::string>{std::string(37, 'a'), std::string(3, 'a')}));

    // The text pointer travels as an integer argument. It replaces what the viewer shows, while
    // the message text given to Create stays as it was; a zero argument empties the viewer.
    box->SendMsg(nullptr, UINormalMB::kMsgSetText, reinterpret_cast<intptr_t>("New text"));
    EXPECT_EQ(viewer->m_items, (std::vector<std::string>{"New text"}));
    EXPECT_EQ(box->GetMessageText(), std::string(40, 'a'));
    box->SendMsg(nullptr, UINormalMB::kMsgSetText, 0);
    EXPECT_TRUE(viewer->m_items.empty());
}

TEST_F(UINormalMBTest, APictureMovesTheTextRight) {
    // The picture file has to exist before the box is created, since its width decides where the
    // text starts.
    WriteDataFile(testkit::InterfaceBitmapDataPath("icon.bmp"), testkit::SolidBmpFile(32, 32, 0xFF102030));
    UINormalMB* box = OpenBox(0, true, "Text", "유저인터페이스\\icon.bmp");
    // The text begins after the margin of 10, the picture's 32 and a gap of 10. Its width shrinks
    // by the same 42, from 260 to 218, so its right edge stays at 270.
    EXPECT_EQ(box->GetTextViewer()->m_x, 52);
    EXPECT_EQ(box->GetTextViewer()->m_width, 218);
}

}  // namespace
