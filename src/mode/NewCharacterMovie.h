#pragma once

#include <cstdint>

// The welcome movie of a character made in this run of the program: it
// plays once, in the movie window, when the character first enters a map.
// The clip is a file of the client folder; a folder without it (or with a
// damaged one) shows why in an error box, and the skip button closes the
// black window.
class NewCharacterMovie {
public:
    static constexpr const char* kMoviePath = "video\\welcome.avi";

    // Notes a character the character server has just made.
    static void Remember(uint32_t characterId);
    // Opens the movie window on the welcome movie when `characterId` was
    // made in this run and has not entered a map since; the character is
    // forgotten then. False when nothing was played.
    static bool PlayAtFirstEntry(uint32_t characterId);
};
