/*
 * Builds the one shared session on the first call.
 */
#include "mode/GameSession.h"

GameSession& GetGameSession() {
    static GameSession session;
    return session;
}
