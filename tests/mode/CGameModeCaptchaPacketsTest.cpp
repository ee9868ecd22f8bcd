#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChatLineWnd.h"
#include "PacketHandlerTestSupport.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "framework/CTimeScheduler.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/PosixFileSystem.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/TestPacketWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICaptchaImage.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/UICaptchaPreviewWnd.h"
#include "ui/windows/feature1/UICaptchaRegisterWnd.h"
#include "ui/windows/feature1/UIMacroDetectorWnd.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"
#include "world/CWorld.h"

namespace captchapacketstest {

using Bytes = std::vector<uint8_t>;
using W = testkit::TestPacketWriter;

const std::string kDamagedLine = "The captcha image is damaged.|ff";
// The window whose being open keeps 0x0A38 kind 0 from asking for the balance.
constexpr int32_t kOldBankWnd = 251;

using CaptchaChatWnd = modetest::ChatLineWnd;

std::string CaptchaMessageTable() {
    std::string table;
    for (int32_t id = 0; id < kMsgStringCount; ++id) table += "M" + std::to_string(id) + "#\r\n";
    return table;
}

Bytes Key(const char* text) { return Bytes(text, text + 4); }

W Raw(W w, const Bytes& bytes) {
    for (const uint8_t byte : bytes) w.U8(byte);
    return w;
}

// A 220 x 90 picture of four colours in a pattern (palette 0x00RRGGBB).
const std::vector<uint32_t> kPalette = {0x102030, 0xC04080, 0x20E040, 0xFFFFFF};
// Scattered enough (a linear congruential sequence) that the compressed
// picture takes several pieces.
uint8_t PatternIndex(int32_t x, int32_t y) {
    static const std::vector<uint8_t> indices = [] {
        std::vector<uint8_t> values;
        uint32_t seed = 2024;
        for (int32_t n = 0; n < 220 * 90; ++n) {
            seed = seed * 1103515245u + 12345u;
            values.push_back(static_cast<uint8_t>((seed >> 16) & 3));
        }
        return values;
    }();
    return indices[static_cast<size_t>(y * 220 + x)];
}
Bytes CaptchaBmp() {
    std::vector<uint8_t> indices;
    for (int32_t y = 0; y < 90; ++y) {
        for (int32_t x = 0; x < 220; ++x) indices.push_back(PatternIndex(x, y));
    }
    return testkit::WriteBmp8(220, 90, kPalette, indices, 4);
}
Bytes Compress(const Bytes& bytes) {
    Bytes out(compressBound(bytes.size()));
    uLongf size = out.size();
    EXPECT_EQ(compress(out.data(), &size, bytes.data(), bytes.size()), Z_OK);
    out.resize(size);
    return out;
}

Bytes Start(uint16_t id, uint32_t result, uint16_t size, const Bytes& key) {
    W w(id);
    if (id == 0x0A6A) w.U32(result);
    w.U16(size);
    return Raw(std::move(w), key).Bytes();
}
Bytes Piece(uint16_t id, const Bytes& key, const Bytes& data, size_t from, size_t count) {
    W w(id);
    w.Var();
    for (const uint8_t byte : key) w.U8(byte);
    for (size_t n = from; n < from + count; ++n) w.U8(data[n]);
    return w.Bytes();
}

// A game mode with a world of its own on a fake map-server connection, a
// recording chat window, the time scheduler and a client folder.
class CaptchaPacketsTest : public ::testing::Test {
protected:
    CaptchaPacketsTest() {
        g_windowMgr.RemoveAllWindows();
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), CaptchaMessageTable());
        LoadMsgStringTable();
        m_chat = new CaptchaChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        m_world.CreatePlayer();
        m_mode.m_world = &m_world;
        EXPECT_TRUE(CTimeScheduler::CreateInstance());
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        TakeSent();
    }
    ~CaptchaPacketsTest() override {
        CConfigMgr::DestroyInstance();
        CTimeScheduler::DestroyInstance();
        m_mode.m_world = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_sysQuit = 0;
        g_modeHost.Reset();
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
    }

    void Handle(const Bytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }
    std::vector<std::string> TakeLines() { return std::exchange(m_chat->lines, {}); }
    Bytes TakeSent() {
        CMorConnection::GetInstance()->Poll();
        Bytes sent = m_server.Peer().SentBytes();
        m_server.Peer().writes.clear();
        return sent;
    }
    template <typename Window>
    static Window* Find() {
        return dynamic_cast<Window*>(g_windowMgr.GetWindow(Window::kWindowId));
    }
    // Every piece of `data` of at most 1024 bytes; answers the count.
    size_t SendPieces(uint16_t id, const Bytes& key, const Bytes& data) {
        size_t count = 0;
        for (size_t from = 0; from < data.size(); from += 1024, ++count)
            Handle(Piece(id, key, data, from, std::min<size_t>(1024, data.size() - from)));
        return count;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000, 1'700'000'000};
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_services{platform::Services{
        .clock = &m_clock, .files = &m_files, .text = &m_text, .codePage = platform::GetServices().codePage}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CaptchaChatWnd* m_chat = nullptr;  // owned by the window manager
};

// Short packets and length words that lie are dropped before they touch a window.
TEST_F(CaptchaPacketsTest, ShortAndLyingPacketsAreDropped) {
    const Bytes cases[] = {
        {0x53, 0x0A, 'K', 'E', 'Y', '1', 0, 0, 0},             // 0x0A53 one byte short
        {0x6A, 0x0A, 0, 0, 0, 0, 0x10, 0, 'K', 'E', 'Y'},      // 0x0A6A one byte short
        {0x6B, 0x0A, 0x08, 0x00, 'K', 'E', 'Y'},               // 0x0A6B shorter than its header
        {0x6B, 0x0A, 0x20, 0x00, 'K', 'E', 'Y', '1', 1, 2},    // 0x0A6B length word past the end
        {0x58, 0x0A, 0x10, 0x00, 'K', 'E', 'Y'},               // 0x0A58 one byte short
        {0x59, 0x0A, 0x09, 0x00, 'K', 'E', 'Y', '1', 1, 2},    // 0x0A59 length word short of the packet
        {0x5B, 0x0A, 3, 0x10, 0x27, 0},                        // 0x0A5B one byte short
        {0x5D, 0x0A, 0, 0, 0},                                 // 0x0A5D one byte short
        {0x6D, 0x0A, 0x0C, 0x00, 0xF5, 0x01, 0, 0},            // 0x0A6D length word past the end
    };
    int32_t dropped = 0;
    for (const Bytes& packet : cases) {
        SCOPED_TRACE(testing::PrintToString(packet));
        Handle(packet);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UICaptchaPreviewWnd::kWindowId));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMacroDetectorWnd::kWindowId));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_TRUE(m_server.Peer().socketClosed == false);
}

// 0x0A53: refused, accepted without the register window, accepted with it, another result.
TEST_F(CaptchaPacketsTest, TheUploadAnswerStartsTheUploadOnlyWhenAcceptedWithTheWindowOpen) {
    struct Case {
        uint32_t result;
        bool windowOpen;
        std::vector<std::string> lines;
        size_t tasks;
    };
    const Case cases[] = {
        {1, true, {"M2882|ff"}, 0},
        {0, false, {"M2881|ff"}, 0},
        {2, true, {}, 0},
        {0, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        g_windowMgr.DeleteWindow(UICaptchaRegisterWnd::kWindowId);
        if (c.windowOpen) g_windowMgr.MakeWindow(UICaptchaRegisterWnd::kWindowId);
        TakeLines();
        const size_t before = CTimeScheduler::GetInstance()->GetScheduleCount();
        Handle(Raw(W(0x0A53), Key("UP01")).U32(c.result).Bytes());
        EXPECT_EQ(TakeLines(), c.lines);
        EXPECT_EQ(CTimeScheduler::GetInstance()->GetScheduleCount() - before, c.tasks);
    }
}

// Through the real register window and scheduler: the picked file goes up
// compressed in pieces of at most 1024 bytes, each 0x0A54 with the key.
TEST_F(CaptchaPacketsTest, AnAcceptedRegistrationSendsThePickedPictureInPieces) {
    // Noise that does not shrink much, so that it takes several pieces.
    Bytes file = CaptchaBmp();
    uint32_t seed = 12345;
    for (size_t n = 1078; n < file.size(); ++n) {
        seed = seed * 1103515245u + 12345u;
        file[n] = static_cast<uint8_t>((seed >> 16) & 3);
    }
    testkit::WriteDiskFile(m_client.File("captcha/noise.bmp"), std::string(file.begin(), file.end()));
    auto* window = dynamic_cast<UICaptchaRegisterWnd*>(g_windowMgr.MakeWindow(UICaptchaRegisterWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->PickFile("noise.bmp");
    const Bytes compressed = window->GetCompressedImage();
    ASSERT_GT(compressed.size(), 2048u);
    Handle(Raw(W(0x0A53), Key("UP01")).U32(0).Bytes());
    Bytes received;
    for (int run = 0; run < 40 && received.size() < compressed.size(); ++run) {
        m_clock.AdvanceMilliseconds(2000);
        CTimeScheduler::GetInstance()->Run();
        const Bytes sent = TakeSent();
        if (sent.empty()) continue;
        ASSERT_GE(sent.size(), 8u);
        EXPECT_EQ(sent[0] | sent[1] << 8, 0x0A54);
        const size_t length = sent[2] | sent[3] << 8;
        EXPECT_EQ(length, sent.size());
        EXPECT_LE(length - 8, 1024u);
        EXPECT_EQ(Bytes(sent.begin() + 4, sent.begin() + 8), Key("UP01"));
        received.insert(received.end(), sent.begin() + 8, sent.end());
    }
    EXPECT_EQ(received, compressed);
}

TEST_F(CaptchaPacketsTest, TheRegisteredAnswerEnablesTheOkButtonAgain) {
    Handle(Bytes{0x55, 0x0A});  // no window: nothing happens
    auto* window = dynamic_cast<UICaptchaRegisterWnd*>(g_windowMgr.MakeWindow(UICaptchaRegisterWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->SetBusy(1);
    ASSERT_TRUE(window->GetOkButton()->m_disabled);
    Handle(Bytes{0x55, 0x0A});
    EXPECT_FALSE(window->GetOkButton()->m_disabled);
}

TEST_F(CaptchaPacketsTest, APreviewArrivesInPiecesAndShowsItselfWithThePictureOnlyWhenComplete) {
    Handle(Start(0x0A6A, 1, 10, Key("PV01")));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"wrong captcha ID.|ff"});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UICaptchaPreviewWnd::kWindowId));

    const Bytes compressed = Compress(CaptchaBmp());
    ASSERT_GT(compressed.size(), 1024u);
    Handle(Start(0x0A6A, 0, static_cast<uint16_t>(compressed.size()), Key("PV01")));
    auto* window = Find<UICaptchaPreviewWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_isShown, 0);
    EXPECT_EQ(window->GetTransfer().GetTotal(), compressed.size());

    // A piece of another transfer is dropped silently.
    Handle(Piece(0x0A6B, Key("PV02"), compressed, 0, 100));
    EXPECT_EQ(window->GetTransfer().GetReceived(), 0u);

    // All pieces but the last: still hidden.
    const size_t lastStart = (compressed.size() - 1) / 1024 * 1024;
    for (size_t from = 0; from < lastStart; from += 1024) Handle(Piece(0x0A6B, Key("PV01"), compressed, from, 1024));
    EXPECT_EQ(window->GetTransfer().GetReceived(), lastStart);
    EXPECT_EQ(window->m_isShown, 0);
    Handle(Piece(0x0A6B, Key("PV01"), compressed, lastStart, compressed.size() - lastStart));
    EXPECT_EQ(window->m_isShown, 1);
    const CBitmapRes& picture = window->GetImage()->m_image;
    ASSERT_EQ(picture.GetWidth(), 220);
    ASSERT_EQ(picture.GetHeight(), 90);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{219, 89}, std::pair{100, 45}, std::pair{13, 77}})
        EXPECT_EQ(picture.GetPixel(x, y) & 0xFFFFFF, kPalette[PatternIndex(x, y)]) << x << "," << y;
    EXPECT_TRUE(TakeLines().empty());

    // The same key again restarts from 0; another key too, with the old data gone.
    Handle(Start(0x0A6A, 0, 300, Key("PV01")));
    EXPECT_EQ(window->GetTransfer().GetReceived(), 0u);
    EXPECT_EQ(window->GetTransfer().GetTotal(), 300u);
    EXPECT_EQ(window->m_isShown, 0);
    Handle(Start(0x0A6A, 0, 200, Key("PV03")));
    EXPECT_TRUE(window->HasKey(CaptchaImageTransfer::Key{'P', 'V', '0', '3'}));
    EXPECT_EQ(window->GetTransfer().GetTotal(), 200u);
}

// A picture that is not a compressed BMP, or pieces past the announced size,
// are refused with a line and the preview closes; nothing is written past
// the buffer (the address sanitizer watches).
TEST_F(CaptchaPacketsTest, ADamagedPreviewIsRefusedWithALine) {
    const Bytes garbage(50, 0xAB);
    const Bytes truncated = [] {
        Bytes whole = Compress(CaptchaBmp());
        whole.resize(whole.size() / 2);
        return whole;
    }();
    const Bytes tooLarge = Compress(testkit::WriteBmp24(220, 90, std::vector<uint32_t>(220 * 90, 0x123456)));
    struct Case {
        const char* name;
        uint16_t announced;
        Bytes data;
    };
    const Case cases[] = {
        {"not compressed", 50, garbage},
        {"cut short", static_cast<uint16_t>(truncated.size()), truncated},
        {"unpacks past 39600 bytes", static_cast<uint16_t>(tooLarge.size()), tooLarge},
        {"longer than announced", 20, garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle(Start(0x0A6A, 0, c.announced, Key("BAD1")));
        ASSERT_TRUE(g_windowMgr.IsWindowOpen(UICaptchaPreviewWnd::kWindowId));
        SendPieces(0x0A6B, Key("BAD1"), c.data);
        EXPECT_EQ(TakeLines(), std::vector<std::string>{kDamagedLine});
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UICaptchaPreviewWnd::kWindowId));
    }
    // One piece longer than 1024 bytes spoils even a transfer large enough for it.
    Handle(Start(0x0A6A, 0, 4000, Key("BAD2")));
    Handle(Piece(0x0A6B, Key("BAD2"), Bytes(1025, 1), 0, 1025));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{kDamagedLine});
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UICaptchaPreviewWnd::kWindowId));
}

TEST_F(CaptchaPacketsTest, TheBotCheckTakesItsPictureAcknowledgesItAndShowsTheChallenge) {
    const Bytes compressed = Compress(CaptchaBmp());
    Handle(Start(0x0A58, 0, static_cast<uint16_t>(compressed.size()), Key("MC01")));
    auto* window = Find<UIMacroDetectorWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_isShown, 0);
    // A second start while the window is open does not restart the transfer.
    Handle(Piece(0x0A59, Key("MC01"), compressed, 0, 1024));
    Handle(Start(0x0A58, 0, 99, Key("MC02")));
    EXPECT_EQ(window->GetTransfer().GetTotal(), compressed.size());
    EXPECT_EQ(window->GetTransfer().GetReceived(), 1024u);
    // A piece of another key is dropped.
    Handle(Piece(0x0A59, Key("MC02"), compressed, 1024, 10));
    EXPECT_EQ(window->GetTransfer().GetReceived(), 1024u);
    EXPECT_TRUE(TakeSent().empty());

    SendPieces(0x0A59, Key("MC01"), Bytes(compressed.begin() + 1024, compressed.end()));
    EXPECT_EQ(TakeSent(), (Bytes{0x5A, 0x0A}));
    EXPECT_EQ(window->GetImage()->m_image.GetWidth(), 220);
    EXPECT_EQ(window->m_isShown, 0);

    Handle(W(0x0A5B).U8(3).U32(60000).Bytes());
    EXPECT_EQ(window->m_isShown, 1);
    EXPECT_EQ(window->GetTriesLeft(), 3);
    EXPECT_EQ(window->GetFirstTimeLimit(), 60000u);
}

TEST_F(CaptchaPacketsTest, ADamagedBotCheckPictureIsReportedAndStillAcknowledged) {
    Handle(Start(0x0A58, 0, 40, Key("MC09")));
    Handle(Piece(0x0A59, Key("MC09"), Bytes(40, 0x5C), 0, 40));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{kDamagedLine});
    EXPECT_EQ(TakeSent(), (Bytes{0x5A, 0x0A}));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIMacroDetectorWnd::kWindowId));
}

// 0x0A5D: 0 and 1 disconnect and quit; 2 closes the window and keeps the
// connection; other outcomes do nothing.
TEST_F(CaptchaPacketsTest, TheOutcomeClosesTheWindowOrEndsTheConnection) {
    struct Case {
        uint32_t outcome;
        bool windowOpenAfter;
        bool disconnected;
    };
    const Case cases[] = {{2, false, false}, {7, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        if (!g_windowMgr.IsWindowOpen(UIMacroDetectorWnd::kWindowId)) Handle(Start(0x0A58, 0, 10, Key("MC03")));
        Handle(W(0x0A5D).U32(c.outcome).Bytes());
        EXPECT_EQ(g_windowMgr.IsWindowOpen(UIMacroDetectorWnd::kWindowId), c.windowOpenAfter);
        EXPECT_EQ(m_server.Peer().socketClosed, c.disconnected);
        EXPECT_EQ(m_mode.IsRunning(), !c.disconnected);
    }
}

// 0x0A57: results 0 to 2 print their line in red; others print nothing.
TEST_F(CaptchaPacketsTest, TheReportAnswerPrintsItsLine) {
    const std::pair<uint32_t, std::vector<std::string>> cases[] = {
        {0, {"M2877|ff"}}, {1, {"M2878|ff"}}, {2, {"M2879|ff"}}, {3, {}}, {0xFFFFFFFF, {}}};
    for (const auto& [result, lines] : cases) {
        Handle(W(0x0A57).U32(result).Bytes());
        EXPECT_EQ(TakeLines(), lines) << result;
    }
    Handle(Bytes{0x57, 0x0A, 0, 0, 0});
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
}

// 0x0A38 opens a service window by its kind: 2 the captcha registration, 3
// the bot report; 0 asks for the bank's balance unless window 251 is open;
// other kinds change nothing.
TEST_F(CaptchaPacketsTest, TheServiceWindowPacketOpensTheWindowOfItsKind) {
    Handle(W(0x0A38).U8(2).Bytes());
    EXPECT_NE(Find<UICaptchaRegisterWnd>(), nullptr);
    EXPECT_EQ(Find<UIMacroReporterWnd>(), nullptr);
    Handle(W(0x0A38).U8(3).Bytes());
    EXPECT_NE(Find<UIMacroReporterWnd>(), nullptr);
    EXPECT_TRUE(TakeSent().empty());

    GetClientState().m_aid = 0x01020304;
    Handle(W(0x0A38).U8(0).Bytes());
    EXPECT_EQ(TakeSent(), (Bytes{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
    // The window factory makes nothing for id 251: a stand-in registered
    // under that id is the open window.
    EXPECT_EQ(g_windowMgr.MakeWindow(kOldBankWnd), nullptr);
    auto* oldBank = new UIFrameWnd();
    oldBank->m_id = kOldBankWnd;
    g_windowMgr.RegisterWindow(kOldBankWnd, oldBank);
    g_windowMgr.AddWindow(oldBank);
    Handle(W(0x0A38).U8(0).Bytes());
    EXPECT_TRUE(TakeSent().empty());
    g_windowMgr.DeleteWindow(kOldBankWnd);
    Handle(W(0x0A38).U8(0).Bytes());
    EXPECT_EQ(TakeSent(), (Bytes{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));

    const size_t openWindows = g_windowMgr.GetWindowList().size();
    Handle(W(0x0A38).U8(9).Bytes());
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), openWindows);
    Handle(Bytes{0x38, 0x0A});
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    GetClientState().m_aid = 0;
}

// The real game mode as the mode host's current mode (the windows reach it
// there), running a test body instead of frames.
class CaptchaBodyGameMode : public CGameMode {
public:
    explicit CaptchaBodyGameMode(std::function<void(CGameMode&)> body) : m_body(std::move(body)) {}
    void OnInit(const char* /*worldName*/) override {}
    int Run() override {
        m_body(*this);
        g_modeHost.StopRunning();
        return 1;
    }
    void OnExit() override {}

private:
    std::function<void(CGameMode&)> m_body;
};

// 0x0A6D lists each player character that stands in the world once; ids of
// no actor or of a monster are left out; without the window nothing happens.
TEST_F(CaptchaPacketsTest, TheAreaAnswerListsThePlayersOfItsIds) {
    std::vector<MacroSuspect> listed;
    size_t listedWithoutIds = 99;
    g_modeHost.Reset();  // before the factory: a reset forgets it
    g_modeHost.SetModeFactory([&](int) {
        return std::make_unique<CaptchaBodyGameMode>([&](CGameMode& mode) {
            CWorld world{&mode};
            mode.m_world = &world;
            struct Actor {
                int32_t id;
                int32_t job;
                const char* name;
            };
            for (const Actor& a : {Actor{501, 1, "Alder"}, Actor{502, 1002, "Poring"}, Actor{504, 4008, "Corwin"}}) {
                auto* actor = new CGameActor();
                actor->m_id = a.id;
                actor->m_job = a.job;
                actor->m_objectType = 0;
                world.AddActor(actor);
                mode.GetNameCards().SetName(static_cast<uint32_t>(a.id), a.name);
            }
            const Bytes packet = W(0x0A6D).Var().U32(501).U32(502).U32(503).U32(504).U32(501).Bytes();
            packethandlertest::CallPacketHandler(mode, packet, static_cast<int32_t>(packet.size()));
            auto* window =
                dynamic_cast<UIMacroReporterWnd*>(g_windowMgr.MakeWindow(UIMacroReporterWnd::kWindowId));
            if (window != nullptr) {
                const Bytes empty = W(0x0A6D).Var().Bytes();
                packethandlertest::CallPacketHandler(mode, empty, static_cast<int32_t>(empty.size()));
                listedWithoutIds = window->GetSuspects().size();
                packethandlertest::CallPacketHandler(mode, packet, static_cast<int32_t>(packet.size()));
                listed = window->GetSuspects();
                EXPECT_EQ(window->GetRows().size(), 2u);
            }
            g_windowMgr.DeleteWindow(UIMacroReporterWnd::kWindowId);
            mode.m_world = nullptr;
        });
    });
    g_modeHost.Run(MODE_GAME, "");
    g_modeHost.SetModeFactory(nullptr);
    g_modeHost.Reset();
    EXPECT_EQ(listedWithoutIds, 0u);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, 501);
    EXPECT_EQ(listed[0].name, "Alder");
    EXPECT_EQ(listed[1].id, 504);
    EXPECT_EQ(listed[1].name, "Corwin");
}

}  // namespace captchapacketstest
