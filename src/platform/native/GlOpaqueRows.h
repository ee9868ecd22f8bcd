#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class SoftwareSurface;

// Where a texture is opaque: for each row of texels, the longest run of
// texels whose alpha is the format's largest (sampled as 1), or every texel
// for a format without alpha. An empty run (first == end) marks a row with
// no opaque texel. Also where it is not clear: for each row, the texels from
// the first to the last whose alpha is not 0.
class GlOpaqueRows {
public:
    struct Run {
        int32_t first = 0;
        int32_t end = 0;  // excluded
    };

    // Reads the texels of `surface` (its top level).
    void Build(const SoftwareSurface& surface);

    int32_t GetRowCount() const { return static_cast<int32_t>(m_runs.size()); }
    const Run& GetRun(int32_t row) const { return m_runs[static_cast<size_t>(row)]; }
    // The texels of `row` outside which every alpha is 0 (empty: all of them).
    const Run& GetVisibleRun(int32_t row) const { return m_visibleRuns[static_cast<size_t>(row)]; }

private:
    std::vector<Run> m_runs;
    std::vector<Run> m_visibleRuns;
};

}  // namespace platform
