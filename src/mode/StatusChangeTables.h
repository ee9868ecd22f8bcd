#pragma once

#include <cstdint>
#include <span>

// What a status that begins or ends does besides its chat line. Unless
// marked "any actor", an action runs only for the player's own statuses.
enum class StatusAction : uint8_t {
    None,
    // Texts made from the change (the row's message is the format).
    MinutesText,  // (whole minutes left, value 1); no text below a minute
    HoursText,    // below an hour as MinutesText; from an hour message `param` with (hours, minutes, value 1)
    RateText,     // (value 2, value 1 / 100.0 + 1.0)
    // Values kept for the player.
    SetStatus253Flag,   // to `param`
    SetStatus260Flag,   // to `param`
    SetEquipWndOption,  // to value 1
    // The player's character.
    LieStill,               // action 64 held on its last frame
    ChangeState,            // to state `param`
    ChangeStateHeld,        // to state `param`, the animation held
    ChangeStateReleased,    // to state `param`, the animation released
    ChangeStateIfUnlocked,  // to state `param` unless its state is locked
    PlayerMessage,          // actor message `param`
    LaunchEffect,           // effect `param`
    RelaunchEffect,         // effect `param` removed, then launched again
    RemoveEffect,           // effect `param` removed once
    RemoveEveryEffect,      // effect `param` removed while the character holds it
    RemoveModeEffect,       // effect `param` + (value 1 AND 3) removed
    TetraEffects,           // effects 1300-1309 and 1467-1476 end, then one starts by value 1
    RemoveTetraEffects,     // effects 1300-1309 and 1467-1476 end
    LavaGolemSound,
    RemoveCompanionStatuses,  // the statuses 897-906 leave the list
    // Any actor.
    Status373,            // the status-373 time and value
    ElementEffects,       // effects by the low byte of value 3
    PoisonBurst,          // effect 1362 for the actor and its sound
    RemoveManagerEffect,  // the actor's running effect `param` ends
    ActorRemoveEffect,    // actor message 109 with `param`
    Mount,                // the actor's mount kind from value 1, then its message 105
    Dismount,             // the actor's mount kind 0, then its message 106
    // The player gets message 110 and the status refresh first; then the
    // change stops here (...ThenStop) or goes on with the chat line.
    StatusMessageThenStop,
    StatusMessageFirst,
};

// One row of a status table: the status types first..last, the message of
// the chat line (0: none), the action and its parameter, and the colour of
// the line (0: the colour of the table's direction).
struct StatusTableRow {
    int32_t first = 0;
    int32_t last = 0;
    int32_t messageId = 0;
    StatusAction action = StatusAction::None;
    int32_t param = 0;
    uint32_t colour = 0;
};

// The tables of the timed status changes (a status begins, ends) and of the
// status toggle packet (on, off). A type that a table lists handles the
// change; one it does not list is ignored by that direction.
std::span<const StatusTableRow> TimedStatusBeginRows();
std::span<const StatusTableRow> TimedStatusEndRows();
std::span<const StatusTableRow> StatusToggleOnRows();
std::span<const StatusTableRow> StatusToggleOffRows();

// The row that lists `type`, or null.
const StatusTableRow* FindStatusRow(std::span<const StatusTableRow> rows, int32_t type);
