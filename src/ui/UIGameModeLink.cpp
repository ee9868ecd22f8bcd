/*
 * Casts the host's game mode to the windows' interface; a null mode stays null.
 */
#include "ui/UIGameModeLink.h"

#include "app/CMode.h"
#include "app/CModeHost.h"

UIGameModeLink* GetGameModeLink() { return dynamic_cast<UIGameModeLink*>(g_modeHost.GetGameMode()); }
