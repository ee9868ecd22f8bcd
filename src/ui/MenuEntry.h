#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One line of a popup menu that a window offers: the text shown and the
// command the window runs when the line is chosen.
struct MenuEntry {
    MenuEntry(std::string lineText, int32_t lineCommand) : text(std::move(lineText)), command(lineCommand) {}

    std::string text;
    int32_t command = 0;
};
