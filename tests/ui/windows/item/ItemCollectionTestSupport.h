#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "data/ItemTables.h"
#include "mode/CGameMode.h"
#include "platform/MemorySettingsStore.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace itemcollectiontest {

// The real game mode without a map, running the test's body, so that the
// windows' requests and balloons go through the game mode itself.
class ItemWindowGameMode : public CGameMode {
public:
    explicit ItemWindowGameMode(std::function<void()> body) : m_body(std::move(body)) {}
    void OnInit(const char* /*worldName*/) override {}
    int Run() override {
        if (m_body) m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnExit() override {}

private:
    std::function<void()> m_body;
};

// Item ids of the test tables.
inline constexpr int32_t kPotionId = 501;      // not slotted, three description lines
inline constexpr int32_t kLongPotionId = 502;  // not slotted, six description lines
inline constexpr int32_t kSwordId = 1201;      // a weapon with two card slots
inline constexpr int32_t kHelmId = 2201;       // head gear with one card slot
inline constexpr int32_t kCardId = 4001;       // a card
inline constexpr int32_t kOtherCardId = 4002;  // a second card
inline constexpr int32_t kBookId = 7001;       // a book
inline constexpr int32_t kBoundId = 601;       // an item with move restrictions
inline constexpr int32_t kEggId = 9001;        // a pet egg

// The data scripts' random option texts: option 1 takes value and
// parameter, option 2 fails, option 3 is a text wider than the option box.
inline constexpr const char* kOptionScript = R"lua(
function GetVarOptionName(id)
  if id == 1 then return "Atk +%d (%d)" end
  if id == 3 then return string.rep("w", 50) .. " %d" end
  error("no such option")
end
function IsEffectHatItem(id) return id == 2202 end
)lua";

// Windows of the item description family in the window manager at 800 x 600,
// with item tables written in code, the option scripts in a real script
// state, a clock of its own and an in-memory settings store. Message i reads
// "m<i>" except for the formats the windows fill in.
class ItemCollectionTest : public uitest::DialogTest {
protected:
    ItemCollectionTest() {
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1255, "X%s"}, {1260, "%Y"}, {2865, "I:%s"}}));
        LoadMsgStringTable();
        ResetClientStateForTests();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.GetWindowLayout() = WindowLayout();
        // The records as a first start leaves them: their defaults.
        g_windowMgr.GetWindowLayout().itemCollectionWnd.SetRect({280, 126, 280, 120});
        g_windowMgr.GetWindowLayout().combinedCardItemCollectionWnd.SetRect({280, 278, 280, 120});
        ClearItemDescs();
        AddDesc(kPotionId, "Red Potion", "red_potion", {"line one", "line two", "line three"}, 0, 0);
        AddDesc(kLongPotionId, "Long Potion", "long_potion", {"a", "b", "c", "d", "e", "f"}, 0, 0);
        AddDesc(kSwordId, "Sword", "sword", {"A sword."}, 2, 2);
        AddDesc(kHelmId, "Helm", "helm", {"A helm."}, 1, 256);
        AddDesc(2202, "Effect Hat", "effect_hat", {"A hat."}, 0, 256);
        AddDesc(kCardId, "Fly Card", "card", {"A card."}, 0, 0);
        AddDesc(kOtherCardId, "Ant Card", "card", {"Another card."}, 0, 0);
        AddDesc(kBookId, "Old Tales", "book", {"A book."}, 0, 0);
        AddDesc(kBoundId, "Bound Stone", "stone", {"Bound."}, 0, 0);
        AddDesc(kEggId, "Egg", "egg", {"An egg."}, 0, 0);
        itemtables::Tables().cards[kCardId] = CardNameInfo{"fly", "Flying", ""};
        itemtables::Tables().cards[kOtherCardId] = CardNameInfo{"ant", "Ant", ""};
        itemtables::Tables().books[kBookId] = {"Old Tales"};
        ItemMoveInfo bound;
        bound.itemId = kBoundId;
        bound.moveFlags[0] = true;
        itemtables::Tables().moves[kBoundId] = bound;

        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kOptionScript), 0);
        GetClientState().m_luaState = &m_bridge;
        GetClientState().m_serverName = "Aster";
        GetClientState().m_charName = "Reader";
    }
    ~ItemCollectionTest() override {
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.GetWindowLayout() = WindowLayout();
        g_windowMgr.TakePendingChatLines();
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        ClearItemDescs();
    }

    static void AddDesc(int32_t id, const std::string& name, const std::string& resName,
                        const std::vector<std::string>& lines, int32_t slotCount, int32_t location) {
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        desc.identifiedResName = resName;
        desc.identifiedDescLines = lines;
        desc.unidentifiedDisplayName = "Unknown " + name;
        desc.unidentifiedResName = resName;
        desc.unidentifiedDescLines = {"Not identified."};
        desc.slotCount = slotCount;
        desc.equipLocation = location;
        SetItemDesc(id, desc);
    }

    // An identified record of an item id; type 4 (weapon), 5 (armour) or 2 (usable).
    static ITEM_RECORD Item(int32_t id, int32_t type, int32_t wearMask = 0) {
        ITEM_RECORD item;
        item.SetItemId(id);
        item.m_type = type;
        item.m_wearMask = wearMask;
        item.m_identified = 1;
        item.m_count = 1;
        return item;
    }

    // Runs `body` while the real game mode (without a map) is the current mode.
    void RunInGameMode(std::function<void()> body) {
        g_modeHost.SetModeFactory([&body](int) { return std::make_unique<ItemWindowGameMode>(body); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    // The texts drawn by one draw pass of `window`, as "text@x,y#BBGGRR".
    std::vector<std::string> DrawnTexts(UIWindow& window) {
        TakeTextDraws();
        Draw(window);
        return TakeTextDraws();
    }
    static bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
    static bool HasText(const std::vector<std::string>& draws, const std::string& text) {
        return std::any_of(draws.begin(), draws.end(),
                           [&text](const std::string& draw) { return draw.rfind(text + "@", 0) == 0; });
    }
    static std::string At(const std::string& text, int32_t x, int32_t y, const char* colour = "000000") {
        return text + "@" + std::to_string(x) + "," + std::to_string(y) + "#" + colour;
    }
    // The fake font's width of a text: 6 pixels a character.
    static int32_t WidthOf(const std::string& text) { return static_cast<int32_t>(text.size()) * 6; }

    // The lines of the chat window's first tab with their colours; empty
    // when the chat window is not open.
    struct ShownChatLine {
        std::string text;
        uint32_t colour = 0;
        bool operator==(const ShownChatLine&) const = default;
    };
    static std::vector<ShownChatLine> ChatLines() {
        std::vector<ShownChatLine> lines;
        const auto* chat = dynamic_cast<const UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
        const UIChatHisBox* box = chat != nullptr ? chat->GetHistoryBox(0) : nullptr;
        if (box == nullptr) return lines;
        for (size_t i = 0; i < box->m_items.size(); ++i)
            lines.push_back({box->m_items[i], i < box->m_lineColours.size() ? box->m_lineColours[i] : 0});
        return lines;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::ManualClock m_itemClock{10'000'000, 50'000};
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_itemServices{
        platform::Services{.clock = &m_itemClock, .settings = &m_settings}};
    CLuaBridge m_bridge;
};

}  // namespace itemcollectiontest
