// Resource archives, the XML reader, the line tokenizer, the scrambling of
// archive entries, the client-info file, the start-up text tables, the talk
// tables, the saved-settings scripts and the compound file container.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CMapInfoMgr.h"
#include "framework/CLanguage.h"
#include "resource/CArchiveSet.h"
#include "resource/CDesCoder.h"
#include "resource/CKPak.h"
#include "resource/CMemMapFile.h"
#include "resource/CTokenizer.h"
#include "resource/CXmlNode.h"
#include "script/CLuaBridge.h"
#include "script/CompoundFile.h"
#include "support/ArchiveBuilder.h"
#include "support/FakeTextInput.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace fuzz {

namespace {

// Bytes that deflate hardly shrinks, so that scrambled entries span several
// blocks and cycles.
std::string NoisyText(size_t size, uint32_t seed) {
    std::string text(size, '\0');
    // The seed fixes the state and unsigned overflow wraps, so the same size and seed give the
    // same text in every run.
    uint32_t state = seed * 2654435761u + 1;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of a generator of this kind repeat after very
        // few steps.
        c = static_cast<char>(state >> 16);
    }
    return text;
}

// ---- resource archives ----

// The names the archive seeds hold, so that the archive set is asked for them.
const std::vector<std::string>& ArchiveNames() {
    // ArchiveSeeds picks these by index 0 to 4 and LoadArchive asks the archive set for each, so
    // the order counts and a name added here needs an entry there.
    static const std::vector<std::string> names = {"data\\a.txt", "data\\b.gnd", "data\\c.bmp", "data\\d.act",
                                                   "data\\e.txt"};
    return names;
}

std::vector<Bytes> ArchiveSeeds() {
    std::vector<Bytes> seeds;
    const std::vector<std::string>& names = ArchiveNames();
    // One seed for each table version. 0x200 has to stay last, because LayoutTwoArchive takes the
    // last seed as its layout-2 archive.
    for (const uint32_t version : {0x100u, 0x101u, 0x103u, 0x200u}) {
        testkit::ArchiveBuilder builder(version);
        builder.Add(names[0], "plain text", 0)
            .Add(names[1], NoisyText(200, 1), kPakFlagCompressed)
            .Add(names[2], NoisyText(300, 2), kPakFlagCompressed | kPakFlagMixed)
            .Add(names[3], std::string(180, 'a'), kPakFlagCompressed | kPakFlagHeader)
            .Add(names[4], "", 0);
        seeds.push_back(builder.Bytes());
    }
    return seeds;
}

void ReadEveryEntry(CKPak& pak) {
    for (const PakEntry& entry : pak.GetEntries()) {
        // As the archive set does: the real size sizes the destination only
        // once the stored bytes can give it.
        if (!pak.HasPlausibleSizes(entry)) continue;
        // realSize is widened before the 8 spare bytes are added, so the sum is not taken in a
        // narrower type.
        std::vector<uint8_t> destination(size_t{entry.realSize} + 8);
        pak.ReadEntry(entry, destination.data());
    }
}

// Reads the same file in two ways: through CKPak, following the entries of its own table, and then
// through an archive set, by name. Only the direct open decides acceptance. The second way runs
// even when the first failed, so the set also meets archives that CKPak refuses.
bool LoadArchive(const Bytes& bytes) {
    WriteDataFile("fuzz.vrk", bytes);
    bool opened = false;
    {
        CMemMapFile source;
        source.Init();
        source.Open("data\\fuzz.vrk");
        // Declared after the source it opens, so it is destroyed first; the block ends both before
        // the archive set is given the same file.
        CKPak pak;
        opened = pak.Open(&source);
        if (opened) ReadEveryEntry(pak);
    }
    ScopedArchiveSet scopedSet;
    CArchiveSet& set = scopedSet.Get();
    set.AddArchive("data\\fuzz.vrk");
    // Asks for the names of the seeds, not those in the damaged table, so an input with a changed
    // name turns this into a lookup of an entry that is not there.
    for (const std::string& name : ArchiveNames()) {
        uint32_t size = 0;
        CArchiveSet::FreeImage(set.ReadFromArchives(name, size));
    }
    return opened;
}

// Layout 2 packs its table, so byte damage to an archive rarely reaches the
// records. This target damages the unpacked records of a layout-2 archive
// and packs them again.
std::vector<uint8_t> LayoutTwoArchive() { return ArchiveSeeds().back(); }

std::vector<Bytes> LayoutTwoRecordSeeds() {
    std::vector<uint8_t> archive = LayoutTwoArchive();
    Bytes records;
    testkit::ArchiveBuilder::EditLayoutTwoRecords(archive,
                                                  [&](std::vector<uint8_t>& table) { records = table; });
    return {records};
}

bool LoadLayoutTwoRecords(const Bytes& bytes) {
    // Built once, since the seeds are the same each time. The edit works on a copy, so the damage
    // of one input does not carry over into the next.
    static const std::vector<uint8_t> sound = LayoutTwoArchive();
    std::vector<uint8_t> archive = sound;
    testkit::ArchiveBuilder::EditLayoutTwoRecords(archive,
                                                  [&](std::vector<uint8_t>& table) { table = bytes; });
    return LoadArchive(archive);
}

// ---- XML ----

std::vector<Bytes> XmlSeeds() {
    // The first seed keeps a bare ampersand in its address text. The others add unclosed and
    // mismatched tags, a stray closing tag, a comment, an unknown entity and one without its
    // semicolon.
    return {
        TextBytes("<?xml version=\"1.0\"?>\r\n<root><a>one &lt;two&gt; &amp; three</a><b/><a>x<c>y</c>z</a>"
                  "<registrationweb>http://x/?a=1&b=2</registrationweb></root>"),
        TextBytes("<table><unclosed><x>text</y></table><!-- note --><tail attr=\"1\">end"),
        TextBytes("</stray><a><a><a>deep</a></a></a><e>&bogus;&amp</e>"),
    };
}

// Walks the tree as the readers do: first children and same-name siblings,
// with the text of each element.
void WalkXml(CXmlNode* node, int depth) {
    // Bounds the recursion on deeply nested input. The root is depth 0 and the call for depth 65
    // returns at once, so elements up to 65 levels down have their text read and deeper ones are
    // not visited.
    if (node == nullptr || depth > 64) return;
    for (const char* name : {"root", "a", "b", "c", "e", "table", "x", "tail", "registrationweb"}) {
        for (CXmlNode* child = node->FindChild(name); child != nullptr; child = child->FindSibling(name)) {
            child->GetText();
            WalkXml(child, depth + 1);
        }
    }
}

bool ParseXml(const Bytes& bytes) {
    CXmlNode root("fuzz");
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    const bool parsed = root.Parse(begin, begin + bytes.size());
    // Does not wait for a good parse: a refused input may leave part of a tree behind, and that is
    // walked too.
    WalkXml(&root, 0);
    return parsed;
}

// ---- line tokenizer ----

std::vector<Bytes> TokenizerSeeds() {
    return {
        TextBytes("first line  with\ttokens // comment\r\nsecond //x\n\n  \xB0\xA1\xB0\xA2 token\r\n"),
        TextBytes(std::string(1100, 'a') + "\nshort line\n"),
        TextBytes("a//b c\nno newline at the end"),
    };
}

bool Tokenize(const Bytes& bytes) {
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    CTokenizer tokenizer;
    size_t tokens = 0;
    // Ends only when a read puts the stream into a failed state, so ReadLine has to consume
    // something or fail on each call for the loop to finish.
    while (stream) {
        tokenizer.ReadLine(stream);
        tokens += tokenizer.GetTokenCount();
        for (size_t i = 0; i < tokenizer.GetTokenCount(); ++i) tokenizer[static_cast<int>(i)];
    }
    return tokens > 0;
}

// ---- entry scrambling ----

// The first byte picks the digit count of mixed decoding; the rest is the
// scrambled data, also read as a name area.
std::vector<Bytes> DesSeeds() {
    std::vector<Bytes> seeds;
    for (const std::string& name : {std::string("data\\a.txt"), std::string(200, 'n')}) {
        // The leading 1 becomes the digit count for DecodeMixed. DecodeName starts after it and so
        // sees the name area unchanged.
        Bytes seed = {1};
        const std::vector<uint8_t> area = CDesCoder::EncodeName(name);
        seed.insert(seed.end(), area.begin(), area.end());
        seeds.push_back(seed);
    }
    const std::string content = NoisyText(400, 3);
    std::vector<uint8_t> encoded(content.size());
    CDesCoder::EncodeMixed(reinterpret_cast<const uint8_t*>(content.data()),
                           static_cast<uint32_t>(content.size()), encoded.data(), 3);
    // Repeats the digit count passed to EncodeMixed above; with another value the decoder would
    // not undo the same scrambling.
    Bytes seed = {3};
    seed.insert(seed.end(), encoded.begin(), encoded.end());
    seeds.push_back(seed);
    return seeds;
}

// Accepted when the bytes decode as a name area.
bool DecodeScrambled(const Bytes& bytes) {
    // Without this, bytes[0] would not exist and size - 1 would wrap. A single byte passes, with a
    // length of 0.
    if (bytes.empty()) return false;
    // Keeps the count within 0 to 11; a byte of 0xFF gives 255 % 12 = 3.
    const uint32_t digits = bytes[0] % 12;
    const uint8_t* input = bytes.data() + 1;
    const uint32_t length = static_cast<uint32_t>(bytes.size() - 1);
    const bool named = CDesCoder::DecodeName(input, length).has_value();
    // Rounds the length up to whole 8-byte blocks and adds one spare block: 13 bytes get 16 + 8 =
    // 24, and an empty rest still gets 8.
    std::vector<uint8_t> output((size_t{length} + 7) / 8 * 8 + 8);
    uint32_t outLength = 0;
    CDesCoder::DecodeMixed(input, length, output.data(), &outLength, digits);
    CDesCoder::DecodeHeader(input, length, output.data(), &outLength);
    return named;
}

// ---- client-info file ----

std::vector<Bytes> ClientInfoSeeds() {
    return {
        TextBytes("<?xml version=\"1.0\" encoding=\"euc-kr\"?><clientinfo><servicetype>korea</servicetype>"
                  "<servertype>primary</servertype><hideaccountlist/><passwordencrypt/><extendedslot/>"
                  "<readfolder/><connection><display>One</display><address>10.0.0.1</address>"
                  "<port>6900</port><version>29</version><langtype>0</langtype>"
                  "<registrationweb>http://example.invalid/?a=1&b=2</registrationweb>"
                  "<aid><admin>2000001</admin><admin>5</admin></aid><yellow><admin>7</admin></yellow>"
                  "<loading><image>loading01.jpg</image><image>loading02.jpg</image></loading>"
                  "<subconnection><address>10.0.0.2</address><port>6901</port></subconnection>"
                  "</connection><connection><address>10.0.0.3</address><port>x</port>"
                  "<langtype>12</langtype></connection></clientinfo>"),
        TextBytes("<clientinfo><servicetype>america</servicetype><servertype>vantor</servertype>"
                  "<viewhomepage>http://home.invalid/</viewhomepage><passwordencrypt2/>"
                  "<connection><address>1.2.3.4</address><port>7000</port><langtype>19</langtype>"
                  "<version>55</version><domain>d.invalid</domain></connection></clientinfo>"),
        TextBytes("<clientinfo><servicetype>thai</servicetype><connection><langtype>-1</langtype>"
                  "</connection>"),
    };
}

bool LoadClientInfo(const Bytes& bytes) {
    WriteDataFile("fuzzclientinfo.xml", bytes);
    testkit::ScriptedRandom random{5};
    testkit::FakeTextInput textInput;
    testkit::ScopedServices services{platform::Services{.random = &random, .textInput = &textInput}};
    // Reset here and again at the end, so that the root tested below comes from this input and not
    // an earlier one. `read` is taken before the second reset for the same reason.
    ResetClientInfoConfig();
    ClientInfoConfig("fuzzclientinfo.xml");
    const bool read = GetClientInfoRoot() != nullptr;
    SelectConnection(1);
    SelectSubConnection(0, 0);
    ResetClientInfoConfig();
    DestroyLanguages();
    return read;
}

// ---- start-up text tables ----

// The files the client state reads at start-up; every input is given to
// all of them, and the seeds hold one example of each format.
const char* const kTextTableFiles[] = {
    "mapNameTable.txt", "mp3NameTable.txt",   "fogParameterTable.txt",         "ViewPointTable.txt",
    "mapPosTable.txt",  "indoorRswTable.txt", "ExceptionMinimapNameTable.txt", "BuyingStoreItemList.txt",
};

std::vector<Bytes> TextTableSeeds() {
    // Some rows are odd on purpose: a last field without its closing mark, a number too large for
    // 32 bits, and a digit followed by a letter.
    return {
        TextBytes("// map#name#\r\nlowmarsh.rsw#Capital#\r\n1@tower.rsw#Tower#\r\nlast.rsw#unclosed"),
        TextBytes("lowmarsh.rsw#bgm\\08.mp3#\r\nzeta.rsw#bgm\\30.mp3#ignored\r\n"),
        TextBytes("lowmarsh.rsw#\r\n1#0.2#0.8#0xff000000#\r\ndesert.rsw#1#0.1#0.9#0xffffff00#\r\n"),
        TextBytes("lowmarsh.rsw#1#-45#400#0#-45#400#0#0#\r\n0011@tower.rsw#2#-40#300#45#-50#500#90#1#\r\n"),
        TextBytes("2@\r\n0#lowmarsh.rsw#10#20#110#120#\r\n0#quayton.rsw#5#30#50#60#\r\n"
                  "1#tarrow.rsw#200#210#300#320#\r\n5#lost.rsw#1#2#3#4#\r\n"),
        TextBytes("prt_in.rsw#\r\n1@tower.rsw#\r\n12@tower.rsw#\r\n"),
        TextBytes("501#\r\n-2#\r\n99999999999#\r\n 7x#\r\n"),
    };
}

// Accepted when at least one of the tables reads it.
bool LoadTextTables(const Bytes& bytes) {
    for (const char* name : kTextTableFiles) WriteDataFile(name, bytes);
    ResetClientStateForTests();
    CMapInfoMgr::CreateInstance();
    CClientState& state = GetClientState();
    bool read = state.LoadMapNameTable();
    // The load stands to the left of ||, so it runs even when an earlier table was accepted. With
    // the operands swapped, the first success would skip the remaining loads.
    read = state.LoadMp3NameTable() || read;
    read = state.LoadFogParameterTable() || read;
    read = state.LoadViewPointTable() || read;
    read = state.LoadMapPosTable() || read;
    state.ScaleMapPosTable();
    read = state.LoadIndoorMapTable() || read;
    read = state.LoadMinimapExceptionTable() || read;
    read = state.LoadBuyingStoreItemList() || read;
    for (const char* map : {"lowmarsh.rsw", "0011@tower.rsw", "@", ""}) {
        int32_t found = 0;
        state.GetMapBgmName(map);
        state.GetFogParameters(map, &found);
        state.GetViewPointValues(map, &found);
        state.IsIndoorMap(map);
    }
    state.IsMinimapShown();
    state.IsBuyingStoreItem(501);
    CMapInfoMgr::DestroyInstance();
    ResetClientStateForTests();
    return read;
}

// ---- talk tables ----

// One input is written to all three tables; the seeds hold one of each, in
// the form of the service types that keep names as they are.
std::vector<Bytes> TalkTableSeeds() {
    // Names and numbers here belong with the lookups in LoadTalkTables: blobby, skills 46 to 48,
    // and Blobby, which kPetNameScript returns for 1. Change one side alone and a seed may no
    // longer be accepted.
    return {
        TextBytes("<Monster_Action_Table><blobby><_46><action>12abc</action><loopType>1</loopType></_46>"
                  "<_47><action>x</action><loopType>3</loopType></_47><_48><action>2</action></_48>"
                  "</blobby></Monster_Action_Table>"),
        TextBytes("<enemy_monster_talk_table><blobby><attack>first</attack><attack>second %s</attack>"
                  "<dead>bye</dead><castskill><46>cast one</46><46>cast two</46><47>other</47></castskill>"
                  "</blobby></enemy_monster_talk_table>"),
        TextBytes("<monster_talk_table><Blobby><full><feeding>yum</feeding><feeding>more</feeding></full>"
                  "</Blobby></monster_talk_table>"),
    };
}

constexpr const char* kPetNameScript =
    "function GetPetName(c) if c == 1 then return 'Blobby' end return nil end";

// Accepted when a table gives a talk line or a skill action.
bool LoadTalkTables(const Bytes& bytes) {
    for (const char* name : {"PetTalkTable.xml", "MonsterSkillInfo.xml", "MonsterTalkTable.xml"}) {
        WriteDataFile(name, bytes);
    }
    testkit::ScriptedRandom random{0, 1, 7};
    testkit::ScopedServices services{platform::Services{.random = &random}};
    testkit::ScopedLanguageSettings language{0, 1, false};
    CLuaBridge lua;
    lua.Init();
    luaL_dostring(lua.GetState(), kPetNameScript);

    ResetClientStateForTests();
    CClientState& state = GetClientState();
    // Lends a local object to state that outlives this function, so the pointer is set back to
    // null before `lua` is destroyed.
    state.m_luaState = &lua;
    // Fills indexes 0 to 1002, so the job 1002 asked for below is the last one with a name.
    state.m_jobNames.assign(1003, "blobby");
    state.LoadTalkTables();
    bool read = false;
    for (const int32_t skill : {46, 47, 48}) {
        // Starts at zero for each skill, so a lookup that writes nothing does not count as an
        // action found.
        int32_t action = 0;
        int32_t loopType = 0;
        state.GetMonsterSkillInfo("blobby", skill, &action, &loopType);
        read = read || action != 0;
    }
    for (const int32_t kind : {0, 1, 6}) {
        std::string out;
        state.GetEnemyMonsterTalk(1002, kind, 46, out, 0);
        read = read || !out.empty();
    }
    for (const int32_t hunger : {0, 3}) {
        std::string out;
        state.GetPetTalk(1, hunger, 0, out);
        read = read || !out.empty();
    }
    state.m_luaState = nullptr;
    ResetClientStateForTests();
    return read;
}

// ---- saved-settings scripts ----

std::vector<Bytes> SavedSettingsSeeds() {
    // The third seed contains zero bytes, so its length of 12 is given; built from the bare
    // literal, the string would stop at the first of them.
    return {
        TextBytes("OptionInfoList = {}\r\nOptionInfoList[\"ISFULLSCREENMODE\"] = 0\r\n"
                  "OptionInfoList[\"WIDTH\"] = 1024\r\nOptionInfoList[\"SKIN\"] = \"basic\\\\skin\"\r\n"),
        TextBytes("UserKeys = { [1] = { 65, 0 }, [2] = { 66, 1 } }\r\nLayout = -5.5\r\n"),
        TextBytes(std::string("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00", 12)),
        TextBytes("os.execute('touch hacked')\r\n"),
    };
}

bool LoadSavedSettings(const Bytes& bytes) {
    const std::filesystem::path folder = std::filesystem::path(ClientFolder()) / "SaveData";
    std::filesystem::create_directories(folder);
    {
        // The enclosing block closes the stream, so the bytes are flushed to the file before the
        // script is loaded.
        std::ofstream out(folder / "FuzzInfo.lub", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CLuaBridge lua;
    lua.Init();
    ResetClientStateForTests();
    CClientState& state = GetClientState();
    state.m_luaState = &lua;
    const bool loaded = state.LoadSavedSettingsScript("SaveData\\FuzzInfo");
    state.m_luaState = nullptr;
    ResetClientStateForTests();
    return loaded;
}

// ---- compound files ----

std::vector<Bytes> CompoundFileSeeds() {
    std::vector<Bytes> seeds;
    // The sizes lie on either side of 4096 bytes, the usual limit below which a compound file
    // keeps a stream in its mini stream, so both ways of storing one are meant to be covered.
    for (const size_t size : {size_t{10}, size_t{5000}}) {
        const std::string text = NoisyText(size, static_cast<uint32_t>(size));
        seeds.push_back(YExcel::CompoundFile::Build(u"Workbook", Bytes(text.begin(), text.end())));
    }
    return seeds;
}

bool ReadCompoundFile(const Bytes& bytes) {
    YExcel::CompoundFile container;
    // The open alone decides acceptance; what the stream reads below answer is ignored. The seeds
    // are built with a Workbook stream only, so for them Book is a name to be missed.
    if (container.Open(bytes) != YExcel::CompoundFile::Status::Ok) return false;
    std::vector<uint8_t> stream;
    container.ReadStream(u"Workbook", stream);
    container.ReadStream(u"Book", stream);
    return true;
}

}  // namespace

// Pairs each seed maker with the reader that takes its format. The name is what --target matches
// and becomes part of the crash and hang file names, so it has to be unique among all groups and
// fit in a file name.
std::vector<FuzzTarget> ArchiveAndTextTargets() {
    return {
        {"vrk", ArchiveSeeds, LoadArchive},
        {"vrktable", LayoutTwoRecordSeeds, LoadLayoutTwoRecords},
        {"xml", XmlSeeds, ParseXml},
        {"tok", TokenizerSeeds, Tokenize},
        {"des", DesSeeds, DecodeScrambled},
        {"clientinfo", ClientInfoSeeds, LoadClientInfo},
        {"txt", TextTableSeeds, LoadTextTables},
        {"talk", TalkTableSeeds, LoadTalkTables},
        {"lua", SavedSettingsSeeds, LoadSavedSettings},
        {"cfb", CompoundFileSeeds, ReadCompoundFile},
    };
}

}  // namespace fuzz
