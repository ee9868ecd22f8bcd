#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/DragRecord.h"

class CWorld;
class UIWindow;
struct BarterItemEntry;
struct ExpandedBarterItemEntry;
struct ITEM_RECORD;

// What the windows ask of the game mode: the messages they send it, the
// cursor and the hover balloon, the drags, and the few pieces of the mode's
// state that a window reads or sets. The game mode implements it; the windows
// reach it through GetGameModeLink() and never include the game mode.
class UIGameModeLink {
public:
    // Game-mode messages that the windows send.
    static constexpr int32_t kMsgWhisper = 11;
    // The item drag ended.
    static constexpr int32_t kMsgEndItemDrag = 18;
    static constexpr int32_t kMsgChatCommand = 42;  // kind, const std::array<std::string, 3>* of arguments
    static constexpr int32_t kMsgPartyChat = 66;    // the window manager's chat-send text
    static constexpr int32_t kMsgGuildChat = 129;   // the window manager's chat-send text

    UIGameModeLink() = default;
    UIGameModeLink(const UIGameModeLink&) = delete;
    UIGameModeLink& operator=(const UIGameModeLink&) = delete;
    virtual ~UIGameModeLink() = default;

    // The mode's message table.
    virtual intptr_t SendMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                             intptr_t value4 = 0) = 0;
    virtual void SetCursor(int cursorType) = 0;
    virtual void ShowBalloonText(const char* text, int x, int y, uint32_t colour, uint8_t flag) = 0;

    // ---- Drags ----
    // What is being dragged; the drop hands it to the window under the cursor.
    virtual DragRecord& GetDragItemInfo() = 0;
    virtual const DragRecord& GetDragItemInfo() const = 0;
    virtual void BeginItemDrag(int32_t sourceKind, const ITEM_RECORD& item, int32_t count, int32_t aux) = 0;
    virtual void BeginBarterItemDrag(int32_t sourceKind, const BarterItemEntry& entry, int32_t amount,
                                     int32_t aux) = 0;
    virtual void BeginExpandedBarterItemDrag(int32_t sourceKind, const ExpandedBarterItemEntry& entry,
                                             int32_t amount, int32_t aux) = 0;
    virtual void BeginSkillDrag(int32_t sourceKind, int32_t skillId, const std::string& idName, int32_t level,
                                int32_t aux) = 0;
    virtual bool IsDragging() const = 0;
    virtual void SetDragSource(int32_t kind, int32_t value) = 0;
    virtual std::string GetDragItemIdText() const = 0;
    virtual bool CheckReservedDrag(const DragRecord& drag) = 0;

    // ---- The mode's state that windows read or set ----
    // The mode's world; null outside a map.
    virtual CWorld* GetWorld() const = 0;
    virtual bool IsPlayerDead() const = 0;
    virtual bool IsGuildStorageOpen() const = 0;
    virtual void CloseGuildStorage() = 0;
    virtual void SetNpcDialogActive() = 0;
    virtual void SetTradePartnerName(const std::string& name) = 0;
    // When the whole equipment set was last exchanged.
    virtual std::optional<uint32_t> GetLastWholeSetExchangeTime() const = 0;
    // The chat text that refuses a change of the equipment swap set now; 0 when it may go ahead.
    virtual int32_t SwapSetRefusal() const = 0;
    // The name the name cards keep for an actor; empty when it has none.
    virtual std::string GetActorName(int32_t actorId) = 0;
    // A click on a party member in the party windows.
    virtual void ClickPartyMember(int32_t accountId) = 0;
    // Hands the quest marks of the map to a mini-map window (its message 470).
    virtual void SendQuestMarksTo(UIWindow& miniMap) = 0;
};

// The game mode the windows talk to: the mode host's live mode when it is the
// game mode, else null.
UIGameModeLink* GetGameModeLink();
