/*
 * Tests the party window, which opens under two ids, and the party invitation window. A test first
 * puts party membership, role and options into the global client state, then opens the window,
 * since its layout and enabled buttons follow from that state. It then clicks or sends messages
 * and compares the window's values, the printed lines and the packets at the test server. Tests
 * that expect packets run inside RunInGameMode, and those that loop over cases reset the state and
 * windows in each pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/basic/UIPartySettingWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// This id and the next open the same window class and share one slot. The id decides whether the
// window shows the rules or founds a party.
constexpr int32_t kSettingWnd = 53;
constexpr int32_t kFoundingWnd = 207;
constexpr int32_t kInvitationWnd = 208;

// The requests these windows end in, as the server reads them.
std::vector<uint8_t> FoundPartyPacket(const std::string& name, uint8_t pickup, uint8_t divide) {
    // The id stands low byte first, then a name field of 24 bytes filled up with zeros, then the
    // two rules: 28 bytes in all. "Kept" takes 4 of the 24 and leaves 20 zeros. A name of 23 bytes
    // still leaves one zero at the end.
    std::vector<uint8_t> packet = {0xE8, 0x01};
    for (size_t i = 0; i < 24; ++i) packet.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    packet.push_back(pickup);
    packet.push_back(divide);
    return packet;
}
// The experience rule fills four bytes, of which just the low one is taken from the argument. That
// is enough for the values 0 and 1 used here.
std::vector<uint8_t> PartyRulesPacket(uint32_t experience, uint8_t pickup, uint8_t divide) {
    return {0xD7, 0x07, static_cast<uint8_t>(experience), 0, 0, 0, pickup, divide};
}
// Same name field as in FoundPartyPacket with nothing after it, so 26 bytes.
std::vector<uint8_t> InvitePacket(const std::string& name) {
    std::vector<uint8_t> packet = {0xC4, 0x02};
    for (size_t i = 0; i < 24; ++i) packet.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    return packet;
}

class PartySettingWndTest : public BasicWindowTest {
protected:
    // The window manager is global and may still hold lines from an earlier test, which would turn
    // up in PrintedLines.
    PartySettingWndTest() { g_windowMgr.TakePendingChatLines(); }

    // A party of two; `leads` makes the player its leader.
    static void JoinParty(bool leads) {
        CClientState& state = GetClientState();
        for (int32_t aid : {1, 2}) {
            PARTY_MEMBER_RECORD member;
            member.m_valid = 1;
            member.m_aid = aid;
            member.m_name = "member" + std::to_string(aid);
            state.AddPartyMember(member);
        }
        // Leadership is a flag of its own next to the member list, so a test can take it away
        // later while the party stays.
        state.m_partyFlag = leads ? 1 : 0;
    }
    // Changes the client state alone. A window that is already open takes the values over when it
    // gets kMsgOptionsChanged.
    static void SetOptions(int32_t experience, int32_t pickup, int32_t divide) {
        CClientState& state = GetClientState();
        state.m_partyExpOption = experience;
        state.m_partyPickupOption = pickup;
        state.m_partyDistributionOption = divide;
    }
    // Null when the manager gives no window of this class, so callers assert. When the slot is
    // already taken, the window in it comes back and no new one is made.
    static UIPartySettingWnd* OpenSetting(int32_t id) {
        return dynamic_cast<UIPartySettingWnd*>(g_windowMgr.MakeWindow(id));
    }
    // Reads both buttons without a null check, so it must not be given the experience pair in a
    // layout that doesn't have it.
    static std::vector<int32_t> States(UIRadioBtn* const (&pair)[2]) {
        return {pair[0]->m_state, pair[1]->m_state};
    }
    // The message-table lines printed so far as "text#colour", pending or in
    // the chat window's first tab (which takes every kind of line); the
    // chat window's own notes about missing bitmaps are left out.
    static std::vector<std::string> PrintedLines() {
        // Reading also empties both sources, so a second call returns just what was printed since.
        // That makes a bare call useful as a reset before a case.
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
        if (UIChatHisBox* box = chat != nullptr ? chat->GetHistoryBox(0) : nullptr) {
            for (size_t line = 0; line < box->m_storedTexts.size(); ++line)
                lines.push_back(box->m_storedTexts[line] + "#" + std::to_string(box->m_storedColours[line]));
            // The three lists run in parallel, one entry per line, and have to be cleared
            // together.
            box->m_storedTexts.clear();
            box->m_storedColours.clear();
            box->m_storedExtras.clear();
        }
        // Keeps lines that begin with m and a digit, the form the message table has in these
        // tests. Anything shorter than two characters is dropped before its second character is
        // read.
        std::erase_if(lines, [](const std::string& line) {
            return line.size() < 2 || line[0] != 'm' || line[1] < '0' || line[1] > '9';
        });
        return lines;
    }
    // Writes the colour in decimal, as PrintedLines does, so 0xFF becomes "#255".
    static std::string Line(int32_t message, uint32_t colour) { return M(message) + "#" + std::to_string(colour); }
};

struct LayoutCase {
    const char* name;
    int32_t windowId;
    bool inParty;
    bool leads;
    int32_t serviceType;
    int32_t height;
    // In the rows below this is the height less 175, and pickupY is this value plus 37: height 245
    // gives 70 and 107, height 180 gives 5 and 42, height 220 gives 50 and 87.
    int32_t layout;
    bool hasExperience;
    // Not looked at when hasExperience is false, because the buttons don't exist then.
    bool experienceEnabled;
    bool itemRulesEnabled;
    int32_t pickupY;  // y of the first pickup radio; the others follow from it
};

TEST_F(PartySettingWndTest, TheHeightChoosesTheLayoutAndPartyRoleEnablesTheRadioButtons) {
    // Without a party the item rules stay open to choice, since the player is about to found one.
    // Inside a party they belong to the leader, and a member sees both groups disabled.
    const LayoutCase cases[] = {
        {"leader of a party", kSettingWnd, true, true, 0, 245, 70, true, true, true, 107},
        {"member of a party", kSettingWnd, true, false, 0, 245, 70, true, false, false, 107},
        {"no party", kSettingWnd, false, false, 0, 180, 5, false, false, true, 42},
        {"founding", kFoundingWnd, false, false, 0, 220, 50, false, false, true, 87},
        {"founding on service 12", kFoundingWnd, false, false, 12, 220, 50, false, false, true, 87},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run in one test body, so the party of the row before must go. The windows go as
        // well, or MakeWindow would hand back the old one with its old layout.
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        if (c.inParty) JoinParty(c.leads);
        GetClientState().m_serviceType = c.serviceType;
        UIPartySettingWnd* window = OpenSetting(c.windowId);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 130);
        EXPECT_EQ(window->m_height, c.height);
        EXPECT_EQ(window->m_layout, c.layout);
        // Service type 12 makes the radio buttons taller but leaves their places alone, as the
        // last two rows differ in nothing else.
        const int32_t radioHeight = c.serviceType == 12 ? 17 : 12;

        // An assert, because the block below reads through these pointers.
        ASSERT_EQ(window->m_expRadios[0] != nullptr, c.hasExperience);
        if (c.hasExperience) {
            for (int32_t i = 0; i < 2; ++i) {
                EXPECT_EQ(window->m_expRadios[i]->m_x, 20);
                EXPECT_EQ(window->m_expRadios[i]->m_y, 42 + 20 * i);
                EXPECT_EQ(window->m_expRadios[i]->m_enabled, c.experienceEnabled ? 1 : 0);
                EXPECT_EQ(window->m_expRadios[i]->m_label, M(287 + i));
            }
        }
        // The distribution pair stands 65 below the pickup pair, and the second button of a pair
        // 20 below its first: pickup at 107 and 127 puts distribution at 172 and 192. The labels
        // are consecutive message numbers, 289 and 290, then 739 and 740.
        const struct {
            UIRadioBtn* const* pair;
            int32_t y;
            int32_t firstLabel;
        } pairs[] = {{window->m_pickupRadios, c.pickupY, 289}, {window->m_divideRadios, c.pickupY + 65, 739}};
        for (const auto& pair : pairs) {
            for (int32_t i = 0; i < 2; ++i) {
                ASSERT_NE(pair.pair[i], nullptr);
                EXPECT_EQ(pair.pair[i]->m_x, 20);
                EXPECT_EQ(pair.pair[i]->m_y, pair.y + 20 * i);
                EXPECT_EQ(pair.pair[i]->m_width, 160);
                EXPECT_EQ(pair.pair[i]->m_height, radioHeight);
                EXPECT_EQ(pair.pair[i]->m_enabled, c.itemRulesEnabled ? 1 : 0);
                EXPECT_EQ(pair.pair[i]->m_label, M(pair.firstLabel + i));
            }
        }
        // The name entry belongs to the founding layout alone, since the others don't ask for a
        // name.
        EXPECT_EQ(window->m_partyNameEntry != nullptr, c.layout == 50);
        if (window->m_partyNameEntry != nullptr) {
            UIEditCtrl& entry = *window->m_partyNameEntry;
            EXPECT_EQ(entry.m_x, 20);
            EXPECT_EQ(entry.m_y, 38);
            EXPECT_EQ(entry.m_width, 100);
            EXPECT_EQ(entry.m_height, 20);
            EXPECT_EQ(entry.m_maxLength, 23);
            EXPECT_TRUE(entry.HasFocus());
        }
        EXPECT_EQ(window->m_defPushId, 169);
    }
}

TEST_F(PartySettingWndTest, OpeningSelectsTheOptionsAndExperienceTwoShowsAsTheFirstButton) {
    JoinParty(true);
    // Experience 2 has no button of its own. Opening turns it into 0, so the first button is on;
    // pickup and distribution are taken as they are.
    SetOptions(2, 1, 0);
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_expShare, 0);
    EXPECT_EQ(States(window->m_expRadios), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(States(window->m_pickupRadios), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(States(window->m_divideRadios), (std::vector<int32_t>{1, 0}));
}

TEST_F(PartySettingWndTest, NewOptionsRefreshTheButtonsAndExperienceTwoSelectsNeither) {
    JoinParty(true);
    SetOptions(0, 0, 0);
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    // The same 2 arrives while the window is open. The refresh keeps it as 2, so neither
    // experience button is on, unlike right after opening.
    SetOptions(2, 1, 1);
    window->SendMsg(nullptr, UIPartySettingWnd::kMsgOptionsChanged);
    EXPECT_EQ(window->m_expShare, 2);
    EXPECT_EQ(States(window->m_expRadios), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(States(window->m_pickupRadios), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(States(window->m_divideRadios), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kSettingWnd));
}

TEST_F(PartySettingWndTest, NewOptionsCloseTheItemRulesWindow) {
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    // Makes sure this is the layout without a party. In the layout of a current party the same
    // message refreshes the buttons and leaves the window open.
    ASSERT_EQ(window->m_layout, 5);
    window->SendMsg(nullptr, UIPartySettingWnd::kMsgOptionsChanged);
    // The window is closed by now, so the check goes by id and leaves the pointer alone.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kSettingWnd));
}

TEST_F(PartySettingWndTest, ALeaderChoosesInAPairAndAMemberIsToldOnlyTheLeaderMay) {
    JoinParty(true);
    SetOptions(0, 0, 0);
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    // A real click on the second pickup button.
    UIRadioBtn* even = window->m_pickupRadios[1];
    // Child positions are relative to the window, so both are added; the 2 moves the point just
    // inside the button.
    Click(window->m_x + even->m_x + 2, window->m_y + even->m_y + 2);
    EXPECT_EQ(window->m_pickupShare, 1);
    EXPECT_EQ(States(window->m_pickupRadios), (std::vector<int32_t>{0, 1}));
    // The radio buttons of the different pairs send the same command id, so the sender is what
    // tells the window which one was chosen.
    window->SendMsg(window->m_expRadios[1], kWndMsgCommand, UIRadioBtn::kDefaultId);
    EXPECT_EQ(window->m_expShare, 1);
    EXPECT_EQ(States(window->m_expRadios), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(States(window->m_divideRadios), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(PrintedLines().empty());

    // The leader is gone: a click that still arrives changes nothing.
    GetClientState().m_partyFlag = 0;
    window->SendMsg(window->m_divideRadios[1], kWndMsgCommand, UIRadioBtn::kDefaultId);
    EXPECT_EQ(window->m_divideShare, 0);
    EXPECT_EQ(States(window->m_divideRadios), (std::vector<int32_t>{1, 0}));
    // Telling the player also leaves the chat window open, and PrintedLines looks there as well as
    // in the pending lines.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatWnd));
    EXPECT_EQ(PrintedLines(), std::vector<std::string>{Line(294, 0xFFFF64)});
}

TEST_F(PartySettingWndTest, ADisabledRadioButtonIgnoresAMemberClick) {
    JoinParty(false);
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    UIRadioBtn* even = window->m_divideRadios[1];
    // The disabled button swallows the click before the window gets a command, so the player isn't
    // told anything either.
    Click(window->m_x + even->m_x + 2, window->m_y + even->m_y + 2);
    EXPECT_EQ(window->m_divideShare, 0);
    EXPECT_TRUE(PrintedLines().empty());
}

struct OkCase {
    const char* name;
    bool inParty;
    bool leads;
    // Also what OK compares against: the rules are sent when one of the three values in `chosen`
    // differs.
    int32_t options[3];       // the client state's experience, pickup, distribution
    int32_t chosen[3];        // the window's values when ok is pressed
    std::vector<std::vector<uint8_t>> packets;
};

TEST_F(PartySettingWndTest, OkSendsTheRulesOnlyWhenALeaderChangedOne) {
    // A changed rule sends all three values, the unchanged ones too. A member's change is dropped
    // without a packet. Without a party, OK founds one under the name kept in the client state,
    // with pickup and distribution from the window; the experience value has no place in that
    // packet.
    const OkCase cases[] = {
        {"leader, nothing changed", true, true, {1, 1, 0}, {1, 1, 0}, {}},
        {"leader, pickup changed", true, true, {1, 1, 0}, {1, 0, 0}, {PartyRulesPacket(1, 0, 0)}},
        {"leader, experience changed", true, true, {0, 0, 0}, {1, 0, 0}, {PartyRulesPacket(1, 0, 0)}},
        {"leader, distribution changed", true, true, {0, 1, 0}, {0, 1, 1}, {PartyRulesPacket(0, 1, 1)}},
        {"member, pickup changed", true, false, {0, 0, 0}, {0, 1, 0}, {}},
        {"no party: found one with the kept name", false, false, {0, 0, 0}, {0, 1, 1},
         {FoundPartyPacket("Kept", 1, 1)}},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        if (c.inParty) JoinParty(c.leads);
        SetOptions(c.options[0], c.options[1], c.options[2]);
        GetClientState().m_partyName = "Kept";
        // The server keeps its list across the rows, so the count before the run marks where this
        // row's packets begin.
        const size_t before = m_server.SentPackets().size();
        RunInGameMode([&c] {
            UIPartySettingWnd* window = OpenSetting(kSettingWnd);
            ASSERT_NE(window, nullptr);
            // Set directly and not by clicks, because a member's disabled buttons would not let
            // the member row change anything.
            window->m_expShare = c.chosen[0];
            window->m_pickupShare = c.chosen[1];
            window->m_divideShare = c.chosen[2];
            Press(*window, UIPartySettingWnd::kOkId);
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(kSettingWnd));
        });
        // The part of the list added since `before`. An empty part must equal the empty list of
        // the rows that send nothing.
        const std::vector<std::vector<uint8_t>> sent(m_server.SentPackets().begin() + static_cast<long>(before),
                                                     m_server.SentPackets().end());
        EXPECT_EQ(sent, c.packets);
    }
}

struct FoundingCase {
    const char* name;
    std::string typed;
    // Otherwise the number of the message printed in place of founding.
    int32_t refusal;  // 0: the party is founded
};

TEST_F(PartySettingWndTest, FoundingChecksTheNameAndSendsItWithTheItemRules) {
    // The symbol check comes before the tag check: "#<ITEML>" breaks both rules and is told as
    // 2839, not 2812. A name of 23 bytes is the longest the entry takes and is accepted.
    const FoundingCase cases[] = {
        {"a plain name", "Wanderers", 0},
        {"a name of exactly 23 bytes", std::string(23, 'n'), 0},
        {"a special symbol", "Wan#derers", 2839},
        {"an item link tag", "x<ITEML>y", 2812},
        {"an item link end tag", "x</ITEML>", 2812},
        {"a symbol and a tag: the symbol is told", "#<ITEML>", 2839},
        {"an empty name", "", 2073},
    };
    for (const FoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        // Called for its side effect: it throws away lines left over from the row before.
        PrintedLines();
        const size_t before = m_server.SentPackets().size();
        RunInGameMode([&c] {
            UIPartySettingWnd* window = OpenSetting(kFoundingWnd);
            ASSERT_NE(window, nullptr);
            window->m_partyNameEntry->SetText(c.typed.c_str());
            // Sets pickup to 1 while distribution stays 0, so the packet shows whether the two are
            // swapped.
            window->SendMsg(window->m_pickupRadios[1], kWndMsgCommand, UIRadioBtn::kDefaultId);
            Press(*window, UIPartySettingWnd::kOkId);
            // A refusal leaves the window open with the typed name in it, so the player can mend
            // it.
            EXPECT_EQ(g_windowMgr.IsWindowOpen(kFoundingWnd), c.refusal != 0);
            if (c.refusal != 0) {
                EXPECT_EQ(std::string(window->m_partyNameEntry->GetText()), c.typed);
            }
        });
        const std::vector<std::vector<uint8_t>> sent(m_server.SentPackets().begin() + static_cast<long>(before),
                                                     m_server.SentPackets().end());
        if (c.refusal == 0) {
            EXPECT_EQ(PrintedLines(), std::vector<std::string>{});
            EXPECT_EQ(GetClientState().m_partyName, c.typed);
            // The pair 1, 0 comes from the button pressed above and the untouched distribution.
            EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{FoundPartyPacket(c.typed, 1, 0)}));
        } else {
            EXPECT_EQ(PrintedLines(), std::vector<std::string>{Line(c.refusal, 0xFF)});
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(PartySettingWndTest, TheNameEntryTakesTwentyThreeBytes) {
    UIPartySettingWnd* window = OpenSetting(kFoundingWnd);
    ASSERT_NE(window, nullptr);
    // One byte over the limit. The cut to 23 keeps room for a terminating zero in the 24-byte name
    // field.
    window->m_partyNameEntry->SetText(std::string(24, 'n').c_str());
    EXPECT_EQ(std::string(window->m_partyNameEntry->GetText()), std::string(23, 'n'));
}

TEST_F(PartySettingWndTest, CancelAndCloseCloseWhicheverOfTheTwoIdsIsOpen) {
    // Runs the four pairings of window id and closing button.
    for (int32_t id : {kSettingWnd, kFoundingWnd}) {
        for (int32_t button : {UIPartySettingWnd::kCancelId, kCloseButtonId}) {
            UIPartySettingWnd* window = OpenSetting(id);
            ASSERT_NE(window, nullptr);
            // Both ids share one slot: asking for the other id gives this window.
            EXPECT_EQ(g_windowMgr.MakeWindow(id == kSettingWnd ? kFoundingWnd : kSettingWnd), window);
            Press(*window, button);
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id << " " << button;
            // Clears the slot even if a check above has failed, so the next pass opens a new
            // window.
            g_windowMgr.RemoveAllWindows();
        }
    }
}

TEST_F(PartySettingWndTest, TheLabelsStandAtTheLayoutsPlaces) {
    JoinParty(true);
    UIPartySettingWnd* current = OpenSetting(kSettingWnd);
    ASSERT_NE(current, nullptr);
    // HasText looks for a text at whatever place it was drawn, while Has with At also fixes the
    // place.
    std::vector<std::string> draws = DrawnTexts(*current);
    EXPECT_TRUE(HasText(draws, M(291)));
    EXPECT_FALSE(HasText(draws, M(2054)));
    EXPECT_TRUE(Has(draws, At(M(292), 10, 22)));
    // The group labels stand 20 above their first button: 87 for the pickup pair at 107 and 152
    // for the distribution pair at 172. In the founding layout the buttons are 20 higher, and so
    // the labels are at 67 and 132.
    EXPECT_TRUE(Has(draws, At(M(293), 10, 87)));
    EXPECT_TRUE(Has(draws, At(M(738), 10, 152)));
    g_windowMgr.RemoveAllWindows();

    // Drops the party, so that the second window opens as a founding one.
    ResetClientStateForTests();
    UIPartySettingWnd* founding = OpenSetting(kFoundingWnd);
    ASSERT_NE(founding, nullptr);
    draws = DrawnTexts(*founding);
    EXPECT_TRUE(HasText(draws, M(2054)));
    EXPECT_TRUE(Has(draws, At(M(2057), 10, 22)));
    EXPECT_FALSE(HasText(draws, M(292)));
    EXPECT_TRUE(Has(draws, At(M(293), 10, 67)));
    EXPECT_TRUE(Has(draws, At(M(738), 10, 132)));
}

// Layout 70 as its children lay over the window: the radio faces at
// (20, 42), (20, 62), (20, 107), (20, 127), (20, 172) and (20, 192), ok
// at (130 - 92, 245 - 24), cancel at (130 - 46, 245 - 24) and the close
// button at (130 - 14, 3).
TEST_F(PartySettingWndTest, TheCurrentPartyLayoutPlacesItsControlsOnTheBackBuffers) {
    // A colour of its own for each kind of control, so the colour of one pixel tells which control
    // lies there.
    constexpr uint32_t kOn = 0xFF2040C0;
    constexpr uint32_t kOff = 0xFF30A030;
    constexpr uint32_t kOk = 0xFF0000F0;
    constexpr uint32_t kCancel = 0xFFF0F000;
    constexpr uint32_t kClose = 0xFFF000F0;
    // The bitmaps have to exist before the window opens, because the buttons take their size and
    // faces from them.
    WriteInterfaceBitmap("radiobtn_on.bmp", 10, 10, kOn);
    WriteInterfaceBitmap("radiobtn_off.bmp", 10, 10, kOff);
    // The three faces get one colour, so it doesn't matter which state the button is drawn in.
    for (const char* face : {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp"}) WriteInterfaceBitmap(face, 42, 20, kOk);
    for (const char* face : {"btn_cancel.bmp", "btn_cancel_a.bmp", "btn_cancel_b.bmp"})
        WriteInterfaceBitmap(face, 42, 20, kCancel);
    for (const char* face : {"basic_interface/sys_close_off.bmp", "basic_interface/sys_close_on.bmp"})
        WriteInterfaceBitmap(face, 11, 11, kClose);
    JoinParty(true);
    // Turns on the second experience button at y 62, the first pickup button at 107 and the second
    // distribution button at 192.
    SetOptions(1, 0, 1);
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    // The children draw into their own buffers first; ComposeChildren then lays those at the
    // children's places.
    for (UIWindow* child : window->GetChildren()) Draw(*child);
    const testkit::RgbaImage image = ComposeChildren(*window);
    // Pixels are stored row by row, so the index is y * width + x. The top byte is masked off, as
    // it isn't part of the colour compared.
    auto at = [&image](int32_t x, int32_t y) {
        return image.pixels[static_cast<size_t>(y * image.width + x)] & 0xFFFFFF;
    };
    const struct {
        int32_t x;
        int32_t y;
        uint32_t colour;
    } corners[] = {{20, 42, kOff}, {20, 62, kOn}, {20, 107, kOn}, {20, 127, kOff}, {20, 172, kOff},
                   {20, 192, kOn}, {38, 221, kOk},  {84, 221, kCancel}, {116, 3, kClose}};
    for (const auto& corner : corners) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        EXPECT_EQ(at(corner.x, corner.y), corner.colour & 0xFFFFFF);
        // The pixel diagonally before the corner must still be background, which proves that the
        // control starts exactly at the corner and not earlier.
        EXPECT_EQ(at(corner.x - 1, corner.y - 1), 0xFFFFFFu);
    }
    // The buttons take the size of their bitmaps.
    EXPECT_EQ(at(38 + 41, 221 + 19), kOk & 0xFFFFFF);
    // A face of 42 by 20 ends at offset 41, 19, so the last pixel of cancel is at (125, 240).
    EXPECT_EQ(at(84 + 41, 221 + 19), kCancel & 0xFFFFFF);
}

TEST_F(PartySettingWndTest, ASavedPlacementIsKeptAndAnOffScreenOneIsReset) {
    WindowPlacement& record = g_windowMgr.GetWindowLayout().partySettingWnd;
    // The saved height of 245 is that of the party layout, but the window opens without a party
    // and is 180 high. The placement gives the position, not the size.
    record.SetRect({300, 200, 130, 245});
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 300);
    EXPECT_EQ(window->m_y, 200);
    window->Move(310, 220);
    window->SaveInfo();
    // Saving writes the window's real height of 180 over the 245 from before.
    EXPECT_EQ(record.Rect(), (PlacementRect{310, 220, 130, 180}));
    g_windowMgr.RemoveAllWindows();

    // From x 790 a width of 130 would reach to 920 on a screen 800 wide, so the saved place is
    // given up for the default one. It is set after the windows are removed, so nothing they do on
    // the way out can replace it.
    record.SetRect({790, 200, 130, 180});
    window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 280);
    EXPECT_EQ(window->m_y, 246);
}

TEST_F(PartySettingWndTest, OnlyTheTitleStripStartsADrag) {
    UIPartySettingWnd* window = OpenSetting(kSettingWnd);
    ASSERT_NE(window, nullptr);
    const int32_t x = window->m_x;
    const int32_t y = window->m_y;
    // Pressed 100 below the top, well under the title. The pointer then moves by (20, 30), and the
    // window must not follow.
    Frame({Move(x + 60, y + 100), Message(platform::WM_LBUTTONDOWN)});
    Frame({Move(x + 80, y + 130)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, x);
    EXPECT_EQ(window->m_y, y);
    // The same movement from 8 below the top: 80 - 60 and 38 - 8 give the shift of 20 and 30
    // expected below.
    Frame({Move(x + 60, y + 8), Message(platform::WM_LBUTTONDOWN)});
    Frame({Move(x + 80, y + 38)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, x + 20);
    EXPECT_EQ(window->m_y, y + 30);
}

// ---- The invitation window ----

TEST_F(PartySettingWndTest, EachOkInvitesTheTypedCharacterAndTheWindowStaysOpen) {
    // Gives the OK button a size of 42 by 20, so that the real click below has a face to land on.
    for (const char* face : {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp"}) WriteInterfaceBitmap(face, 42, 20, 0x808080);
    RunInGameMode([this] {
        auto* window = dynamic_cast<UIPartyInvitationToWnd*>(g_windowMgr.MakeWindow(kInvitationWnd));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 150);
        EXPECT_EQ(window->m_height, 100);
        ASSERT_NE(window->m_nameEntry, nullptr);
        EXPECT_TRUE(window->m_nameEntry->HasFocus());
        window->m_nameEntry->SetText("Friend");
        // A real click on ok at (58, 76), twice.
        Click(window->m_x + 58 + 2, window->m_y + 76 + 2);
        // The second OK goes in by message, with the name still in the entry. A window that closed
        // or emptied its entry after the first could not send the same packet again.
        Press(*window, UIPartySettingWnd::kOkId);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kInvitationWnd));
    });
    // Compares the complete list, so a packet other than the two invitations fails the test too.
    EXPECT_EQ(m_server.SentPackets(), (std::vector<std::vector<uint8_t>>{InvitePacket("Friend"), InvitePacket("Friend")}));
}

TEST_F(PartySettingWndTest, AnEmptyInvitationIsToldAndSendsNothing) {
    RunInGameMode([this] {
        auto* window = dynamic_cast<UIPartyInvitationToWnd*>(g_windowMgr.MakeWindow(kInvitationWnd));
        ASSERT_NE(window, nullptr);
        Press(*window, UIPartySettingWnd::kOkId);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kInvitationWnd));
        // Enter is no ok here: the window has no default button.
        EXPECT_NE(window->m_defPushId, UIPartySettingWnd::kOkId);
    });
    // The refusal shows on both sides: nothing reaches the server, and one line is printed, 2072
    // here where the founding window prints 2073.
    EXPECT_TRUE(m_server.SentPackets().empty());
    EXPECT_EQ(PrintedLines(), std::vector<std::string>{Line(2072, 0xFF)});
}

TEST_F(PartySettingWndTest, TheInvitationWindowDrawsItsTitleAndLabelAndCancelClosesIt) {
    auto* window = dynamic_cast<UIPartyInvitationToWnd*>(g_windowMgr.MakeWindow(kInvitationWnd));
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(HasText(draws, M(2056)));
    EXPECT_TRUE(Has(draws, At(M(2058), 10, 22)));
    EXPECT_EQ(window->m_nameEntry->m_x, 20);
    EXPECT_EQ(window->m_nameEntry->m_y, 42);
    EXPECT_EQ(window->m_nameEntry->m_width, 120);
    // Leaves at least one zero at the end of the 24-byte name field of the packet.
    EXPECT_EQ(window->m_nameEntry->m_maxLength, 23);
    // No close button: only the entry and the two buttons.
    EXPECT_EQ(window->GetChildren().size(), 3u);
    Press(*window, UIPartySettingWnd::kCancelId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kInvitationWnd));
}

}  // namespace
