#include "net/CPacketLengthTable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ExpectedRows.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

// One row of the data file as a test reads it back: the line and its fields.
struct DataRow {
    int lineNumber = 0;
    std::vector<std::string> fields;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The packet rows of src/net/packet_lengths.tsv (the column line, empty
// lines and # comments left out).
std::vector<DataRow> ReadDataFile() {
    std::ifstream file(testkit::SourcePath("src/net/packet_lengths.tsv"));
    std::vector<DataRow> rows;
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (lineNumber == 1 || line.empty() || line[0] == '#') continue;
        rows.push_back({lineNumber, SplitTabs(line)});
    }
    return rows;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the generator over `input`; its exit code, and everything it printed in `output`.
int RunGenerator(const std::string& input, const std::string& inc, const std::string& log, std::string& output) {
    const std::string script = testkit::SourcePath("cmake/GeneratePacketLengths.cmake").string();
    std::vector<std::string> args = {"cmake", "-DINPUT=" + input, "-DOUTPUT=" + inc, "-P", script};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "cmake", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    output = ReadText(log);
    return WEXITSTATUS(status);
}

const CPacketLengthTable& Game() { return CPacketLengthTable::GetInstance(); }

}  // namespace

TEST(CPacketLengthTableTest, SmallTableAnswersForItsIdsAndTellsNoEntryApart) {
    // Given out of order, with the lowest and the highest id.
    const CPacketLengthTable table({{0xFFFF, 4, true, false}, {0x0010, 7, false, true}, {0x0000, 2, false, true}});

    struct Case {
        uint16_t id;
        bool known, variable;
        int32_t minLength;
    };
    const Case cases[] = {
        {0x0000, true, false, 2}, {0x0010, true, false, 7},  {0xFFFF, true, true, 4},
        {0x0001, false, false, 0}, {0x000F, false, false, 0}, {0x0011, false, false, 0}, {0xFFFE, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.IsKnown(c.id), c.known);
        EXPECT_EQ(table.IsVariable(c.id), c.variable);
        EXPECT_EQ(table.MinLength(c.id), c.minLength);
        const PacketLenEntry* entry = table.Find(c.id);
        ASSERT_EQ(entry != nullptr, c.known);
        if (entry != nullptr) {
            EXPECT_EQ(entry->id, c.id);
        }
    }
    EXPECT_FALSE(table.Find(0xFFFF)->recordable);
    EXPECT_TRUE(table.Find(0x0010)->recordable);
}

TEST(CPacketLengthTableTest, EmptyTableKnowsNothing) {
    const CPacketLengthTable table({});
    for (uint16_t id : {0x0000, 0x0073, 0xFFFF}) {
        EXPECT_EQ(table.Find(id), nullptr);
        EXPECT_EQ(table.MinLength(id), 0);
    }
}

TEST(CPacketLengthTableTest, FirstEntryOfARepeatedIdHolds) {
    const CPacketLengthTable table({{0x0073, 11, false, true}, {0x0010, 3, false, true}, {0x0073, 40, true, false}});
    ASSERT_NE(table.Find(0x0073), nullptr);
    EXPECT_EQ(table.MinLength(0x0073), 11);
    EXPECT_FALSE(table.IsVariable(0x0073));
    EXPECT_EQ(table.MinLength(0x0010), 3);
}

TEST(CPacketLengthTableTest, GameTableHoldsTheStatedLengths) {
    struct Case {
        uint16_t id;
        bool variable;
        int32_t length;
    };
    const Case cases[] = {
        {0x0073, false, 11},  // map accepted
        {0x0436, false, 19},  // map-server entry
        {0x0133, true, 12},   // read with a 12-byte header
        {0x0800, true, 12},
        {0x08CB, true, 10},   // the stated minimum, below its layout
        {0x02EC, false, 71},  // one row, three ids
        {0x07F7, true, 73},
        {0x0856, true, 75},
        {0x0845, false, 10},  // "10, 14", positional
        {0x0A2B, false, 14},
        {0x013E, false, 24},
        {0x07FB, false, 25},
        {0x013D, false, 6},
        {0x0A27, false, 8},
        {0x02BF, false, 12},  // the size overrides are the table values
        {0x02C0, false, 4},
        {0x0B08, true, 5},
        {0x017B, true, 4},
        {0x0848, true, 10},
        {0x0096, true, 28},
        {0x0B11, false, 4},
        {0x0AC7, false, 156},
        {0x085A, true, 4},    // an echo, length unknown
        {0x0940, true, 4},
        {0x0884, false, 2},   // its reply
        {0x096A, false, 2},
        {0x0075, true, 4},    // read and ignored
        {0x0B63, true, 4},
        {0x0187, false, 6},   // read and ignored, sized by the login protocol
        {0x0283, false, 6},
        {0x0064, false, 55},  // CA_LOGIN
        {0x0825, true, 92},   // CA_SSO_LOGIN
        {0x0AC4, true, 64},   // AC_ACCEPT_LOGIN with token
        {0x0069, true, 47},
        {0x0065, false, 17},  // CH_ENTER
        {0x006B, true, 27},   // HC_ACCEPT_ENTER
        {0x006D, false, 157}, // HC_ACCEPT_MAKECHAR: the 155-byte record
        {0x0AC5, false, 156}, // HC_NOTIFY_ZONESVR with domain
        {0x08B9, false, 12},
        {0x007D, false, 2},   // map loaded
        {0x0360, false, 6},   // keep-alive
        {0x035F, false, 5},   // walk
        {0x00F3, true, 4},    // public chat
        {0x0998, false, 8},   // equip
        {0x021D, false, 6},
        {0x09A7, false, 10},  // bank deposit
        {0x0B22, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PacketLenEntry* entry = Game().Find(c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->variable, c.variable);
        EXPECT_EQ(entry->length, c.length);
        EXPECT_TRUE(entry->recordable);
    }
}

// Every packet whose length the server protocol gives in its packet tables
// has that length (or least length) and form in the game's table.
TEST(CPacketLengthTableTest, GameTableHoldsEveryLengthOfTheProtocolTables) {
    struct Expected {
        uint16_t id;
        bool variable;
        int32_t length;
    };
    static constexpr Expected kExpected[] = {
#include "ExpectedPacketLengths.inc"
    };
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << expected.id);
        const PacketLenEntry* entry = Game().Find(expected.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->variable, expected.variable);
        EXPECT_EQ(entry->length, expected.length);
    }
}

// Every row of tests/expected/packet_lengths.tsv: the lengths that the
// descriptions of the packets give, in their tables and in their text.
TEST(CPacketLengthTableTest, GameTableHoldsEveryLengthThePacketDescriptionsGive) {
    size_t rows = 0;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("packet_lengths.tsv")) {
        ASSERT_EQ(row.size(), 3u);
        ++rows;
        const auto id = static_cast<uint16_t>(testkit::ParseNumber(row[0]));
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << id);
        const PacketLenEntry* entry = Game().Find(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->variable, row[1] == "var");
        EXPECT_EQ(entry->length, testkit::ParseNumber(row[2]));
    }
    EXPECT_GT(rows, 0u);
}

// The requests of docs/requests.md: id and length ("var n" for the least
// length of a variable request) of each row of its tables.
static std::map<uint16_t, std::string> DocumentedRequests() {
    std::ifstream file(testkit::SourcePath("docs/requests.md"));
    EXPECT_TRUE(file.is_open());
    std::map<uint16_t, std::string> requests;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("| 0x", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream cellsOfLine(line.substr(1));
        std::string cell;
        while (std::getline(cellsOfLine, cell, '|')) cells.push_back(cell.substr(1, cell.size() - 2));
        EXPECT_GE(cells.size(), 5u) << line;
        if (cells.size() < 5) continue;
        const auto id = static_cast<uint16_t>(std::stoul(cells[0], nullptr, 16));
        EXPECT_TRUE(requests.emplace(id, cells[2]).second) << line;
    }
    return requests;
}

// Every request of the data file is laid out either where the packets are
// described or in docs/requests.md: a row whose layout this project chose
// (its source says "assumed", or it is one of the game requests of the
// connection design) is documented there with the table's length.
TEST(CPacketLengthTableTest, EveryRequestIsDescribedOrDocumented) {
    const std::map<uint16_t, std::string> documented = DocumentedRequests();
    EXPECT_FALSE(documented.empty());
    for (const auto& [id, length] : documented) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << id << std::dec << " " << length);
        const PacketLenEntry* entry = Game().Find(id);
        ASSERT_NE(entry, nullptr);
        const bool variable = length.rfind("var ", 0) == 0;
        EXPECT_EQ(entry->variable, variable);
        EXPECT_EQ(entry->length, std::stoi(variable ? length.substr(4) : length));
    }
    for (const DataRow& row : ReadDataFile()) {
        ASSERT_EQ(row.fields.size(), 6u);
        const std::string& source = row.fields[5];
        const bool chosenHere =
            source.find("assumed") != std::string::npos || source.rfind("game request", 0) == 0;
        if (!chosenHere) continue;
        const auto id = static_cast<uint16_t>(std::stoul(row.fields[0], nullptr, 16));
        EXPECT_EQ(documented.count(id), 1u)
            << row.fields[0] << " (" << source << ") is not in docs/requests.md";
    }
}

TEST(CPacketLengthTableTest, MapEntryAnswerWithoutALengthHasNoEntry) {
    EXPECT_EQ(Game().Find(0x08AE), nullptr);
    EXPECT_EQ(Game().MinLength(0x08AE), 0);
}

TEST(CPacketLengthTableTest, GameTableTotals) {
    int fixed = 0;
    int variable = 0;
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const PacketLenEntry* entry = Game().Find(static_cast<uint16_t>(id));
        if (entry == nullptr) continue;
        ++(entry->variable ? variable : fixed);
    }
    // The fixed ones include the trade request 0x00E4 {u32 account id} that
    // the popup menu of another player's character sends; the variable ones
    // the pet evolution request 0x09FB, whose length grows with its materials.
    // Both include the requests whose layout is assumed, such as the party's
    // and the pet's requests, and the guild's: create, leave, expel, disband
    // and invite by name are fixed, guild chat is variable, and the
    // account-limited tool's opening request.
    EXPECT_EQ(fixed, 734);
    EXPECT_EQ(variable, 329);
    const PacketLenEntry* tradeRequest = Game().Find(0x00E4);
    ASSERT_NE(tradeRequest, nullptr);
    EXPECT_FALSE(tradeRequest->variable);
    EXPECT_EQ(tradeRequest->length, 6);
    const PacketLenEntry* evolution = Game().Find(0x09FB);
    ASSERT_NE(evolution, nullptr);
    EXPECT_TRUE(evolution->variable);
    EXPECT_EQ(evolution->length, 8);
}

TEST(CPacketLengthTableTest, EveryEchoHasATwoByteReply) {
    for (uint16_t first : {0x085A, 0x0917}) {
        for (uint16_t id = first; id < first + 42; ++id) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(Game().IsKnown(id));
            const PacketLenEntry* reply = Game().Find(static_cast<uint16_t>(id + 0x2A));
            ASSERT_NE(reply, nullptr);
            EXPECT_FALSE(reply->variable);
            EXPECT_EQ(reply->length, 2);
        }
    }
}

// The table the client uses is the data file, row for row; the file names
// each id once, and its lengths can frame a packet.
TEST(CPacketLengthTableTest, GameTableIsTheDataFile) {
    const std::vector<DataRow> rows = ReadDataFile();
    ASSERT_FALSE(rows.empty());
    std::map<uint16_t, int> lineOfId;
    for (const DataRow& row : rows) {
        SCOPED_TRACE("line " + std::to_string(row.lineNumber));
        ASSERT_EQ(row.fields.size(), 6u);
        const uint16_t id = static_cast<uint16_t>(std::stoul(row.fields[0], nullptr, 16));
        const auto [earlier, isNew] = lineOfId.emplace(id, row.lineNumber);
        EXPECT_TRUE(isNew) << "also on line " << earlier->second;

        const bool variable = row.fields[2] == "var";
        const int32_t length = std::stoi(row.fields[3]);
        EXPECT_GE(length, variable ? 4 : 2);
        EXPECT_FALSE(row.fields[5].empty());

        const PacketLenEntry* entry = Game().Find(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->variable, variable);
        EXPECT_EQ(entry->length, length);
        EXPECT_EQ(entry->recordable, row.fields[4] == "1");
    }
    int entries = 0;
    for (uint32_t id = 0; id <= 0xFFFF; ++id) entries += Game().IsKnown(static_cast<uint16_t>(id)) ? 1 : 0;
    EXPECT_EQ(entries, static_cast<int>(rows.size()));
}

TEST(CPacketLengthTableTest, GeneratorWritesTheRowsOfAGoodFile) {
    testkit::TempFolder folder;
    {
        std::ofstream file(folder.File("good.tsv"));
        file << "id\tname\tkind\tlength\trecordable\tsource\r\n"
                "# comment\n"
                "\n"
                "0x0a2b\t\tfixed\t14\t1\tmap handler\n"
                "0x0064\tCA_LOGIN\tvar\t55\t0\tlogin protocol";
    }
    std::string output;
    ASSERT_EQ(RunGenerator(folder.File("good.tsv"), folder.File("good.inc"), folder.File("log.txt"), output), 0)
        << output;
    const std::string inc = ReadText(folder.File("good.inc"));
    EXPECT_NE(inc.find("{0x0A2B, 14, false, true},"), std::string::npos) << inc;
    EXPECT_NE(inc.find("{0x0064, 55, true, false},"), std::string::npos) << inc;
}

TEST(CPacketLengthTableTest, GeneratorRefusesAMalformedRowWithItsLine) {
    const std::string header = "id\tname\tkind\tlength\trecordable\tsource\n";
    const std::string good = "0x0073\t\tfixed\t11\t1\tmap handler\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"id\tkind\tlength\n" + good, ":1: the first line"},
        {header + good + "0x0074\tfixed\t11\t1\tmap handler\n", ":3: expected 6 tab-separated fields, found 5"},
        {header + good + "0x0074\t\tfixed\t11\t1\tmap handler\textra\n", ":3: expected 6"},
        {header + "73\t\tfixed\t11\t1\tmap handler\n", ":2: id '73'"},
        {header + "0x00731\t\tfixed\t11\t1\tmap handler\n", ":2: id"},
        {header + "0xG073\t\tfixed\t11\t1\tmap handler\n", ":2: id"},
        {header + good + "\n0x0073\t\tvar\t4\t1\techo\n", ":4: id 0x0073 was already given on line 2"},
        {header + good + "0x0074\t\tvariable\t4\t1\techo\n", ":3: kind 'variable'"},
        {header + "0x0074\t\tfixed\t\t1\techo\n", ":2: length ''"},
        {header + "0x0074\t\tfixed\t-4\t1\techo\n", ":2: length '-4'"},
        {header + "0x0074\t\tfixed\t1x\t1\techo\n", ":2: length '1x'"},
        {header + "0x0074\t\tfixed\t1\t1\techo\n", ":2: length 1 of a fixed packet is outside 2..32767"},
        {header + "0x0074\t\tvar\t3\t1\techo\n", ":2: length 3 of a var packet is outside 4..32767"},
        {header + "0x0074\t\tfixed\t32768\t1\techo\n", ":2: length 32768"},
        {header + "0x0074\t\tfixed\t99999999999\t1\techo\n", ":2: length '99999999999'"},
        {header + "0x0074\t\tfixed\t4\tyes\techo\n", ":2: recordable 'yes'"},
        {header + "0x0074\t\tfixed\t4\t1\t\n", ":2: the source is empty"},
        {header + "0x0074\t\tfixed\t4\t1\ta;b\n", ":2: the characters"},
        {header + "0x0074\t\tfixed\t4\t1\t[x\n", ":2: the characters"},
        {header + "# nothing\n", ":2: the file holds no packet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testkit::TempFolder folder;
        {
            std::ofstream file(folder.File("bad.tsv"));
            file << c.text;
        }
        std::string output;
        EXPECT_NE(RunGenerator(folder.File("bad.tsv"), folder.File("bad.inc"), folder.File("log.txt"), output), 0);
        EXPECT_NE(output.find(folder.File("bad.tsv") + c.error), std::string::npos) << output;
        EXPECT_FALSE(std::ifstream(folder.File("bad.inc")).good());
    }
}
