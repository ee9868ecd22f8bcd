/*
 * Joins the target groups into one list, in the order of the braces below, which is also the order
 * in which the driver lists and runs them.
 */
#include "FuzzTarget.h"

namespace fuzz {

std::vector<FuzzTarget> AllFuzzTargets() {
    std::vector<FuzzTarget> targets;
    const auto groups = {SpriteTargets,         ImageAndSoundTargets, WorldAndModelTargets,
                         ArchiveAndTextTargets, ClientStateTargets,   ScriptTargets,
                         InterfaceTargets,      ConnectionTargets,    ReplayTargets,
                         QuestDataTargets,      ItemDataTargets,      WorldDataTargets,
                         GuildDataTargets,      LoginPacketTargets,   DispatchTargets,
                         WebAnswerTargets,      ServiceWindowTargets,
                         BrowserMessageTargets};
    for (auto group : groups) {
        std::vector<FuzzTarget> more = group();
        // `more` is a local result that is dropped next, so moving spares a copy of each name and
        // its two function objects.
        for (FuzzTarget& target : more) targets.push_back(std::move(target));
    }
    return targets;
}

}  // namespace fuzz
