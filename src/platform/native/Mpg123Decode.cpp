/*
 * Decodes a complete MPEG audio stream from memory into 16-bit samples, and makes the libmpg123
 * handles set up for that format. DecodeMp3Memory gives the library a MemoryInput with read and
 * seek callbacks, learns the rate and channels, then reads chunks until the library reports the
 * end. The result is built in a local vector and moved out only on success.
 */
#include "platform/native/Mpg123Decode.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Starts the library once per process; call_once makes concurrent first callers wait, and the
// outcome is kept for later ones.
bool InitialiseLibrary() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
    return ready;
}

// The bytes libmpg123 reads through its reader callbacks.
struct MemoryInput {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

ssize_t ReadFromMemory(void* handle, void* buffer, size_t size) {
    auto* input = static_cast<MemoryInput*>(handle);
    // The subtraction cannot wrap because this function and SeekInMemory both keep position at or
    // below size. At the end the count is 0, which the library takes as the end of the input.
    const size_t count = std::min(size, input->size - input->position);
    if (count > 0) std::memcpy(buffer, input->data + input->position, count);
    input->position += count;
    return static_cast<ssize_t>(count);
}

off_t SeekInMemory(void* handle, off_t offset, int whence) {
    auto* input = static_cast<MemoryInput*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<off_t>(input->position);
    if (whence == SEEK_END) base = static_cast<off_t>(input->size);
    // Compares before adding, so a far offset cannot overflow. With 100 bytes and position 40,
    // SEEK_CUR accepts offsets from -40 to 60; landing exactly on the end is allowed.
    if (offset < -base || offset > static_cast<off_t>(input->size) - base) return -1;
    input->position = static_cast<size_t>(base + offset);
    return static_cast<off_t>(input->position);
}

// Closes and frees a handle when the decode ends, however it ends.
class HandleOwner {
public:
    // Takes a null handle too, so the caller can wrap first and check Get() afterwards.
    explicit HandleOwner(mpg123_handle* handle) : m_handle(handle) {}
    ~HandleOwner() {
        if (m_handle) {
            mpg123_close(m_handle);
            mpg123_delete(m_handle);
        }
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;

    mpg123_handle* Get() const { return m_handle; }

private:
    mpg123_handle* m_handle;
};

// The output format of the open handle, when it is 16-bit mono or stereo.
bool ReadFormat(mpg123_handle* handle, long& rate, int& channels) {
    int encoding = 0;
    return mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
           encoding == MPG123_ENC_SIGNED_16 && channels >= 1 && channels <= 2 && rate > 0;
}

}  // namespace

mpg123_handle_struct* NewSixteenBitMpg123Handle() {
    if (!InitialiseLibrary()) return nullptr;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle) return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the default formats, so that only the 16-bit ones added below can be chosen.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    return handle;
}

bool DecodeMp3Memory(const uint8_t* data, size_t size, PcmSound& out) {
    if (data == nullptr || size == 0) return false;
    HandleOwner handle(NewSixteenBitMpg123Handle());
    if (!handle.Get()) return false;
    MemoryInput input{data, size, 0};
    if (mpg123_replace_reader_handle(handle.Get(), ReadFromMemory, SeekInMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.Get(), &input) != MPG123_OK) {
        return false;
    }
    long rate = 0;
    int channels = 0;
    if (!ReadFormat(handle.Get(), rate, channels)) return false;

    constexpr size_t kChunkSamples = 16384;
    std::vector<int16_t> samples;
    for (;;) {
        const size_t start = samples.size();
        samples.resize(start + kChunkSamples);
        size_t doneBytes = 0;
        const int result =
            mpg123_read(handle.Get(), samples.data() + start, kChunkSamples * sizeof(int16_t), &doneBytes);
        // Trims the chunk to what was decoded: 1000 bytes leave 500 samples. This comes before the
        // result is checked, so audio delivered along with MPG123_DONE is kept.
        samples.resize(start + doneBytes / sizeof(int16_t));
        if (result == MPG123_DONE) break;
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            // A sound effect holds one format; a change partway cannot be told apart from damage.
            if (!ReadFormat(handle.Get(), newRate, newChannels) || newRate != rate || newChannels != channels)
                return false;
            // The same format announced again is no change, so reading goes on.
            continue;
        }
        if (result != MPG123_OK) return false;
    }
    // Whole frames only, and at least one of them.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    if (samples.empty()) return false;

    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples = std::move(samples);
    return true;
}

}  // namespace platform
