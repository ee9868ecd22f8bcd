/*
 * Exercises CResourceCache from name lookup to unloading, with small test resources in place of
 * real formats. The cache clones the prototype registered for an extension and calls Load on the
 * clone; TestRes notes its loads, resets and updates in a shared ResLog, and the tests compare
 * that log with what the cache returned. Files lie in a temporary client folder, time comes from a
 * manual clock, and errors end up in recorded message boxes and in the chat lines of the global
 * g_windowMgr. Names use backslashes and resolve against the type's folder below data.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "resource/CArchiveSet.h"
#include "resource/CFile.h"
#include "resource/CRes.h"
#include "resource/CResourceCache.h"
#include "support/ManualClock.h"
#include "support/RealThreads.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"

namespace {

namespace fs = std::filesystem;

// What the test resources did, shared by a prototype and its clones.
struct ResLog {
    std::vector<std::string> loads;   // full names passed to Load
    std::vector<std::string> resets;  // names of reset resources
    int updates = 0;
};

// A resource whose file holds its content. A file reading "load:<name>"
// makes it fetch that resource from its cache and hold it while it lives,
// the way an action file holds its sprite.
class TestRes : public CRes {
public:
    // Both pointers are borrowed. The fixture passes the address of a cache that is not
    // constructed yet, so this constructor may store the pointer but not use it.
    TestRes(ResLog* log, CResourceCache* cache, bool animated)
        : m_log(log), m_cache(cache), m_animated(animated) {}

    // The clone takes over the log, the cache and the animated flag, but neither content nor
    // dependency, so a freshly cloned resource starts empty.
    std::unique_ptr<CRes> Clone() override { return std::make_unique<TestRes>(m_log, m_cache, m_animated); }

    bool Load(const std::string& name) override {
        // Noted before the file is opened, so failed attempts count too; tests of missing files
        // rely on that to tell a new try from a skipped one.
        m_log->loads.push_back(name);
        CFile file;
        if (!file.Open(name, CFile::kModeRead)) return false;
        m_content.assign(file.GetSize(), '\0');
        if (!file.Read(m_content.data(), file.GetSize())) return false;
        if (m_content.starts_with("load:")) {
            // Enters the cache again while it is still busy with the outer request on the same
            // thread, so the cache has to allow nested requests. For "load:body.spr" the name
            // asked for is "body.spr".
            m_dependency = m_cache->GetResStr(m_content.substr(5));
            if (m_dependency == nullptr) return false;
            // The use keeps purges of unused resources away from the dependency while this
            // resource holds a pointer to it.
            m_dependency->AddRef();
        }
        return true;
    }

    void Reset() override {
        // The own name goes into the log before the dependency is released, so a holder is listed
        // ahead of what it held.
        m_log->resets.push_back(GetName());
        // Gives its dependency back to the cache at once, as a resource that
        // owns another may do.
        if (m_dependency != nullptr) m_cache->ReleaseRes(m_dependency);
        // ReleaseRes unloads regardless of the use count, so the pointer is dead from here on and
        // must not be released a second time.
        m_dependency = nullptr;
    }

    bool IsAnimated() override { return m_animated; }
    void Update() override { ++m_log->updates; }

    const std::string& Content() const { return m_content; }
    CRes* Dependency() const { return m_dependency; }

private:
    ResLog* m_log;
    CResourceCache* m_cache;
    bool m_animated;
    std::string m_content;
    CRes* m_dependency = nullptr;
};

// A resource whose load waits until the test lets it finish.
class SlowRes : public CRes {
public:
    SlowRes(platform::Event* entered, platform::Event* release) : m_entered(entered), m_release(release) {}

    // Clones share the two events with the prototype, which is how the test can signal a load that
    // runs on a clone it never sees.
    std::unique_ptr<CRes> Clone() override { return std::make_unique<SlowRes>(m_entered, m_release); }
    // Reports that the load has begun, then blocks. If the test never sets the release event, the
    // wait runs out and the load fails instead of hanging.
    bool Load(const std::string&) override {
        m_entered->Set();
        return m_release->Wait(testkit::kGenerousWaitMs);
    }

private:
    platform::Event* m_entered;
    platform::Event* m_release;
};

// Fixture with one cache, six registered types and a temporary client folder. The order of its
// members matters: the services need the clock, boxes and files, and the cache needs the
// prototypes.
class CResourceCacheTest : public ::testing::Test {
protected:
    CResourceCacheTest() {
        // The chat lines live in a global that outlasts the test, so they are emptied here and
        // again in the destructor; otherwise lines from one test could be counted in another.
        g_windowMgr.TakePendingChatLines();
        m_cache.RegisterType("act", "sprite\\", &m_actionType);
        m_cache.RegisterType("gat", "", &m_mapType);
        m_cache.RegisterType("bmp", "texture\\", &m_imageType);
        m_cache.RegisterType("gif", "texture\\", &m_animatedType);
        // One step up from data, so emblem files lie in the client folder beside data rather than
        // below it.
        m_cache.RegisterType("ebm", "..\\_tmpEmblem\\", &m_emblemType);
        m_cache.RegisterType("spr", "sprite\\", &m_spriteType);
    }

    ~CResourceCacheTest() override { g_windowMgr.TakePendingChatLines(); }

    // Called from the initialiser of m_services, so it may use only members declared before that
    // one. Services not set here keep their default values.
    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        services.messageBoxes = &m_boxes;
        services.files = &m_files;
        return services;
    }

    // Writes a file below the client folder ("data/sprite/a.spr").
    void WriteFile(const std::string& relative, const std::string& content = "content") {
        const std::string path = m_client.File(relative);
        fs::create_directories(fs::path(path).parent_path());
        // Opening truncates an existing file, so a second call with the same path replaces the
        // content; the reload tests depend on this. The temporary stream closes before the
        // function returns.
        std::ofstream(path, std::ios::binary) << content;
    }

    // The cast is unchecked and holds only for names whose registered prototype is a TestRes. A
    // null result passes through as null.
    TestRes* Get(const char* name) { return static_cast<TestRes*>(m_cache.GetRes(name)); }
    // Asking for one name again and again: plainly, or through one note of
    // the caller's that the request keeps.
    enum class RequestKind { Plain, Noted };
    using Request = std::function<TestRes*(const char*)>;
    Request MakeRequest(RequestKind kind) {
        if (kind == RequestKind::Plain) return [this](const char* name) { return Get(name); };
        // A std::function may be copied, so the note is held by a shared pointer: copies of the
        // request then keep using one note instead of each starting with an empty one.
        auto note = std::make_shared<CResourceCache::ResNote>();
        return [this, note](const char* name) { return static_cast<TestRes*>(m_cache.GetResNoted(name, *note)); };
    }
    // The three checks below are written once and run for both kinds of request, since a note must
    // not change what the caller can observe.
    void ExpectARequestAfterAnUnloadLoadsTheFileAnew(RequestKind kind);
    void ExpectARequestFollowsANewNameTable(RequestKind kind);
    void ExpectARepeatedRequestStampsItsUseLikeAFullLookUp(RequestKind kind);
    // Every way of unloading a resource (the one loaded, where the way names it), by name.
    std::vector<std::pair<const char*, std::function<void(CRes*)>>> Unloads() {
        return {
            {"PurgeAllUnused", [this](CRes*) { m_cache.PurgeAllUnused(); }},
            {"PurgeExt", [this](CRes*) { m_cache.PurgeExt("spr"); }},
            {"PurgeUnused",
             [this](CRes*) {
                 // One millisecond past the keep time, because a resource whose age equals the
                 // keep time exactly is still kept.
                 m_clock.AdvanceMilliseconds(kResourceKeepTimeMs + 1);
                 m_cache.PurgeUnused();
             }},
            {"ReleaseRes", [this](CRes* loaded) { m_cache.ReleaseRes(loaded); }},
            {"ReleaseAll", [this](CRes*) { m_cache.ReleaseAll(); }},
        };
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    // Refers to m_clock, m_boxes and m_files, so it has to stay below them.
    testkit::ScopedServices m_services{MakeServices()};
    ScopedArchiveSet m_archives;

    ResLog m_log;
    TestRes m_actionType{&m_log, &m_cache, false};
    TestRes m_mapType{&m_log, &m_cache, false};
    TestRes m_imageType{&m_log, &m_cache, false};
    TestRes m_animatedType{&m_log, &m_cache, true};
    TestRes m_emblemType{&m_log, &m_cache, false};
    TestRes m_spriteType{&m_log, &m_cache, false};
    // Declared last: it is destroyed first, while the prototypes still live.
    CResourceCache m_cache;
};

TEST_F(CResourceCacheTest, NamesDifferingInCaseOrFolderGiveTheSameResource) {
    WriteFile("data/sprite/foo.spr", "sprite bytes");

    // The name already carries the folder, so none is put in front. The resource's own name is the
    // lower-cased full name, which is why the spellings below all meet in one entry.
    TestRes* first = Get("Sprite\\Foo.SPR");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Content(), "sprite bytes");
    EXPECT_EQ(first->GetName(), "sprite\\foo.spr");
    EXPECT_EQ(Get("sprite\\foo.spr"), first);
    EXPECT_EQ(Get("foo.spr"), first) << "the folder of the extension is put in front";
    EXPECT_EQ(m_cache.GetResStr("FOO.spr"), first);
    // The file is read once, by the name as first spelled.
    EXPECT_EQ(m_log.loads, std::vector<std::string>{"Sprite\\Foo.SPR"});
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// A folder renamed only in case may leave the old spelling beside the new
// one. The file read is the one spelled exactly as asked for, also inside a
// folder that the name reaches only without regard to case; neither spelling
// exact, the first name in byte order is read.
struct CaseVariantCase {
    const char* name;
    // Tells which of the two folders was read: "new" for the mixed-case one, "stale" for the
    // lower-case one.
    const char* content;
};

class CResourceCacheCaseVariantTest : public CResourceCacheTest,
                                      public ::testing::WithParamInterface<CaseVariantCase> {};

TEST_P(CResourceCacheCaseVariantTest, ReadsTheFolderSpelledAsAskedFor) {
    WriteFile("data/texture/UIadventurerAgency/bg_list.bmp", "new");
    // Needs a disk that tells case apart. On one that does not, this write would land in the first
    // folder and replace "new" by "stale".
    WriteFile("data/texture/uiadventureragency/bg_list.bmp", "stale");

    TestRes* picture = Get(GetParam().name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Content(), GetParam().content);
    EXPECT_TRUE(m_cache.IsExist(GetParam().name));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// In the third case only the outer folder differs in case, and the exact match inside it still
// wins. The last case matches neither spelling; 'U' (0x55) sorts before 'u' (0x75), so the
// mixed-case folder is read.
INSTANTIATE_TEST_SUITE_P(Spellings, CResourceCacheCaseVariantTest,
                         ::testing::Values(CaseVariantCase{"UIadventurerAgency\\bg_list.bmp", "new"},
                                           CaseVariantCase{"texture\\UIadventurerAgency\\bg_list.bmp", "new"},
                                           CaseVariantCase{"TEXTURE\\UIadventurerAgency\\bg_list.bmp", "new"},
                                           CaseVariantCase{"uiadventureragency\\bg_list.bmp", "stale"},
                                           CaseVariantCase{"UIADVENTURERAGENCY\\bg_list.bmp", "new"}));

// The picture the generator added after the rename lies only in the new
// folder: it exists and loads by its own spelling.
TEST_F(CResourceCacheTest, APictureOnlyTheNewSpellingHoldsExistsAndLoads) {
    WriteFile("data/texture/UIadventurerAgency/btn_list.bmp", "new");
    WriteFile("data/texture/uiadventureragency/bg_list.bmp", "stale");

    EXPECT_TRUE(m_cache.IsExist("UIadventurerAgency\\btn_list.bmp"));
    // The lower-case folder exists too but lacks this file, so a lookup that settled on that
    // folder would fail here.
    TestRes* button = Get("UIadventurerAgency\\btn_list.bmp");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Content(), "new");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CResourceCacheTest, UnknownOrMissingExtensionsGiveNullWithoutAMessage) {
    // Both files exist, so the null results below come from the extension and not from a missing
    // file.
    WriteFile("data/a.xyz");
    WriteFile("data/noext");
    EXPECT_EQ(m_cache.GetRes("a.xyz"), nullptr);
    EXPECT_EQ(m_cache.GetRes("noext"), nullptr);
    // The one dot belongs to the folder, and what follows it is no registered extension.
    EXPECT_EQ(m_cache.GetRes("sprite.dir\\noext"), nullptr);
    EXPECT_EQ(m_cache.GetRes(nullptr), nullptr);
    EXPECT_EQ(m_cache.GetResStr(""), nullptr);
    EXPECT_FALSE(m_cache.IsExist("a.xyz"));
    EXPECT_FALSE(m_cache.IsExist(nullptr));
    EXPECT_TRUE(m_log.loads.empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

TEST_F(CResourceCacheTest, AFailedLoadIsReportedOncePerFullName) {
    EXPECT_EQ(m_cache.GetRes("b.bmp"), nullptr);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    // The message carries the name as asked for and the full name it resolved to. The full name
    // decides whether a failure was already reported.
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Resource File Loading fail\nb.bmp\ntexture\\b.bmp");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OK);

    // Taking the lines also empties the queue, which the later check for no further lines relies
    // on.
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Resource File Loading fail");
    EXPECT_EQ(lines[1].text, "b.bmp");
    EXPECT_EQ(lines[2].text, "texture\\b.bmp");
    for (const UIWindowMgr::PendingChatLine& line : lines) EXPECT_EQ(line.colour, 255u);

    // Asked again, spelled another way: loaded again, but not reported again.
    EXPECT_EQ(m_cache.GetRes("texture\\B.bmp"), nullptr);
    // The second request did try the file again; only the report was held back.
    EXPECT_EQ(m_log.loads.size(), 2u);
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());

    // The failure is not remembered: once the file is there, it loads.
    WriteFile("data/texture/b.bmp");
    EXPECT_NE(m_cache.GetRes("b.bmp"), nullptr);
}

TEST_F(CResourceCacheTest, EmblemFailuresAreNeverReported) {
    EXPECT_EQ(m_cache.GetRes("x.ebm"), nullptr);
    EXPECT_EQ(m_cache.GetRes("X.EBM"), nullptr);
    // Two tries show that the silence comes from the type and not from a skipped load.
    EXPECT_EQ(m_log.loads.size(), 2u);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
}

TEST_F(CResourceCacheTest, NamesThatWouldLeaveTheClientFolderAreRefused) {
    // The first name starts in data\sprite: one step up gives data, two the client folder, three
    // leave it. The fourth climbs to the client folder, enters x, and two more steps lead out
    // again. Names with a drive or a leading slash are refused as well.
    for (const char* name :
         {"..\\..\\..\\secret.spr", "sprite\\..\\..\\..\\secret.spr", "../../../secret.spr",
          "..\\..\\x\\..\\..\\secret.spr", "C:\\secret.spr", "\\secret.spr", "/secret.spr"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_cache.GetRes(name), nullptr);
        EXPECT_FALSE(m_cache.IsExist(name));
    }
    EXPECT_TRUE(m_log.loads.empty()) << "no load was even tried";
    EXPECT_FALSE(m_boxes.ShownBoxes().empty()) << "the player learns that the files did not load";
}

// Names resolve against the type's folder below the data folder: the skin
// and emblem folders of the client folder lie beside it.
TEST_F(CResourceCacheTest, NamesThatStepOutOfTheDataFolderButStayInTheClientFolderLoad) {
    WriteFile("skin/Dark/frame.bmp", "skin");
    WriteFile("emblem/guild.bmp", "emblem");
    WriteFile("data/secret.spr", "beside the sprite folder");
    // From data\texture the two steps up lead to the client folder, and skin\Dark is entered from
    // there.
    TestRes* skin = Get("..\\..\\skin\\Dark\\frame.bmp");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Content(), "skin");
    EXPECT_TRUE(m_cache.IsExist("..\\..\\emblem\\guild.bmp"));
    EXPECT_FALSE(m_cache.IsExist("..\\..\\emblem\\missing.bmp"));
    // A single step up from data\sprite ends in data itself.
    TestRes* beside = Get("..\\secret.spr");
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->Content(), "beside the sprite folder");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CResourceCacheTest, RemappedNamesAreCheckedToo) {
    // The source name is an ordinary one, and only its replacement climbs out of the client
    // folder. The check therefore has to come after the remapping; done before it, this name would
    // pass.
    WriteFile("data/ResNameTable.txt", "texture\\a.bmp#..\\..\\..\\etc\\x.bmp#\r\n");
    WriteFile("etc/x.bmp");
    m_cache.LoadNameTable();
    EXPECT_EQ(m_cache.GetRes("texture\\a.bmp"), nullptr);
    EXPECT_TRUE(m_log.loads.empty());
}

TEST_F(CResourceCacheTest, TheNameTableRedirectsLoadsButNotExistenceTests) {
    WriteFile("data/ResNameTable.txt", "texture\\a.bmp#texture\\b.bmp#\r\n");
    WriteFile("data/texture/b.bmp", "b");
    m_cache.LoadNameTable();

    // The requested name finds its table entry despite the capital letter. Load receives the
    // replacement, so both names share one resource and one load.
    TestRes* remapped = Get("texture\\A.bmp");
    ASSERT_NE(remapped, nullptr);
    EXPECT_EQ(remapped->GetName(), "texture\\b.bmp");
    EXPECT_EQ(Get("texture\\b.bmp"), remapped);
    EXPECT_EQ(m_log.loads, std::vector<std::string>{"texture\\b.bmp"});
    // No a.bmp was written. Get succeeds for that name through the table, whereas IsExist looks
    // for the file under the name as given.
    EXPECT_FALSE(m_cache.IsExist("texture\\a.bmp"));
    EXPECT_TRUE(m_cache.IsExist("texture\\b.bmp"));
}

struct NameTableCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    // A std::string rather than a C string, because one table contains zero bytes.
    std::string table;
    std::vector<std::pair<const char*, const char*>> remaps;  // name -> expected RemapName
};

class CResourceCacheNameTableTest : public CResourceCacheTest,
                                    public ::testing::WithParamInterface<NameTableCase> {};

TEST_P(CResourceCacheNameTableTest, ReadsPairsOfHashEndedFields) {
    WriteFile("data/ResNameTable.txt", GetParam().table);
    m_cache.LoadNameTable();
    // A name without an entry comes back unchanged, so a pair of equal strings in the list means
    // "not remapped".
    for (const auto& [name, expected] : GetParam().remaps) {
        EXPECT_EQ(m_cache.RemapName(name), expected) << name;
    }
}

// Fields are paired in file order. In "#a.spr#b.spr#" the empty first field is skipped; taken as a
// source it would pair with a.spr and leave b.spr over. The binary table is built with an explicit
// length because its first byte is zero and would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(
    Tables, CResourceCacheNameTableTest,
    ::testing::Values(
        NameTableCase{
            "OnePairPerLine", "a.spr#b.spr#\r\nc.spr#d.spr#\r\n", {{"a.spr", "b.spr"}, {"c.spr", "d.spr"}}},
        NameTableCase{"APairMaySpanALineBreak", "a.spr#\r\nb.spr#\r\n", {{"a.spr", "b.spr"}}},
        NameTableCase{"TextAfterTheLastHashIsDropped",
                      "a.spr#b.spr#comment\r\nnot a field\nc.spr#d.spr#",
                      {{"a.spr", "b.spr"}, {"c.spr", "d.spr"}, {"not a field", "not a field"}}},
        NameTableCase{"AnEmptySourceDoesNotCount", "#a.spr#b.spr#", {{"a.spr", "b.spr"}, {"", ""}}},
        NameTableCase{"TheFirstReplacementWins", "a.spr#b.spr#a.spr#c.spr#", {{"a.spr", "b.spr"}}},
        NameTableCase{"AFieldWithoutItsHashIsDropped", "a.spr#b.spr", {{"a.spr", "a.spr"}}},
        NameTableCase{"Empty", "", {{"a.spr", "a.spr"}}},
        NameTableCase{"Binary", std::string("\0\xff#\x80\r#\n\n##", 11), {{"a.spr", "a.spr"}}}),
    [](const ::testing::TestParamInfo<NameTableCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CResourceCacheTest, LoadingTheNameTableAgainStartsAfresh) {
    WriteFile("data/ResNameTable.txt", "a.spr#b.spr#");
    m_cache.LoadNameTable();
    ASSERT_EQ(m_cache.RemapName("a.spr"), "b.spr");
    // With the file gone, the second load must leave an empty table rather than keep the old
    // entries.
    fs::remove(m_client.File("data/ResNameTable.txt"));
    m_cache.LoadNameTable();
    EXPECT_EQ(m_cache.RemapName("a.spr"), "a.spr");
}

TEST_F(CResourceCacheTest, InstanceMapsShareTheEntryOfTheirLastDigit) {
    WriteFile("data/ResNameTable.txt", "1@mapname.gat#guild_map.gat#\r\n");
    m_cache.LoadNameTable();
    EXPECT_EQ(m_cache.RemapName("0001@mapname.gat"), "guild_map.gat");
    EXPECT_EQ(m_cache.RemapName("abc1@mapname.gat"), "guild_map.gat");
    EXPECT_EQ(m_cache.RemapName("001@mapname.gat"), "001@mapname.gat") << "fewer than four characters";
    EXPECT_EQ(m_cache.RemapName("0002@mapname.gat"), "0002@mapname.gat");
    // The table lists the name with its .gat ending, yet the map name is given and returned
    // without it.
    EXPECT_EQ(m_cache.RemapMapName("0001@mapname"), "guild_map");
    EXPECT_EQ(m_cache.RemapMapName("town01"), "town01");
}

// The keep time is 15 s. Old and held are used at 0 s and recent at 10 s, so at 25 s old is past
// the limit while recent has exactly reached it and stays; one more millisecond unloads it too.
// Held survives because of its use count, not its age.
TEST_F(CResourceCacheTest, PurgeUnusedUnloadsWhatWasUnusedForTheKeepTime) {
    WriteFile("data/sprite/old.spr");
    WriteFile("data/sprite/held.spr");
    WriteFile("data/sprite/recent.spr");
    ASSERT_NE(Get("old.spr"), nullptr);
    TestRes* held = Get("held.spr");
    ASSERT_NE(held, nullptr);
    held->AddRef();

    m_clock.AdvanceMilliseconds(10000);
    ASSERT_NE(Get("recent.spr"), nullptr);
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs);  // old: 25 s, recent: exactly the keep time
    m_cache.PurgeUnused();
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"sprite\\old.spr"});

    m_clock.AdvanceMilliseconds(1);
    m_cache.PurgeUnused();
    EXPECT_EQ(m_log.resets, (std::vector<std::string>{"sprite\\old.spr", "sprite\\recent.spr"}));

    m_cache.PurgeAllUnused();
    EXPECT_EQ(m_log.resets.size(), 2u) << "a used resource survives every purge";
    EXPECT_EQ(Get("held.spr"), held);

    // Given back: the keep time counts from the release.
    m_clock.AdvanceMilliseconds(60000);
    // The last request for held lies 60 s back, far over the keep time. It outlives the next purge
    // only because Release stamps the time when the use is given back.
    held->Release();
    EXPECT_EQ(held->GetUseCount(), 0);
    m_cache.PurgeUnused();
    EXPECT_EQ(m_log.resets.size(), 2u);
    // Ignores ages, so the resource just released goes as soon as nobody uses it.
    m_cache.PurgeAllUnused();
    EXPECT_EQ(m_log.resets.back(), "sprite\\held.spr");
}

// Ages are differences of the wrapping clock: a resource used in the first
// seconds after the clock starts or wraps is not taken for an old one.
TEST_F(CResourceCacheTest, PurgeUnusedMeasuresAgesAcrossTheClocksWrap) {
    // Starts 1001 ms before the 32-bit counter returns to 0. The first file is stamped there;
    // after 2000 ms the counter reads 999, and the second file is stamped with that.
    testkit::ManualClock wrappingClock(10'000'000, 0xFFFFFFFFu - 1000);
    platform::Services services;
    services.clock = &wrappingClock;
    // Sets the clock alone. The loads below still need the fixture's file system to stay in force.
    testkit::ScopedServices scoped(services);
    WriteFile("data/sprite/before.spr");
    WriteFile("data/sprite/after.spr");

    ASSERT_NE(Get("before.spr"), nullptr);
    wrappingClock.AdvanceMilliseconds(2000);  // past the wrap
    ASSERT_NE(Get("after.spr"), nullptr);
    wrappingClock.AdvanceMilliseconds(1000);
    // The counter reads 1999 now. Subtracted modulo 2^32 the ages are 3000 and 1000 ms; a plain
    // comparison of the stamps would make the first resource look ages old or newer than now.
    m_cache.PurgeUnused();
    EXPECT_TRUE(m_log.resets.empty());

    // Brings the ages to 18 s and 16 s, both over the keep time.
    wrappingClock.AdvanceMilliseconds(kResourceKeepTimeMs);
    m_cache.PurgeUnused();
    EXPECT_EQ(m_log.resets.size(), 2u);
}

TEST_F(CResourceCacheTest, AFreshClockDoesNotMakeNewResourcesOld) {
    WriteFile("data/sprite/a.spr");
    m_clock.AdvanceMilliseconds(1000);
    ASSERT_NE(Get("a.spr"), nullptr);
    m_clock.AdvanceMilliseconds(1000);
    m_cache.PurgeUnused();
    EXPECT_TRUE(m_log.resets.empty());
}

TEST_F(CResourceCacheTest, IsExistStampsCachedResourcesAndAsksTheDiskForOthers) {
    WriteFile("data/sprite/a.spr");
    WriteFile("data/sprite/ondisk.spr");
    ASSERT_NE(Get("a.spr"), nullptr);

    m_clock.AdvanceMilliseconds(10000);
    // Stamps the cached resource at 10 s. At the purge, at 20 s, its age is 10 s; without the
    // stamp it would be 20 s and the resource would go.
    EXPECT_TRUE(m_cache.IsExist("A.spr"));
    m_clock.AdvanceMilliseconds(10000);
    m_cache.PurgeUnused();
    EXPECT_TRUE(m_log.resets.empty()) << "IsExist counted as a use 10 s ago";

    EXPECT_TRUE(m_cache.IsExistStr("ondisk.spr"));
    EXPECT_FALSE(m_cache.IsExist("missing.spr"));
    EXPECT_EQ(m_log.loads.size(), 1u) << "IsExist loads nothing";
}

// A name asked for again, plainly (answered from the cache's memo of names)
// or through a caller's note (answered while the memo stands): every way of
// unloading a resource must make the next request load the file anew
// instead of answering with the unloaded resource.
void CResourceCacheTest::ExpectARequestAfterAnUnloadLoadsTheFileAnew(RequestKind kind) {
    for (const auto& [how, unload] : Unloads()) {
        SCOPED_TRACE(how);
        // Clears what the previous way of unloading left cached, since each round uses the same
        // name and must start with a real load.
        m_cache.ReleaseAll();
        WriteFile("data/sprite/foo.spr", "before");
        const Request request = MakeRequest(kind);
        TestRes* before = request("Sprite\\Foo.spr");
        ASSERT_NE(before, nullptr);
        ASSERT_EQ(before->Content(), "before");
        // The count must stay the same over the second request, which proves that the name was
        // answered without reading the file.
        const size_t loads = m_log.loads.size();
        ASSERT_EQ(request("Sprite\\Foo.spr"), before);
        ASSERT_EQ(m_log.loads.size(), loads);

        WriteFile("data/sprite/foo.spr", "after");
        // The resource is gone after this call, so the old pointer must not be read again.
        unload(before);
        TestRes* after = request("Sprite\\Foo.spr");
        ASSERT_NE(after, nullptr);
        // The content is compared and not the address, because the new resource may be placed
        // where the old one was.
        EXPECT_EQ(after->Content(), "after");
        EXPECT_EQ(m_log.loads.size(), loads + 1);
        // Asked again, the name answers again, and as a plain request would.
        EXPECT_EQ(request("Sprite\\Foo.spr"), after);
        EXPECT_EQ(Get("Sprite\\Foo.spr"), after);
    }
}

void CResourceCacheTest::ExpectARequestFollowsANewNameTable(RequestKind kind) {
    WriteFile("data/texture/a.bmp", "a");
    WriteFile("data/texture/b.bmp", "b");
    const Request request = MakeRequest(kind);
    TestRes* plain = request("texture\\A.bmp");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->Content(), "a");

    // The first resource is still cached under its old name, so a remembered answer that outlived
    // the table change would wrongly return "a".
    WriteFile("data/ResNameTable.txt", "texture\\a.bmp#texture\\b.bmp#\r\n");
    m_cache.LoadNameTable();
    TestRes* remapped = request("texture\\A.bmp");
    ASSERT_NE(remapped, nullptr);
    EXPECT_EQ(remapped->Content(), "b");
}

void CResourceCacheTest::ExpectARepeatedRequestStampsItsUseLikeAFullLookUp(RequestKind kind) {
    WriteFile("data/sprite/a.spr");
    const Request request = MakeRequest(kind);
    ASSERT_NE(request("a.spr"), nullptr);
    // Requests fall at 0 s and 10 s and the purge at 20 s, so the age is 10 s if the second one
    // was stamped and 20 s, over the limit, if the shortcut skipped the stamp. The later purge at
    // 35 s finds an age of 25 s and unloads it.
    m_clock.AdvanceMilliseconds(10000);
    ASSERT_NE(request("a.spr"), nullptr);
    m_clock.AdvanceMilliseconds(10000);
    m_cache.PurgeUnused();
    EXPECT_TRUE(m_log.resets.empty()) << "the second request counted as a use 10 s ago";
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs);
    m_cache.PurgeUnused();
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"sprite\\a.spr"});
}

TEST_F(CResourceCacheTest, ANameAskedForAgainAfterAnUnloadLoadsTheFileAnew) {
    ExpectARequestAfterAnUnloadLoadsTheFileAnew(RequestKind::Plain);
}

TEST_F(CResourceCacheTest, ANotedNameAskedForAgainAfterAnUnloadLoadsTheFileAnew) {
    ExpectARequestAfterAnUnloadLoadsTheFileAnew(RequestKind::Noted);
}

TEST_F(CResourceCacheTest, ARememberedNameFollowsANewNameTable) {
    ExpectARequestFollowsANewNameTable(RequestKind::Plain);
}

TEST_F(CResourceCacheTest, ANotedNameFollowsANewNameTable) { ExpectARequestFollowsANewNameTable(RequestKind::Noted); }

TEST_F(CResourceCacheTest, ARememberedNameStampsItsUseLikeAFullLookUp) {
    ExpectARepeatedRequestStampsItsUseLikeAFullLookUp(RequestKind::Plain);
}

TEST_F(CResourceCacheTest, ANotedNameStampsItsUseLikeAFullLookUp) {
    ExpectARepeatedRequestStampsItsUseLikeAFullLookUp(RequestKind::Noted);
}

TEST_F(CResourceCacheTest, AFailedNotedRequestTriesTheFileAgain) {
    CResourceCache::ResNote note;
    // The failure must not settle in the note, or the second request would answer null although
    // the file exists by then.
    EXPECT_EQ(m_cache.GetResNoted("late.spr", note), nullptr);
    WriteFile("data/sprite/late.spr", "late");
    auto* late = static_cast<TestRes*>(m_cache.GetResNoted("late.spr", note));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Content(), "late");
    g_windowMgr.TakePendingChatLines();
}

TEST_F(CResourceCacheTest, PurgeExtLeavesOtherExtensionsAndUsedResourcesAlone) {
    WriteFile("data/a.gat");
    WriteFile("data/b.gat");
    WriteFile("data/sprite/a.spr");
    ASSERT_NE(Get("a.gat"), nullptr);
    // The use keeps this one loaded, so a.gat is the single reset expected below.
    Get("b.gat")->AddRef();
    ASSERT_NE(Get("a.spr"), nullptr);

    // An extension without resources and a null extension both do nothing.
    m_cache.PurgeExt("xyz");
    m_cache.PurgeExt(nullptr);
    EXPECT_TRUE(m_log.resets.empty());
    m_cache.PurgeExt("gat");
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"a.gat"});
}

TEST_F(CResourceCacheTest, ReleaseResAndReleaseAllIgnoreUseCounts) {
    WriteFile("data/sprite/a.spr");
    WriteFile("data/sprite/b.spr");
    TestRes* a = Get("a.spr");
    ASSERT_NE(a, nullptr);
    a->AddRef();
    Get("b.spr")->AddRef();

    // The use count is 1 here, and the resource is unloaded nevertheless; the pointer is dead
    // afterwards.
    m_cache.ReleaseRes(a);
    m_cache.ReleaseRes(nullptr);
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"sprite\\a.spr"});
    TestRes* again = Get("a.spr");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_log.loads.size(), 3u) << "loaded anew after the release";

    m_cache.ReleaseAll();
    // One reset from ReleaseRes, then the reloaded a.spr and the still used b.spr.
    EXPECT_EQ(m_log.resets.size(), 3u);
}

TEST_F(CResourceCacheTest, AResourceHeldWithAUseIsUnloadedByItsLastHolderOnly) {
    WriteFile("data/sprite/a.spr");
    CRes* first = m_cache.GetResWithUse("a.spr");
    CRes* second = m_cache.GetResWithUse("a.spr");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->GetUseCount(), 2);

    // Takes the count from 2 to 1; the second call takes it to 0, and that one unloads.
    m_cache.ReleaseResUse(first);
    EXPECT_TRUE(m_log.resets.empty()) << "the other holder still reads it";
    m_cache.ReleaseResUse(second);
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"sprite\\a.spr"});
    EXPECT_EQ(m_cache.GetResWithUse("missing.spr"), nullptr);
    m_cache.ReleaseResUse(nullptr);
}

// A window keeps a plain pointer to a picture while a texture reads the same
// picture's pixels with a use: giving the use back must not unload it, in
// either order of the two requests.
TEST_F(CResourceCacheTest, AResourceAPlainCallerTookOutlivesTheLastHeldUse) {
    WriteFile("data/sprite/a.spr");
    WriteFile("data/sprite/b.spr");
    CRes* plainFirst = m_cache.GetRes("a.spr");
    CRes* heldAfter = m_cache.GetResWithUse("a.spr");
    ASSERT_EQ(plainFirst, heldAfter);
    // The count drops to 0, but the earlier plain request counts as a holder the cache cannot
    // follow, so the resource stays. For b.spr the plain request comes after the held one, with
    // the same outcome.
    m_cache.ReleaseResUse(heldAfter);

    CRes* heldFirst = m_cache.GetResWithUse("b.spr");
    CRes* plainAfter = m_cache.GetRes("b.spr");
    ASSERT_EQ(heldFirst, plainAfter);
    m_cache.ReleaseResUse(heldFirst);

    EXPECT_TRUE(m_log.resets.empty());
    EXPECT_EQ(plainFirst->GetUseCount(), 0);
    EXPECT_EQ(m_cache.GetRes("a.spr"), plainFirst);
    EXPECT_EQ(m_cache.GetRes("b.spr"), plainAfter);
    m_cache.ReleaseAll();
    EXPECT_EQ(m_log.resets.size(), 2u);
}

// A resource only read with uses is unloaded by the last release, and the
// cache's memo of names forgets it: the next request loads the file anew.
TEST_F(CResourceCacheTest, ANameAskedForAfterTheLastHeldUseLoadsTheFileAnew) {
    WriteFile("data/sprite/foo.spr", "before");
    CRes* held = m_cache.GetResWithUse("Sprite\\Foo.spr");
    ASSERT_NE(held, nullptr);
    WriteFile("data/sprite/foo.spr", "after");
    // No plain request was made for this name, so the count going from 1 to 0 unloads the resource
    // and its remembered name.
    m_cache.ReleaseResUse(held);
    TestRes* after = Get("Sprite\\Foo.spr");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Content(), "after");
}

TEST_F(CResourceCacheTest, AnimatedResourcesAreUpdatedUntilUnloaded) {
    WriteFile("data/texture/a.gif");
    WriteFile("data/texture/b.bmp");
    CRes* animated = m_cache.GetRes("a.gif");
    ASSERT_NE(animated, nullptr);
    ASSERT_NE(m_cache.GetRes("b.bmp"), nullptr);

    m_cache.UpdateAnimated();
    m_cache.UpdateAnimated();
    // Two rounds, one animated resource: updating the plain picture as well would give 4.
    EXPECT_EQ(m_log.updates, 2);

    // The cache also has to drop the resource from those it updates, or the next round would call
    // into an unloaded object.
    m_cache.ReleaseRes(animated);
    m_cache.UpdateAnimated();
    EXPECT_EQ(m_log.updates, 2);
}

TEST_F(CResourceCacheTest, ALoadMayFetchAnotherResourceFromTheCache) {
    WriteFile("data/sprite/body.act", "load:body.spr");
    WriteFile("data/sprite/body.spr", "pixels");

    TestRes* action = Get("body.act");
    ASSERT_NE(action, nullptr);
    TestRes* sprite = static_cast<TestRes*>(action->Dependency());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, Get("body.spr"));
    EXPECT_EQ(sprite->Content(), "pixels");
    // The one use was taken by the action inside its Load; the plain Get above adds none.
    EXPECT_EQ(sprite->GetUseCount(), 1);

    // The action's Reset hands its sprite back to the cache while the cache
    // is unloading everything.
    m_cache.ReleaseAll();
    // The sprite can be reached twice, by the action's Reset and by ReleaseAll itself, but may be
    // reset only once. The unloading loop therefore has to cope with entries vanishing while it
    // runs.
    EXPECT_EQ(m_log.resets, (std::vector<std::string>{"sprite\\body.act", "sprite\\body.spr"}));
}

TEST_F(CResourceCacheTest, AResourceThatLoadsItselfFailsInsteadOfRecursing) {
    WriteFile("data/sprite/loop.act", "load:loop.act");
    EXPECT_EQ(m_cache.GetRes("loop.act"), nullptr);
    // The nested request for a resource still being loaded gives null without calling Load again.
    // The outer Load then fails in turn, and both failures together produce one message because
    // they share the full name.
    EXPECT_EQ(m_log.loads, std::vector<std::string>{"sprite\\loop.act"});
    EXPECT_EQ(m_boxes.ShownBoxes().size(), 1u);
}

TEST_F(CResourceCacheTest, TheCacheUnloadsEverythingWhenDestroyed) {
    WriteFile("data/sprite/a.spr");
    {
        CResourceCache cache;
        cache.RegisterType("spr", "sprite\\", &m_spriteType);
        CRes* resource = cache.GetRes("a.spr");
        ASSERT_NE(resource, nullptr);
        // The remaining use must not keep the resource alive beyond its cache.
        resource->AddRef();
        cache.RegisterType("spr", "elsewhere\\", &m_imageType);
        // Had the second registration counted, the name would resolve to the elsewhere folder,
        // where there is no such file.
        EXPECT_EQ(cache.GetRes("a.spr"), resource) << "a second registration is ignored";
    }
    EXPECT_EQ(m_log.resets, std::vector<std::string>{"sprite\\a.spr"});
}

// While the loading thread is inside a load, the main thread's purges wait
// for it instead of changing the maps under it.
TEST_F(CResourceCacheTest, PurgesWaitForALoadOnAnotherThread) {
    platform::Event entered(true, false);
    platform::Event release(true, false);
    SlowRes slowType(&entered, &release);
    m_cache.RegisterType("rsw", "", &slowType);
    WriteFile("data/slow.rsw");

    // Atomic because the worker threads write these flags while the test thread may read them.
    std::atomic<bool> loaded{false};
    std::unique_ptr<platform::Thread> loader = platform::Thread::Start([&] {
        loaded = m_cache.GetRes("slow.rsw") != nullptr;
        return 0u;
    });
    ASSERT_NE(loader, nullptr);
    // Waits until the load is really in progress. A purge started earlier could finish before the
    // load begins and prove nothing.
    ASSERT_TRUE(entered.Wait(testkit::kGenerousWaitMs));

    std::atomic<bool> purged{false};
    std::unique_ptr<platform::Thread> purger = platform::Thread::Start([&] {
        m_cache.PurgeAllUnused();
        m_cache.IsExist("slow.rsw");
        purged = true;
        return 0u;
    });
    ASSERT_NE(purger, nullptr);
    // Real time, so that a purge that does not wait has a chance to finish. A slow machine can
    // hide such a purge but cannot make the check fail wrongly.
    testkit::RealClock().Sleep(50);
    EXPECT_FALSE(purged) << "the purge ran while the load was still going on";

    // Has to come before the joins: the loader sits in its wait until then, and the purger waits
    // for the loader.
    release.Set();
    loader->Join();
    purger->Join();
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(purged);
}

}  // namespace
