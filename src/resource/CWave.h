#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CRes.h"

class CResourceCache;

// A sound effect ("wav", below "wav\"): one complete wave-file image in
// memory, ready for the mixer's 2D and 3D samples. Plain files are kept byte
// for byte; IMA ADPCM waves and MPEG layer-3 audio are decoded once at load
// into a RIFF image of 16-bit PCM samples by the sound mixer.
class CWave : public CRes {
public:
    std::unique_ptr<CRes> Clone() override;
    // Reads the whole file and decodes it when it is compressed. A missing
    // file shows "Wave :: Cannot find File : <name>" and keeps what the
    // resource held. A compressed file the mixer cannot decode is refused
    // (false) and also keeps what the resource held.
    bool Load(const std::string& name) override;
    // Frees the image; a second Reset does nothing.
    void Reset() override;

    // The wave-file image (header and samples); null when nothing is loaded.
    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    // The length of the image in bytes; 0 when nothing is loaded.
    size_t GetSize() const { return m_data.size(); }
    // True when the image was made by the mixer's decoder rather than read
    // from the file as it is.
    bool IsLibraryOwned() const { return m_libraryOwned; }

private:
    std::vector<uint8_t> m_data;
    bool m_libraryOwned = false;
};

// Registers the wave loader for the extension "wav" with the folder "wav\".
void RegisterWaveResType(CResourceCache& cache);
