/*
 * Casts the host's login mode to its windows' interface; a null mode stays null.
 */
#include "ui/UILoginModeLink.h"

#include "app/CMode.h"
#include "app/CModeHost.h"

UILoginModeLink* GetLoginModeLink() { return dynamic_cast<UILoginModeLink*>(g_modeHost.GetLoginMode()); }
