#include "app/InputScriptHost.h"

#include <cstdio>
#include <string_view>

#include "actor/CGameActor.h"
#include "actor/CItem.h"
#include "actor/CPlayer.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "platform/AsciiCase.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/login/UINewSelectCharWnd.h"
#include "world/CWorld.h"

namespace {

// The state of an actor that died (its body stays until it fades).
constexpr int32_t kDeadActorState = 3;

// The game mode when it has entered its map; null otherwise.
const CGameMode* GameModeOnItsMap() {
    const auto* game = dynamic_cast<const CGameMode*>(g_modeHost.GetGameMode());
    return game != nullptr && game->IsMapLoaded() && game->m_world != nullptr ? game : nullptr;
}

// Whether an object at world position `position` stands on cell (x, y).
bool StandsOnCell(const CGameMode& game, const C3dVector& position, int x, int y) {
    int32_t cellX = 0;
    int32_t cellY = 0;
    game.WorldToCell(position.x, position.z, cellX, cellY);
    return cellX == x && cellY == y;
}

// A world file name without its extension, ASCII letters lowered.
std::string FoldedMapName(std::string_view worldName) {
    std::string name(worldName.substr(0, worldName.rfind('.')));
    platform::FoldAsciiInPlace(name);
    return name;
}

}  // namespace

bool ClientInputScriptHost::IsMapEntered(const std::string& mapName) {
    const CGameMode* game = GameModeOnItsMap();
    if (game == nullptr) return false;
    return mapName.empty() || FoldedMapName(game->GetWorldName()) == FoldedMapName(mapName);
}

bool ClientInputScriptHost::IsPlayerOnCell(int x, int y) {
    const CGameMode* game = GameModeOnItsMap();
    const CPlayer* player = game != nullptr ? game->m_world->GetPlayer() : nullptr;
    return player != nullptr && StandsOnCell(*game, player->m_pos, x, y);
}

bool ClientInputScriptHost::IsItemOnCell(int x, int y) {
    const CGameMode* game = GameModeOnItsMap();
    if (game == nullptr) return false;
    for (const CItem* item : game->m_world->GetItems()) {
        if (item->m_cellX == x && item->m_cellY == y) return true;
    }
    return false;
}

bool ClientInputScriptHost::IsActorOnCell(int x, int y) {
    const CGameMode* game = GameModeOnItsMap();
    if (game == nullptr) return false;
    for (const CGameActor* actor : game->m_world->GetActors()) {
        if (actor == game->m_world->GetPlayer() || actor->m_state == kDeadActorState) continue;
        if (StandsOnCell(*game, actor->m_pos, x, y)) return true;
    }
    return false;
}

bool ClientInputScriptHost::IsCharacterSelectionShown() {
    return g_modeHost.GetLoginMode() != nullptr &&
           g_windowMgr.GetWindow(UINewSelectCharWnd::kWindowId) != nullptr;
}

uint32_t ClientInputScriptHost::NowMs() { return platform::GetServices().clock->TimeGetTime(); }

// Every tab's box keeps the whole texts of its lines, before they were
// wrapped to its width.
bool ClientInputScriptHost::HasShownChatLine(const std::string& text) {
    const auto* chat = dynamic_cast<const UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    if (chat == nullptr) return false;
    for (int32_t tab = 0; tab < chat->GetTabCount(); ++tab) {
        const UIChatHisBox* box = chat->GetHistoryBox(tab);
        if (box == nullptr) continue;
        for (const std::string& line : box->m_storedTexts) {
            if (line.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

bool ClientInputScriptHost::RequestScreenshot(const std::string& name) {
    if (g_modeHost.GetCurrentMode() == nullptr) return false;
    m_screenshotName = name;
    m_screenshotMode = nullptr;
    m_warmUpFramesLeft = kWarmUpFrames;
    m_screenWasShown = g_modeHost.IsScreenShown();
    g_modeHost.SetScreenShown(true);
    return true;
}

bool ClientInputScriptHost::IsScreenshotTaken() {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (m_screenshotMode == nullptr) {
        if (mode != nullptr && m_warmUpFramesLeft-- > 0) return false;
        if (mode == nullptr) {
            EndScreenshot();
            return true;
        }
        // The mode copies the name.
        mode->SendMsg(MM_SCREENSHOT, reinterpret_cast<intptr_t>(m_screenshotName.c_str()));
        m_screenshotMode = mode;
        return false;
    }
    // A mode that ended before its next frame takes no screenshot any more.
    if (mode == m_screenshotMode && mode->IsScreenshotPending()) return false;
    EndScreenshot();
    return true;
}

void ClientInputScriptHost::EndScreenshot() {
    g_modeHost.SetScreenShown(m_screenWasShown);
    m_screenshotMode = nullptr;
}

void ClientInputScriptHost::OnStepStarted(const platform::InputScriptStep& step) {
    // Typed text may be a password: the log says only how long it is.
    if (step.kind == platform::InputScriptStep::Kind::Type) {
        std::fprintf(stderr, "morvania: input script line %d: type (%zu bytes)\n", step.line,
                     step.text.size());
        return;
    }
    std::fprintf(stderr, "morvania: input script line %d: %s\n", step.line, step.source.c_str());
}

void ClientInputScriptHost::OnStepFailed(const platform::InputScriptStep& step, const std::string& why) {
    std::fprintf(stderr, "morvania: input script line %d failed: %s\n", step.line, why.c_str());
}
