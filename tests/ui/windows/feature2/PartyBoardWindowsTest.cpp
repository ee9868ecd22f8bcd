#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature2/PartyBoardCommon.h"
#include "ui/windows/feature2/UIAdvenPartyBoardWnd.h"
#include "ui/windows/feature2/UIApplyForPartyWnd.h"
#include "ui/windows/feature2/UIJobSlotButton.h"
#include "ui/windows/feature2/UIPartyInfoWnd.h"
#include "ui/windows/feature2/UIRegisterPartyWnd.h"

namespace {

using windowtest::M;

constexpr int32_t kBoardOwnAid = 2000001;
constexpr int32_t kBoardOwnGid = 150001;

CAdvenPartyInfo BoardEntry(uint32_t aid, const std::string& name, int32_t minLevel, int32_t maxLevel) {
    CAdvenPartyInfo entry;
    entry.AID = aid;
    entry.GID = aid + 1000;
    entry.CharName = name;
    entry.MinLV = minLevel;
    entry.MaxLV = maxLevel;
    entry.Type = 2;
    entry.Healer = true;
    entry.Memo = "memo of " + name;
    return entry;
}

class PartyBoardWindowsTest : public itemwndtest::ItemWindowTest {
protected:
    PartyBoardWindowsTest() {
        m_created = CAdventurerAgencyMgr::CreateInstance();
        CClientState& state = GetClientState();
        state.m_aid = kBoardOwnAid;
        state.m_gid = kBoardOwnGid;
        state.m_charName = "Alder";
        state.m_baseLevel = 30;
        g_windowMgr.TakePendingChatLines();
    }
    ~PartyBoardWindowsTest() override {
        for (int32_t id :
             {UIAdvenPartyBoardWnd::kWindowId, UIRegisterPartyWnd::kWindowId, UIApplyForPartyWnd::kWindowId})
            g_windowMgr.DeleteWindow(id);
        g_windowMgr.TakePendingChatLines();
        if (m_created) CAdventurerAgencyMgr::DestroyInstance();
    }

    static void LeadAParty() {
        PARTY_MEMBER_RECORD own;
        own.m_valid = 1;
        own.m_aid = kBoardOwnAid;
        own.m_gid = kBoardOwnGid;
        own.m_name = "Alder";
        own.m_role = 0;
        GetClientState().AddPartyMember(own);
    }
    static CAdventurerAgencyMgr& Agency() { return *CAdventurerAgencyMgr::GetInstance(); }
    template <typename Window>
    static Window* Open() {
        return dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
    }
    template <typename Window>
    static Window* Find() {
        return dynamic_cast<Window*>(g_windowMgr.GetWindow(Window::kWindowId));
    }
    // The board after a page of `entries` arrived with that page count.
    static UIAdvenPartyBoardWnd& BoardWith(const std::vector<CAdvenPartyInfo>& entries, int32_t totalPage) {
        UIAdvenPartyBoardWnd* board = Open<UIAdvenPartyBoardWnd>();
        EXPECT_NE(board, nullptr);
        Agency().partyList = entries;
        board->SetTotalPage(totalPage);
        board->SendMsg(nullptr, UIAdvenPartyBoardWnd::kMsgPageArrived);
        return *board;
    }
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
            EXPECT_EQ(line.colour, 0x0000FFu) << line.text;
            texts.push_back(line.text);
        }
        return texts;
    }

    bool m_created = false;
};

// ---- Shared helpers and controls ----

TEST_F(PartyBoardWindowsTest, LevelFieldDigitTest) {
    const struct {
        const char* text;
        bool digits;
    } cases[] = {{"", false}, {" 5", false}, {"-5", false}, {"5a", false}, {"007", true}, {"120", true}};
    for (const auto& each : cases) EXPECT_EQ(party_board::IsAllDigits(each.text), each.digits) << each.text;
}

TEST_F(PartyBoardWindowsTest, KindNamesAndDefaultLevels) {
    EXPECT_EQ(std::string(party_board::GetPartyKindName(0)), M(3377));
    EXPECT_EQ(std::string(party_board::GetPartyKindName(1)), M(3360));
    EXPECT_EQ(std::string(party_board::GetPartyKindName(6)), M(3365));
    EXPECT_EQ(std::string(party_board::GetPartyKindName(7)), "");
    EXPECT_EQ(std::string(party_board::GetPartyKindName(-1)), "");
    EXPECT_EQ(party_board::DefaultMinLevel(), 25);
    EXPECT_EQ(party_board::DefaultMaxLevel(), 35);
    GetClientState().m_baseLevel = 3;
    EXPECT_EQ(party_board::DefaultMinLevel(), 1) << "never below 1";
    EXPECT_EQ(party_board::DefaultMaxLevel(), 8);
}

TEST_F(PartyBoardWindowsTest, ARowShowsItsEntryAndAnEmptyRowIsDisabled) {
    UIPartyInfoWnd row;
    row.Create(100, 20);
    row.SetInfo(CAdvenPartyInfo());
    EXPECT_EQ(row.GetLevelText(), "0~999");
    EXPECT_TRUE(row.HasData());
    EXPECT_FALSE(row.m_disabled);
    CAdvenPartyInfo wide;
    wide.MinLV = -100000;
    wide.MaxLV = 999;
    row.SetInfo(wide);
    EXPECT_EQ(row.GetLevelText(), "-100000~9") << "cut to nine characters";
    row.Clear();
    EXPECT_FALSE(row.HasData());
    EXPECT_TRUE(row.m_disabled);
    EXPECT_EQ(row.GetLevelText(), "");
}

TEST_F(PartyBoardWindowsTest, ARoleButtonTogglesOnEveryReleaseAndSwapsItsFaces) {
    WriteInterfaceBitmap("UIadventurerAgency/on.bmp", 16, 16, 0xFF00FF00);
    WriteInterfaceBitmap("UIadventurerAgency/off.bmp", 16, 16, 0xFF0000FF);
    UIJobSlotButton button(party_board::AgencyImage("on.bmp"), party_board::AgencyImage("off.bmp"));
    button.Create(16, 16);
    button.SetSelected(false);
    EXPECT_EQ(button.m_normalBitmap, party_board::AgencyImage("off.bmp"));
    EXPECT_EQ(button.m_pressedBitmap, party_board::AgencyImage("on.bmp"));
    button.OnLBtnUp(100, 100);  // released outside: still toggles
    EXPECT_TRUE(button.IsSelected());
    EXPECT_EQ(button.m_normalBitmap, party_board::AgencyImage("on.bmp"));
    EXPECT_EQ(button.m_hoverBitmap, party_board::AgencyImage("on.bmp"));
    EXPECT_EQ(button.m_pressedBitmap, party_board::AgencyImage("off.bmp"));
    button.OnLBtnUp(5, 5);
    EXPECT_FALSE(button.IsSelected());
}

// ---- The board ----

TEST_F(PartyBoardWindowsTest, APageFillsAtMostTenRowsAndLeavesTheRestEmpty) {
    std::vector<CAdvenPartyInfo> twelve;
    for (uint32_t i = 0; i < 12; ++i) twelve.push_back(BoardEntry(100 + i, "P" + std::to_string(i), 1, 99));
    UIAdvenPartyBoardWnd& board = BoardWith(twelve, 2);
    for (int32_t i = 0; i < UIAdvenPartyBoardWnd::kRowCount; ++i) {
        ASSERT_TRUE(board.GetRow(i)->HasData()) << i;
        EXPECT_EQ(board.GetRow(i)->GetInfo().CharName, "P" + std::to_string(i));
    }
    Agency().partyList = {twelve[0], twelve[1], twelve[2]};
    board.SendMsg(nullptr, UIAdvenPartyBoardWnd::kMsgPageArrived);
    for (int32_t i = 0; i < UIAdvenPartyBoardWnd::kRowCount; ++i) {
        EXPECT_EQ(board.GetRow(i)->HasData(), i < 3) << i;
        EXPECT_EQ(board.GetRow(i)->m_disabled, i >= 3) << i;
    }
}

TEST_F(PartyBoardWindowsTest, ThePageButtonsFollowThePageAndThePageCount) {
    UIAdvenPartyBoardWnd& one = BoardWith({BoardEntry(100, "A", 1, 99)}, 1);
    EXPECT_TRUE(one.GetPreviousPageButton()->m_disabled);
    EXPECT_TRUE(one.GetNextPageButton()->m_disabled);
    EXPECT_FALSE(one.GetRefreshButton()->m_disabled);
    EXPECT_EQ(one.GetPageText()->m_text, "1 / 1");

    UIAdvenPartyBoardWnd& three = BoardWith({BoardEntry(100, "A", 1, 99)}, 3);
    EXPECT_TRUE(three.GetPreviousPageButton()->m_disabled);
    EXPECT_FALSE(three.GetNextPageButton()->m_disabled);
    EXPECT_EQ(three.GetPageText()->m_text, "1 / 3");
    three.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kNextPageId);
    EXPECT_EQ(three.GetPage(), 2);
    EXPECT_TRUE(three.GetNextPageButton()->m_disabled) << "disabled while the page is asked for";
    three.SendMsg(nullptr, UIAdvenPartyBoardWnd::kMsgPageArrived);
    EXPECT_FALSE(three.GetPreviousPageButton()->m_disabled);
    EXPECT_FALSE(three.GetNextPageButton()->m_disabled);
    EXPECT_EQ(three.GetPageText()->m_text, "2 / 3");
}

TEST_F(PartyBoardWindowsTest, ASearchResetsClearedLevelFieldsAndPagingKeepsSearching) {
    UIAdvenPartyBoardWnd& board = BoardWith({}, 3);
    board.GetMinLevelField()->SetText("");
    board.GetMaxLevelField()->SetText("4x");
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kSearchId);
    EXPECT_TRUE(board.IsSearchMode());
    EXPECT_EQ(std::string(board.GetMinLevelField()->GetText()), "25");
    EXPECT_EQ(std::string(board.GetMaxLevelField()->GetText()), "35");
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kNextPageId);
    EXPECT_EQ(board.GetPage(), 2) << "paging in search mode keeps the new page";
    EXPECT_TRUE(board.IsSearchMode());
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kSearchId);
    EXPECT_EQ(board.GetPage(), 1) << "a fresh search asks for page 1";
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kRefreshId);
    EXPECT_FALSE(board.IsSearchMode());
}

TEST_F(PartyBoardWindowsTest, TheInitializeButtonClearsTheFilter) {
    UIAdvenPartyBoardWnd& board = BoardWith({}, 1);
    board.GetRoleButton(1)->SetSelected(true);
    board.GetMinLevelField()->SetText("70");
    board.GetSearchField()->SetText("grove");
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kSearchId);
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kInitializeId);
    EXPECT_FALSE(board.GetRoleButton(1)->IsSelected());
    EXPECT_EQ(std::string(board.GetMinLevelField()->GetText()), "25");
    EXPECT_EQ(std::string(board.GetSearchField()->GetText()), "");
    EXPECT_FALSE(board.IsSearchMode());
}

TEST_F(PartyBoardWindowsTest, TheOwnEntryButtonsFollowThePlayersState) {
    UIAdvenPartyBoardWnd& stranger = BoardWith({}, 1);
    EXPECT_TRUE(stranger.GetRecruitButton()->m_disabled) << "not a leader: recruit disabled";
    EXPECT_EQ(stranger.GetRecruitButton()->m_caption, "");
    EXPECT_EQ(stranger.GetOwnEntryRow()->m_state, 3);

    LeadAParty();
    stranger.SetMyPartyMode(false);
    EXPECT_FALSE(stranger.GetRecruitButton()->m_disabled);
    EXPECT_EQ(stranger.GetRecruitButton()->m_caption, M(3356));
    EXPECT_TRUE(stranger.GetOwnEntryRow()->m_disabled);
    stranger.ShowMyParty(BoardEntry(kBoardOwnAid, "Alder", 20, 40));
    EXPECT_FALSE(stranger.GetOwnEntryRow()->m_disabled);
    EXPECT_TRUE(stranger.GetRecruitButton()->m_disabled);
    EXPECT_FALSE(stranger.GetStopRecruitingButton()->m_disabled);
    EXPECT_EQ(stranger.GetOwnEntryRow()->GetInfo().MinLV, 20);
}

TEST_F(PartyBoardWindowsTest, ClickingARowOpensTheOwnEntryFormOrTheApplication) {
    UIAdvenPartyBoardWnd& board =
        BoardWith({BoardEntry(kBoardOwnAid, "Alder", 20, 40), BoardEntry(300, "Corwin", 28, 33)}, 1);
    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kRowId, 1);
    UIApplyForPartyWnd* apply = Find<UIApplyForPartyWnd>();
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->GetEntry().CharName, "Corwin");
    EXPECT_EQ(apply->GetEntry().AID, 300u);

    board.SendMsg(nullptr, kWndMsgCommand, UIAdvenPartyBoardWnd::kRowId, 0);
    EXPECT_EQ(Find<UIApplyForPartyWnd>(), nullptr) << "the application window closes";
    UIRegisterPartyWnd* form = Find<UIRegisterPartyWnd>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(std::string(form->GetMinLevelField()->GetText()), "20");
    EXPECT_EQ(std::string(form->GetMaxLevelField()->GetText()), "40");
    EXPECT_TRUE(form->GetRoleButton(1)->IsSelected());
    EXPECT_FALSE(form->GetRoleButton(0)->IsSelected());
    EXPECT_EQ(form->GetKind(), 2);
}

TEST_F(PartyBoardWindowsTest, AnInvalidPlacementPutsTheBoardAtTheDefaultPlace) {
    WindowPlacement& record = g_windowMgr.GetWindowLayout().advenPartyBoardWnd;
    record.SetRect({5000, 5000, 480, 340});
    UIAdvenPartyBoardWnd* board = Open<UIAdvenPartyBoardWnd>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_x, 200);
    EXPECT_EQ(board->m_y, 200);
}

// ---- Registration ----

TEST_F(PartyBoardWindowsTest, RegistrationRefusals) {
    UIRegisterPartyWnd* form = Open<UIRegisterPartyWnd>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetRegisterButton()->m_id, UIRegisterPartyWnd::kRegisterId);
    form->SendMsg(nullptr, kWndMsgCommand, UIRegisterPartyWnd::kRegisterId);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(3506)});
    EXPECT_EQ(Find<UIRegisterPartyWnd>(), nullptr) << "not a leader: the form closes";

    LeadAParty();
    form = Open<UIRegisterPartyWnd>();
    ASSERT_NE(form, nullptr);
    form->GetMinLevelField()->SetText("50");
    form->GetMaxLevelField()->SetText("40");
    form->SendMsg(nullptr, kWndMsgCommand, UIRegisterPartyWnd::kRegisterId);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(3516)});
    EXPECT_NE(Find<UIRegisterPartyWnd>(), nullptr) << "the form stays open";

    form->GetMinLevelField()->SetText("");
    form->GetMaxLevelField()->SetText("");
    form->SendMsg(nullptr, kWndMsgCommand, UIRegisterPartyWnd::kRegisterId);
    EXPECT_TRUE(ChatTexts().empty());
    EXPECT_EQ(Find<UIRegisterPartyWnd>(), nullptr) << "sent with the default range, then closed";
}

TEST_F(PartyBoardWindowsTest, ARegisteredLeaderGetsTheChangeButton) {
    Agency().myPartyRegistered = true;
    UIRegisterPartyWnd* form = Open<UIRegisterPartyWnd>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetRegisterButton()->m_id, UIRegisterPartyWnd::kChangeId);
    EXPECT_EQ(form->GetRegisterButton()->m_caption, M(3376));
}

// ---- Application ----

TEST_F(PartyBoardWindowsTest, TheRoleTooltipsCoverTheImagesOnly) {
    const struct {
        int32_t x;
        int32_t y;
        int32_t text;
        int32_t anchor;
    } cases[] = {{61, 100, 3420, 60},   {75, 95, 3420, 60}, {79, 111, 3491, 78}, {97, 100, 3444, 96},
                 {129, 100, 3508, 114}, {76, 100, 0, 0},    {78, 100, 0, 0},     {94, 100, 0, 0},
                 {96, 100, 0, 0},       {70, 94, 0, 0},     {70, 112, 0, 0}};
    for (const auto& each : cases) {
        int32_t text = 0;
        int32_t anchor = 0;
        const bool found = UIApplyForPartyWnd::RoleToolTipAt(each.x, each.y, text, anchor);
        EXPECT_EQ(found, each.text != 0) << each.x << "," << each.y;
        if (found) {
            EXPECT_EQ(text, each.text) << each.x;
            EXPECT_EQ(anchor, each.anchor) << each.x;
        }
    }
}

TEST_F(PartyBoardWindowsTest, ApplyingSendsTheJoinRequestOnlyInRangeAndWithoutAParty) {
    RunInGame([&] {
        UIApplyForPartyWnd* apply = Open<UIApplyForPartyWnd>();
        ASSERT_NE(apply, nullptr);
        apply->SetEntry(BoardEntry(0x01020304, "Corwin", 31, 40));
        apply->SendMsg(nullptr, kWndMsgCommand, UIApplyForPartyWnd::kApplyId);
        EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(3416)});

        apply->SetEntry(BoardEntry(0x01020304, "Corwin", 30, 30));
        apply->SendMsg(nullptr, kWndMsgCommand, UIApplyForPartyWnd::kApplyId);
        EXPECT_TRUE(ChatTexts().empty());
        EXPECT_EQ(Find<UIApplyForPartyWnd>(), nullptr);
    });
    const auto packets = PacketsWithId(0x0AE6);
    ASSERT_EQ(packets.size(), 1u);
    // The owner's character id (0x01020304 + 1000), then the account id.
    EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xE6, 0x0A, 0xEC, 0x06, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01}));
}

TEST_F(PartyBoardWindowsTest, AMemberOfAPartyCannotApply) {
    LeadAParty();
    UIApplyForPartyWnd* apply = Open<UIApplyForPartyWnd>();
    ASSERT_NE(apply, nullptr);
    apply->SetEntry(BoardEntry(300, "Corwin", 1, 99));
    apply->SendMsg(nullptr, kWndMsgCommand, UIApplyForPartyWnd::kApplyId);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{M(79)});
    EXPECT_NE(Find<UIApplyForPartyWnd>(), nullptr);
}

}  // namespace
