#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the NPC conversation window (16) and the NPC menu (17) share.

// The 300 ms guard against double clicks on the conversation's "next" and the
// menu's OK: true when the click may go on (and its time is remembered), false
// when it came less than 300 ms after the last accepted one. The first click
// of the run is always accepted.
bool AcceptNpcDialogClick();

// While the mail compose window is open the NPC windows take no message: the
// player is told in the chat window to close it first. True when refused.
bool RefuseWhileMailComposeOpen();

// The text blocks of NPC window save data, restored by a bounded walk.
//
// Save data is a row of tagged blocks (16-bit tag, 32-bit length, payload)
// that starts with a block of `startTag`. The walk visits every block after
// the start block up to `endTag` (which it reports too) and stops at a block
// whose header or payload would run past the end. Replay files are shared
// between players, so nothing in them is trusted.
struct SavedBlock {
    uint16_t tag = 0;
    const uint8_t* payload = nullptr;
    size_t length = 0;
};
std::vector<SavedBlock> ReadSavedBlocks(const uint8_t* bytes, size_t length, uint16_t startTag,
                                        uint16_t endTag);

// A saved text line as the windows take it back: at most 259 bytes, the
// rest of a longer payload is dropped; the line ends at its first NUL.
std::string SavedLineText(const SavedBlock& block);
