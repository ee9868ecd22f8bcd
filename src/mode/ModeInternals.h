#pragma once

// Small helpers and numbers that several source files of the login and game
// modes share. Only the modes' own source files include it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "data/CMapPropertyMgr.h"
#include "mode/CGameMode.h"
#include "mode/packets/ActorPacketView.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"

inline uint32_t Now() { return platform::GetClock().TimeGetTime(); }

// A line in the chat window, in the given colour.
inline void ChatLine(const char* text, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, static_cast<intptr_t>(colour));
}

inline void ChatLine(const std::string& text, uint32_t colour) { ChatLine(text.c_str(), colour); }

// A property of the current map; 0 without the map properties.
inline int32_t CurMapProperty(int32_t property) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    return properties != nullptr ? properties->GetProperty(GetClientState().m_curMapId, property) : 0;
}

// The view of an actor packet that is at least `needed` bytes long; a
// shorter one is counted as dropped.
inline std::optional<ActorPacketView> ViewOf(CGameMode& mode, const uint8_t* packet, int32_t length,
                                             int32_t needed) {
    std::optional<ActorPacketView> view = ActorPacketView::Of(packet, length, needed);
    if (!view) mode.CountDroppedPacket();
    return view;
}

inline constexpr int32_t kActorMsgAction = 11;

// The value of an action packet's damage field that means no action.
inline constexpr int32_t kNoAction = -30000;

// The standing state: a new attack begins when a standing actor turns to
// another target.
inline constexpr int32_t kStandState = 0;

// The answer of the connection-failure box that keeps the mode where it is.
inline constexpr int32_t kStayAnswer = 254;

inline constexpr char kLoginWorld[] = "login.rsw";

// ".gat" or ".rsw".
inline constexpr size_t kMapExtensionLength = 4;
