/*
 * Parses a binary table of drawing priorities and x/y offsets per layer, action and motion, and
 * answers lookups on it. Load fills a separate content object and moves it into place as its last
 * step, so a refused file never shows through the getters. Entry lookups go through FindEntry,
 * whose range check rests on GetMotionCount and, through that, on GetActionCount. Indexes out of
 * range therefore come back as a default value and never reach the vectors.
 */
#include "resource/CImfRes.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/ByteStream.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

constexpr float kOldestVersion = 1.01f;
constexpr size_t kMotionRecordBytes = 12;  // priority, x offset, y offset

// The one prototype the cache clones.
CImfRes g_imfPrototype;

}  // namespace

// Gives an empty object for the cache to load into; the content of this one is not copied.
std::unique_ptr<CRes> CImfRes::Clone() { return std::make_unique<CImfRes>(); }

bool CImfRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    platform::ByteReader reader(file.Advance(0), file.GetSize());

    const std::optional<float> version = reader.F32();
    // Written so that a version that is not a number is refused as well.
    if (!version || !(*version >= kOldestVersion)) return false;
    const std::optional<uint32_t> unused = reader.U32();
    const std::optional<int32_t> highestLayer = reader.I32();
    // The value is an index, not a count, so 14 is the largest accepted and gives 15 layers. A
    // negative value passes: the loop below then runs zero times and the load succeeds with no
    // layers.
    if (!unused || !highestLayer || *highestLayer >= kMaxLayers) return false;

    Content content;
    for (int32_t layerIndex = 0; layerIndex <= *highestLayer; ++layerIndex) {
        const std::optional<int32_t> actionCount = reader.I32();
        // kMaxActions itself is allowed, since the action indexes then end at 103, the last column
        // of motionCounts.
        if (!actionCount || *actionCount < 0 || *actionCount > kMaxActions) return false;
        content.actionCounts[layerIndex] = *actionCount;

        Layer layer(static_cast<size_t>(*actionCount));
        for (int32_t actionIndex = 0; actionIndex < *actionCount; ++actionIndex) {
            const std::optional<int32_t> motionCount = reader.I32();
            if (!motionCount || *motionCount < 0) return false;
            const size_t motions = static_cast<size_t>(*motionCount);
            // Checked before the lists are sized, so a damaged count cannot ask for huge vectors.
            // With 30 bytes left, 30 / 12 = 2 motions are the most accepted.
            if (motions > reader.Remaining() / kMotionRecordBytes) return false;
            content.motionCounts[layerIndex][actionIndex] = *motionCount;

            ActionEntry& entry = layer[actionIndex];
            entry.priorities.resize(motions);
            entry.offsetsX.resize(motions);
            entry.offsetsY.resize(motions);
            for (size_t motion = 0; motion < motions; ++motion) {
                // The size check above makes these reads succeed.
                entry.priorities[motion] = reader.I32().value_or(0);
                entry.offsetsX[motion] = reader.I32().value_or(0);
                entry.offsetsY[motion] = reader.I32().value_or(0);
            }
        }
        content.layers.push_back(std::move(layer));
    }
    m_content = std::move(content);
    return true;
}

int32_t CImfRes::GetLayerByPriority(int32_t priority, int32_t action, int32_t motion) const {
    // The priority doubles as a layer index into the count tables, so it must lie in 0 to 14
    // before the next lines use it. In a file with two layers, priority 5 meets an action count of
    // 0 and gives -1.
    if (priority < 0 || priority >= kMaxLayers || action < 0) return -1;
    if (action >= m_content.actionCounts[priority]) return -1;
    if (motion < 0 || motion >= m_content.motionCounts[priority][action]) return -1;
    for (int32_t layer = 0; layer < GetLayerCount(); ++layer) {
        const ActionEntry* entry = FindEntry(layer, action, motion);
        if (entry != nullptr && entry->priorities[motion] == priority) return layer;
    }
    return -1;
}

CImfRes::Offset CImfRes::GetOffset(int32_t layer, int32_t action, int32_t motion) const {
    const ActionEntry* entry = FindEntry(layer, action, motion);
    if (entry == nullptr) return {};
    return {entry->offsetsX[motion], entry->offsetsY[motion]};
}

int32_t CImfRes::GetPriority(int32_t layer, int32_t action, int32_t motion) const {
    const ActionEntry* entry = FindEntry(layer, action, motion);
    return entry != nullptr ? entry->priorities[motion] : -1;
}

int32_t CImfRes::GetActionCount(int32_t layer) const {
    if (layer < 0 || layer >= GetLayerCount()) return 0;
    return static_cast<int32_t>(m_content.layers[layer].size());
}

int32_t CImfRes::GetMotionCount(int32_t layer, int32_t action) const {
    if (action < 0 || action >= GetActionCount(layer)) return 0;
    // Load gives the three lists of an entry the same length, so the length of one stands for all.
    return static_cast<int32_t>(m_content.layers[layer][action].priorities.size());
}

int32_t CImfRes::GetMaxMotionCount(int32_t layer) const {
    int32_t largest = 0;
    for (int32_t action = 0; action < GetActionCount(layer); ++action) {
        largest = std::max(largest, GetMotionCount(layer, action));
    }
    return largest;
}

// A bad layer or action makes GetMotionCount return 0, and no motion from 0 up is below that, so
// one test covers all three indexes. The pointer leads into m_content and holds until the next
// successful Load.
const CImfRes::ActionEntry* CImfRes::FindEntry(int32_t layer, int32_t action, int32_t motion) const {
    if (motion < 0 || motion >= GetMotionCount(layer, action)) return nullptr;
    return &m_content.layers[layer][action];
}

void RegisterImfResType(CResourceCache& cache) { cache.RegisterType("imf", "imf\\", &g_imfPrototype); }
