/*
 * Follows ground items from the record that fills them to their label, effects, sparkle, fall and
 * pick rectangle. Drop adds an item to the world and sends it the record; that message sets the
 * fields and launches the effects, so the managers, the message table and the item script must be
 * ready before it. Afterwards the test clock and OnProcess move the item on. The effect and item
 * info managers, the message table and the pick root are shared through global access, so the
 * fixture clears them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/CActorPickNode.h"
#include "world/CWorld.h"
#include "actor/CItem.h"
#include "data/CItemInfoMgr.h"
#include "data/ItemDesc.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"

namespace {

constexpr int32_t kGroundItemId = 77;
constexpr int32_t kGroundItemKind = 9501;

GROUND_ITEM_INFO GroundItem(int32_t falling, int32_t count, uint8_t identified) {
    GROUND_ITEM_INFO info;
    const std::string idText = std::to_string(kGroundItemKind);
    std::memcpy(info.idText.data(), idText.c_str(), idText.size() + 1);
    info.groundId = kGroundItemId;
    info.cellX = 3;
    info.cellY = 4;
    info.subX = 8;
    info.subY = 8;
    info.falling = falling;
    info.count = count;
    info.identified = identified;
    info.itemType = 2;
    return info;
}

class GroundItemTest : public testkit::ClientFolderTest {
protected:
    GroundItemTest() {
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        CEffectMgr::CreateInstance();
        ITEM_DESC& desc = GetItemDescForUpdate(kGroundItemKind);
        desc.identifiedDisplayName = "Crimson Potion";
        desc.unidentifiedDisplayName = "Red Bottle";
        std::string table;
        // Fills rows 0 to 182, so that the name and count format lands on row 183, from which the
        // label is built.
        for (int32_t id = 0; id < 183; ++id) table += "x#\r\n";
        table += "%s x %d#\r\n";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }
    ~GroundItemTest() override {
        // The loaded table is global, so it is read again from an emptied file rather than left
        // with these rows for the next test.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        CActorPickNode::GetRoot().Clear();
        m_world.ClearObjects();
        CEffectMgr::DestroyInstance();
        CItemInfoMgr::DestroyInstance();
        SetLiveGameMode(m_savedMode);
    }

    // A new item of the world, filled by message 4.
    CItem& Drop(const GROUND_ITEM_INFO& info) {
        auto* item = new CItem();
        m_world.AddItem(item);
        // The record travels as a pointer in the first argument, so it has to live until SendMsg
        // returns.
        item->SendMsg(nullptr, CItem::kMsgSetUp, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
        return *item;
    }

    std::vector<int32_t> OwnEffects(const CItem& item) const {
        std::vector<int32_t> ids;
        for (const CMorEffect* effect : item.GetEffectList()) ids.push_back(effect->GetEffectId());
        return ids;
    }

    // The ids of the effects the manager launched (negative ids are not
    // effects), each expected on the ground item and at the ground, not at
    // the start of the fall.
    static std::vector<int32_t> LaunchedOnGroundItem() {
        std::vector<int32_t> ids;
        for (const CEffectMgr::LaunchedEffect& effect : CEffectMgr::GetInstance()->GetLaunchedEffects()) {
            if (effect.effectId < 0) continue;
            ids.push_back(effect.effectId);
            EXPECT_EQ(effect.ownerId, kGroundItemId);
            EXPECT_FLOAT_EQ(effect.position.y, 0.0f);
        }
        return ids;
    }

    CGameMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
};

TEST_F(GroundItemTest, TheRecordGivesTheIdsTheCellAndALabelWithTheShownName) {
    CItem& item = Drop(GroundItem(0, 1, 0));
    EXPECT_EQ(item.m_groundId, kGroundItemId);
    EXPECT_EQ(item.m_itemId, kGroundItemKind);
    EXPECT_EQ(item.m_itemId16, static_cast<uint32_t>(kGroundItemKind & 0xFFFF));
    EXPECT_EQ(item.m_itemType, 2);
    EXPECT_EQ(item.m_identified, 0);
    EXPECT_EQ(item.m_cellX, 3);
    EXPECT_EQ(item.m_cellY, 4);
    EXPECT_EQ(item.m_label, "Red Bottle x 1");  // unidentified
    // Looked up before the next drop, which reuses ground id 77.
    EXPECT_EQ(m_world.GetItemByID(kGroundItemId), &item);

    CItem& known = Drop(GroundItem(0, 12, 1));
    EXPECT_EQ(known.m_label, "Crimson Potion x 12");
    EXPECT_EQ(item.m_hasShadow, 1);
    EXPECT_EQ(item.m_pickable, 1);
    EXPECT_EQ(item.m_fixedColor, 0xFFFFFF00u);
}

TEST_F(GroundItemTest, AnIdTextWithoutTerminatorIsCutAtTheEndOfItsField) {
    GROUND_ITEM_INFO info = GroundItem(0, 1, 1);
    // With the four digits below, the 32 characters leave no terminator. Reading stops after 31 of
    // them, so 28 zeros and 1, 2, 3 give 123, and the final 4 is given up instead of reading past
    // the field.
    info.idText.fill('0');
    info.idText[28] = '1';
    info.idText[29] = '2';
    info.idText[30] = '3';
    info.idText[31] = '4';  // no room left for a terminator
    CItem& item = Drop(info);
    EXPECT_EQ(item.m_itemId, 123);
    EXPECT_EQ(item.m_itemId16, 123u);
}

TEST_F(GroundItemTest, ALyingItemNeverMovesAndSparklesTwoTicksInEveryNinetyTwo) {
    CItem& item = Drop(GroundItem(0, 1, 1));
    const float height = item.m_pos.y;
    struct SparkleStep {
        double atMs;
        uint8_t sparkle;
    };
    // Time counts in ticks of 24 ms, and the sparkle shows on ticks 90 and 91 of a round of 92.
    // 2159 ms is still tick 89, 2160 is tick 90, 2207 tick 91 and 2208 tick 92, which starts the
    // next round; 4368 is tick 182, or 92 + 90.
    const std::vector<SparkleStep> steps = {{0.0, 0},    {2159.0, 0}, {2160.0, 1},
                                            {2207.0, 1}, {2208.0, 0}, {4368.0, 1}};
    double elapsed = 0.0;
    for (const SparkleStep& step : steps) {
        SCOPED_TRACE(step.atMs);
        m_clock.AdvanceMilliseconds(step.atMs - elapsed);
        elapsed = step.atMs;
        EXPECT_TRUE(item.OnProcess());
        EXPECT_EQ(item.m_useFixedColor, step.sparkle);
        EXPECT_FLOAT_EQ(item.m_pos.y, height);
    }
}

// Height grows toward negative y, so the item starts at -15, goes further below that number while
// it rises, and lands when y reaches 0. After 5 + 12 = 17 ticks it is still above the ground; tick
// 18 puts it at exactly 0 and clears the falling flag, and 100 more ticks do not move it.
TEST_F(GroundItemTest, ADroppedItemRisesThenLandsOnTheGround) {
    CItem& item = Drop(GroundItem(1, 1, 1));
    EXPECT_EQ(item.m_falling, 1);
    EXPECT_FLOAT_EQ(item.m_pos.y, -15.0f);  // 15 above the ground at height 0
    EXPECT_FLOAT_EQ(item.m_fallBase, -15.0f);
    m_clock.AdvanceMilliseconds(24.0 * 5);
    item.OnProcess();
    EXPECT_LT(item.m_pos.y, -15.0f);  // still rising
    EXPECT_EQ(item.m_falling, 1);
    m_clock.AdvanceMilliseconds(24.0 * 12);  // 17 ticks: just above the ground
    item.OnProcess();
    EXPECT_LT(item.m_pos.y, 0.0f);
    EXPECT_EQ(item.m_falling, 1);
    m_clock.AdvanceMilliseconds(24.0);
    item.OnProcess();
    EXPECT_FLOAT_EQ(item.m_pos.y, 0.0f);
    EXPECT_EQ(item.m_falling, 0);
    m_clock.AdvanceMilliseconds(2400.0);
    item.OnProcess();
    EXPECT_FLOAT_EQ(item.m_pos.y, 0.0f);
}

struct DropEffectCase {
    const char* name;
    uint8_t showEffect;
    uint16_t grade;
    bool managerKnowsGradeEffects;
    std::vector<int32_t> managerEffects;  // what the manager was asked for
    std::vector<int32_t> ownEffects;
};

// The effect id is 1186 plus the grade: 3 gives 1189, 5 gives 1191. Grades 0 and 6 give none. A
// request is recorded even if the manager's table cannot serve it, which is why the second case
// lists 1191 twice: asked of the manager, then made by the item.
TEST_F(GroundItemTest, TheGradeEffectComesFromTheManagerElseFromTheItem) {
    const std::vector<DropEffectCase> cases = {
        {"grade 3 by the manager", 1, 3, true, {1189}, {}},
        {"grade 5 by the item", 1, 5, false, {1191}, {1191}},  // the manager is asked first
        {"grade 0", 1, 0, true, {}, {}},
        {"grade 6", 1, 6, true, {}, {}},
        {"effects off", 0, 3, true, {}, {}},
    };
    for (const DropEffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case also starts with an empty launch list, so the ids of earlier
        // cases do not mix in.
        CEffectMgr::DestroyInstance();
        // The full registry serves the grade effects; a manager with an empty table serves none.
        if (c.managerKnowsGradeEffects) {
            CEffectMgr::CreateInstance();
        } else {
            CEffectMgr::CreateInstance({});
        }
        GROUND_ITEM_INFO info = GroundItem(1, 1, 1);
        info.showEffect = c.showEffect;
        info.grade = c.grade;
        CItem& item = Drop(info);
        EXPECT_EQ(LaunchedOnGroundItem(), c.managerEffects);
        EXPECT_EQ(OwnEffects(item), c.ownEffects);
        // The item starts 15 above the ground, at y -15, so an offset of +15 puts its own effect
        // on the ground: -15 + 15 = 0.
        for (const CMorEffect* effect : item.GetEffectList()) EXPECT_FLOAT_EQ(effect->GetOffset().y, 15.0f);
    }
}

// The item info script names the item's own drop effect; it comes before
// the grade effect and is launched only while the record shows effects.
TEST_F(GroundItemTest, TheItemsDropEffectComesFromTheItemInfoBeforeTheGradeEffect) {
    constexpr int32_t kDropEffect = 1300;
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    // Maps item 9501 to effect 1300. The file has to be written before LoadScript reads it.
    testkit::WriteDiskFile(m_client.File(CItemInfoMgr::kScriptName),
                           "function main()\n"
                           "  AddItemEffectInfo(" +
                               std::to_string(kGroundItemKind) + ", " + std::to_string(kDropEffect) +
                               ")\n"
                               "  return true, \"good\"\n"
                               "end\n");
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->LoadScript());
    // Grade 6 has no effect of its own, so 1300 stands alone; grade 2 adds 1186 + 2 = 1188 after
    // it. With effects off, both are left out.
    const std::vector<DropEffectCase> cases = {
        {"drop effect alone with grade 6", 1, 6, true, {kDropEffect}, {}},
        {"drop effect then grade 2", 1, 2, true, {kDropEffect, 1188}, {}},
        {"drop effect by the item", 1, 0, false, {kDropEffect}, {kDropEffect}},
        {"effects off", 0, 2, true, {}, {}},
    };
    for (const DropEffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEffectMgr::DestroyInstance();
        // The full registry serves the drop effect (a clip) and the grade effects.
        if (c.managerKnowsGradeEffects) {
            CEffectMgr::CreateInstance();
        } else {
            CEffectMgr::CreateInstance({});
        }
        GROUND_ITEM_INFO info = GroundItem(1, 1, 1);
        info.showEffect = c.showEffect;
        info.grade = c.grade;
        CItem& item = Drop(info);
        EXPECT_EQ(LaunchedOnGroundItem(), c.managerEffects);
        EXPECT_EQ(OwnEffects(item), c.ownEffects);
    }

    // An item that the script never names has no drop effect.
    CEffectMgr::DestroyInstance();
    CEffectMgr::CreateInstance();
    GROUND_ITEM_INFO other = GroundItem(0, 1, 1);
    // Five bytes cover the four digits and the terminator. Effects are switched on for this item,
    // so the empty launch list is not the work of the switch.
    std::memcpy(other.idText.data(), "9502", 5);
    other.groundId = kGroundItemId + 1;
    other.showEffect = 1;
    Drop(other);
    EXPECT_TRUE(CEffectMgr::GetInstance()->GetLaunchedEffects().empty());
}

TEST_F(GroundItemTest, ASmallSpriteStillGetsAPickRectangleOfTheMinimumSize) {
    CActorPickNode& root = CActorPickNode::GetRoot();
    root.Build(0, 0, 0, 640, 480);
    CItem& item = Drop(GroundItem(0, 1, 1));
    LayerDrawParam bounds;
    bounds.Init(110.0f, 100.0f, 100.0f, 110.0f, 0.25f);  // left and right swapped
    // The sides are put in order: 100 to 110 is 10 wide, so it is widened to 34 around its middle
    // 105, which gives 88 to 122 both ways. The depth is 300 plus the sprite's 0.25, and the
    // screen position is the point passed in, not one taken from the rectangle.
    item.RegisterPickRect(bounds, 105.0f, 108.0f);
    ASSERT_EQ(root.GetEntries().size(), 1u);
    const PICK_ENTRY& entry = *root.GetEntries().front();
    EXPECT_FLOAT_EQ(entry.left, 88.0f);
    EXPECT_FLOAT_EQ(entry.right, 122.0f);
    EXPECT_FLOAT_EQ(entry.top, 88.0f);
    EXPECT_FLOAT_EQ(entry.bottom, 122.0f);
    EXPECT_FLOAT_EQ(entry.depth, 300.25f);
    EXPECT_FLOAT_EQ(entry.depthAgain, 300.25f);
    EXPECT_EQ(entry.id, kGroundItemId);
    EXPECT_EQ(entry.subject, CItem::kPickSubject);
    EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(item.GetScreenX(), 105);
    EXPECT_EQ(item.GetScreenY(), 108);
    // The point 90, 90 lies outside the sprite but inside the widened rectangle.
    const PICK_ENTRY* picked = root.Pick(90, 90);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->id, kGroundItemId);

    // A large sprite keeps its size; an item that cannot be picked adds nothing.
    root.Build(0, 0, 0, 640, 480);
    // 100 by 200 is already above the minimum, so the edges stay as they are.
    bounds.Init(10.0f, 20.0f, 110.0f, 220.0f, 0.5f);
    item.RegisterPickRect(bounds, 0.0f, 0.0f);
    ASSERT_EQ(root.GetEntries().size(), 1u);
    EXPECT_FLOAT_EQ(root.GetEntries().front()->left, 10.0f);
    EXPECT_FLOAT_EQ(root.GetEntries().front()->bottom, 220.0f);
    root.Build(0, 0, 0, 640, 480);
    item.m_pickable = 0;
    item.RegisterPickRect(bounds, 0.0f, 0.0f);
    EXPECT_TRUE(root.GetEntries().empty());
}

}  // namespace
