/*
 * Checks that the windows reach the live game or login mode through its link interface, and that a
 * link exists only while a mode of its kind is current. RunAsCurrentMode puts a real mode into the
 * mode host and runs a test body inside it; the body changes the mode and reads it back through
 * the link, or the other way round. Afterwards the host is reset, so the links must be gone again.
 * The rename test needs no host and calls the link on a plain login mode.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "mode/CLoginMode.h"
#include "ui/UIGameModeLink.h"
#include "ui/UILoginModeLink.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// A real mode without its frames: Run runs `body` while the mode host holds
// the mode as its current one.
template <typename Mode>
class BodyMode final : public Mode {
public:
    explicit BodyMode(std::function<void(Mode&)> body) : m_body(std::move(body)) {}
    // With OnInit and OnExit empty, the mode sets up no world, which is why the game link's
    // GetWorld gives null in the test below.
    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    int Run() override {
        m_body(*this);
        // Ends the host's loop after one body. It is reached even when an ASSERT in the body
        // fails, since that returns from the lambda only.
        g_modeHost.Switch(-1, "");
        return 0;
    }

private:
    std::function<void(Mode&)> m_body;
};

// The clock and services are declared first, so they outlive the mode that runs with them. The
// factory holds a reference to `body` and is therefore replaced before this function returns. The
// configuration is destroyed only if this call created it.
template <typename Mode>
void RunAsCurrentMode(int modeType, std::function<void(Mode&)> body) {
    testkit::ManualClock clock;
    const testkit::ScopedServices services{platform::Services{.clock = &clock}};
    const bool madeConfig = CConfigMgr::CreateInstance();
    g_modeHost.SetModeFactory([&body, modeType](int type) -> std::unique_ptr<CMode> {
        if (type != modeType) return nullptr;
        return std::make_unique<BodyMode<Mode>>(body);
    });
    g_modeHost.Run(modeType, "");
    g_modeHost.Reset();
    g_modeHost.SetModeFactory({});
    if (madeConfig) CConfigMgr::DestroyInstance();
}

TEST(UIModeLinkTest, WithoutALiveModeNeitherLinkIsThere) {
    EXPECT_EQ(GetGameModeLink(), nullptr);
    EXPECT_EQ(GetLoginModeLink(), nullptr);
}

TEST(UIModeLinkTest, TheLiveGameModeIsTheWindowsGameLinkAndNoLoginLink) {
    bool ran = false;
    RunAsCurrentMode<CGameMode>(MODE_GAME, [&ran](CGameMode& mode) {
        ran = true;
        UIGameModeLink* link = GetGameModeLink();
        // The cast matters: with several base classes the link part may lie at another address
        // than the mode itself, so the pointers are compared as the same type.
        ASSERT_EQ(link, static_cast<UIGameModeLink*>(&mode));
        EXPECT_EQ(GetLoginModeLink(), nullptr);

        // The cursor set through the link is the mode's own cursor.
        link->SetCursor(15);
        EXPECT_EQ(mode.GetCursorType(), 15);

        // The state the windows read and set is the mode's.
        mode.m_playerDead = 1;
        EXPECT_TRUE(link->IsPlayerDead());
        mode.m_guildStorageOpen = 1;
        EXPECT_TRUE(link->IsGuildStorageOpen());
        link->CloseGuildStorage();
        EXPECT_EQ(mode.m_guildStorageOpen, 0);
        link->SetNpcDialogActive();
        EXPECT_EQ(mode.m_npcDialogActive, 1);
        link->SetTradePartnerName("Partner");
        EXPECT_EQ(mode.m_tradePartnerName, "Partner");
        EXPECT_FALSE(link->GetLastWholeSetExchangeTime().has_value());
        mode.m_lastWholeSetExchangeTime = 4200u;
        EXPECT_EQ(link->GetLastWholeSetExchangeTime(), std::optional<uint32_t>(4200u));
        // Comparing addresses shows that the link hands out the mode's own object and not a copy.
        EXPECT_EQ(&link->GetDragItemInfo(), &mode.m_dragItemInfo);
        EXPECT_EQ(link->GetWorld(), nullptr);
    });
    // The checks live in the lambda, so without this flag the test would pass if the host never
    // ran the mode.
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetGameModeLink(), nullptr);
}

TEST(UIModeLinkTest, TheLiveLoginModeIsTheLoginWindowsLinkAndNoGameLink) {
    bool ran = false;
    RunAsCurrentMode<CLoginMode>(MODE_LOGIN, [&ran](CLoginMode& mode) {
        ran = true;
        UILoginModeLink* link = GetLoginModeLink();
        ASSERT_EQ(link, static_cast<UILoginModeLink*>(&mode));
        EXPECT_EQ(GetGameModeLink(), nullptr);

        mode.m_numChar = 3;
        mode.m_secondPasswordSeed = 77;
        mode.m_secondPasswordState = 1;
        mode.m_charSelectStateFlag = 1;
        EXPECT_EQ(link->GetCharacterCount(), 3);
        EXPECT_EQ(link->GetSecondPasswordSeed(), 77u);
        EXPECT_TRUE(link->IsSecondPasswordAccepted());
        EXPECT_TRUE(link->IsCharSelectAskingBeforeLeave());
        // Only the state 1 counts as accepted, only the flag 1 as asking.
        mode.m_secondPasswordState = 2;
        mode.m_charSelectStateFlag = 2;
        EXPECT_FALSE(link->IsSecondPasswordAccepted());
        EXPECT_FALSE(link->IsCharSelectAskingBeforeLeave());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetLoginModeLink(), nullptr);
}

// The rename kept for the server's answer: the name fills the record's name
// field from the start, the rest zero; a longer name is cut to the field.
TEST(UIModeLinkTest, APendingRenameIsCutToTheNameFieldAndZeroFilled) {
    struct Case {
        std::string name;
        std::string kept;
    };
    const std::string longName(CharacterRecord::kNameSize + 5, 'x');
    const Case cases[] = {
        {"Ann", "Ann"},
        {"", ""},
        {longName, std::string(CharacterRecord::kNameSize, 'x')},
    };
    for (const Case& row : cases) {
        CLoginMode mode;
        // The '?' filling makes leftovers visible: for "Ann" every byte from index 3 on must have
        // become zero.
        mode.m_pendingNameChange.name.fill('?');
        UILoginModeLink& link = mode;
        link.KeepPendingNameChange(150001, row.name);
        EXPECT_EQ(mode.m_pendingNameChange.characterId, 150001u);
        const auto& field = mode.m_pendingNameChange.name;
        // The length is given explicitly because a name that fills the field leaves no room for a
        // closing zero.
        EXPECT_EQ(std::string(field.data(), row.kept.size()), row.kept) << row.name;
        for (size_t i = row.kept.size(); i < field.size(); ++i)
            EXPECT_EQ(field[i], '\0') << row.name << " at " << i;
    }
}

}  // namespace
