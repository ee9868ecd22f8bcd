/*
 * Keeps the ids of newly made characters in the game session, so they survive a change of mode,
 * and uses up each id at its first map entry.
 */
#include "mode/NewCharacterMovie.h"

#include <algorithm>
#include <vector>

#include "mode/GameSession.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIVideoWnd.h"

void NewCharacterMovie::Remember(uint32_t characterId) {
    std::vector<uint32_t>& made = GetGameSession().newCharacterIds;
    // An id is stored once, so the single erase at map entry forgets it fully.
    if (std::find(made.begin(), made.end(), characterId) == made.end()) made.push_back(characterId);
}

bool NewCharacterMovie::PlayAtFirstEntry(uint32_t characterId) {
    std::vector<uint32_t>& made = GetGameSession().newCharacterIds;
    const auto found = std::find(made.begin(), made.end(), characterId);
    if (found == made.end()) return false;
    // Erased before the window is made: if that fails, the movie is not tried again.
    made.erase(found);
    UIWindow* window = g_windowMgr.MakeWindow(UIVideoWnd::kWindowId);
    if (window == nullptr) return false;
    window->SendMsg(nullptr, UIVideoWnd::kMsgOpen, reinterpret_cast<intptr_t>(kMoviePath));
    return true;
}
