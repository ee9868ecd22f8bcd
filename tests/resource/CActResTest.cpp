/*
 * Checks how CActRes reads action files of versions 0x0100 to 0x0205, how it turns clip offsets
 * into image corners, and what it answers for indexes outside the loaded data. A test builds the
 * bytes with ActionWriter, and Load writes them below data/sprite and reads them into m_action. A
 * 0x0205 clip brings its image size along, while a 0x0204 file takes it from the sprite of the
 * same name, fetched through the process-wide cache that the fixture fills with types and empties
 * again. The failure tests load a good file first, to show that a refused one leaves it in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "resource/SpriteHalving.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;

// An index of -1 stands for no image, which keeps the offset as written. Type 0 picks from the
// indexed images of the sprite and type 1 from the true-colour ones.
ActionFileClip Clip(int32_t x, int32_t y, int32_t spriteIndex, int32_t spriteType = 0) {
    ActionFileClip record;
    record.clip.x = x;
    record.clip.y = y;
    record.clip.spriteIndex = spriteIndex;
    record.clip.spriteType = spriteType;
    return record;
}

// The rectangles, event id and attach points keep their initial values, and tests that need others
// set them on the result.
ActionFileMotion MotionWith(const std::vector<ActionFileClip>& clips) {
    ActionFileMotion motion;
    motion.clips = clips;
    return motion;
}

class CActResTest : public testkit::ClientFolderTest {
protected:
    CActResTest() {
        // The companion sprites come through the process-wide cache.
        RegisterSprResType(CResourceCache::GetInstance());
        RegisterActResType(CResourceCache::GetInstance());
    }
    // The cache outlives the fixture, so a sprite kept from one test could supply image sizes to
    // the next one. The window manager is global as well, and its pending chat lines are taken out
    // for the same reason.
    ~CActResTest() override {
        CResourceCache::GetInstance().ReleaseAll();
        g_windowMgr.TakePendingChatLines();
    }

    void WriteData(const std::string& relative, const std::string& bytes) {
        testkit::WriteDiskFile(m_client.File("data/sprite/" + relative), bytes);
    }

    // Writes sprite\<name> and loads it into m_action.
    bool Load(const std::string& bytes, const std::string& name = "a.act") {
        // The file goes to data/sprite on disk, while the resource name below is relative to the
        // data folder. Both must lead to the same file.
        WriteData(name, bytes);
        return m_action.Load("sprite\\" + name);
    }

    ScopedFullSizeSprites m_fullSize;
    CActRes m_action;
};

TEST_F(CActResTest, FirstVersionTakesDefaultsAndOffsetsAsRead) {
    ActionFileMotion motion = MotionWith({Clip(-12, 34, 0)});
    motion.clips[0].clip.flags = 1;
    motion.rect1 = {1, 2, 3, 4};
    motion.rect2 = {-5, -6, -7, -8};
    // The second action has no motions at all, which the format allows.
    ASSERT_TRUE(Load(ActionWriter(0x0100).Action({motion, motion}).Action({}).Bytes()));

    EXPECT_EQ(m_action.GetActionCount(), 2);
    EXPECT_EQ(m_action.GetMotionCount(0), 2);
    const CMotion& first = m_action.GetMotion(0, 0);
    EXPECT_EQ(first.rect1, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(first.rect2, (std::array<int32_t, 4>{-5, -6, -7, -8}));
    EXPECT_EQ(first.clipCount, 1);
    // This version stores no event, and -1 marks a motion without one.
    EXPECT_EQ(first.eventId, -1);
    EXPECT_EQ(first.attachCount, 0);
    const CSprClip& clip = first.GetClip(0);
    EXPECT_EQ(clip.x, -12);
    EXPECT_EQ(clip.y, 34);
    EXPECT_EQ(clip.flags, 1u);
    EXPECT_EQ(clip.colour, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(clip.zoomX, 1.0f);
    EXPECT_EQ(clip.zoomY, 1.0f);
    EXPECT_EQ(clip.angle, 0);
    EXPECT_EQ(clip.spriteType, 0);
    EXPECT_EQ(m_action.GetDelay(0), 4.0f);
    EXPECT_EQ(m_action.GetDelay(1), 4.0f);
    EXPECT_EQ(m_action.GetEventName(0), "");
    EXPECT_EQ(m_action.GetMaxClipCount(), 1);
    EXPECT_EQ(m_action.GetFileName(), "a.act");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

struct LayoutCase {
    uint16_t version;
    bool clipExtras;    // colour, zoom, angle and type are in the file
    float zoomY;        // one zoom for both axes before 0x0204
    int32_t eventId;    // read from 0x0201 on
    bool eventNames;    // from 0x0201 on
    float delay;        // from 0x0202 on
    bool attachPoints;  // from 0x0203 on
};

class CActResLayoutTest : public CActResTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CActResLayoutTest, ReadsTheFieldsOfEachVersion) {
    const LayoutCase& test = GetParam();
    // With sprite index -1 no image size applies, so the offsets 7 and 8 can be compared directly
    // in each version.
    ActionFileMotion motion = MotionWith({Clip(7, 8, -1, 1)});
    CSprClip& written = motion.clips[0].clip;
    written.colour = {1, 2, 3, 4};
    written.zoomX = 1.5f;
    written.zoomY = 2.5f;
    written.angle = 30;
    motion.eventId = 1;
    motion.attachPoints = {{3, 4, 5}, {-6, 7, 8}};
    ASSERT_TRUE(Load(ActionWriter(test.version)
                         .Action({motion})
                         .Action({motion, motion})
                         .EventName("atk")
                         .EventName("hit")
                         .Delays({test.delay, 6.0f})
                         .Bytes()));

    ASSERT_EQ(m_action.GetActionCount(), 2);
    EXPECT_EQ(m_action.GetMotionCount(1), 2);
    // This is the last motion of the last action, so it is right only if the records before it
    // were consumed at their exact size for the version.
    const CMotion& read = m_action.GetMotion(1, 1);
    const CSprClip& clip = read.GetClip(0);
    EXPECT_EQ(clip.x, 7);  // no image: the offset stays as read
    EXPECT_EQ(clip.y, 8);
    EXPECT_EQ(clip.spriteIndex, -1);
    if (test.clipExtras) {
        EXPECT_EQ(clip.colour, (std::array<uint8_t, 4>{1, 2, 3, 4}));
        EXPECT_EQ(clip.zoomX, 1.5f);
        EXPECT_EQ(clip.angle, 30);
        EXPECT_EQ(clip.spriteType, 1);
    } else {
        // Type 1 was written, but this version has no field for it, so the default 0 is expected.
        EXPECT_EQ(clip.spriteType, 0);
    }
    EXPECT_EQ(clip.zoomY, test.zoomY);
    EXPECT_EQ(read.eventId, test.eventId);
    EXPECT_EQ(m_action.GetEventName(1), test.eventNames ? "hit" : "");
    EXPECT_EQ(m_action.GetDelay(0), test.delay);
    // The second delay is 6 in the file whatever the case. Before 0x0202 delays are not stored and
    // each action answers 4.
    EXPECT_EQ(m_action.GetDelay(1), test.version >= 0x0202 ? 6.0f : 4.0f);
    if (test.attachPoints) {
        ASSERT_EQ(read.attachPoints.size(), 2u);
        EXPECT_EQ(read.attachCount, 2);
        EXPECT_EQ(read.attachPoints[1].x, -6);
        EXPECT_EQ(read.attachPoints[1].y, 7);
        EXPECT_EQ(read.attachPoints[1].attr, 8);
    } else {
        EXPECT_TRUE(read.attachPoints.empty());
        EXPECT_EQ(read.attachCount, 0);
    }
}

// The last two rows expect the same. What 0x0205 adds is the recorded image size, which has no
// effect on a clip without an image.
INSTANTIATE_TEST_SUITE_P(Versions, CActResLayoutTest,
                         ::testing::Values(LayoutCase{0x0100, false, 1.0f, -1, false, 4.0f, false},
                                           LayoutCase{0x0200, true, 1.5f, -1, false, 4.0f, false},
                                           LayoutCase{0x0201, true, 1.5f, 1, true, 4.0f, false},
                                           LayoutCase{0x0202, true, 1.5f, 1, true, 2.0f, false},
                                           LayoutCase{0x0203, true, 1.5f, 1, true, 2.0f, true},
                                           LayoutCase{0x0204, true, 2.5f, 1, true, 2.0f, true},
                                           LayoutCase{0x0205, true, 2.5f, 1, true, 2.0f, true}));

// The result is (offset - half x zoom) / zoom, truncated, where half is the size divided by two
// and rounded up, so 7 gives 4. A halved image counts with twice its stored size: 3 becomes 6,
// half is 3, and 10 moves to 7.
TEST(CActResOffsetTest, AdjustClipOffsetMovesToTheUnzoomedCorner) {
    const struct {
        int32_t offset;
        int32_t size;
        float zoom;
        int32_t halved;
        int32_t expected;
    } cases[] = {
        {10, 7, 2.0f, 0, 1},                          // (10 - 4 * 2) / 2
        {10, 3, 1.0f, 1, 7},                          // a halved image of 3 is drawn 6 wide
        {3, 4, 2.0f, 0, 0},                           // -0.5 truncates toward zero
        {-5, 4, 0.5f, 0, -12},                        // (-5 - 2 * 0.5) / 0.5
        {7, 0, 1.0f, 0, 7},    {10, 5, 0.0f, 0, 10},  // zero zoom keeps the offset
    };
    for (const auto& test : cases) {
        // Each row runs once per axis with the other size at 0, so a width applied to y, or a
        // height to x, would show.
        CSprClip horizontal;
        horizontal.x = test.offset;
        horizontal.zoomX = test.zoom;
        CActRes::AdjustClipOffset(horizontal, test.size, 0, test.halved, 0);
        EXPECT_EQ(horizontal.x, test.expected) << test.offset << " " << test.size << " " << test.zoom;

        CSprClip vertical;
        vertical.y = test.offset;
        vertical.zoomY = test.zoom;
        CActRes::AdjustClipOffset(vertical, 0, test.size, 0, test.halved);
        EXPECT_EQ(vertical.y, test.expected) << test.offset << " " << test.size << " " << test.zoom;
    }
}

TEST_F(CActResTest, LatestVersionConvertsWithTheRecordedSize) {
    ActionFileClip clip = Clip(10, 20, 0);
    clip.clip.zoomX = 2.0f;
    // No sprite file is written here, so the size can only come from the clip. x is (10 - 4 x 2) /
    // 2 = 1 and y, unzoomed, is 20 - 3 = 17.
    clip.width = 7;
    clip.height = 5;
    ASSERT_TRUE(Load(ActionWriter(0x0205).Action({MotionWith({clip})}).Bytes()));
    EXPECT_EQ(m_action.GetMotion(0, 0).GetClip(0).x, 1);
    EXPECT_EQ(m_action.GetMotion(0, 0).GetClip(0).y, 17);
}

TEST_F(CActResTest, OlderVersionsConvertWithTheCompanionSpriteImages) {
    // Loaded while horizontal halving is in force: the indexed 6 x 4 image is
    // stored 3 wide, the true-colour 5 x 3 image 2 wide.
    SetSpriteHalving({true, false});
    WriteData("a.spr", testkit::SpriteWriter(0x0201)
                           .CodedImage(6, 4, {0x00, 24})
                           .TrueColourImage(5, 3, std::vector<uint32_t>(15))
                           .Bytes());
    ActionFileClip zoomed = Clip(10, 20, 0);
    zoomed.clip.zoomX = 2.0f;
    // In order: the indexed image, the true-colour image, an index past the sprite's images, no
    // image, and the indexed image at double zoom.
    const std::vector<ActionFileClip> clips = {Clip(10, 20, 0), Clip(10, 20, 0, 1), Clip(10, 20, 5),
                                               Clip(10, 20, -1), zoomed};
    ASSERT_TRUE(Load(ActionWriter(0x0204).Action({MotionWith(clips)}).Bytes()));

    const CMotion& motion = m_action.GetMotion(0, 0);
    EXPECT_EQ(motion.GetClip(0).x, 7);  // W = 6
    EXPECT_EQ(motion.GetClip(0).y, 18);
    // Halving stores 5 as 2, and doubling gives back only 4, so half is 2 and x is 8. The full
    // width of 5 would have given 10 - 3 = 7.
    EXPECT_EQ(motion.GetClip(1).x, 8);  // W = 4 (2 stored, halved)
    EXPECT_EQ(motion.GetClip(1).y, 18);
    EXPECT_EQ(motion.GetClip(2).x, 10);  // no such image
    EXPECT_EQ(motion.GetClip(3).x, 10);  // no image at all
    EXPECT_EQ(motion.GetClip(4).x, 2);   // (10 - 3 * 2) / 2
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CActResTest, MissingCompanionSpriteKeepsTheOffsets) {
    // A missing sprite does not fail the load. The clip merely keeps its offsets, because there is
    // no size to convert with.
    ASSERT_TRUE(Load(ActionWriter(0x0203).Action({MotionWith({Clip(10, 20, 0)})}).Bytes(), "lonely.act"));
    EXPECT_EQ(m_action.GetMotion(0, 0).GetClip(0).x, 10);
    EXPECT_EQ(m_action.GetMotion(0, 0).GetClip(0).y, 20);
}

TEST_F(CActResTest, OutOfRangeQueriesAnswerTheSharedDefaults) {
    ActionFileMotion motion = MotionWith({Clip(1, 1, 3)});
    motion.eventId = 2;
    ASSERT_TRUE(Load(ActionWriter(0x0202)
                         .Action({motion, MotionWith({Clip(2, 2, 3)}), MotionWith({Clip(3, 3, 3)})})
                         .Action({})
                         .Delays({3.0f, 5.0f})
                         .Bytes()));

    // Inside an action that has motions, a bad motion index falls back to motion 0 and not to the
    // empty default.
    EXPECT_EQ(m_action.GetMotion(0, 5).GetClip(0).x, 1);  // motion 0
    EXPECT_EQ(m_action.GetMotion(0, -1).GetClip(0).x, 1);
    EXPECT_EQ(m_action.GetMotion(0, 2).GetClip(0).x, 3);
    const CMotion& empty = m_action.GetMotion(1, 0);
    EXPECT_TRUE(empty.clips.empty());
    // The shared empty motion has event id 0, unlike a motion read from a version without events,
    // which has -1.
    EXPECT_EQ(empty.eventId, 0);
    EXPECT_EQ(empty.clipCount, 0);
    // Comparing addresses proves that an empty action and a missing one answer with one and the
    // same object.
    EXPECT_EQ(&m_action.GetMotion(7, 0), &empty);
    EXPECT_EQ(&m_action.GetMotion(-1, 0), &empty);
    EXPECT_EQ(m_action.GetMotionCount(0), 3);
    // An empty or missing action still reports one motion, so a frame number can be taken modulo
    // this count without dividing by zero.
    EXPECT_EQ(m_action.GetMotionCount(1), 1);
    EXPECT_EQ(m_action.GetMotionCount(9), 1);
    EXPECT_TRUE(m_action.GetAction(2).empty());
    EXPECT_EQ(m_action.GetDelay(1), 5.0f);
    EXPECT_EQ(m_action.GetDelay(2), 4.0f);
    EXPECT_EQ(m_action.GetDelay(-1), 4.0f);
    EXPECT_EQ(m_action.GetEventName(-1), "");

    // Motion 0 holds a single clip, so index 1 is already outside and gets the shared default: no
    // image, white, unzoomed.
    const CSprClip& none = m_action.GetMotion(0, 0).GetClip(1);
    EXPECT_EQ(none.spriteIndex, -1);
    EXPECT_EQ(none.colour, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(none.zoomX, 1.0f);
    EXPECT_EQ(&m_action.GetMotion(0, 0).GetClip(-1), &none);
}

TEST_F(CActResTest, EventNameFillingAllBytesIsTakenWhole) {
    // A name of 40 characters leaves no room for a terminating zero, so the reader has to stop at
    // the field's width and not search on for one.
    const std::string full(40, 'e');
    ASSERT_TRUE(Load(ActionWriter(0x0201).Action({}).EventName("atk").EventName(full).Bytes()));
    EXPECT_EQ(m_action.GetEventName(0), "atk");
    EXPECT_EQ(m_action.GetEventName(1), full);
    EXPECT_EQ(m_action.GetEventName(2), "");
    EXPECT_EQ(m_action.GetEventCount(), 2);
}

TEST_F(CActResTest, EventCountKeepsEmptyNamesInsideTheTable) {
    // The empty name keeps its slot, so "hit" stays at index 2. Dropping it would shift the names
    // after it.
    ASSERT_TRUE(Load(ActionWriter(0x0201).Action({}).EventName("atk").EventName("").EventName("hit").Bytes()));
    EXPECT_EQ(m_action.GetEventCount(), 3);
    EXPECT_EQ(m_action.GetEventName(1), "");
    EXPECT_EQ(m_action.GetEventName(2), "hit");
}

TEST_F(CActResTest, ClipsBeyondTheLimitAreReadAndDropped) {
    std::vector<ActionFileClip> clips;
    // x carries the clip's own index, so a lookup shows which clip was kept. Sprite index -1
    // leaves x unconverted.
    for (int32_t i = 0; i < 1001; ++i) clips.push_back(Clip(i, 0, -1));
    ActionFileMotion crowded = MotionWith(clips);
    crowded.eventId = 0;
    crowded.attachPoints = {{1, 2, 3}};
    ASSERT_TRUE(Load(ActionWriter(0x0203).Action({crowded, MotionWith({Clip(5, 5, -1)})}).Bytes()));

    const CMotion& motion = m_action.GetMotion(0, 0);
    EXPECT_EQ(motion.clips.size(), 1000u);
    // The count stays at the file's 1001 although only 1000 clips are stored. Code that loops up
    // to clipCount must therefore go through GetClip, which answers the default for index 1000,
    // and not index clips directly.
    EXPECT_EQ(motion.clipCount, 1001);
    EXPECT_EQ(motion.GetClip(999).x, 999);
    EXPECT_EQ(motion.GetClip(1000).spriteIndex, -1);
    EXPECT_EQ(motion.GetClip(1000).x, 0);
    // The event id, the attach point and the next motion lie behind the dropped clip, so they come
    // out right only if its bytes were consumed.
    EXPECT_EQ(motion.eventId, 0);
    ASSERT_EQ(motion.attachPoints.size(), 1u);
    EXPECT_EQ(motion.attachPoints[0].attr, 3);
    EXPECT_EQ(m_action.GetMotion(0, 1).GetClip(0).x, 5);
    EXPECT_EQ(m_action.GetMaxClipCount(), 1001);
}

TEST_F(CActResTest, ResetKeepsDelaysLargestClipCountAndName) {
    ASSERT_TRUE(Load(ActionWriter(0x0202)
                         .Action({MotionWith({Clip(0, 0, -1), Clip(0, 0, -1)})})
                         .EventName("x")
                         .Delays({9.0f})
                         .Bytes()));
    m_action.Reset();
    EXPECT_EQ(m_action.GetActionCount(), 0);
    EXPECT_EQ(m_action.GetEventName(0), "");
    // The delay still answers 9, not the default 4, although the action it belonged to is gone.
    EXPECT_EQ(m_action.GetDelay(0), 9.0f);
    EXPECT_EQ(m_action.GetMaxClipCount(), 2);
    EXPECT_EQ(m_action.GetFileName(), "a.act");
}

TEST_F(CActResTest, FileNameLosesItsFolders) {
    // The full name is sprite\npc/Guard.act, so both kinds of separator occur and the name starts
    // after the last one. A file without any action also counts as a successful load.
    ASSERT_TRUE(Load(ActionWriter(0x0100).Bytes(), "npc/Guard.act"));
    EXPECT_EQ(m_action.GetFileName(), "Guard.act");
}

TEST_F(CActResTest, CacheLoadsActionsFromTheSpriteFolder) {
    WriteData("b.act", ActionWriter(0x0100).Action({MotionWith({Clip(4, 4, -1)})}).Bytes());
    // The request has no folder, yet the file lies in data/sprite: the cache supplies the folder
    // registered for the type.
    auto* action = dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes("b.act"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetMotion(0, 0).GetClip(0).x, 4);
}

TEST_F(CActResTest, MissingFileIsReported) {
    EXPECT_FALSE(m_action.Load("sprite\\none.act"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot find File : sprite\\none.act"});
}

TEST_F(CActResTest, WrongMagicIsReportedWithTheName) {
    std::string file = ActionWriter(0x0100).Bytes();
    file[0] = 'X';
    EXPECT_FALSE(Load(file));
    // One failure shows two boxes, first the message and then the resource name.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Illegal file format", "sprite\\a.act"}));
}

TEST_F(CActResTest, NewerVersionIsRefusedAndNothingIsReset) {
    ASSERT_TRUE(Load(ActionWriter(0x0100).Action({}).Bytes(), "good.act"));
    // 0x0206 is one above the newest version read here. The file has two actions, so content taken
    // over by mistake would change the count from 1 to 2.
    EXPECT_FALSE(Load(ActionWriter(0x0206).Action({}).Action({}).Bytes()));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unsupported Version. Content may be corrupted"});
    EXPECT_EQ(m_action.GetActionCount(), 1);
}

// A file whose 32-bit field at `offset` is replaced by `value`.
std::string Patched(std::string file, size_t offset, int32_t value) {
    // Writes the low byte first, so 4 becomes 04 00 00 00 and -1 becomes four FF bytes. The cast
    // makes the shift work on plain bits for negative values. All four positions must lie inside
    // the file.
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    return file;
}

// removed must not exceed the file's size: the unsigned difference would wrap and substr would
// return the whole file.
std::string Cut(const std::string& file, size_t removed) { return file.substr(0, file.size() - removed); }

// The file is held by value, so each case owns its damaged copy, and the text only labels a failed
// expectation.
struct DamageCase {
    const char* what;
    std::string file;
};

class CActResDamageTest : public CActResTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CActResDamageTest, DamagedFileFailsAndKeepsTheLoadedContent) {
    // The good file has another name and values the damaged ones lack, such as delay 7, so any
    // part taken over from the bad file can be noticed.
    ASSERT_TRUE(
        Load(ActionWriter(0x0202).Action({MotionWith({Clip(1, 1, -1)})}).Delays({7.0f}).Bytes(), "good.act"));
    EXPECT_FALSE(Load(GetParam().file)) << GetParam().what;
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Illegal file format", "sprite\\a.act"}));
    EXPECT_EQ(m_action.GetActionCount(), 1);
    EXPECT_EQ(m_action.GetMotion(0, 0).GetClip(0).x, 1);
    EXPECT_EQ(m_action.GetDelay(0), 7.0f);
}

// One action of one motion with one 36-byte clip and one attach point, in a
// 0x0204 file: motion count at 16, clip count at 52, the clip at 56, the
// event id at 92, the attach count at 96, event-name count at 116, then the
// delay.
const std::string kGoodFile = [] {
    ActionFileMotion motion = MotionWith({Clip(1, 2, -1)});
    motion.attachPoints = {{1, 2, 3}};
    return ActionWriter(0x0204).Action({motion}).EventName("atk").Bytes();
}();

// The raised counts ask for more than the 164 bytes hold: 4 clips would end at 56 + 4 x 36 = 200,
// 9 attach points at 100 + 9 x 16 = 244 and 2 names at 120 + 2 x 40 = 200. The cuts fall inside a
// field or record: 12 within the 16-byte header, 70 within the clip at 56 to 92, and 2 bytes off
// the four of the delay.
INSTANTIATE_TEST_SUITE_P(
    Cases, CActResDamageTest,
    ::testing::Values(DamageCase{"header cut", kGoodFile.substr(0, 12)},
                      DamageCase{"negative motion count", Patched(kGoodFile, 16, -1)},
                      DamageCase{"huge motion count", Patched(kGoodFile, 16, 0x7FFFFFFF)},
                      DamageCase{"negative clip count", Patched(kGoodFile, 52, -3)},
                      DamageCase{"more clips than the file holds", Patched(kGoodFile, 52, 4)},
                      DamageCase{"negative attach count", Patched(kGoodFile, 96, -1)},
                      DamageCase{"more attach points than present", Patched(kGoodFile, 96, 9)},
                      DamageCase{"more event names than present", Patched(kGoodFile, 116, 2)},
                      DamageCase{"delay cut", Cut(kGoodFile, 2)},
                      DamageCase{"clip cut", kGoodFile.substr(0, 70)}));

}  // namespace
