// The items found in an opened package (0x0A31), written as a text log in
// the client folder: one file per package and day, a counter added when the
// day's file exists.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"

namespace {

constexpr PacketHandlerEntry kPackageLogPacketHandlers[] = {
    {0x0A31, &CGameMode::OnPackageContents},
};

constexpr size_t kPackageContentsHeadLength = 8;
constexpr size_t kPackageRecordLength = 10;

constexpr const char* kPackageLogFolder = "PackageItemTest";
constexpr size_t kPackageNameMax = 259;
// How many numbered names are tried before the log is given up.
constexpr int32_t kPackageLogNameTries = 1000;

constexpr const char* kPackageLogStart = "============================START============================\n";
constexpr const char* kPackageLogEnd = "============================END============================\n";

struct PackageRecord {
    int32_t itemId = 0;
    uint16_t value = 0;
    int32_t count = 0;
};

std::string PackageItemName(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    return item.GetDisplayName();
}

// The day's file of the package: "<name>(y_m_d).txt", or the first free
// "<name>(y_m_d)_<n>.txt"; empty when none is free.
std::string FreeLogPath(platform::FileSystem& files, const std::string& name,
                        const platform::LocalDateTime& day) {
    char date[64];
    std::snprintf(date, sizeof(date), "(%d_%d_%d)", static_cast<int>(day.year), static_cast<int>(day.month),
                  static_cast<int>(day.day));
    const std::string stem = std::string(kPackageLogFolder) + "\\" + name + date;
    std::string path = stem + ".txt";
    for (int32_t counter = 1; files.Exists(path); ++counter) {
        if (counter > kPackageLogNameTries) return {};
        path = stem + "_" + std::to_string(counter) + ".txt";
    }
    return path;
}

std::string PackageLogText(const std::vector<PackageRecord>& records) {
    std::string text = kPackageLogStart;
    uint32_t unpacked = 0;
    for (const PackageRecord& record : records) {
        char counts[64];
        std::snprintf(counts, sizeof(counts), "\t\t\t%d\t%c%d%c\n", static_cast<int>(record.count), '(',
                      static_cast<int>(record.value), ')');
        text += PackageItemName(record.itemId) + counts;
        unpacked += static_cast<uint32_t>(record.count);
    }
    text += kPackageLogEnd;
    text += "Unpacked " + std::to_string(static_cast<int32_t>(unpacked)) + " Packages\n";
    return text;
}

}  // namespace

PacketHandlerList PackageLogPacketHandlers() { return kPackageLogPacketHandlers; }

// Whole records only; a log that cannot be written is left out without a
// word, as the package itself is opened by the server.
void CGameMode::OnPackageContents(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kPackageContentsHeadLength);
    if (!reader) return CountDroppedPacket();
    const int32_t packageId = reader->I32();
    const size_t count = (static_cast<size_t>(length) - kPackageContentsHeadLength) / kPackageRecordLength;
    std::vector<PackageRecord> records(count);
    for (PackageRecord& record : records) {
        record.itemId = reader->I32();
        record.value = reader->U16();
        record.count = reader->I32();
    }

    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kPackageLogFolder) && !files.CreateDirectories(kPackageLogFolder)) return;
    const auto today = platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (!today) return;
    const std::string name = SanitiseFileNamePart(PackageItemName(packageId).substr(0, kPackageNameMax));
    const std::string path = FreeLogPath(files, name, *today);
    if (path.empty()) return;
    const std::unique_ptr<platform::HostFile> file = files.Open(path, platform::FileMode::Create);
    if (file == nullptr) return;
    const std::string text = PackageLogText(records);
    file->Write(text.data(), text.size());
}
