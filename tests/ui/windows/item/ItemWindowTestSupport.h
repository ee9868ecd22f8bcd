#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace itemwndtest {

// One request the game mode got, with the drag record's count at that moment
// (a take-in writes the chosen count into the record before it asks).
struct ItemModeCall {
    int32_t message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    int32_t dragCount = 0;

    bool operator==(const ItemModeCall&) const = default;
};

// The real game mode without its map: it runs `body` as its frame loop and
// notes each message before handling it; modal boxes are answered with
// `boxAnswer` and their texts kept.
class ItemRecordingGameMode final : public CGameMode {
public:
    ItemRecordingGameMode(std::vector<ItemModeCall>& calls, std::vector<std::string>& boxes,
                          std::function<void()> body, int32_t boxAnswer)
        : m_calls(calls), m_boxes(boxes), m_body(std::move(body)), m_boxAnswer(boxAnswer) {}

    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    int Run() override {
        m_body();
        g_modeHost.Switch(-1, "");
        return 0;
    }
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow()))
            m_boxes.push_back(box->m_shownText);
        g_windowMgr.m_modalAnswer = m_boxAnswer;
    }
    intptr_t SendMsg(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
        m_calls.push_back({message, a1, a2, m_dragItemInfo.Count()});
        return CGameMode::SendMsg(message, a1, a2, a3, a4);
    }

private:
    std::vector<ItemModeCall>& m_calls;
    std::vector<std::string>& m_boxes;
    std::function<void()> m_body;
    int32_t m_boxAnswer;
};

// Stands in for the chat window (id 1) and keeps the lines it is given.
class ChatLineCatcher final : public UIWindow {
public:
    static constexpr int32_t kMsgAddLine = 37;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == kMsgAddLine && a1 != 0) lines.emplace_back(reinterpret_cast<const char*>(a1));
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<std::string> lines;
};

// A client folder with a numbered message table, an 800 x 600 screen, a
// connection to a fake server and item icons: each item id given to
// AddIconItem gets a solid 24 x 24 icon of its own colour.
class ItemWindowTest : public controltest::ControlTest {
protected:
    ItemWindowTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(
                                                {{183, "%s: %d ea"}, {1226, "Use %s?"}, {1704, "max %d"}}));
        LoadMsgStringTable();
        ResetClientStateForTests();
        g_modeHost.Reset();
        platform::GetKeyboardState().Clear();
        // What the layout loading gives a player without saved placements.
        g_windowMgr.GetWindowLayout().itemWnd.SetDefault();
    }
    ~ItemWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        platform::GetKeyboardState().Clear();
        ResetClientStateForTests();
        ClearItemDescs();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // An item description of `id` named `name` with the icon "item/i<id>.bmp".
    void DescribeItem(int32_t id, const std::string& name, uint32_t iconColour) {
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        desc.unidentifiedDisplayName = name;
        desc.identifiedResName = "i" + std::to_string(id);
        desc.unidentifiedResName = "i" + std::to_string(id);
        SetItemDesc(id, desc);
        WriteInterfaceBitmap("item/i" + std::to_string(id) + ".bmp", 24, 24, iconColour);
    }

    static ITEM_RECORD Item(int32_t index, int32_t id, int32_t type, int32_t count = 1) {
        ITEM_RECORD item(0);
        item.m_index = index;
        item.m_idText = std::to_string(id);
        item.m_type = type;
        item.m_count = count;
        item.m_identified = 1;
        return item;
    }

    // Runs `body` while the recording game mode is the current mode.
    void RunInGame(const std::function<void()>& body, int32_t boxAnswer = 169) {
        const bool madeConfig = CConfigMgr::CreateInstance();
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            if (type != MODE_GAME) return nullptr;
            return std::make_unique<ItemRecordingGameMode>(m_calls, m_boxes, body, boxAnswer);
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
    }
    static CGameMode& GameMode() { return *dynamic_cast<CGameMode*>(g_modeHost.GetGameMode()); }

    // The requests other than the drag's end (18).
    std::vector<ItemModeCall> Requests() const {
        std::vector<ItemModeCall> requests;
        for (const ItemModeCall& call : m_calls) {
            if (call.message != CGameMode::kMsgEndItemDrag) requests.push_back(call);
        }
        return requests;
    }
    int32_t DragEnds() const {
        int32_t ends = 0;
        for (const ItemModeCall& call : m_calls) ends += call.message == CGameMode::kMsgEndItemDrag ? 1 : 0;
        return ends;
    }
    // The packets the server got with this id (little-endian first two bytes).
    std::vector<std::vector<uint8_t>> PacketsWithId(uint16_t id) {
        std::vector<std::vector<uint8_t>> found;
        for (const std::vector<uint8_t>& packet : m_server.SentPackets()) {
            if (packet.size() >= 2 && (packet[0] | packet[1] << 8) == id) found.push_back(packet);
        }
        return found;
    }
    // Makes the chat window a catcher of the lines it is sent.
    ChatLineCatcher& CatchChatLines() {
        auto* chat = new ChatLineCatcher();
        chat->Create(10, 10);
        g_windowMgr.AddWindow(chat);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        return *chat;
    }
    static bool SameColour(uint32_t pixel, uint32_t colour) {
        return (pixel & 0xFFFFFF) == (colour & 0xFFFFFF);
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::FakeServerConnection m_server;
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
    std::vector<ItemModeCall> m_calls;
    std::vector<std::string> m_boxes;
};

}  // namespace itemwndtest
