#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "actor/ActorRecords.h"
#include "app/CClientState.h"

namespace actortest {

// A walk that starts now at the centre of cell (1, 1) and heads for
// (dstX, 1) at 150 ms per cell.
inline MOVE_ENTRY_INFO WalkEntry(int32_t dstX) {
    MOVE_ENTRY_INFO entry;
    entry.moveStartTime = static_cast<int32_t>(GetClientState().GetServerTime());
    entry.srcX = 1;
    entry.srcY = 1;
    entry.subX = 8;
    entry.subY = 8;
    entry.dstX = dstX;
    entry.dstY = 1;
    entry.speed = 150;
    return entry;
}

// Runs a table of entry messages, each row on a fresh Actor: `makeRecord`
// (actor, row) readies the actor and builds the record, the row's `message`
// goes to the actor with a pointer to that record, and `verify` (actor, row)
// checks what the message did. Failures name the row and its message.
template <typename Actor, typename Rows, typename MakeRecord, typename Verify>
void RunEntryMessages(const Rows& rows, MakeRecord makeRecord, Verify verify) {
    size_t index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << index++ << ", message " << row.message);
        Actor actor;
        const auto record = makeRecord(actor, row);
        actor.SendMsg(nullptr, row.message, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        verify(actor, row);
    }
}

}  // namespace actortest
