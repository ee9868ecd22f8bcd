// Outside text and data the interface reads: item and navigation links in
// chat texts, message references expanded from server and script texts, the
// window snapshot of a replay file and the mini map's memo files.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/MiniMapMemoFile.h"

namespace fuzz {

namespace {

// ---- Item and navigation links ----

constexpr int32_t kKnownItemId = 1201;

ITEM_RECORD LinkedSword() {
    ITEM_RECORD record;
    record.SetItemId(kKnownItemId);
    record.m_type = 4;
    record.m_location = 2;
    record.m_refine = 7;
    record.SetCard(0, 4001);
    record.SetCard(3, 4002);
    record.SetOption(0, 17, 300, 1);
    record.SetOption(4, -5, -7, 255);
    return record;
}

std::string ItemLink(const ITEM_RECORD& record) {
    return std::string(kItemLinkOpenTag) + CTagMgr::BuildItemLinkBody(record) + std::string(kItemLinkCloseTag);
}

std::vector<Bytes> LinkTextSeeds() {
    ITEM_RECORD plain;
    plain.SetItemId(501);
    plain.m_extraValue = 3;
    const std::string navi = CTagMgr::BuildNaviLink("lowmarsh", 150, 180);
    return {
        TextBytes("look " + ItemLink(LinkedSword()) + " and " + ItemLink(plain) + " <NR>"),
        TextBytes(ItemLink(LinkedSword()) + "</ITEML><ITEML><ITEML>" + ItemLink(plain)),
        TextBytes("meet me at " + navi + " now"),
        TextBytes(CTagMgr::BuildNaviLink("", -1, -1) + CTagMgr::EncodeBase62(-123456)),
    };
}

// Reads every item link of the text as the chat window does, then its
// navigation link and its no-reply marker.
bool ReadLinkText(const Bytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    ITEM_DESC desc;
    desc.identifiedDisplayName = "Sword";
    desc.slotCount = 4;
    SetItemDesc(kKnownItemId, desc);

    bool accepted = false;
    std::string_view rest = text;
    std::string body;
    size_t position = 0;
    while (CTagMgr::NextItemLink(rest, body, position, text)) {
        ItemLinkFields fields;
        if (CTagMgr::ParseItemLinkBody(body, fields)) accepted = true;
        ITEM_RECORD record;
        CTagMgr::ReadItemLinkBody(body, record);
        CTagMgr::ItemIdOfLinkBody(body);
        CTagMgr::DecodeBase62(body);
    }
    const std::string link = CTagMgr::ExtractNaviLink(text);
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    CTagMgr::ParseNaviLink(link, name, x, y);
    if (!CTagMgr::NaviLinkToDisplay(text).empty() && CTagMgr::HasLinkTag(text)) accepted = true;
    CTagMgr::NaviDisplayText(link, false);
    CTagMgr::StripNrTag(text);
    ClearItemDescs();
    return accepted;
}

// ---- Message references ----

// Messages with every kind of conversion the references fill, dangerous
// widths and conversions included.
const std::vector<std::pair<int32_t, std::string>>& ReferencedMessages() {
    static const std::vector<std::pair<int32_t, std::string>> messages = {
        {10, "%s has %d of %s"}, {11, "100%% of %s"},     {12, "rate %.2f, %x and %s"}, {13, "<MSG>13</MSG>"},
        {14, "[%-6s|%5d]"},     {15, "%999999999s"},      {16, "%n%s%p"},             {17, "%s%s%s%s%s%s%s%s"},
    };
    return messages;
}

// Loads the referenced messages, or with `referenced` off an empty table,
// so that later targets see the table as the start-up leaves it.
void LoadMessages(bool referenced) {
    std::string table;
    if (referenced) {
        std::vector<std::string> texts(kMsgStringCount, "-");
        for (const auto& [id, text] : ReferencedMessages()) texts[static_cast<size_t>(id)] = text;
        for (const std::string& text : texts) table += text + "#";
    }
    WriteDataFile("msgStringTable.txt", TextBytes(table));
    LoadMsgStringTable();
}

std::vector<Bytes> MessageRefSeeds() {
    return {
        TextBytes("<MSG>10,Alice,3,potions</MSG> and <MSG>11,everything</MSG>"),
        TextBytes("<MSG>12,1.5,7,x</MSG><MSG>14,ab,12345678</MSG>"),
        // A message that refers to itself: the expansion gives up and keeps the text.
        TextBytes("<MSG>13</MSG>"),
        TextBytes("<MSG>15,a</MSG> <MSG>16,b</MSG> <MSG>17,1,2,3,4,5,6,7,8,9</MSG> <MSG>-1</MSG>"),
    };
}

bool ExpandMessageRefs(const Bytes& bytes) {
    LoadMessages(true);
    const std::string text(bytes.begin(), bytes.end());
    const bool expanded = CTagMgr::ExpandMessageRefs(text) != text;
    LoadMessages(false);
    return expanded;
}

// ---- Window snapshot of a replay ----

void AppendRecord(platform::ByteWriter& writer, uint16_t id, const Bytes& payload) {
    writer.U16(id);
    writer.U32(static_cast<uint32_t>(payload.size()));
    for (uint8_t byte : payload) writer.U8(byte);
}

std::vector<Bytes> WindowSnapshotSeeds() {
    platform::ByteWriter windows;
    AppendRecord(windows, 20000, {});
    AppendRecord(windows, 20115, {});
    AppendRecord(windows, 20133, {1, 2, 3, 4, 5});
    AppendRecord(windows, 20002, {9, 9, 9});
    AppendRecord(windows, 20001, {});
    AppendRecord(windows, 25000, {});
    AppendRecord(windows, 25010, {1, 0, 0, 0});
    AppendRecord(windows, 25001, {});
    AppendRecord(windows, 26000, {});
    AppendRecord(windows, 26001, {});
    return {windows.Bytes()};
}

void CloseEveryWindow() {
    g_windowMgr.RemoveAllWindows();
    while (g_windowMgr.GetLastActiveWindowId() != -1)
        g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
}

// Restores the three snapshot chunks one after another, as playback does.
bool RestoreWindowSnapshot(const Bytes& bytes) {
    // Restored windows measure their texts.
    testkit::FakeTextRasterizer text;
    testkit::ScopedServices services{platform::Services{.text = &text}};
    const int32_t windows = g_windowMgr.RestoreWindowStates(bytes);
    CloseEveryWindow();
    if (windows < 0) return false;
    const Bytes options(bytes.begin() + windows, bytes.end());
    const int32_t optionBytes = g_windowMgr.RestoreOptionState(options);
    if (optionBytes < 0) return true;
    g_windowMgr.SkipReservedState(Bytes(options.begin() + optionBytes, options.end()));
    return true;
}

// ---- Mini-map memo files ----

constexpr int32_t kMemoWindowWidth = 128;
constexpr int32_t kMemoWindowHeight = 128;

std::vector<Bytes> MemoFileSeeds() {
    return {TextBytes(MiniMapMemoFile::FormatLine(12, 40, "well by the gate") +
                      MiniMapMemoFile::FormatLine(100, 7, "slimes")),
            TextBytes("5\t5\r\n1\t1\tword word word word word word word word word\r\n")};
}

// Accepted when a memo came back; every memo lies inside the window, the
// file gives at most its limit of memos, and a text grows only while short.
bool ReadMemoFile(const Bytes& bytes) {
    const std::vector<MiniMapMemo> memos = MiniMapMemoFile::Parse(std::string(bytes.begin(), bytes.end()),
                                                                  kMemoWindowWidth, kMemoWindowHeight);
    if (memos.size() > MiniMapMemoFile::kMaxMemos) std::abort();
    for (const MiniMapMemo& memo : memos) {
        if (memo.x < 1 || memo.x > kMemoWindowWidth || memo.y < 1 || memo.y > kMemoWindowHeight) std::abort();
        if (memo.text.size() > MiniMapMemoFile::kTextGrowLimit + 1 + MiniMapMemoFile::kLineBuffer) std::abort();
    }
    return !memos.empty();
}

}  // namespace

std::vector<FuzzTarget> InterfaceTargets() {
    return {
        {"item and navigation links", LinkTextSeeds, ReadLinkText},
        {"message references", MessageRefSeeds, ExpandMessageRefs},
        {"window snapshot", WindowSnapshotSeeds, RestoreWindowSnapshot},
        {"mini-map memo file", MemoFileSeeds, ReadMemoFile},
    };
}

}  // namespace fuzz
