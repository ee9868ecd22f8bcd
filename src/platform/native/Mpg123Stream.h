#pragma once

#include <memory>
#include <string_view>

#include "platform/SoundMixing.h"

struct mpg123_handle_struct;

namespace platform {

class HostFile;

// An MP3 file on disk decoded by libmpg123 into 16-bit frames. The file is
// read through the platform file system.
class Mpg123Stream : public PcmStream {
public:
    // Null when the file is missing or holds no decodable audio.
    static std::unique_ptr<PcmStream> Open(std::string_view gamePath);

    ~Mpg123Stream() override;
    Mpg123Stream(const Mpg123Stream&) = delete;
    Mpg123Stream& operator=(const Mpg123Stream&) = delete;

    int Rate() const override { return m_rate; }
    int Channels() const override { return m_channels; }
    size_t Read(int16_t* out, size_t frames) override;
    bool Rewind() override;

private:
    Mpg123Stream() = default;

    std::unique_ptr<HostFile> m_file;
    mpg123_handle_struct* m_handle = nullptr;
    int m_rate = 0;
    int m_channels = 0;
};

}  // namespace platform
