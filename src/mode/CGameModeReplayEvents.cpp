// The interface events of a replay: while a replay plays, the windows get
// back the clicks, drops, texts and messages that were recorded with it.

#include <array>
#include <optional>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/ReplayEventPackets.h"
#include "net/CReplayMgr.h"
#include "ui/UIEditTextAccess.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

// The window message a recorded click comes back as.
constexpr int32_t kWndMsgClick = 6;
// The kind GetKind answers for an edit control.
constexpr int32_t kKindEditCtrl = 2;

// The first edit control among the window's direct children; null without one.
UIEditTextAccess* FirstEditChild(UIWindow& window) {
    for (UIWindow* child : window.m_children) {
        if (child == nullptr || child->GetKind() != kKindEditCtrl) continue;
        if (auto* edit = dynamic_cast<UIEditTextAccess*>(child)) return edit;
    }
    return nullptr;
}

// The route guide's events: a guide start, a loaded target list and a shown
// map position.
bool IsNaviReplayEvent(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < 4) return false;
    const uint16_t kind = static_cast<uint16_t>(packet[2] | packet[3] << 8);
    return kind == CNaviMgr::kReplayGuideStart || kind == CNaviMgr::kReplayTargetList ||
           kind == CNaviMgr::kReplayMapPos;
}

}  // namespace

void CGameMode::OnReplayEvent(const uint8_t* packet, int32_t length) {
    // Only a replay drives the windows: the same id from a server does nothing.
    if (!CReplayMgr::GetInstance().IsPlaying()) return;
    if (IsNaviReplayEvent(packet, length)) {
        CNaviMgr* navi = CNaviMgr::GetInstance();
        if (navi == nullptr || !navi->PlayReplayEvent(packet, static_cast<size_t>(length))) CountDroppedPacket();
        return;
    }
    const std::optional<ReplayEvent> event =
        length > 0 ? ParseReplayEvent(packet, static_cast<size_t>(length)) : std::nullopt;
    if (!event) {
        CountDroppedPacket();
        return;
    }
    switch (event->kind) {
        case kReplayEventWindowOpen:
            g_windowMgr.MakeWindow(event->windowId);
            return;
        case kReplayEventWindowClose:
            g_windowMgr.DeleteWindow(event->windowId);
            return;
        default:
            break;
    }
    UIWindow* window = g_windowMgr.GetWindow(event->windowId);
    if (window == nullptr) return;
    if (!PlayWindowEvent(*event, *window)) CountDroppedPacket();
}

bool CGameMode::PlayWindowEvent(const ReplayEvent& event, UIWindow& window) {
    switch (event.kind) {
        case kReplayEventClick: {
            const std::optional<ReplayEventValues> click = ParseReplayClick(event);
            if (!click) return false;
            const int32_t* v = click->values;
            window.SendMsg(nullptr, kWndMsgClick, v[0], v[1], v[2], v[3]);
            return true;
        }
        case kReplayEventMessage: {
            const std::optional<ReplayEventValues> message = ParseReplayMessage(event);
            if (!message) return false;
            const int32_t* v = message->values;
            window.SendMsg(nullptr, message->message, v[0], v[1], v[2], v[3]);
            return true;
        }
        case kReplayEventItemDrop: {
            std::optional<ReplayItemDrop> drop = ParseReplayItemDrop(event);
            if (!drop) return false;
            drop->drag.dropTarget = &window;
            window.OnDrop(drop->x, drop->y, &drop->drag);
            return true;
        }
        case kReplayEventEditTexts:
            window.ApplyReplayEditTexts(event.body, event.bodySize);
            return true;
        case kReplayEventText:
        case kReplayEventText2: {
            const std::optional<ReplayTextEvent> text = ParseReplayText(event);
            if (!text) return false;
            // The text was recorded from the window's edit control: it goes back there.
            if (UIEditTextAccess* edit = FirstEditChild(window)) {
                edit->SetText(text->text.c_str());
                window.Invalidate();
            }
            return true;
        }
        default:
            // Kinds this client does not record (the navigation events among them).
            return true;
    }
}

namespace {

constexpr std::array kReplayPacketHandlers{
    PacketHandlerEntry{kReplayEventPacket, &CGameMode::OnReplayEvent},
};

}  // namespace

PacketHandlerList ReplayPacketHandlers() { return kReplayPacketHandlers; }
