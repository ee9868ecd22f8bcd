#pragma once

#include <cstdint>
#include <string>

// The name texts of one actor, filled from the server's packets.
//
// Stand-in: the texts only; the game objects add the name-card holder and the
// packets that fill the cards.
struct CActorNameCard {
    std::string name;
    std::string partyName;
    std::string guildName;
    std::string guildPosition;
    std::string title;
    std::string extraLine;
    // How many bytes of the party name, guild name and guild position a name
    // tag shows.
    int32_t partyNameLength = 0;
    int32_t guildNameLength = 0;
    int32_t guildPositionLength = 0;
    // Not 0: the name tag shows no monster-rank icon.
    int32_t flag = 0;
};
