/*
 * Drives the window that asks the player about party join requests, always through its manager.
 * AddRequest either shows a request at once or lets it wait behind the one shown, and an answer
 * click sends one 0x0AF8 packet and brings up the next waiting request. The fixture sets the
 * request text, owns the manager if it created it, and decodes the sent packets into JoinAnswer
 * values so that tests compare whole answer lists. The manager and the window are reached through
 * globals, so the destructor clears both for the next test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"
#include "ui/windows/feature2/UIRequestJoinPartyWnd.h"

namespace {

// One answer as packet 0x0AF8 carries it.
struct JoinAnswer {
    // The packet puts this id first, while AddRequest takes the account id first: AddRequest(801,
    // 701, ...) is answered with {701, 801, ...}.
    uint32_t characterId;
    uint32_t accountId;
    uint8_t accept;

    bool operator==(const JoinAnswer&) const = default;
};

// Found by GoogleTest when a comparison fails. The cast to int prints accept as a number; a
// uint8_t would be written as a character.
std::ostream& operator<<(std::ostream& out, const JoinAnswer& answer) {
    return out << "{" << answer.characterId << ", " << answer.accountId << ", " << int(answer.accept) << "}";
}

// Reads little-endian, so BD 02 00 00 gives 0x2BD = 701. The top byte is widened before its shift,
// because a byte of 0x80 or more would reach the sign bit of an int.
uint32_t ReadJoinAnswerU32(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

class UIRequestJoinPartyWndTest : public itemwndtest::ItemWindowTest {
protected:
    // The result of CreateInstance is kept so that the destructor destroys only a manager made
    // here.
    UIRequestJoinPartyWndTest() {
        UseRequestText("%s asks to join");
        m_created = UIRequestJoinPartyMgr::CreateInstance();
    }
    ~UIRequestJoinPartyWndTest() override {
        g_windowMgr.DeleteWindow(UIRequestJoinPartyWnd::kWindowId);
        if (m_created) UIRequestJoinPartyMgr::DestroyInstance();
    }

    // Replaces the whole message table and reloads it, so a test can change the text between two
    // requests. The %s receives the name.
    void UseRequestText(const std::string& text) {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{3378, text}}));
        LoadMsgStringTable();
    }

    static UIRequestJoinPartyMgr& Requests() { return *UIRequestJoinPartyMgr::GetInstance(); }
    static UIRequestJoinPartyWnd* Window() {
        return dynamic_cast<UIRequestJoinPartyWnd*>(g_windowMgr.GetWindow(UIRequestJoinPartyWnd::kWindowId));
    }
    // The window must be open, as the pointer is used without a check.
    static void Click(int32_t id) { Window()->SendMsg(nullptr, kWndMsgCommand, id); }
    // The viewer holds wrapped lines; joining them with nothing between lets a test compare text
    // longer than one line.
    static std::string ShownText() {
        std::string text;
        for (const std::string& line : Window()->GetRequestViewer()->m_items) text += line;
        return text;
    }

    // A packet is 2 bytes of id, two 4-byte ids and the accept byte, 11 in all. A wrong length is
    // reported and skipped, which keeps the reads inside the packet.
    std::vector<JoinAnswer> Answers() {
        std::vector<JoinAnswer> answers;
        for (const std::vector<uint8_t>& packet : PacketsWithId(0x0AF8)) {
            EXPECT_EQ(packet.size(), 11u);
            if (packet.size() == 11)
                answers.push_back({ReadJoinAnswerU32(packet, 2), ReadJoinAnswerU32(packet, 6), packet[10]});
        }
        return answers;
    }

    bool m_created = false;
};

TEST_F(UIRequestJoinPartyWndTest, RequestsAreShownOneAfterAnotherAndEachAnswerGoesToTheServer) {
    WriteInterfaceBitmap("renewalparty/icon_jobs_7.bmp", 25, 25, 0xFF3050A0);
    RunInGame([&] {
        Requests().AddRequest(801, 701, "Corwin", 30, 7);
        Requests().AddRequest(802, 702, "Dana", 31, 8);
        Requests().AddRequest(803, 703, "Emrys", 32, 9);
        ASSERT_NE(Window(), nullptr);
        // Three requests leave two in the queue, since the one on show is no longer in it.
        EXPECT_EQ(Requests().GetQueue().size(), 2u);
        EXPECT_EQ(ShownText(), "Corwin asks to join");
        EXPECT_NE(Window()->GetJobIcon()->m_normalBitmap.find("icon_jobs_7.bmp"), std::string::npos);

        Click(UIRequestJoinPartyWnd::kAcceptId);
        EXPECT_EQ(ShownText(), "Dana asks to join");
        Click(UIRequestJoinPartyWnd::kRefuseId);
        EXPECT_EQ(ShownText(), "Emrys asks to join");
        // Closing refuses.
        Click(kCloseButtonId);
        EXPECT_EQ(Window(), nullptr) << "the last answer closes the window";
    });
    EXPECT_EQ(Answers(), (std::vector<JoinAnswer>{{701, 801, 1}, {702, 802, 0}, {703, 803, 0}}));
}

TEST_F(UIRequestJoinPartyWndTest, ARefusalWithTheBlockBoxCheckedDropsThatAccountsRequests) {
    RunInGame([&] {
        Requests().AddRequest(801, 701, "Corwin", 30, 7);
        // The same request twice: one is shown, the other waits, so the block has something to
        // drop.
        Requests().AddRequest(801, 701, "Corwin", 30, 7);
        Requests().AddRequest(802, 702, "Dana", 31, 8);
        Window()->GetBlockBox()->SetCheckSilent(1);
        Click(UIRequestJoinPartyWnd::kRefuseId);
        EXPECT_EQ(ShownText(), "Dana asks to join") << "the blocked account's waiting request is skipped";
        EXPECT_EQ(Window()->GetBlockBox()->m_state, 0) << "the box is cleared after an answer";
        Requests().AddRequest(801, 701, "Corwin", 30, 7);
        EXPECT_TRUE(Requests().GetQueue().empty()) << "a new request of the blocked account is dropped";
        Click(UIRequestJoinPartyWnd::kAcceptId);
        EXPECT_EQ(Window(), nullptr);
    });
    EXPECT_TRUE(Requests().IsBlocked(801));
    EXPECT_FALSE(Requests().IsBlocked(802));
    // Four requests give two answers: the waiting duplicate and the later request of account 801
    // are dropped without a packet.
    EXPECT_EQ(Answers(), (std::vector<JoinAnswer>{{701, 801, 0}, {702, 802, 1}}));
}

TEST_F(UIRequestJoinPartyWndTest, ALongNameIsCutToTwentyThreeBytes) {
    Requests().AddRequest(801, 701, std::string(30, 'N'), 30, 7);
    ASSERT_NE(Window(), nullptr);
    // 23 bytes of name and 13 of text make 36, one more than a line of 35 holds, so ShownText
    // joins two pieces.
    EXPECT_EQ(ShownText(), std::string(23, 'N') + " asks to join");
}

TEST_F(UIRequestJoinPartyWndTest, TheRequestTextSitsHigherWhenItFillsExactlyThreeLines) {
    // The viewer wraps at 35 bytes; a text without blanks fills whole lines.
    struct Case {
        size_t bytes;
        int32_t y;
    };
    for (const Case& each : {Case{10, 30}, Case{70, 30}, Case{105, 20}, Case{140, 30}}) {
        // The one-byte name "A" replaces %s, so bytes - 1 fillers give the exact length: 105 bytes
        // are three full lines, 70 are two and 140 are four.
        UseRequestText("%s" + std::string(each.bytes - 1, 'x'));
        Requests().AddRequest(801, 701, "A", 30, 7);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->GetRequestViewer()->m_y, each.y) << each.bytes << " bytes";
        // Without a window left over, the next case's request has to open one laid out for its own
        // text.
        g_windowMgr.DeleteWindow(UIRequestJoinPartyWnd::kWindowId);
    }
}

}  // namespace
