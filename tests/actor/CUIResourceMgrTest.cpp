/*
 * Checks the path strings that CUIResourceMgr builds for bodies, heads, palettes, headgear, robes,
 * shields and weapons. The fixture fills the global client state from a small Lua script, builds
 * the name tables from it and then creates the single builder that the tests query. Most tests
 * walk a table of argument sets and compare the returned string, where an empty string means that
 * no path can be formed. Headgear, robe and shield results also depend on files on disk, so those
 * tests write files first and watch the answer change. Client state, item descriptions and the
 * resource cache are shared by the process, so the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "app/SpriteNameTables.h"
#include "data/ItemDesc.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"

namespace {

// The name scripts of the data folder, reduced to a few known answers.
constexpr const char* kNameScript = R"(
function ReqAccName(id)
  if id == 5 then return "_리본" end
  if id == 185 then return "_결투광장모자" end
  if id == 6 then return "" end
  return nil
end
function ReqWeaponName(weapon) if weapon == 2 then return "_단검" end return nil end
function ReqWeaponHitWaveName(weapon) return "" end
function GetRealWeaponId(id) return id end
function ReqWeaponNameByClassNum(class) return "_class" .. class end
function ReqRobSprName(id)
  if id == 7 then return "천사날개" end
  if id == 8 then return "" end
  return nil
end
)";

// A client state whose name tables are built from the scripts above, with
// the service type that is not the Korean one, and a client folder in which
// the tests place the files that the existence checks look for.
class CUIResourceMgrTest : public testkit::ClientFolderTest {
protected:
    // The order matters: the bridge must be initialised before its state can run the script, and
    // the script and m_luaState must be in place before InitSpriteNameTables asks for names. The
    // resets come first so that nothing left by an earlier test reaches the tables.
    CUIResourceMgrTest() {
        ResetClientStateForTests();
        ClearItemDescs();
        RegisterActResType(CResourceCache::GetInstance());
        RegisterSprResType(CResourceCache::GetInstance());
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kNameScript), 0);
        State().m_luaState = &m_bridge;
        State().m_serviceType = 1;
        State().InitSpriteNameTables();
        EXPECT_TRUE(CUIResourceMgr::CreateInstance());
    }
    // The builder goes before the cache is emptied. m_luaState is cleared here because m_bridge is
    // destroyed right after this body, and the global state would otherwise keep a pointer to a
    // dead object.
    ~CUIResourceMgrTest() override {
        CUIResourceMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        State().m_luaState = nullptr;
        ResetClientStateForTests();
        ClearItemDescs();
    }

    static CClientState& State() { return GetClientState(); }
    // Dereferences the instance, so it must not be called between DestroyInstance and the next
    // CreateInstance.
    static CUIResourceMgr& Builder() { return *CUIResourceMgr::GetInstance(); }

    // A file below "data/sprite/", named in UTF-8 as it lies on disk.
    void WriteSprite(const char8_t* relative) {
        // The cast is needed because std::string does not take char8_t. The content "x" is no
        // valid sprite, which is enough for a check that only asks whether the file exists.
        WriteDataFile("sprite/" + std::string(reinterpret_cast<const char*>(relative)), "x");
    }

    CLuaBridge m_bridge;
};

// The fixture has already created the builder, so the first call here is the second creation and
// must fail. Creation works again once the old instance is destroyed.
TEST_F(CUIResourceMgrTest, CreateInstanceRefusesASecondBuilder) {
    EXPECT_FALSE(CUIResourceMgr::CreateInstance());
    CUIResourceMgr::DestroyInstance();
    EXPECT_EQ(CUIResourceMgr::GetInstance(), nullptr);
    EXPECT_TRUE(CUIResourceMgr::CreateInstance());
}

TEST_F(CUIResourceMgrTest, PathsAreCodePage949Bytes) {
    // The bytes are spelled out so that this check does not depend on how the compiler encodes
    // Korean literals. 5C is the backslash and 5F the underscore. The other tests compare with
    // plain literals, so they need this file compiled with code page 949 as its execution
    // character set.
    EXPECT_EQ(
        Builder().GetBodyPath(1, 0, 1, 0, 0),
        "\xC0\xCE\xB0\xA3\xC1\xB7\x5C\xB8\xF6\xC5\xEB\x5C\xB3\xB2\x5C\xC3\xCA\xBA\xB8\xC0\xDA\x5F\xB3\xB2"
        ".spr");
    int32_t hairStyle = 0;
    // The literal is split before "10_" because a hex escape takes every hex digit that follows:
    // "\x5C10" would be read as one oversized escape. The 10 itself is the style that a Doram head
    // falls back to when given 0.
    EXPECT_EQ(Builder().GetHeadPath(0, 4218, 0, hairStyle),
              "\xB5\xB5\xB6\xF7\xC1\xB7\x5C\xB8\xD3\xB8\xAE\xC5\xEB\x5C\xBF\xA9\x5C"
              "10_\xBF\xA9.act");
}

// In these tables kind 0 asks for the .act file and kind 1 for the .spr file, while sex 1 is male
// and 0 female. Other values give an empty path. The name field only labels a failure.
struct BodyNameCase {
    const char* name;
    int32_t kind;
    int32_t job;
    int32_t sex;
    int32_t costume;
    int32_t bodyStyle;
    const char* expected;
};

// A positive costume appears twice in the path, as a folder and as a suffix: costume 3 gives
// "costume_3\" and "_3". High jobs are reduced before the table is read, so 4002 lands on entry 52
// (4002 - 3950) and yields the swordman's word.
TEST_F(CUIResourceMgrTest, BodyPathsByJobSexCostumeAndStyle) {
    const BodyNameCase cases[] = {
        {"novice sprite", 1, 0, 1, 0, 0, "인간족\\몸통\\남\\초보자_남.spr"},
        {"high swordman reads entry 52", 0, 4002, 0, 0, 0, "인간족\\몸통\\여\\검사_여.act"},
        {"costume", 0, 1, 1, 3, 0, "인간족\\몸통\\남\\costume_3\\검사_남_3.act"},
        {"negative costume is none", 0, 1, 1, -3, 0, "인간족\\몸통\\남\\검사_남.act"},
        {"doram", 1, 4218, 0, 0, 0, "도람족\\몸통\\여\\summoner_여.spr"},
        {"machine body style 2", 0, 4086, 1, 0, 2, "인간족\\몸통\\남\\마도아머_남.act"},
        {"machine body style 1", 0, 4086, 1, 0, 1, "인간족\\몸통\\남\\마도기어_남.act"},
        {"kind 2", 2, 0, 1, 0, 0, ""},
        {"sex 2", 0, 0, 2, 0, 0, ""},
        {"job past the tables", 0, 40000, 1, 0, 0, ""},
        {"negative job", 0, -5, 1, 0, 0, ""},
    };
    for (const BodyNameCase& c : cases) {
        EXPECT_EQ(Builder().GetBodyPath(c.kind, c.job, c.sex, c.costume, c.bodyStyle), c.expected) << c.name;
    }
}

TEST_F(CUIResourceMgrTest, BodyStyle2ReplacesOnlyTheLastMachineBodyWord) {
    // Puts the machine word into entry 1 twice, so that replacing the first or both occurrences
    // would show up as a different path. The fixture resets the state, so the changed entry does
    // not leak into other tests.
    State().m_bodyJobNames.at(1) = "마도기어_마도기어";
    EXPECT_EQ(Builder().GetBodyPath(0, 1, 1, 0, 2), "인간족\\몸통\\남\\마도기어_마도아머_남.act");
    EXPECT_EQ(Builder().GetBodyPath(0, 1, 1, 0, 1), "인간족\\몸통\\남\\마도기어_마도기어_남.act");
}

TEST_F(CUIResourceMgrTest, CostumeBodyTakesTheJobIndexAsItIsAndTheRaceOfTheOtherJob) {
    // The second argument picks only the race folder and the third only the body word: 4218 gives
    // the Doram folder, 22 the word. Swapping them would still produce a plausible path, hence the
    // mix of races here.
    EXPECT_EQ(Builder().GetCostumeBodyPath(1, 4218, 22, 1, 0), "도람족\\몸통\\남\\결혼_남.spr");
    EXPECT_EQ(Builder().GetCostumeBodyPath(0, 1, 22, 0, 2), "인간족\\몸통\\여\\costume_2\\결혼_여_2.act");
    // 4002 is not reduced here: entry 4002 keeps the preset word.
    EXPECT_EQ(Builder().GetCostumeBodyPath(0, 0, 4002, 0, 0), "인간족\\몸통\\여\\초보자_여.act");
    // The body style rule does not apply.
    State().m_bodyJobNames.at(22) = "마도기어_";
    // The word already ends in an underscore and the separator is added regardless, which gives
    // the double underscore. The machine word itself stays unchanged.
    EXPECT_EQ(Builder().GetCostumeBodyPath(0, 0, 22, 1, 0), "인간족\\몸통\\남\\마도기어__남.act");
}

// hairStyleAfter is the value expected in the caller's variable after the call. It is a style, not
// the number in the file name.
struct HeadCase {
    const char* name;
    int32_t kind;
    int32_t job;
    int32_t sex;
    int32_t hairStyle;
    const char* expected;
    int32_t hairStyleAfter;
};

// The file number comes from a table by sex: style 2 is file 1 for a male and file 4 for a female,
// yet 2 is written back. A style out of range becomes 13 for humans and 10 for Dorams, and there
// the corrected value is written back. Human style 0 is valid and stays 0, while for a Doram 0 is
// out of range. An unknown kind leaves the style alone.
TEST_F(CUIResourceMgrTest, HeadPathsCorrectTheHairStyleAndWriteItBack) {
    const HeadCase cases[] = {
        {"male style 2", 1, 0, 1, 2, "인간족\\머리통\\남\\1_남.spr", 2},
        {"female style 2", 1, 0, 0, 2, "인간족\\머리통\\여\\4_여.spr", 2},
        {"style 32", 0, 1, 1, 32, "인간족\\머리통\\남\\32_남.act", 32},
        {"style 40 becomes 13", 0, 1, 1, 40, "인간족\\머리통\\남\\13_남.act", 13},
        {"style -1 becomes 13", 0, 1, 0, -1, "인간족\\머리통\\여\\13_여.act", 13},
        {"doram style 0 becomes 10", 0, 4218, 0, 0, "도람족\\머리통\\여\\10_여.act", 10},
        {"doram style 11 becomes 10", 0, 4221, 1, 11, "도람족\\머리통\\남\\10_남.act", 10},
        {"doram style 3", 0, 4217, 1, 3, "도람족\\머리통\\남\\3_남.act", 3},
        {"doram keeps a human style 13 out", 0, 4220, 1, 13, "도람족\\머리통\\남\\10_남.act", 10},
        {"monster job draws the novice head", 0, 1002, 1, 5, "인간족\\머리통\\남\\4_남.act", 5},
        {"job 31", 0, 31, 1, 1, "인간족\\머리통\\남\\2_남.act", 1},
        {"job 20021", 0, 20021, 1, 1, "인간족\\머리통\\남\\2_남.act", 1},
        {"sex 5 counts as male", 0, 4001, 5, 0, "인간족\\머리통\\남\\2_남.act", 0},
        {"kind 3", 3, 0, 1, 2, "", 2},
    };
    for (const HeadCase& c : cases) {
        // GetHeadPath changes its argument through a reference, so each case works on a copy of
        // its constant input.
        int32_t hairStyle = c.hairStyle;
        EXPECT_EQ(Builder().GetHeadPath(c.kind, c.job, c.sex, hairStyle), c.expected) << c.name;
        EXPECT_EQ(hairStyle, c.hairStyleAfter) << c.name;
    }
}

struct BodyPaletteCase {
    const char* name;
    int32_t job;
    int32_t sex;
    int32_t palette;
    int32_t costume;
    int32_t bodyStyle;
    const char* expected;
};

// Without a costume, high jobs have their palettes 0 and 1 adjusted: 4004 turns 0 into 1, and 4010
// turns 1 into 0. Palette 5 of job 1 passes unchanged. With a costume the number is kept, so 4004
// with palette 0 and costume 2 ends in "_0_2". Dorams use their own folder and their own names.
TEST_F(CUIResourceMgrTest, BodyPalettePathsPickTheDefaultPaletteAndTheFirstJobsName) {
    const BodyPaletteCase cases[] = {
        {"high archer palette 0 uses 1", 4004, 0, 0, 0, 0, "몸\\궁수_여_1.pal"},
        {"high wizard palette 0 stays 0", 4010, 1, 0, 0, 0, "몸\\위저드_남_0.pal"},
        {"high wizard palette 1 becomes 0", 4010, 1, 1, 0, 0, "몸\\위저드_남_0.pal"},
        {"mount of a high first job", 4184, 1, 0, 0, 0, "몸\\검사_남_1.pal"},
        {"other mount", 4124, 1, 1, 0, 0, "몸\\초보자_남_0.pal"},
        {"palette 5 stays", 1, 1, 5, 0, 0, "몸\\검사_남_5.pal"},
        {"costume keeps palette 0", 4004, 0, 0, 2, 0, "몸\\costume_2\\궁수_여_0_2.pal"},
        {"doram", 4218, 0, 3, 0, 0, "도람족\\body\\묘족_여_3.pal"},
        {"doram costume", 4219, 1, 3, 4, 0, "도람족\\body\\costume_4\\고양이카트_남_3_4.pal"},
        {"machine body style 2", 4086, 1, 2, 0, 2, "몸\\미케닉_마도아머_남_2.pal"},
        {"machine body style 0", 4086, 1, 2, 0, 0, "몸\\미케닉_마도기어_남_2.pal"},
        {"sex 2", 1, 2, 2, 0, 0, ""},
    };
    for (const BodyPaletteCase& c : cases) {
        EXPECT_EQ(Builder().GetBodyPalettePath(c.job, c.sex, c.palette, c.costume, c.bodyStyle), c.expected)
            << c.name;
    }
}

struct HeadPaletteCase {
    const char* name;
    int32_t hairStyle;
    int32_t job;
    int32_t sex;
    int32_t palette;
    const char* expected;
};

// Style 0 first becomes the default of the job, then goes through the style table: job 3 has
// default 4, which is file 5. Unlike GetHeadPath, a human style past the table is not corrected to
// 13 here but gives an empty path.
TEST_F(CUIResourceMgrTest, HeadPalettePathsUseTheJobsDefaultStyleForStyle0) {
    const HeadPaletteCase cases[] = {
        {"archer default style 4", 0, 3, 1, 2, "머리\\머리5_남_2.pal"},
        {"high novice default style 1", 0, 4001, 0, 1, "머리\\머리2_여_1.pal"},
        {"style 13", 13, 1, 0, 7, "머리\\머리13_여_7.pal"},
        {"doram style 0 becomes 10", 0, 4218, 1, 3, "도람족\\머리\\머리10_남_3.pal"},
        {"doram style 4", 4, 4220, 0, 0, "도람족\\머리\\머리4_여_0.pal"},
        {"sex 2", 1, 1, 2, 0, ""},
        {"style past the table", 40, 1, 1, 0, ""},
    };
    for (const HeadPaletteCase& c : cases) {
        EXPECT_EQ(Builder().GetHeadPalettePath(c.hairStyle, c.job, c.sex, c.palette), c.expected) << c.name;
    }
}

// These names come from a different table than the palette names: job 4010 keeps its high wizard
// name here, while its body palette uses the first job's name.
TEST_F(CUIResourceMgrTest, LayerOrderNamesComeFromTheLayerOrderJobName) {
    EXPECT_EQ(Builder().GetImfPath(4002, 1), "검사_남.imf");
    EXPECT_EQ(Builder().GetImfPath(4010, 0), "하이위저드_여.imf");
    EXPECT_EQ(Builder().GetImfPath(0, 0), "초보자_여.imf");
    EXPECT_EQ(Builder().GetImfPath(0, -1), "");
}

// hairStyle matters only for view id 185, whose picture includes the wearer's hair.
struct AccessoryCase {
    const char* name;
    int32_t kind;
    int32_t job;
    int32_t sex;
    int32_t hairStyle;
    int32_t accessoryId;
    const char* expected;
};

// Script names start with an underscore, so the file name is the sex word followed by the name.
// Nil and an empty answer differ: id 1 gets nil and keeps its preset name, while id 6 gets "" and
// has no path. For id 185 the suffix is the head file number, so female style 2 gives 4 as in
// GetHeadPath, and a style past the table drops the suffix.
TEST_F(CUIResourceMgrTest, AccessoryPathsByViewId) {
    const AccessoryCase cases[] = {
        {"view id 0", 0, 1, 1, 2, 0, ""},
        {"named headgear", 1, 1, 1, 2, 5, "악세사리\\남\\남_리본.spr"},
        {"unknown to the script keeps the preset", 0, 1, 1, 2, 1, "악세사리\\남\\남_병아리모자.act"},
        {"empty name", 0, 1, 1, 2, 6, ""},
        {"duelling ground in the wearer's hair", 0, 1, 0, 2, 185, "악세사리\\여\\여_결투광장4.act"},
        {"duelling ground, hair past the table", 0, 1, 0, 40, 185, "악세사리\\여\\여_결투광장.act"},
        {"doram without a doram file", 1, 4218, 0, 1, 5, "악세사리\\여\\여_리본.spr"},
        {"view id past the table", 0, 1, 1, 2, 2000, ""},
        {"negative view id", 0, 1, 1, 2, -3, ""},
    };
    for (const AccessoryCase& c : cases) {
        EXPECT_EQ(Builder().GetAccessoryPath(c.kind, c.job, c.sex, c.hairStyle, c.accessoryId), c.expected)
            << c.name;
    }
}

TEST_F(CUIResourceMgrTest, ADoramHeadgearFileIsPreferredWhenItExists) {
    // The file is written with slashes and a UTF-8 name, but the builder returns backslashes and
    // code page 949. The lookup must convert between the two, or it would never find the file.
    WriteSprite(u8"악세사리/여_doram/여_리본.spr");
    EXPECT_EQ(Builder().GetAccessoryPath(1, 4218, 0, 1, 5), "악세사리\\여_doram\\여_리본.spr");
    // The action file is not there: the human one is named.
    EXPECT_EQ(Builder().GetAccessoryPath(0, 4218, 0, 1, 5), "악세사리\\여\\여_리본.act");
    // Other races never look for it.
    EXPECT_EQ(Builder().GetAccessoryPath(1, 1, 0, 1, 5), "악세사리\\여\\여_리본.spr");
}

// The result already starts with "sprite\", unlike that of GetAccessoryPath, so a caller must not
// put the folder in front again. Robe paths do the same.
TEST_F(CUIResourceMgrTest, AccessoryByNameCarriesTheSpriteFolder) {
    EXPECT_EQ(Builder().GetAccessoryPathByName(0, 1, "_고양이"), "sprite\\악세사리\\남\\남_고양이.act");
    EXPECT_EQ(Builder().GetAccessoryPathByName(1, 0, "_고양이"), "sprite\\악세사리\\여\\여_고양이.spr");
    EXPECT_EQ(Builder().GetAccessoryPathByName(1, 3, "_고양이"), "");
}

struct RobeNameCase {
    const char* name;
    int32_t kind;
    int32_t job;
    int32_t robeId;
    int32_t riding;
    const char* expected;
};

// Sex is fixed to male in the loop. For robes both an empty and a nil script answer give no path,
// as there is no preset name to fall back on. Riding swaps the body word for the mounted one, so
// job 1 names the peco body.
TEST_F(CUIResourceMgrTest, RobePathsByRobeNameJobAndMount) {
    const RobeNameCase cases[] = {
        {"robe 0", 0, 1, 0, 0, ""},
        {"negative robe", 0, 1, -7, 0, ""},
        {"action", 0, 1, 7, 0, "sprite\\로브\\천사날개\\남\\검사_남.act"},
        {"sprite without a shared one", 1, 1, 7, 0, "sprite\\로브\\천사날개\\남\\검사_남.spr"},
        {"riding takes the mounted body", 0, 1, 7, 1, "sprite\\로브\\천사날개\\남\\페코검사_남.act"},
        {"empty script answer", 0, 1, 8, 0, ""},
        {"no script answer", 0, 1, 9, 0, ""},
    };
    for (const RobeNameCase& c : cases) {
        EXPECT_EQ(Builder().GetRobePath(c.kind, c.job, 1, c.robeId, c.riding), c.expected) << c.name;
    }
}

// Both shared files exist, so the action result shows that the shared .act is ignored by rule and
// not for lack of a file.
TEST_F(CUIResourceMgrTest, ASharedRobeSpriteServesOnlyTheSpriteKind) {
    WriteSprite(u8"로브/천사날개/천사날개.spr");
    WriteSprite(u8"로브/천사날개/천사날개.act");
    EXPECT_EQ(Builder().GetRobePath(1, 1, 1, 7, 0), "sprite\\로브\\천사날개\\천사날개.spr");
    EXPECT_EQ(Builder().GetRobePath(0, 1, 1, 7, 0), "sprite\\로브\\천사날개\\남\\검사_남.act");
}

TEST_F(CUIResourceMgrTest, ShieldPathsPreferTheItemsOwnSpriteThenTheViewNumbersFile) {
    // The class number selects the word of the fallback file: 1 is the guard and 3 the shield. The
    // entries are global and are removed by the ClearItemDescs call of the fixture.
    GetItemDescForUpdate(2101).classNum = 1;
    GetItemDescForUpdate(2102).classNum = 3;
    // Neither file exists yet.
    EXPECT_EQ(Builder().GetShieldPath(0, 1, 1, 2101), "");

    WriteSprite(u8"방패/검사/검사_남_가드.act");
    EXPECT_EQ(Builder().GetShieldPath(0, 1, 1, 2101), "방패\\검사\\검사_남_가드.act");
    // Only the .act file was written. The check follows the requested kind, so the sprite path
    // stays empty.
    EXPECT_EQ(Builder().GetShieldPath(1, 1, 1, 2101), "");

    WriteSprite(u8"방패/검사/검사_남_2101_방패.act");
    // Now both files exist, and the one carrying the item number wins over the guard file of the
    // view class.
    EXPECT_EQ(Builder().GetShieldPath(0, 1, 1, 2101), "방패\\검사\\검사_남_2101_방패.act");
    // High swordman: the same folder through entry 52.
    EXPECT_EQ(Builder().GetShieldPath(0, 4002, 1, 2101), "방패\\검사\\검사_남_2101_방패.act");
    // A mounted job draws no shield of its own, and no class either.
    WriteSprite(u8"방패/페코페코_기사/페코페코_기사_남_가드.act");
    EXPECT_EQ(Builder().GetShieldPath(0, 13, 1, 2101), "");

    // A magician draws only guards: the shield class 3 of item 2102 is refused.
    WriteSprite(u8"방패/마법사/마법사_여_쉴드.act");
    EXPECT_EQ(Builder().GetShieldPath(0, 2, 0, 2102), "");
    // A job past the tables has no folder name and ends with an empty path.
    EXPECT_EQ(Builder().GetShieldPath(0, 9999, 0, 2102), "");
}

// jobIndex may be a full job or an already reduced index. Despite its name, classNumber holds an
// item id, and -1 means that the weapon type decides.
struct WeaponCase {
    const char* name;
    int32_t kind;
    int32_t jobIndex;
    int32_t sex;
    int32_t weapon;
    int32_t classNumber;
    const char* expected;
};

// With item 1201 the builder reads its classNum 1 and asks the script, which answers "_class1". A
// weapon without a name still has a path, just without the suffix, unlike a headgear without one.
// Here the reduced index 268 counts as Doram, as does job 4218.
TEST_F(CUIResourceMgrTest, WeaponPathsByWeaponNameOrClassNumber) {
    GetItemDescForUpdate(1201).classNum = 1;
    const WeaponCase cases[] = {
        {"weapon name", 0, 1, 1, 2, -1, "인간족\\검사\\검사_남_단검.act"},
        {"reduced high swordman", 1, 52, 0, 2, -1, "인간족\\검사\\검사_여_단검.spr"},
        {"high swordman as a job", 0, 4002, 1, 2, -1, "인간족\\검사\\검사_남_단검.act"},
        {"doram job", 0, 4218, 0, 2, -1, "도람족\\summoner\\summoner_여_단검.act"},
        {"weapon without a name", 0, 1, 1, 3, -1, "인간족\\검사\\검사_남.act"},
        {"item by class number, doram index", 0, 268, 0, 0, 1201, "도람족\\summoner\\summoner_여_class1.act"},
        {"item by class number, human index", 0, 1, 1, 0, 1201, "인간족\\검사\\검사_남_class1.act"},
        {"kind 2", 2, 1, 1, 2, -1, ""},
        {"sex 2", 0, 1, 2, 2, -1, ""},
    };
    for (const WeaponCase& c : cases) {
        EXPECT_EQ(Builder().GetWeaponPath(c.kind, c.jobIndex, c.sex, c.weapon, c.classNumber), c.expected)
            << c.name;
    }
}

// The last argument picks the suffix and accepts 0 and 1. It sits after the weapon name or the
// class name, directly before the extension.
TEST_F(CUIResourceMgrTest, WeaponGlowPathsAddTheGlowSuffix) {
    GetItemDescForUpdate(1201).classNum = 1;
    EXPECT_EQ(Builder().GetWeaponGlowPath(0, 1, 1, 2, -1, 0), "인간족\\검사\\검사_남_단검_검광.act");
    EXPECT_EQ(Builder().GetWeaponGlowPath(1, 1, 1, 2, -1, 1), "인간족\\검사\\검사_남_단검_발광.spr");
    EXPECT_EQ(Builder().GetWeaponGlowPath(1, 4218, 0, 0, 1201, 1),
              "도람족\\summoner\\summoner_여_class1_발광.spr");
    // The race of the index as it is: a reduced Doram index is human here.
    EXPECT_EQ(Builder().GetWeaponGlowPath(0, 268, 0, 2, -1, 0),
              "인간족\\summoner\\summoner_여_단검_검광.act");
    EXPECT_EQ(Builder().GetWeaponGlowPath(0, 1, 1, 2, -1, 2), "");
}

// Pins both ends of the Doram range, 4217 to 4221 inclusive, with one human job on either side.
// GetRaceFolder is static and needs no builder.
TEST_F(CUIResourceMgrTest, RaceFolders) {
    EXPECT_EQ(CUIResourceMgr::GetRaceFolder(4216), "인간족");
    EXPECT_EQ(CUIResourceMgr::GetRaceFolder(4217), "도람족");
    EXPECT_EQ(CUIResourceMgr::GetRaceFolder(4221), "도람족");
    EXPECT_EQ(CUIResourceMgr::GetRaceFolder(4222), "인간족");
}

}  // namespace
