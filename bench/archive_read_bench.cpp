// Archive read throughput and name look-up rate.
//
// The program writes two archives into a temp folder with the game's own
// archive writer:
//   - about 200 MB of content in 20,000 zlib-packed entries of text-like data;
//   - 500,000 small entries, for name look-ups.
// It then measures reading every entry of the first archive through the
// archive set (find, allocate the image, inflate from the mapped file, free)
// against plain zlib uncompress of the same streams from memory into one
// reused buffer, prints the ratio of the two, and measures look-ups per
// second in the second archive.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CKPak.h"
#include "resource/CKPakWriter.h"
#include "resource/CMemMapFile.h"

namespace {

constexpr int kReadEntries = 20000;
constexpr uint32_t kSmallestEntry = 1024;
constexpr uint32_t kEntrySpread = 18432;  // sizes 1 KiB to 19 KiB, about 10 KiB on average
constexpr int kLookupNames = 500000;

// A fixed pseudo-random sequence, so that every run measures the same data.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

private:
    uint64_t m_state;
};

// Compressible but not trivial: lines of words drawn from a vocabulary with
// numbers between them, and now and then a run of bytes from a small alphabet.
class ContentMaker {
public:
    ContentMaker() : m_random(2024) {
        for (int i = 0; i < 4000; ++i) {
            std::string word;
            const uint32_t length = 2 + m_random.Below(9);
            for (uint32_t c = 0; c < length; ++c) word += static_cast<char>('a' + m_random.Below(26));
            m_words.push_back(word);
        }
    }

    std::vector<uint8_t> Make(uint32_t size) {
        std::vector<uint8_t> bytes;
        bytes.reserve(size);
        while (bytes.size() < size) {
            if (m_random.Below(10) == 0) {
                const uint32_t run = 32 + m_random.Below(200);
                for (uint32_t i = 0; i < run; ++i)
                    bytes.push_back(static_cast<uint8_t>(0x40 + m_random.Below(16)));
            } else {
                const std::string& word = m_words[m_random.Below(static_cast<uint32_t>(m_words.size()))];
                bytes.insert(bytes.end(), word.begin(), word.end());
                bytes.push_back(m_random.Below(8) == 0 ? '#' : ' ');
                if (m_random.Below(12) == 0) {
                    const std::string number = std::to_string(m_random.Below(100000)) + "\r\n";
                    bytes.insert(bytes.end(), number.begin(), number.end());
                }
            }
        }
        bytes.resize(size);
        return bytes;
    }

private:
    SplitMix m_random;
    std::vector<std::string> m_words;
};

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct ReadArchive {
    std::vector<std::string> names;  // in the order of the data area
    std::vector<uint8_t> bytes;      // the whole archive, for the zlib baseline
    std::vector<PakEntry> entries;   // in the order of `names`
    uint64_t contentBytes = 0;
    uint64_t packedBytes = 0;
};

std::string ReadEntryName(int index) {
    return "data\\texture\\group" + std::to_string(index % 97) + "\\item" + std::to_string(index) + ".bmp";
}

std::string LookupName(int index) {
    return "data\\sprite\\monster" + std::to_string(index % 1009) + "\\frame" + std::to_string(index) +
           ".spr";
}

bool BuildReadArchive(const std::filesystem::path& folder, ReadArchive& archive) {
    ContentMaker maker;
    SplitMix sizes(7);
    CKPakWriter writer(0x200);
    for (int i = 0; i < kReadEntries; ++i) {
        const std::vector<uint8_t> content = maker.Make(kSmallestEntry + sizes.Below(kEntrySpread));
        archive.contentBytes += content.size();
        archive.names.push_back(ReadEntryName(i));
        if (!writer.AddEntry(archive.names.back(), content, kPakFlagCompressed)) {
            std::fprintf(stderr, "cannot add an entry: %s\n", writer.GetError().c_str());
            return false;
        }
    }
    std::optional<std::vector<uint8_t>> bytes = writer.Build();
    if (!bytes || !WriteFile(folder / "read.vrk", *bytes)) {
        std::fprintf(stderr, "cannot write the read archive: %s\n", writer.GetError().c_str());
        return false;
    }
    archive.bytes = std::move(*bytes);
    return true;
}

// The table of the written archive, read back with the game's reader, gives
// the position and size of every packed stream for the baseline.
bool CollectStreams(ReadArchive& archive) {
    CMemMapFile source;
    source.Init();
    source.Open("read.vrk");
    CKPak pak;
    if (!pak.Open(&source)) return false;
    for (const std::string& name : archive.names) {
        PakEntry entry;
        if (!pak.FindEntry(IdNameKey(name), &entry)) return false;
        archive.packedBytes += entry.compressedSize;
        archive.entries.push_back(entry);
    }
    return true;
}

void AppendUint32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// The look-up archive is written here in table layout 2 rather than through
// CKPakWriter, whose check for duplicate names compares each new name with
// every earlier one and would take hours for half a million names. Every
// entry holds the same three stored bytes.
bool BuildLookupArchive(const std::filesystem::path& folder, std::vector<std::string>& names) {
    const std::vector<uint8_t> content = {'s', 'p', 'r'};
    std::vector<uint8_t> records;
    for (int i = 0; i < kLookupNames; ++i) {
        names.push_back(LookupName(i));
        records.insert(records.end(), names.back().begin(), names.back().end());
        records.push_back(0);
        AppendUint32(records, static_cast<uint32_t>(content.size()));  // compressed size
        AppendUint32(records, static_cast<uint32_t>(content.size()));  // stored size
        AppendUint32(records, static_cast<uint32_t>(content.size()));  // real size
        records.push_back(0);                                          // flags: stored as is
        AppendUint32(records, 0);                                      // offset: all share one copy
    }
    uLongf packedSize = compressBound(static_cast<uLong>(records.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, records.data(), static_cast<uLong>(records.size())) != Z_OK) {
        return false;
    }

    std::vector<uint8_t> archive(kPakMagic.begin(), kPakMagic.end());
    archive.resize(kPakTablePositionOffset, 0);
    AppendUint32(archive, static_cast<uint32_t>(content.size()));  // table position after the data
    AppendUint32(archive, 0);                                      // count base A
    AppendUint32(archive, kLookupNames + kPakCountBias);           // count base B
    AppendUint32(archive, 0x200);                                  // version
    archive.insert(archive.end(), content.begin(), content.end());
    AppendUint32(archive, static_cast<uint32_t>(packedSize));
    AppendUint32(archive, static_cast<uint32_t>(records.size()));
    archive.insert(archive.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    return WriteFile(folder / "names.vrk", archive);
}

void ReadThroughArchiveSet(benchmark::State& state, CArchiveSet& set, const ReadArchive& archive) {
    for (auto _ : state) {
        for (const std::string& name : archive.names) {
            uint32_t size = 0;
            uint8_t* image = set.ReadWholeFile(name, size, false);
            if (!image) {
                state.SkipWithError("an entry could not be read");
                return;
            }
            benchmark::DoNotOptimize(image);
            CArchiveSet::FreeImage(image);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(archive.contentBytes));
}

void UncompressFromMemory(benchmark::State& state, const ReadArchive& archive) {
    uint32_t largest = 0;
    for (const PakEntry& entry : archive.entries) largest = std::max(largest, entry.realSize);
    std::vector<uint8_t> buffer(largest + 8);
    for (auto _ : state) {
        for (const PakEntry& entry : archive.entries) {
            uLongf length = entry.realSize;
            const uint8_t* stream = archive.bytes.data() + kPakHeaderSize + entry.offset;
            if (uncompress(buffer.data(), &length, stream, entry.compressedSize) != Z_OK) {
                state.SkipWithError("a stream did not unpack");
                return;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(archive.contentBytes));
}

void LookUpNames(benchmark::State& state, CArchiveSet& set, const std::vector<std::string>& names) {
    size_t next = 0;
    for (auto _ : state) {
        if (!set.Exists(names[next], false)) {
            state.SkipWithError("a name was not found");
            return;
        }
        next = next + 1 == names.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot make a temp folder\n");
        return 1;
    }
    platform::PosixFileSystem files(folder.string());
    platform::GetServices().files = &files;

    std::fprintf(stderr, "writing the archives into %s ...\n", folder.c_str());
    ReadArchive readArchive;
    std::vector<std::string> lookupNames;
    const bool built = BuildReadArchive(folder, readArchive) && CollectStreams(readArchive) &&
                       BuildLookupArchive(folder, lookupNames);
    if (!built) {
        std::fprintf(stderr, "cannot build the archives\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::fprintf(stderr, "read archive: %d entries, %.1f MB of content packed into %.1f MB\n", kReadEntries,
                 static_cast<double>(readArchive.contentBytes) / 1e6,
                 static_cast<double>(readArchive.packedBytes) / 1e6);

    CArchiveSet readSet;
    readSet.AddArchive("read.vrk");
    CArchiveSet lookupSet;
    if (!lookupSet.AddArchive("names.vrk")) {
        std::fprintf(stderr, "the look-up archive does not open\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    // Look names up in an order unrelated to the table's.
    std::vector<std::string> shuffled = lookupNames;
    SplitMix order(99);
    for (size_t i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[order.Below(static_cast<uint32_t>(i + 1))]);

    // The CPU time of the whole process is measured too: on a machine that
    // other work shares, the wall-clock ratio swings with the other work
    // while the CPU-time ratio holds.
    benchmark::RegisterBenchmark("ArchiveSetReadAll", ReadThroughArchiveSet, std::ref(readSet),
                                 std::cref(readArchive))
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("ZlibUncompressAll", UncompressFromMemory, std::cref(readArchive))
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("ArchiveSetNameLookup", LookUpNames, std::ref(lookupSet),
                                 std::cref(shuffled));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.PrintRatio("archive set read / plain zlib uncompress", "ArchiveSetReadAll", "ZlibUncompressAll");
    reporter.PrintCpuRatio("archive set read / plain zlib uncompress", "ArchiveSetReadAll",
                           "ZlibUncompressAll");
    std::filesystem::remove_all(folder);
    return 0;
}
