// Replay files: the header, the packet stream, the snapshot chunks and their
// directory, loaded and played to the end.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "actor/CActorNameCard.h"
#include "net/CReplayMgr.h"
#include "net/ReplayFile.h"
#include "platform/ByteStream.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace fuzz {

namespace {

constexpr const char* kReplayPath = "Replay\\fuzz.mrf";

// `bytes` is the whole packet with its id in front, low byte first. Packets are listed in time
// order, as the last `ms` becomes the length of the replay.
struct SeedPacket {
    uint32_t ms;
    std::vector<uint8_t> bytes;
};

// A replay file with the packets and, when `withChunks`, a stored-packet
// chunk in each of two segments.
Bytes ReplaySeed(const std::vector<SeedPacket>& packets, bool withChunks) {
    ReplayInfo info;
    info.versionText = "seed";
    info.characterName = "Seed";
    info.mapName = "town01";
    platform::ByteWriter stream;
    uint32_t secondSegment = kReplayStreamStart;
    for (size_t i = 0; i < packets.size(); ++i) {
        // The second segment starts at the record in the middle: with four packets, at the third.
        // Without packets the loop does not run and the start of the stream stands.
        if (i == packets.size() / 2)
            secondSegment = kReplayStreamStart + static_cast<uint32_t>(stream.Size());
        stream.Append(EncodeReplayRecord(static_cast<uint32_t>(i), packets[i].ms, packets[i].bytes.data(),
                                         static_cast<uint16_t>(packets[i].bytes.size())));
        info.totalMs = packets[i].ms;
    }
    info.recordCount = static_cast<uint32_t>(packets.size());
    // Positions count from the start of the file, so they hold as long as the encoded header fills
    // exactly kReplayStreamStart bytes.
    info.streamEnd = kReplayStreamStart + static_cast<uint32_t>(stream.Size());

    std::vector<ReplayChunk> chunks;
    if (withChunks) {
        CReplayMgr& replay = CReplayMgr::GetInstance();
        // The manager is shared by the whole process. It is reset before, so that nothing stored
        // earlier gets into the chunks, and again after, so that the room packet does not stay
        // behind.
        replay.Reset();
        const std::vector<uint8_t> room = {0xD7, 0x00, 20, 0, 'r', 'o', 'o', 'm'};
        replay.StoreLatestPacket(0x00D7, static_cast<int32_t>(room.size()), room.data());
        chunks.push_back({kReplayChunkScene, 0, kReplayStreamStart, replay.CollectStoredPackets()});
        chunks.push_back({kReplayChunkScene, 1, secondSegment, replay.CollectStoredPackets()});
        replay.Reset();
    }
    platform::ByteWriter tail;
    platform::ByteWriter directory;
    directory.U32(static_cast<uint32_t>(chunks.size()));
    for (const ReplayChunk& chunk : chunks) {
        directory.U32(chunk.type);
        directory.U32(chunk.segment);
        // Taken before the chunk is appended, so it points at the chunk's own 12-byte head. The
        // first chunk lies at streamEnd, the second at streamEnd + 12 + the size of the first
        // one's bytes. The size in the next field leaves the head out.
        directory.U32(info.streamEnd + static_cast<uint32_t>(tail.Size()));
        directory.U32(static_cast<uint32_t>(chunk.bytes.size()));
        directory.U32(chunk.streamPosition);
        tail.U32(chunk.type);
        tail.U32(chunk.segment);
        tail.U32(static_cast<uint32_t>(chunk.bytes.size()));
        tail.Append(chunk.bytes);
    }
    // The directory comes right after the last chunk. Without chunks the field keeps its default.
    if (withChunks) info.directoryOffset = info.streamEnd + static_cast<uint32_t>(tail.Size());

    // Encoded last, once the counts and offsets are known. The order of the parts below must match
    // those offsets: stream, chunks, directory.
    Bytes file = EncodeReplayHeader(info);
    file.insert(file.end(), stream.Bytes().begin(), stream.Bytes().end());
    if (withChunks) {
        file.insert(file.end(), tail.Bytes().begin(), tail.Bytes().end());
        file.insert(file.end(), directory.Bytes().begin(), directory.Bytes().end());
    }
    return file;
}

// Covers a file with chunks, one with the stream alone and one without any packets. Two packets
// share the time 40, and the second segment begins between them.
std::vector<Bytes> ReplaySeeds() {
    const std::vector<SeedPacket> packets = {
        {0, {0x73, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {40, {0xAE, 0x08, 0x84, 0x03, 26, 0, 8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
        {40, {0xD7, 0x00, 8, 0, 'r', 'o', 'o', 'm'}},
        {900, {0x80, 0x00, 1, 0, 0, 0, 1}},
    };
    return {ReplaySeed(packets, true), ReplaySeed(packets, false), ReplaySeed({}, false)};
}

// Accepted when the file loads; it is then played to its end.
bool PlayReplay(const Bytes& bytes) {
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.CreateDirectories("Replay") ||
        !files.WriteFileAtomically(kReplayPath, bytes.data(), bytes.size())) {
        // A failed write counts as a refused input, not as a crash.
        return false;
    }
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.Reset();
    // The callback refers to the manager itself and not to a local object, so it does not dangle
    // if the manager keeps it after this function returns.
    replay.SetSnapshotSources({{kReplayChunkScene, nullptr, [&replay](const std::vector<uint8_t>& chunk) {
                                    return replay.RestoreStoredPackets(chunk);
                                }}});
    std::string error;
    const bool loaded = replay.LoadReplayFile(kReplayPath, error);
    // A file that loads but does not start playing still counts as accepted, as the result is
    // `loaded` alone.
    if (loaded && replay.StartPlayback()) {
        replay.SetSpeed(16.0f);
        replay.SeekTo(replay.GetTotalLength());
        replay.ApplyPendingSeek();
        std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
        // One buffer serves all packets; a result of zero or less ends the loop.
        while (replay.ReadPacket(buffer.data(), buffer.size()) > 0) {
            // Compares the first byte, the low half of the id. The last seed packet begins with
            // 0x80 and gets here, where the map change and the map entry follow at once, with no
            // map loaded between them.
            if (buffer[0] == 0x80) {
                replay.OnMapChange();
                replay.OnMapEnter();
            }
        }
        replay.End();
    }
    // Also runs when loading failed, so the next input does not start with leftovers of this one.
    replay.Reset();
    return loaded;
}

// Name-card snapshots, as a replay file's chunk carries them.
std::vector<Bytes> NameCardSeeds() {
    // Three kinds of card: all texts filled, all texts empty, and a name set on its own.
    CActorNameCardHolder cards;
    cards.SetCardTexts(1001, "Seed", "Party", "Guild", "Leader", "Title", "Sub", 7);
    cards.SetCardTexts(1002, "", "", "", "", "", "", 0);
    cards.SetName(1003, "Only a name");
    Bytes snapshot;
    cards.Save(snapshot);
    return {snapshot, Bytes{}};
}

// Accepted when the snapshot loads; a loaded one must save and load again to
// the same cards.
bool LoadNameCards(const Bytes& bytes) {
    CActorNameCardHolder cards;
    const int32_t count = cards.Load(bytes.data(), bytes.size());
    // Zero cards count as refused too, so the empty seed is not accepted.
    if (count <= 0) return false;
    Bytes saved;
    CActorNameCardHolder again;
    // Save must run first, as it fills the bytes that the second holder loads; && keeps that
    // order. The two sides are compared by their number of cards.
    return cards.Save(saved) == count && again.Load(saved.data(), saved.size()) == count;
}

}  // namespace

// The mrf target uses one fixed path and the shared manager, so two of its runs must not overlap.
std::vector<FuzzTarget> ReplayTargets() {
    return {{"mrf", ReplaySeeds, PlayReplay}, {"name cards", NameCardSeeds, LoadNameCards}};
}

}  // namespace fuzz
