// Every skill-use recipe of tests/expected/skill_use_recipes.tsv, delivered
// as a notice through the game's dispatch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "SkillUseNoticeHarness.h"
#include "effect/CEffectMgr.h"
#include "platform/CodePage.h"
#include "support/ExpectedRows.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

using skillusetest::kSkillUseCasterId;
using skillusetest::kSkillUseTargetId;

constexpr uint32_t kSkillUseAbsentId = 990001;
constexpr int32_t kSkillUseDropEffect = 109;

// "a, b" of a rows-file column; "-" is an empty list.
std::vector<std::string> ColumnList(const std::string& column) {
    std::vector<std::string> items;
    if (column == "-") return items;
    size_t start = 0;
    while (true) {
        const size_t end = column.find(',', start);
        items.push_back(column.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

// The text before '@' of every item.
std::vector<std::string> WithoutPlaces(const std::vector<std::string>& items) {
    std::vector<std::string> names;
    for (const std::string& item : items) names.push_back(item.substr(0, item.rfind('@')));
    return names;
}

// The numbers written in a text, as words; "a to b" names every number
// from a to b.
std::set<std::string> NumbersIn(const std::string& text) {
    std::set<std::string> numbers;
    std::string current;
    std::string previous;
    size_t previousEnd = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : ' ';
        if (c >= '0' && c <= '9') {
            current += c;
            continue;
        }
        if (current.empty()) continue;
        numbers.insert(current);
        if (!previous.empty() && text.compare(previousEnd, 4, " to ") == 0 &&
            previousEnd + 4 + current.size() == at) {
            for (int32_t n = std::stoi(previous); n < std::stoi(current); ++n)
                numbers.insert(std::to_string(n));
        }
        previous = current;
        previousEnd = at;
        current.clear();
    }
    return numbers;
}

class SkillUseRecipeRowsTest : public skillusetest::SkillUseNoticeFixture {
protected:
    // What one notice leaves behind, from a clean start.
    struct Trace {
        std::vector<std::string> caster, target, player, launches, sounds;
        size_t quakes = 0;

        bool IsEmpty() const {
            return caster.empty() && target.empty() && player.empty() && launches.empty() && sounds.empty() &&
                   quakes == 0;
        }
    };

    // `items` without one of each item of `notice`, in their order.
    static std::vector<std::string> Without(std::vector<std::string> items,
                                            const std::vector<std::string>& notice) {
        for (const std::string& item : notice) {
            const auto found = std::find(items.begin(), items.end(), item);
            if (found != items.end()) items.erase(found);
        }
        return items;
    }

    // What the recipe of one notice leaves: what the notice leaves when it
    // shows its skill, less what it leaves when it does not (the notice's
    // own steps, such as the motion state it gives the caster, whose state
    // launches its own effect).
    Trace RecipeOf(int32_t skillId, uint32_t casterId, uint32_t targetId) {
        const Trace notice = Deliver(skillId, casterId, targetId, 0);
        Trace trace = Deliver(skillId, casterId, targetId, 1);
        trace.caster = Without(trace.caster, notice.caster);
        trace.target = Without(trace.target, notice.target);
        trace.player = Without(trace.player, notice.player);
        trace.launches = Without(trace.launches, notice.launches);
        trace.sounds = Without(trace.sounds, notice.sounds);
        trace.quakes -= std::min(trace.quakes, notice.quakes);
        return trace;
    }

    // Ends every effect the actor holds, through the actor's own drop message.
    static void DropEffects(CGameActor& actor) {
        while (!actor.GetEffectList().empty()) {
            const CMorEffect* effect = actor.GetEffectList().front();
            const size_t before = actor.GetEffectList().size();
            actor.SendMsg(nullptr, kSkillUseDropEffect, effect == nullptr ? -1 : effect->GetEffectId(), 0, 0,
                          0);
            ASSERT_LT(actor.GetEffectList().size(), before);
        }
    }

    Trace Deliver(int32_t skillId, uint32_t casterId, uint32_t targetId, uint8_t show) {
        DropEffects(*m_caster);
        DropEffects(*m_target);
        DropEffects(Player());
        m_launch.sounds.clear();
        m_mode.modeMessages.clear();
        const size_t launchesBefore = CEffectMgr::GetInstance()->GetLaunchedEffects().size();
        SkillUseNoticeFixture::Deliver(Notice(static_cast<uint16_t>(skillId), 5, targetId, casterId, show));
        Trace trace;
        trace.caster = WithoutPlaces(EffectsOf(*m_caster));
        trace.target = WithoutPlaces(EffectsOf(*m_target));
        trace.player = WithoutPlaces(EffectsOf(Player()));
        const std::vector<std::string> launches = ManagerLaunches();
        trace.launches =
            WithoutPlaces({launches.begin() + static_cast<std::ptrdiff_t>(launchesBefore), launches.end()});
        for (const std::string& sound : WithoutPlaces(m_launch.sounds))
            trace.sounds.push_back(platform::CodePageToUtf8(platform::kCodePageKorean, sound));
        trace.quakes = ModeMessages(122).size();
        return trace;
    }

    // The recipes that scatter their effects draw from the process random source.
    testkit::ScriptedRandom m_random{0};
    testkit::ScopedServices m_services{platform::Services{.random = &m_random}};
};

// A recipe of plain steps leaves exactly what its row lists; any other
// recipe launches only effects its text names and plays only sounds it
// quotes; without the actor it needs, a recipe does nothing at all.
TEST_F(SkillUseRecipeRowsTest, EverySkillRunsTheRecipeOfItsRow) {
    std::set<int32_t> skills;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("skill_use_recipes.tsv")) {
        ASSERT_EQ(row.size(), 9u);
        const std::string& needs = row[1];
        const std::string& recipe = row[2];
        for (const int32_t skillId : testkit::ExpandIdList(row[0])) {
            SCOPED_TRACE("skill " + std::to_string(skillId) + ": " + recipe);
            EXPECT_TRUE(skills.insert(skillId).second) << "in two rows";
            const Trace trace = RecipeOf(skillId, kSkillUseCasterId, kSkillUseTargetId);
            if (row[3] != "*") {
                EXPECT_EQ(trace.caster, ColumnList(row[3]));
                EXPECT_EQ(trace.target, ColumnList(row[4]));
                EXPECT_EQ(trace.player, ColumnList(row[5]));
                EXPECT_EQ(trace.launches, ColumnList(row[6]));
                EXPECT_EQ(trace.sounds, ColumnList(row[7]));
                EXPECT_EQ(trace.quakes, static_cast<size_t>(testkit::ParseNumber(row[8])));
            } else {
                const std::set<std::string> named = NumbersIn(recipe);
                for (const std::vector<std::string>* effects :
                     {&trace.caster, &trace.target, &trace.player}) {
                    for (const std::string& effect : *effects) {
                        EXPECT_EQ(named.count(effect), 1u) << effect;
                    }
                }
                for (const std::string& launch : trace.launches) {
                    EXPECT_EQ(named.count(launch.substr(launch.find(':') + 1)), 1u) << launch;
                }
                for (const std::string& sound : trace.sounds) {
                    EXPECT_NE(recipe.find("\"" + sound + "\""), std::string::npos) << sound;
                }
            }
            if (needs.find('C') != std::string::npos) {
                EXPECT_TRUE(RecipeOf(skillId, kSkillUseAbsentId, kSkillUseTargetId).IsEmpty())
                    << "without caster";
            }
            if (needs.find('T') != std::string::npos) {
                EXPECT_TRUE(RecipeOf(skillId, kSkillUseCasterId, kSkillUseAbsentId).IsEmpty())
                    << "without target";
            }
        }
    }
    EXPECT_EQ(skills.size(), 433u);
}

}  // namespace
