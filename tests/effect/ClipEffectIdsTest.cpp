#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effect/CEffect.h"
#include "effect/ClipEffectIds.h"

namespace {

struct ClipIdSetCase {
    int32_t effectId;
    bool hat;
    bool ownerAnchored;
    bool persistentLooping;
    bool loopingOnly;
    bool ownerBound;
};

TEST(ClipEffectIdsTest, IdSetMembershipAtTheEdgesOfTheLists) {
    const std::vector<ClipIdSetCase> cases = {
        // id   hat    anchor persist loop   owner
        {141, false, false, false, false, true},   {998, false, false, false, true, true},
        {1011, false, false, false, false, false}, {1012, true, false, true, false, true},
        {1033, false, false, false, false, false}, {1036, true, false, true, false, true},
        {1037, false, false, false, false, false}, {1088, false, false, false, false, false},
        {1090, false, true, false, true, false},   {1095, true, false, true, false, true},
        {1119, false, true, false, true, true},    {1221, false, true, false, true, true},
        {1244, false, false, false, true, false},  {1253, false, false, false, true, false},
        {1254, false, false, false, false, false}, {1300, false, false, false, false, true},
        {1309, false, false, false, false, true},  {1310, false, false, false, false, false},
        {1314, false, true, false, false, false},  {1362, false, true, true, false, true},
        {1412, false, false, true, false, false},  {1446, false, false, true, false, false},
        {1476, false, false, false, false, true},  {1543, false, false, true, false, false},
        {1584, false, false, false, false, false}, {1594, false, false, false, false, false},
        {1599, false, true, true, false, true},    {1611, false, true, true, false, true},
        {1616, false, true, true, false, true},    {1617, false, false, false, false, false},
        {1654, false, true, true, false, true},    {1706, false, false, false, false, false},
        {1708, false, true, false, false, false},  {1731, false, true, false, false, false},
        {1732, false, false, false, false, false}, {1933, false, false, false, false, false},
        {1934, true, false, true, false, true},    {25000, true, false, true, false, true},
    };
    for (const ClipIdSetCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        EXPECT_EQ(IsHatEffectId(c.effectId), c.hat);
        EXPECT_EQ(IsOwnerAnchoredClipId(c.effectId), c.ownerAnchored);
        EXPECT_EQ(IsPersistentLoopingClipId(c.effectId), c.persistentLooping);
        EXPECT_EQ(IsLoopingOnlyClipId(c.effectId), c.loopingOnly);
        EXPECT_EQ(IsOwnerBoundClipId(c.effectId), c.ownerBound);
    }
}

// A cue's events as "kind sound frame" lines.
std::vector<std::string> ClipCueLines(const ClipLaunchCue& cue) {
    std::vector<std::string> lines;
    for (const ClipLaunchEvent& event : cue.events)
        lines.push_back(std::to_string(event.kind) + " " +
                        (event.soundName != nullptr ? event.soundName : "-") + " " +
                        std::to_string(event.frame));
    return lines;
}

struct ClipCueCase {
    int32_t effectId;
    int32_t renderFlags;
    std::vector<std::string> events;
};

TEST(ClipEffectIdsTest, LaunchCuesGiveTheSoundsShakesAndFlagsOfTheirIds) {
    const int32_t keep = ClipLaunchCue::kKeepRenderFlags;
    const std::vector<ClipCueCase> cases = {
        {207, keep, {"0 _heal_effect.wav 0"}},
        {211, keep, {"0 effect\\흡기.wav 0"}},
        {1162,
         keep,
         {"0 effect\\wizard_meteo.wav 0", "0 effect\\hunter_blastmine.wav 0",
          "0 effect\\hunter_blastmine.wav 10", "0 effect\\wizard_meteo.wav 20",
          "0 effect\\wizard_meteo.wav 50", "0 effect\\wizard_meteo.wav 80", "0 effect\\wizard_meteo.wav 100",
          "0 effect\\wizard_meteo.wav 130", "0 effect\\wizard_meteo.wav 140",
          "0 effect\\wizard_meteo.wav 180", "0 effect\\wizard_meteo.wav 200", "1 - 50", "1 - 100", "1 - 150",
          "1 - 200", "1 - 250"}},
        {1163, keep, {"0 effect\\wizard_meteor.wav 0", "1 - 40"}},
        {1395, 13, {"0 effect\\EF_Bash.wav 0", "0 effect\\rog_intimidate.wav 35"}},
        {1424,
         keep,
         {"0 effect\\mon_맹룡과강.wav 5", "0 effect\\mon_맹룡과강.wav 5", "0 effect\\mon_맹룡과강.wav 5"}},
        {1426, 13, {"0 effect\\EF_BeginSpell.wav 0"}},
        {1561, keep, {"0 effect\\프레셔.wav 3", "0 effect\\S바레티르스피어.wav 22", "1 - 22"}},
        {1581, keep, {"0 effect\\EF_BeginSpell.wav 0"}},
        {1582, 13, {}},
        {1607, 517, {}},
        {1609, 517, {"1 - 180"}},
        {1611, 5, {}},
        {1702, 13, {"0 effect\\wizard_fire_pillar_b.wav 15", "1 - 20"}},
        {1731, 13, {}},
    };
    for (const ClipCueCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        const ClipLaunchCue* cue = FindClipLaunchCue(c.effectId);
        ASSERT_NE(cue, nullptr);
        EXPECT_EQ(cue->renderFlags, c.renderFlags);
        EXPECT_EQ(ClipCueLines(*cue), c.events);
    }
    // Not in the table: no cue, the chance sound of 1161 and the script hats.
    for (int32_t effectId : {203, 212, 1161, 1425, 1583, 1732, 1934})
        EXPECT_EQ(FindClipLaunchCue(effectId), nullptr) << effectId;
}

}  // namespace
