#pragma once

#include <string>
#include <vector>

#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace testkit {

// The texts of the error boxes that a running mode shows in the game (not
// through the platform's modal box): the ones still queued are opened first.
inline std::vector<std::string> GameErrorBoxTexts() {
    g_windowMgr.ShowQueuedErrorBoxes();
    std::vector<std::string> texts;
    for (UIWindow* window : g_windowMgr.GetWindowList()) {
        if (const auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_formatText);
    }
    return texts;
}

}  // namespace testkit
