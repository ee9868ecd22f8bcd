/*
 * Streams an MP3 from the platform file system, decoding on each Read rather than all at once.
 * Open connects a HostFile to a libmpg123 handle through the two callbacks and fixes the rate and
 * channel count that Read relies on for its frame size.
 */
#include "platform/native/Mpg123Stream.h"

#include <mpg123.h>

#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "platform/native/Mpg123Decode.h"

namespace platform {

namespace {

ssize_t ReadFromHostFile(void* handle, void* buffer, size_t size) {
    return static_cast<ssize_t>(static_cast<HostFile*>(handle)->Read(buffer, size));
}

off_t SeekInHostFile(void* handle, off_t offset, int whence) {
    HostFile::Origin origin = HostFile::Origin::Begin;
    if (whence == SEEK_CUR) origin = HostFile::Origin::Current;
    if (whence == SEEK_END) origin = HostFile::Origin::End;
    const std::optional<uint64_t> position = static_cast<HostFile*>(handle)->Seek(offset, origin);
    // A failed seek becomes -1, the failure value libmpg123 expects from an lseek-like callback.
    return position ? static_cast<off_t>(*position) : static_cast<off_t>(-1);
}

}  // namespace

std::unique_ptr<PcmStream> Mpg123Stream::Open(std::string_view gamePath) {
    std::unique_ptr<HostFile> file = GetFileSystem().Open(gamePath, FileMode::Read);
    if (!file) return nullptr;

    std::unique_ptr<Mpg123Stream> stream(new Mpg123Stream());
    stream->m_file = std::move(file);
    stream->m_handle = NewSixteenBitMpg123Handle();
    // From here on an early return destroys the stream, which frees whatever handle and file it
    // already holds.
    if (!stream->m_handle) return nullptr;
    if (mpg123_replace_reader_handle(stream->m_handle, ReadFromHostFile, SeekInHostFile, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(stream->m_handle, stream->m_file.get()) != MPG123_OK) {
        return nullptr;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(stream->m_handle, &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_SIGNED_16 || channels < 1 || channels > 2) {
        return nullptr;
    }
    stream->m_rate = static_cast<int>(rate);
    stream->m_channels = channels;
    return stream;
}

// The handle is closed here, before m_file is destroyed, because it reads through that file.
Mpg123Stream::~Mpg123Stream() {
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
    }
}

// `out` must have room for frames times channels samples. A result of 0 means the end, an error,
// or 16 attempts without audio.
size_t Mpg123Stream::Read(int16_t* out, size_t frames) {
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m_channels);
    size_t done = 0;
    // A frame at a format change or a damaged frame decodes nothing: try on
    // until audio comes or the file ends.
    for (int attempt = 0; attempt < 16 && done == 0; ++attempt) {
        const int result = mpg123_read(m_handle, out, frames * frameBytes, &done);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    // The library counts bytes: 4096 bytes of stereo are 1024 frames.
    return done / frameBytes;
}

bool Mpg123Stream::Rewind() { return mpg123_seek(m_handle, 0, SEEK_SET) >= 0; }

}  // namespace platform
