/*
 * Checks the layer priority resource: which layer holds a priority at a given action and motion,
 * what the counts and entries read back as, and which files are refused. The tests describe layers
 * with LayerPriorityWriter, write its bytes into a temporary client folder and load them by
 * resource name through the file services. Lookups and damage cases mostly share the layers of
 * BodyAndHead, and the damage cases load into one object repeatedly to show that a refused file
 * leaves the earlier content alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/CImfRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/LayerPriorityWriter.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::LayerPriorityWriter;
using testkit::WriteDiskFile;
using Motion = LayerPriorityWriter::Motion;

class CImfResTest : public ::testing::Test {
protected:
    // Writes `bytes` as data/imf/<name> and loads it into m_imf.
    bool Load(const std::string& name, const std::string& bytes) {
        // The disk path starts at the client folder and uses slashes, while the resource name
        // leaves out data and uses a backslash.
        WriteDiskFile(m_client.File("data/imf/" + name), bytes);
        return m_imf.Load("imf\\" + name);
    }

    // Body (layer 0) and head (layer 1) with four actions each; at action 3
    // motion 2 the body has priority 1 and the head priority 0, everywhere
    // else the other way round.
    static LayerPriorityWriter BodyAndHead() {
        // A motion is priority, x, y. The three motions are repeated for each of the four actions,
        // so motion 1 of any head action has priority 1 and offset (-3, -4).
        LayerPriorityWriter::Layer body(4, {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}});
        LayerPriorityWriter::Layer head(4, {{1, -1, -2}, {1, -3, -4}, {1, -5, -6}});
        // Both layers are changed together, so that each priority is still held by exactly one
        // layer at this motion.
        body[3][2].priority = 1;
        head[3][2].priority = 0;
        body[1].push_back({0, 7, 8});  // action 1 has four motions
        LayerPriorityWriter writer;
        writer.AddLayer(body).AddLayer(head);
        return writer;
    }

    // The services point to the clock, the boxes and the file system, and the file system works in
    // the folder. The declaration order makes each of them outlive its user.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ManualClock m_clock;  // the cache stamps each use
    testkit::ScopedServices m_services{{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
    CImfRes m_imf;
};

TEST_F(CImfResTest, FileWithoutLayersAnswersNoLayerToEveryPriority) {
    // The file stores the highest layer index and not a count, so -1 stands for no layers.
    ASSERT_TRUE(Load("empty.imf", LayerPriorityWriter().HighestLayer(-1).Bytes()));
    EXPECT_EQ(m_imf.GetLayerCount(), 0);
    // 14 is the last priority within range; 15 is refused as outside in a later test.
    for (int32_t priority : {0, 1, 14}) EXPECT_EQ(m_imf.GetLayerByPriority(priority, 0, 0), -1);
    EXPECT_EQ(m_imf.GetActionCount(0), 0);
    EXPECT_EQ(m_imf.GetMaxMotionCount(0), 0);
}

TEST_F(CImfResTest, AnswersWhichLayerHoldsEachPriority) {
    ASSERT_TRUE(Load("novice.imf", BodyAndHead().Bytes()));
    EXPECT_EQ(m_imf.GetLayerByPriority(0, 3, 2), 1);
    EXPECT_EQ(m_imf.GetLayerByPriority(1, 3, 2), 0);
    // Motion 1 keeps the usual order, so the answers are the reverse of those at motion 2.
    EXPECT_EQ(m_imf.GetLayerByPriority(0, 3, 1), 0);
    EXPECT_EQ(m_imf.GetLayerByPriority(1, 3, 1), 1);
    EXPECT_EQ(m_imf.GetLayerByPriority(2, 3, 1), -1);  // no layer 2: its counts are 0
}

TEST_F(CImfResTest, AnswersTheEntriesAndCountsAsRead) {
    ASSERT_TRUE(Load("novice.imf", BodyAndHead().Bytes()));
    EXPECT_EQ(m_imf.GetLayerCount(), 2);
    EXPECT_EQ(m_imf.GetActionCount(1), 4);
    EXPECT_EQ(m_imf.GetMotionCount(0, 1), 4);
    EXPECT_EQ(m_imf.GetMotionCount(0, 0), 3);
    // The maximum comes from action 1 alone, which has a fourth motion; the other actions of the
    // body have three.
    EXPECT_EQ(m_imf.GetMaxMotionCount(0), 4);
    EXPECT_EQ(m_imf.GetMaxMotionCount(1), 3);
    EXPECT_EQ(m_imf.GetPriority(0, 3, 2), 1);
    EXPECT_EQ(m_imf.GetOffset(1, 2, 1).x, -3);
    EXPECT_EQ(m_imf.GetOffset(1, 2, 1).y, -4);
    EXPECT_EQ(m_imf.GetOffset(0, 1, 3).x, 7);

    // Entries the file does not have answer neutral values.
    EXPECT_EQ(m_imf.GetPriority(0, 0, 3), -1);
    EXPECT_EQ(m_imf.GetOffset(2, 0, 0).x, 0);
    EXPECT_EQ(m_imf.GetMotionCount(0, 4), 0);
    EXPECT_EQ(m_imf.GetActionCount(-1), 0);
}

TEST_F(CImfResTest, RangeIsCheckedAgainstTheLayerOfThePriorityThenAllLayersAreSearched) {
    // Layer 0 has two actions, layer 1 only one. Action 0: the body has one
    // motion, the head two, holding priority 1 at motion 1.
    LayerPriorityWriter writer;
    // Body: action 0 has one motion with priority 0, action 1 one motion with priority 1.
    writer.AddLayer({{{0, 0, 0}}, {{1, 0, 0}}});
    // Head: a single action whose two motions both have priority 1.
    writer.AddLayer({{{1, 0, 0}, {1, 0, 0}}});
    ASSERT_TRUE(Load("odd.imf", writer.Bytes()));

    // Layer 0 holds priority 1 at action 1, but layer 1 has no action 1.
    EXPECT_EQ(m_imf.GetLayerByPriority(1, 1, 0), -1);
    // Traced: priority 0 selects layer 0 for the range check, which has action 1. The search then
    // finds priority 1 in layer 0 and no such action in layer 1, so the answer is -1.
    EXPECT_EQ(m_imf.GetLayerByPriority(0, 1, 0), -1);  // within layer 0's range, but no layer has it
    // Layer 0 has no motion 1 of action 0 and is skipped.
    EXPECT_EQ(m_imf.GetLayerByPriority(1, 0, 1), 1);
    // Motion 1 is outside layer 0's range.
    EXPECT_EQ(m_imf.GetLayerByPriority(0, 0, 1), -1);
}

// One lookup with at least one argument outside the tables or outside what the file holds.
struct Query {
    int32_t priority;
    int32_t action;
    int32_t motion;
};

TEST_F(CImfResTest, IndexesOutsideTheTablesAnswerNoLayer) {
    ASSERT_TRUE(Load("novice.imf", BodyAndHead().Bytes()));
    // The file has actions 0 to 3 and three motions in action 0, so action 4 and motion 3 are the
    // first ones missing.
    const std::vector<Query> queries{
        {-1, 0, 0},  {15, 0, 0}, {0, -1, 0}, {0, 0, -1},
        {0, 104, 0}, {0, 4, 0},  {0, 0, 3},  {std::numeric_limits<int32_t>::min(), 0, 0}};
    for (const Query& query : queries) {
        EXPECT_EQ(m_imf.GetLayerByPriority(query.priority, query.action, query.motion), -1)
            << query.priority << " " << query.action << " " << query.motion;
    }
}

struct VersionCase {
    float version;
    bool loads;
};

TEST_F(CImfResTest, FilesOlderThanVersion1_01AreRefused) {
    // 1.0099 lies just below the limit. NaN compares false with everything, so it is refused only
    // if the check asks for a version of at least 1.01; asking whether it is below 1.01 would let
    // it through.
    const std::vector<VersionCase> cases{{1.0f, false},  {1.0099f, false},
                                         {1.01f, true},  {2.5f, true},
                                         {-3.0f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const VersionCase& test : cases) {
        // A new object for each case, so no result depends on an earlier load.
        CImfRes imf;
        WriteDiskFile(m_client.File("data/imf/v.imf"), BodyAndHead().Version(test.version).Bytes());
        EXPECT_EQ(imf.Load("imf\\v.imf"), test.loads) << test.version;
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

struct ImfDamageCase {
    const char* what;
    // A std::function, because some of the edits capture the offset of the first motion count.
    std::function<void(std::string&)> damage;
};

TEST_F(CImfResTest, DamagedFilesAreRefusedAndKeepWhatWasLoaded) {
    const std::string good = BodyAndHead().Bytes();
    // The first motion count follows directly after the first layer's four-byte action count.
    const size_t firstMotionCount = LayerPriorityWriter::kFirstActionCountOffset + 4;
    const std::vector<ImfDamageCase> cases{
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"cut in the header", [](std::string& bytes) { bytes.resize(10); }},
        {"cut in a motion", [](std::string& bytes) { bytes.resize(bytes.size() - 4); }},
        {"cut before a layer",
         [](std::string& bytes) { bytes.resize(LayerPriorityWriter::kFirstActionCountOffset); }},
        {"more layers than the tables hold",
         [](std::string& bytes) { LayerPriorityWriter::PatchI32(bytes, 8, CImfRes::kMaxLayers); }},
        {"more actions than the tables hold",
         [](std::string& bytes) {
             LayerPriorityWriter::PatchI32(bytes, LayerPriorityWriter::kFirstActionCountOffset,
                                           CImfRes::kMaxActions + 1);
         }},
        {"negative action count",
         [](std::string& bytes) {
             LayerPriorityWriter::PatchI32(bytes, LayerPriorityWriter::kFirstActionCountOffset, -1);
         }},
        {"negative motion count",
         [&](std::string& bytes) { LayerPriorityWriter::PatchI32(bytes, firstMotionCount, -2); }},
        {"motion count beyond the file",
         [&](std::string& bytes) {
             // A count this large must be refused by comparing it with the bytes left; multiplying
             // it by the motion size in 32 bits would overflow.
             LayerPriorityWriter::PatchI32(bytes, firstMotionCount, std::numeric_limits<int32_t>::max());
         }},
    };

    ASSERT_TRUE(Load("novice.imf", good));
    for (const ImfDamageCase& test : cases) {
        std::string bytes = good;
        test.damage(bytes);
        EXPECT_FALSE(Load("bad.imf", bytes)) << test.what;
        // The two layers of novice.imf have to survive each refusal, so a load may replace the old
        // content only once the whole file has been accepted.
        EXPECT_EQ(m_imf.GetLayerCount(), 2) << test.what;
        EXPECT_EQ(m_imf.GetLayerByPriority(0, 3, 2), 1) << test.what;
    }
    EXPECT_FALSE(m_imf.Load("imf\\missing.imf"));
    EXPECT_EQ(m_imf.GetLayerCount(), 2);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CImfResTest, TheCacheLoadsLayerPriorityFilesFromTheImfFolder) {
    WriteDiskFile(m_client.File("data/imf/novice_male.imf"), BodyAndHead().Bytes());
    CResourceCache cache;
    RegisterImfResType(cache);

    // GetRes is given the bare file name; the registered type adds the imf folder, as the
    // resource's name shows. The cast gives null for a failed load as well as for a resource of
    // another type.
    auto* imf = dynamic_cast<CImfRes*>(cache.GetRes("novice_male.imf"));
    ASSERT_NE(imf, nullptr);
    EXPECT_EQ(imf->GetName(), "imf\\novice_male.imf");
    EXPECT_EQ(imf->GetLayerByPriority(0, 3, 2), 1);
}

}  // namespace
