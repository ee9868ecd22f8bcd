#pragma once

// The option requests of packet 0x02D8 (u16 id, u32 option kind, u32 on/off).
// Nothing is sent without a connection.

// Option kind 2: the pet feeds itself.
void SendPetAutoFeedConfig(bool on);
