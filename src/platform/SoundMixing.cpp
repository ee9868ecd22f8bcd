/*
 * Decodes RIFF WAV images to 16-bit samples and mixes voices and music streams, resampled to the
 * output rate, into blocks of output. AssignSound parses an image and hands the result to a voice,
 * while streams are read chunk by chunk during mixing. Starting a sound just sets a status and a
 * pass count; the work happens when Mix or MixBytes runs, adding what is playing into a 32-bit
 * accumulator and clamping the sums last. Voices, streams and output settings are guarded by
 * m_mutex, and m_rate 0 means no output is open. 3D voices need the driver opened first, then the
 * provider.
 */
#include "platform/SoundMixing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ByteStream.h"

namespace platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatImaAdpcm = 0x11;
// These limits apply to the output rate, to wave images and to streams. The lower one also keeps a
// valid output rate apart from 0, the mark of a closed output, and keeps the resampling steps
// finite.
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;
constexpr int kMaxStepIndex = 88;
// Frames asked of a stream source per read, about 93 ms at 44100 Hz. The read happens inside the
// mix with the lock held, so a larger chunk means fewer but longer reads.
constexpr size_t kStreamChunkFrames = 4096;
constexpr float kDefaultMinDistance = 1.0f;
constexpr float kDefaultMaxDistance = 100000.0f;

// Change of the step index for each 4-bit code. Bit 3 is the sign and does not affect the step, so
// the second half repeats the first: small codes shrink the step by one entry, large ones grow it
// by up to eight.
constexpr int kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Step sizes by index; the last valid index, 88, is kMaxStepIndex, and the two must change
// together.
constexpr int kImaStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

int ClampVolume(int volume) { return std::clamp(volume, 0, kMaxSoundVolume); }

int16_t ClampSample(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, static_cast<int32_t>(-32768), static_cast<int32_t>(32767)));
}

// One IMA ADPCM channel: the running predictor and step index.
struct ImaChannel {
    int predictor = 0;
    int index = 0;

    // Rebuilds the difference from the code bits, adds it to the predictor, then picks the step
    // for the next code. The nibble must be 0..15. From predictor 0 and index 0 (step 7), nibble 7
    // gives 0 + 7 + 3 + 1 = 11 and moves the index to 8; nibble 15 gives -11 with the same index.
    int16_t Decode(int nibble) {
        const int step = kImaStepTable[index];
        int difference = step >> 3;
        if (nibble & 4) difference += step;
        if (nibble & 2) difference += step >> 1;
        if (nibble & 1) difference += step >> 2;
        predictor += (nibble & 8) ? -difference : difference;
        // Both clamps are part of the decoder state: later codes build on the limited predictor,
        // and the limited index keeps the next table lookup in range.
        predictor = std::clamp(predictor, -32768, 32767);
        index = std::clamp(index + kImaIndexTable[nibble], 0, kMaxStepIndex);
        return static_cast<int16_t>(predictor);
    }
};

// Accepts null, so a failed read of the tag simply compares as unequal. The tag must have at least
// four characters.
bool SameTag(const uint8_t* bytes, const char* tag) { return bytes && std::memcmp(bytes, tag, 4) == 0; }

// Replaces bytes outside printable ASCII with '?', so that a garbled chunk id still gives a
// readable error text. Needs four readable bytes.
std::string TagText(const uint8_t* bytes) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(bytes[i]);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

WaveParseResult Failure(std::string error) { return WaveParseResult{std::nullopt, std::move(error)}; }

// Reads the 16 bytes common to the formats handled here and ignores extra ones. The byte rate is
// read to step over it and is otherwise not kept; a chunk that ends before the last field gives
// nullopt.
std::optional<WaveFormat> ReadFormat(const uint8_t* body, size_t size) {
    ByteReader reader(body, size);
    WaveFormat format;
    const auto tag = reader.U16();
    const auto channels = reader.U16();
    const auto rate = reader.U32();
    const auto byteRate = reader.U32();
    const auto blockAlign = reader.U16();
    const auto bits = reader.U16();
    if (!tag || !channels || !rate || !byteRate || !blockAlign || !bits) return std::nullopt;
    format.tag = *tag;
    format.channels = *channels;
    format.rate = *rate;
    format.blockAlign = *blockAlign;
    format.bits = *bits;
    return format;
}

// Widens 8-bit samples and copies 16-bit ones. The caller must have checked that bits is 8 or 16
// and channels is not 0, otherwise frameBytes would be 0 and the division below would fail.
std::vector<int16_t> DecodePcm(const uint8_t* data, size_t size, const WaveFormat& format) {
    const size_t bytesPerSample = format.bits / 8;
    const size_t frameBytes = bytesPerSample * format.channels;
    const size_t frames = size / frameBytes;  // a partial last frame is dropped
    std::vector<int16_t> samples(frames * format.channels);
    // The reader covers exactly the whole frames that the vector was sized for, so the unchecked
    // dereferences below have a value for each sample.
    ByteReader reader(data, frames * frameBytes);
    for (int16_t& sample : samples) {
        if (bytesPerSample == 1) {
            // 8-bit wave samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            sample = static_cast<int16_t>((static_cast<int>(*reader.U8()) - 128) * 256);
        } else {
            sample = *reader.I16();
        }
    }
    return samples;
}

}  // namespace

// Decodes block by block into interleaved samples. Each block begins with a header per channel and
// is followed by groups of four bytes per channel. One bad header fails the whole decode, and
// empty input gives an empty vector.
std::optional<std::vector<int16_t>> DecodeImaAdpcm(const uint8_t* data, size_t size, int channels,
                                                   int blockAlign) {
    if (channels < 1 || channels > 2 || blockAlign <= 0) return std::nullopt;
    const size_t headerBytes = 4 * static_cast<size_t>(channels);
    const size_t groupBytes = 4 * static_cast<size_t>(channels);  // 8 samples of each channel
    const size_t block = static_cast<size_t>(blockAlign);
    // A block must hold its headers and at least one whole group. A mono block of 256 bytes has 4
    // header bytes and 63 groups, so it yields 1 + 63 * 8 = 505 samples.
    if (block <= headerBytes || (block - headerBytes) % groupBytes != 0) return std::nullopt;

    std::vector<int16_t> out;
    size_t offset = 0;
    while (offset < size) {
        // The last block may be shorter than the rest. It is decoded as far as its whole groups
        // go, but a tail too short for the headers is an error.
        const size_t blockSize = std::min(block, size - offset);
        if (blockSize < headerBytes) return std::nullopt;
        ByteReader reader(data + offset, blockSize);
        // Decoder state starts afresh from the headers of each block, so an error in one block's
        // codes does not carry into the next.
        ImaChannel state[2];
        for (int c = 0; c < channels; ++c) {
            const int16_t predictor = *reader.I16();
            const uint8_t index = *reader.U8();
            reader.Skip(1);
            // The index comes straight from the data and is used for a table lookup, so a value
            // above 88 would read past the step table.
            if (index > kMaxStepIndex) return std::nullopt;
            state[c].predictor = predictor;
            state[c].index = index;
            // The predictor in the header is itself the first sample of the block. Pushing it
            // channel by channel keeps the output interleaved.
            out.push_back(predictor);
        }
        const size_t groups = (blockSize - headerBytes) / groupBytes;
        for (size_t g = 0; g < groups; ++g) {
            const size_t firstSample = out.size();
            // Room for the group is made first, because the channels arrive one after the other,
            // four bytes each, while their samples must be interleaved.
            out.resize(firstSample + 8 * static_cast<size_t>(channels));
            for (int c = 0; c < channels; ++c) {
                const uint8_t* bytes = reader.Bytes(4);
                for (int k = 0; k < 8; ++k) {
                    // The low half of each byte is the earlier sample.
                    const int nibble = (k % 2 == 0) ? (bytes[k / 2] & 0x0F) : (bytes[k / 2] >> 4);
                    // In stereo, sample k = 3 of channel 1 lands at offset 3 * 2 + 1 = 7 within
                    // the group.
                    out[firstSample + static_cast<size_t>(k * channels + c)] = state[c].Decode(nibble);
                }
            }
        }
        offset += blockSize;
    }
    return out;
}

// Checks the RIFF header, gathers the format, fact and data chunks in whatever order they come,
// and decodes after the walk. The result holds either a sound or an error text; the samples are
// copied out, so the image may be freed afterwards.
WaveParseResult ParseWave(const uint8_t* image, size_t size) {
    if (!image) return Failure("no wave image");
    ByteReader reader(image, size);
    const uint8_t* riff = reader.Bytes(4);
    const auto riffSize = reader.U32();
    const uint8_t* wave = reader.Bytes(4);
    if (!SameTag(riff, "RIFF") || !riffSize || !SameTag(wave, "WAVE"))
        return Failure("not a RIFF WAVE image");

    // The chunks end where the RIFF header says, or at the end of the image when it says more.
    const size_t riffEnd = std::min<size_t>(size, 8 + static_cast<size_t>(*riffSize));
    // The size in the RIFF header counts from byte 8, so it includes the four bytes of the WAVE
    // tag. A size of 36 ends the chunks at byte 44, and one below 4 leaves no chunks at all.
    ByteReader chunks(image + 12, riffEnd > 12 ? riffEnd - 12 : 0);
    std::optional<WaveFormat> format;
    std::optional<uint32_t> factFrames;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    while (chunks.Remaining() >= 8) {
        const uint8_t* id = chunks.Bytes(4);
        const uint32_t chunkSize = *chunks.U32();
        // One oversized chunk refuses the whole image, even if the format and data were already
        // found.
        if (chunkSize > chunks.Remaining()) return Failure("chunk '" + TagText(id) + "' runs past the end");
        const uint8_t* body = chunks.Bytes(chunkSize);
        // The first chunk of each kind counts and later ones are passed over, as are chunks with
        // other ids.
        if (SameTag(id, "fmt ") && !format) {
            format = ReadFormat(body, chunkSize);
            if (!format) return Failure("format chunk too short");
        } else if (SameTag(id, "fact") && !factFrames && chunkSize >= 4) {
            factFrames = ByteReader(body, chunkSize).U32();
        } else if (SameTag(id, "data") && !data) {
            // Any non-null pointer will do here, since it marks the chunk as found while dataSize
            // 0 keeps it from being read. An empty PCM data chunk thus gives a sound with no
            // frames, not an error.
            data = body ? body : image;  // an empty chunk has no body
            dataSize = chunkSize;
        }
        // Chunks of odd size are followed by a padding byte, which may be absent at the very end
        // of the image.
        if (chunkSize % 2 == 1 && chunks.Remaining() > 0) chunks.Skip(1);
    }
    if (!format) return Failure("no format chunk");
    if (!data) return Failure("no data chunk");
    // These checks must stay ahead of the decoding: DecodePcm divides by a frame size derived from
    // the channel count, and the mix reads one or two channels.
    if (format->channels < 1 || format->channels > 2) return Failure("unsupported channel count");
    if (format->rate < kMinRate || format->rate > kMaxRate) return Failure("unsupported sample rate");

    PcmSound sound;
    sound.rate = static_cast<int>(format->rate);
    sound.channels = format->channels;
    if (format->tag == kFormatPcm) {
        if (format->bits != 8 && format->bits != 16) return Failure("unsupported PCM sample size");
        sound.samples = DecodePcm(data, dataSize, *format);
    } else if (format->tag == kFormatImaAdpcm) {
        if (format->bits != 4) return Failure("unsupported ADPCM sample size");
        auto samples = DecodeImaAdpcm(data, dataSize, format->channels, format->blockAlign);
        if (!samples) return Failure("damaged ADPCM blocks");
        sound.samples = std::move(*samples);
        // ADPCM blocks hold a fixed number of samples, so the last one may carry filler. The frame
        // count of the fact chunk cuts it off: 505 decoded mono samples with a count of 500 lose
        // the last five. A larger count adds nothing.
        const size_t wanted = static_cast<size_t>(factFrames.value_or(0)) * format->channels;
        if (factFrames && wanted < sound.samples.size()) sound.samples.resize(wanted);
    } else {
        return Failure("unsupported wave format");
    }
    return WaveParseResult{std::move(sound), std::string()};
}

// ---------------------------------------------------------------------------

struct SoundMixing::Voice {
    bool allocated = false;
    bool is3D = false;
    SoundStatus status = SoundStatus::Done;
    // Null until an image has been decoded for this voice; starting the voice does nothing until
    // then.
    std::shared_ptr<const PcmSound> sound;
    double position = 0.0;  // in source frames
    int volume = kMaxSoundVolume;
    int pan = kCentrePan;
    int loops = 1;
    // Counts the current pass too, and is not consulted while loops is 0.
    int passesLeft = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
    float effectsLevel = 0.0f;
    float face[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
};

struct SoundMixing::Stream {
    bool open = false;
    std::unique_ptr<PcmStream> source;
    SoundStatus status = SoundStatus::Stopped;
    // Set by the first start and kept afterwards. It tells StartStream that the source may have
    // been read and needs rewinding.
    bool started = false;
    bool paused = false;
    // The source has no more frames for this pass, though the buffer may still hold some to play.
    bool sourceEnded = false;
    int volume = kMaxSoundVolume;
    int loops = 1;
    int passesLeft = 0;
    // Frames read from the source since the pass began; 0 at the end of a pass means that the
    // source gives no sound.
    size_t framesThisPass = 0;
    std::vector<int16_t> buffer;  // frames not yet passed, Channels() values each
    double position = 0.0;        // in buffer frames
};

SoundMixing::SoundMixing(StreamOpener opener) : m_opener(std::move(opener)) {}

// Defined here because destroying the tables needs the complete Voice and Stream types.
SoundMixing::~SoundMixing() = default;

// Bad arguments are refused before anything is touched, so an output already open stays as it was.
// A valid call drops all voices, streams and the provider, which makes earlier handles invalid.
bool SoundMixing::OpenDigitalDriver(int rate, int bits, int channels) {
    if (rate < static_cast<int>(kMinRate) || rate > static_cast<int>(kMaxRate)) return false;
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2)) return false;
    std::lock_guard lock(m_mutex);
    ResetLocked();
    m_rate = rate;
    m_bits = bits;
    m_channels = channels;
    return true;
}

void SoundMixing::CloseDigitalDriver() {
    std::lock_guard lock(m_mutex);
    ResetLocked();
}

bool SoundMixing::IsDigitalDriverOpen() const {
    std::lock_guard lock(m_mutex);
    return m_rate != 0;
}

// The caller must hold m_mutex. Besides emptying the tables it sets m_rate to 0, which the other
// methods take as closed.
void SoundMixing::ResetLocked() {
    m_voices.clear();
    m_voices3D.clear();
    m_streams.clear();
    m_providerOpen = false;
    m_listenerOpen = false;
    m_speakerType = 0;
    m_rate = 0;
    m_bits = 0;
    m_channels = 0;
}

int SoundMixing::OutputRate() const {
    std::lock_guard lock(m_mutex);
    return m_rate;
}

int SoundMixing::OutputBits() const {
    std::lock_guard lock(m_mutex);
    return m_bits;
}

int SoundMixing::OutputChannels() const {
    std::lock_guard lock(m_mutex);
    return m_channels;
}

// Answers null for a handle out of range or a free slot. The pointer leads into the vector, so use
// it under the lock and not across a call to AllocateVoice, which may move the elements.
SoundMixing::Voice* SoundMixing::FindVoice(std::vector<Voice>& table, int32_t handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= table.size()) return nullptr;
    Voice& voice = table[static_cast<size_t>(handle)];
    return voice.allocated ? &voice : nullptr;
}

const SoundMixing::Voice* SoundMixing::FindVoice(const std::vector<Voice>& table, int32_t handle) const {
    if (handle < 0 || static_cast<size_t>(handle) >= table.size()) return nullptr;
    const Voice& voice = table[static_cast<size_t>(handle)];
    return voice.allocated ? &voice : nullptr;
}

// Handles are slot numbers, and the first free slot is taken again before the table grows. A
// handle kept after its release can therefore come to mean another owner's voice. The limit
// applies to each table separately, and -1 matches both "none" constants. The caller holds the
// lock.
int32_t SoundMixing::AllocateVoice(std::vector<Voice>& table) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].allocated) {
            table[i] = Voice{};
            table[i].allocated = true;
            return static_cast<int32_t>(i);
        }
    }
    if (table.size() >= static_cast<size_t>(kMaxVoices)) return -1;
    table.push_back(Voice{});
    table.back().allocated = true;
    return static_cast<int32_t>(table.size() - 1);
}

bool SoundMixing::AssignSound(std::vector<Voice>& table, int32_t handle, const uint8_t* image, size_t size) {
    // The image is decoded before the lock is taken, so the mix never waits for it.
    WaveParseResult parsed = ParseWave(image, size);
    std::shared_ptr<const PcmSound> sound;
    if (parsed.sound) sound = std::make_shared<const PcmSound>(std::move(*parsed.sound));
    std::lock_guard lock(m_mutex);
    Voice* voice = FindVoice(table, handle);
    if (!voice) return false;
    // A playing voice is stopped by a new image, and a failed one leaves it with a null sound. The
    // old sound is dropped in both cases, while volume, pan and loops stay.
    voice->status = SoundStatus::Done;
    voice->position = 0.0;
    voice->sound = sound;
    return sound != nullptr;
}

// Runs the change with m_mutex held and skips it for an unknown handle. Keep the change short,
// since the mix waits for it.
void SoundMixing::WithVoice(std::vector<Voice>& table, int32_t handle,
                            const std::function<void(Voice&)>& change) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = FindVoice(table, handle)) change(*voice);
}

// --- 2D voices -------------------------------------------------------------

SampleHandle SoundMixing::AllocateSampleHandle() {
    std::lock_guard lock(m_mutex);
    if (m_rate == 0) return kNoSample;
    return AllocateVoice(m_voices);
}

void SoundMixing::ReleaseSampleHandle(SampleHandle sample) {
    std::lock_guard lock(m_mutex);
    // A default Voice is not allocated, which frees the slot. The table keeps its size so that the
    // other handles stay valid.
    if (Voice* voice = FindVoice(m_voices, sample)) *voice = Voice{};
}

void SoundMixing::InitSample(SampleHandle sample) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = FindVoice(m_voices, sample)) {
        *voice = Voice{};
        // The reset above also cleared this flag; without setting it again the caller would lose
        // the handle.
        voice->allocated = true;
    }
}

bool SoundMixing::SetSampleFile(SampleHandle sample, const uint8_t* image, size_t size) {
    return AssignSound(m_voices, sample, image, size);
}

void SoundMixing::SetSampleVolume(SampleHandle sample, int volume) {
    WithVoice(m_voices, sample, [volume](Voice& voice) { voice.volume = ClampVolume(volume); });
}

void SoundMixing::SetSamplePan(SampleHandle sample, int pan) {
    WithVoice(m_voices, sample, [pan](Voice& voice) { voice.pan = std::clamp(pan, 0, kMaxSoundVolume); });
}

void SoundMixing::SetSampleLoopCount(SampleHandle sample, int loops) {
    // Negative counts become 0 and so play endlessly. A new finite count reaches passesLeft at the
    // next start.
    WithVoice(m_voices, sample, [loops](Voice& voice) { voice.loops = std::max(loops, 0); });
}

void SoundMixing::StartSample(SampleHandle sample) {
    WithVoice(m_voices, sample, [](Voice& voice) {
        if (!voice.sound) return;
        voice.position = 0.0;
        voice.passesLeft = voice.loops;
        voice.status = SoundStatus::Playing;
    });
}

void SoundMixing::EndSample(SampleHandle sample) {
    // The sound stays attached, so the voice can be started again from its beginning without a new
    // image.
    WithVoice(m_voices, sample, [](Voice& voice) { voice.status = SoundStatus::Done; });
}

SoundStatus SoundMixing::GetSampleStatus(SampleHandle sample) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = FindVoice(m_voices, sample);
    return voice ? voice->status : SoundStatus::Free;
}

// --- 3D provider and listener ----------------------------------------------

std::vector<std::string> SoundMixing::Enumerate3DProviders() const {
    return {std::string(kPositionalProviderName)};
}

bool SoundMixing::Open3DProvider(std::string_view name) {
    std::lock_guard lock(m_mutex);
    if (m_rate == 0 || name != kPositionalProviderName) return false;
    m_providerOpen = true;
    return true;
}

void SoundMixing::Close3DProvider() {
    std::lock_guard lock(m_mutex);
    // All 3D handles become invalid here; a new provider starts with an empty table.
    m_voices3D.clear();
    m_listenerOpen = false;
    m_providerOpen = false;
}

int SoundMixing::Get3DSpeakerType() const {
    std::lock_guard lock(m_mutex);
    return m_providerOpen ? m_speakerType : -1;
}

void SoundMixing::Set3DSpeakerType(int type) {
    std::lock_guard lock(m_mutex);
    if (m_providerOpen) m_speakerType = type;
}

int SoundMixing::Get3DRoomType() const {
    return -1;  // the software provider has no room reverberation
}

void SoundMixing::Set3DRoomType(int /*type*/) {}

bool SoundMixing::Open3DListener() {
    std::lock_guard lock(m_mutex);
    if (!m_providerOpen) return false;
    m_listenerOpen = true;
    return true;
}

void SoundMixing::Close3DListener() {
    std::lock_guard lock(m_mutex);
    m_listenerOpen = false;
    // Back to facing +z with +y up, the same directions a new voice has.
    m_listenerFace[0] = 0.0f;
    m_listenerFace[1] = 0.0f;
    m_listenerFace[2] = 1.0f;
    m_listenerUp[0] = 0.0f;
    m_listenerUp[1] = 1.0f;
    m_listenerUp[2] = 0.0f;
}

void SoundMixing::Set3DListenerOrientation(float faceX, float faceY, float faceZ, float upX, float upY,
                                           float upZ) {
    std::lock_guard lock(m_mutex);
    if (!m_listenerOpen) return;
    m_listenerFace[0] = faceX;
    m_listenerFace[1] = faceY;
    m_listenerFace[2] = faceZ;
    m_listenerUp[0] = upX;
    m_listenerUp[1] = upY;
    m_listenerUp[2] = upZ;
}

// --- 3D voices ---------------------------------------------------------------

Sample3DHandle SoundMixing::Allocate3DSampleHandle() {
    std::lock_guard lock(m_mutex);
    if (!m_providerOpen) return kNo3DSample;
    const int32_t handle = AllocateVoice(m_voices3D);
    // AllocateVoice hands out a plain voice, so the mark must be set after it. It makes VoiceLevel
    // and VoicePan work from the position.
    if (handle >= 0) m_voices3D[static_cast<size_t>(handle)].is3D = true;
    return handle;
}

void SoundMixing::Release3DSampleHandle(Sample3DHandle sample) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = FindVoice(m_voices3D, sample)) *voice = Voice{};
}

bool SoundMixing::Set3DSampleFile(Sample3DHandle sample, const uint8_t* image, size_t size) {
    return AssignSound(m_voices3D, sample, image, size);
}

void SoundMixing::Set3DSampleEffectsLevel(Sample3DHandle sample, float level) {
    WithVoice(m_voices3D, sample, [level](Voice& voice) { voice.effectsLevel = level; });
}

void SoundMixing::Set3DSamplePosition(Sample3DHandle sample, float x, float y, float z) {
    WithVoice(m_voices3D, sample, [x, y, z](Voice& voice) {
        voice.x = x;
        voice.y = y;
        voice.z = z;
    });
}

void SoundMixing::Set3DSampleOrientation(Sample3DHandle sample, float faceX, float faceY, float faceZ,
                                         float upX, float upY, float upZ) {
    // Voices sound alike in every direction; the orientation is kept for completeness of the state.
    WithVoice(m_voices3D, sample, [=](Voice& voice) {
        voice.face[0] = faceX;
        voice.face[1] = faceY;
        voice.face[2] = faceZ;
        voice.up[0] = upX;
        voice.up[1] = upY;
        voice.up[2] = upZ;
    });
}

void SoundMixing::Set3DSampleVolume(Sample3DHandle sample, int volume) {
    WithVoice(m_voices3D, sample, [volume](Voice& voice) { voice.volume = ClampVolume(volume); });
}

// The far distance comes first. Both are floats, so swapped arguments would still compile.
void SoundMixing::Set3DSampleDistances(Sample3DHandle sample, float maxDistance, float minDistance) {
    WithVoice(m_voices3D, sample, [maxDistance, minDistance](Voice& voice) {
        voice.maxDistance = maxDistance;
        voice.minDistance = minDistance;
    });
}

void SoundMixing::Set3DSampleLoopCount(Sample3DHandle sample, int loops) {
    WithVoice(m_voices3D, sample, [loops](Voice& voice) { voice.loops = std::max(loops, 0); });
}

void SoundMixing::Start3DSample(Sample3DHandle sample) {
    WithVoice(m_voices3D, sample, [](Voice& voice) {
        if (!voice.sound) return;
        voice.position = 0.0;
        voice.passesLeft = voice.loops;
        voice.status = SoundStatus::Playing;
    });
}

void SoundMixing::End3DSample(Sample3DHandle sample) {
    WithVoice(m_voices3D, sample, [](Voice& voice) { voice.status = SoundStatus::Done; });
}

SoundStatus SoundMixing::Get3DSampleStatus(Sample3DHandle sample) const {
    std::lock_guard lock(m_mutex);
    const Voice* voice = FindVoice(m_voices3D, sample);
    return voice ? voice->status : SoundStatus::Free;
}

// --- streams -------------------------------------------------------------------

SoundMixing::Stream* SoundMixing::FindStream(StreamHandle stream) {
    if (stream < 0 || static_cast<size_t>(stream) >= m_streams.size()) return nullptr;
    Stream& found = m_streams[static_cast<size_t>(stream)];
    return found.open ? &found : nullptr;
}

const SoundMixing::Stream* SoundMixing::FindStream(StreamHandle stream) const {
    if (stream < 0 || static_cast<size_t>(stream) >= m_streams.size()) return nullptr;
    const Stream& found = m_streams[static_cast<size_t>(stream)];
    return found.open ? &found : nullptr;
}

StreamHandle SoundMixing::OpenStream(std::string_view gamePath) {
    // Checked first so that no file is opened while the output is closed. IsDigitalDriverOpen
    // takes and releases the lock itself.
    if (!IsDigitalDriverOpen() || !m_opener) return kNoStream;
    // The file is opened and checked before the lock is taken.
    std::unique_ptr<PcmStream> source = m_opener(gamePath);
    // The mix relies on these limits: it divides by the channel count and reads one or two
    // channels per frame.
    if (!source || source->Rate() < static_cast<int>(kMinRate) ||
        source->Rate() > static_cast<int>(kMaxRate) || source->Channels() < 1 || source->Channels() > 2) {
        return kNoStream;
    }
    std::lock_guard lock(m_mutex);
    // The output may have been closed while the opener ran without the lock, so it is checked
    // again.
    if (m_rate == 0) return kNoStream;
    size_t slot = 0;
    while (slot < m_streams.size() && m_streams[slot].open) ++slot;
    if (slot == static_cast<size_t>(kMaxStreams)) return kNoStream;
    if (slot == m_streams.size()) m_streams.emplace_back();
    Stream& stream = m_streams[slot];
    // A reused slot starts from the defaults: full volume, one pass and not started. Set volume
    // and loops after opening.
    stream = Stream{};
    stream.open = true;
    stream.source = std::move(source);
    return static_cast<StreamHandle>(slot);
}

void SoundMixing::CloseStream(StreamHandle stream) {
    // Declared before the lock, so it is destroyed after the lock is released. The source is then
    // torn down without holding up the mix.
    std::unique_ptr<PcmStream> closing;
    std::lock_guard lock(m_mutex);
    if (Stream* found = FindStream(stream)) {
        closing = std::move(found->source);
        *found = Stream{};
    }
}

void SoundMixing::StartStream(StreamHandle stream) {
    std::lock_guard lock(m_mutex);
    Stream* found = FindStream(stream);
    if (!found) return;
    // A fresh source already stands at its beginning. A restart drops the buffered frames and
    // rewinds; if the rewind fails, the source counts as ended and the next mix finishes the
    // stream without sound.
    if (found->started) {
        found->buffer.clear();
        found->position = 0.0;
        found->sourceEnded = !found->source->Rewind();
    }
    found->started = true;
    found->paused = false;
    found->framesThisPass = 0;
    found->passesLeft = found->loops;
    found->status = SoundStatus::Playing;
}

void SoundMixing::PauseStream(StreamHandle stream, bool paused) {
    std::lock_guard lock(m_mutex);
    Stream* found = FindStream(stream);
    // A stream that has finished or was not started keeps its status, so resuming cannot set it
    // playing; that takes StartStream.
    if (!found || !found->started || found->status == SoundStatus::Done) return;
    found->paused = paused;
    // MixLocked skips streams that are not Playing, so the buffer and position stand still and the
    // music resumes at the same frame.
    found->status = paused ? SoundStatus::Stopped : SoundStatus::Playing;
}

void SoundMixing::SetStreamVolume(StreamHandle stream, int volume) {
    std::lock_guard lock(m_mutex);
    if (Stream* found = FindStream(stream)) found->volume = ClampVolume(volume);
}

int SoundMixing::GetStreamVolume(StreamHandle stream) const {
    std::lock_guard lock(m_mutex);
    const Stream* found = FindStream(stream);
    return found ? found->volume : 0;
}

void SoundMixing::SetStreamLoopCount(StreamHandle stream, int loops) {
    std::lock_guard lock(m_mutex);
    if (Stream* found = FindStream(stream)) {
        found->loops = std::max(loops, 0);
        // Applies at once, unlike the count of a voice: the pass now playing becomes the first of
        // the new count.
        found->passesLeft = found->loops;
    }
}

SoundStatus SoundMixing::GetStreamStatus(StreamHandle stream) const {
    std::lock_guard lock(m_mutex);
    const Stream* found = FindStream(stream);
    return found ? found->status : SoundStatus::Free;
}

// --- mixing ----------------------------------------------------------------------

float SoundMixing::VoiceLevel(const Voice& voice) const {
    const float level = static_cast<float>(voice.volume) / kMaxSoundVolume;
    if (!voice.is3D) return level;
    const float distance = std::sqrt(voice.x * voice.x + voice.y * voice.y + voice.z * voice.z);
    if (distance >= voice.maxDistance) return 0.0f;
    if (distance <= voice.minDistance) return level;
    return level * voice.minDistance / distance;
}

int SoundMixing::VoicePan(const Voice& voice) const {
    if (!voice.is3D) return voice.pan;
    // The listener's right hand is up x face (left-handed axes: facing +z with +y up, right is +x).
    const float* f = m_listenerFace;
    const float* u = m_listenerUp;
    // With the default listener, face (0, 0, 1) and up (0, 1, 0), this gives (1, 0, 0).
    const float right[3] = {u[1] * f[2] - u[2] * f[1], u[2] * f[0] - u[0] * f[2], u[0] * f[1] - u[1] * f[0]};
    const float rightLength = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
    const float distance = std::sqrt(voice.x * voice.x + voice.y * voice.y + voice.z * voice.z);
    // A face parallel to the up direction has no right hand, and a voice at the origin has no
    // direction. Both would divide by zero below, so they play in the middle.
    if (rightLength <= 0.0f || distance <= 0.0f) return kCentrePan;
    // The cosine of the angle between the voice and the right hand, from -1 to 1. A voice straight
    // to the right gives 1 and pan 64 + 63 = 127, one straight to the left gives -1 and pan 0, and
    // one halfway between front and right gives about 0.707 and pan 109.
    const float side =
        (voice.x * right[0] + voice.y * right[1] + voice.z * right[2]) / (rightLength * distance);
    // The left half of the pan range has one step more than the right half.
    const float halfRange = side < 0.0f ? kCentrePan : kMaxSoundVolume - kCentrePan;
    return std::clamp(static_cast<int>(std::lround(kCentrePan + side * halfRange)), 0, kMaxSoundVolume);
}

namespace {

// Gains of the left and right output for a pan 0..127: full on both sides in
// the middle, the far side fading out towards either end.
void PanGains(int pan, float& left, float& right) {
    // Pan 96 gives left 31 / 63, about 0.49, and right 1; pan 32 gives left 1 and right 0.5.
    left =
        pan <= kCentrePan ? 1.0f : static_cast<float>(kMaxSoundVolume - pan) / (kMaxSoundVolume - kCentrePan);
    right = pan >= kCentrePan ? 1.0f : static_cast<float>(pan) / kCentrePan;
}

// Adds one source frame (already interpolated) to the output frame.
void AddFrame(int32_t* out, int outChannels, float sourceLeft, float sourceRight, float level, int pan) {
    // Mono output takes the average of both sides and ignores the pan, so a mono sound keeps its
    // full level.
    if (outChannels == 1) {
        out[0] += static_cast<int32_t>((sourceLeft + sourceRight) * 0.5f * level);
        return;
    }
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    PanGains(pan, leftGain, rightGain);
    out[0] += static_cast<int32_t>(sourceLeft * level * leftGain);
    out[1] += static_cast<int32_t>(sourceRight * level * rightGain);
}

// The value of channel `channel` at a fractional frame position, between
// frame `index` and frame `next`.
float Interpolate(const int16_t* samples, int channels, size_t index, size_t next, double fraction,
                  int channel) {
    const float a = samples[index * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    const float b = samples[next * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    return a + (b - a) * static_cast<float>(fraction);
}

}  // namespace

// Needs m_mutex held, an open output and a voice with a sound. Level and pan are worked out once
// per block, so changes are heard from the next block on. When the last pass ends early, the rest
// of the accumulator is left as it is.
void SoundMixing::MixVoice(Voice& voice, int32_t* accumulator, size_t frames) {
    const PcmSound& sound = *voice.sound;
    const size_t count = sound.FrameCount();
    // Source frames per output frame: a 22050 Hz sound at 44100 Hz output advances by 0.5, so
    // every second frame is interpolated.
    const double step = static_cast<double>(sound.rate) / m_rate;
    const float level = VoiceLevel(voice);
    const int pan = VoicePan(voice);
    size_t f = 0;
    while (f < frames) {
        size_t index = static_cast<size_t>(voice.position);
        // With two passes, passesLeft falls to 1 at the first end and play goes on; at the second
        // it falls to 0 and the voice is done. Endless voices skip the countdown, and a sound
        // without frames finishes at once instead of looping forever.
        if (index >= count) {
            // End of a pass: go round again, or finish.
            const bool again = count > 0 && (voice.loops == 0 || --voice.passesLeft > 0);
            if (!again) {
                voice.status = SoundStatus::Done;
                return;
            }
            // Subtracting the length keeps the fraction of a frame, so loops join without a shift
            // in timing.
            voice.position -= static_cast<double>(count);
            continue;
        }
        // The last frame is blended with itself, as there is none after it.
        const size_t next = std::min(index + 1, count - 1);
        const double fraction = voice.position - static_cast<double>(index);
        const float left = Interpolate(sound.samples.data(), sound.channels, index, next, fraction, 0);
        const float right =
            sound.channels == 2 ? Interpolate(sound.samples.data(), 2, index, next, fraction, 1) : left;
        AddFrame(accumulator + f * static_cast<size_t>(m_channels), m_channels, left, right, level, pan);
        voice.position += step;
        ++f;
    }
}

// Works like MixVoice, but refills a sliding buffer from the source as it goes. Each turn of the
// loop reads a chunk, ends a pass or produces one frame. The same lock and open output are needed.
void SoundMixing::MixStream(Stream& stream, int32_t* accumulator, size_t frames) {
    PcmStream& source = *stream.source;
    const size_t channels = static_cast<size_t>(source.Channels());
    const double step = static_cast<double>(source.Rate()) / m_rate;
    const float level = static_cast<float>(stream.volume) / kMaxSoundVolume;
    size_t f = 0;
    while (f < frames) {
        size_t index = static_cast<size_t>(stream.position);
        size_t buffered = stream.buffer.size() / channels;
        // Interpolation needs the following frame as well. At position 4095.5 with 4096 frames
        // buffered, 4095 are dropped, one is held, the position becomes 0.5 and a full read brings
        // the buffer to 4097 frames.
        if (index + 1 >= buffered && !stream.sourceEnded) {
            // Keep the frames still needed and read the next chunk behind them.
            const size_t keep = std::min(index, buffered);
            stream.buffer.erase(stream.buffer.begin(),
                                stream.buffer.begin() + static_cast<ptrdiff_t>(keep * channels));
            stream.position -= static_cast<double>(keep);
            const size_t held = stream.buffer.size();
            stream.buffer.resize(held + kStreamChunkFrames * channels);
            // The count is limited to what was asked for, so the resize below cannot grow past the
            // frames that were given room.
            const size_t read =
                std::min(source.Read(stream.buffer.data() + held, kStreamChunkFrames), kStreamChunkFrames);
            stream.buffer.resize(held + read * channels);
            stream.framesThisPass += read;
            // A short read is not taken as the end; that needs a read of no frames.
            if (read == 0) stream.sourceEnded = true;
            continue;
        }
        // Reached after the source has ended and the buffered frames are used up. A pass that read
        // nothing finishes the stream, since an endless loop over an empty source would not
        // return.
        if (index >= buffered) {
            // The pass has played out: rewind for the next one, or finish.
            const bool again = stream.framesThisPass > 0 && (stream.loops == 0 || --stream.passesLeft > 0);
            stream.buffer.clear();
            stream.position = 0.0;
            // The source is rewound when another pass is due; a failed rewind ends the stream.
            if (!again || !source.Rewind()) {
                stream.status = SoundStatus::Done;
                return;
            }
            stream.sourceEnded = false;
            stream.framesThisPass = 0;
            continue;
        }
        const size_t next = std::min(index + 1, buffered - 1);
        const double fraction = stream.position - static_cast<double>(index);
        const int sourceChannels = static_cast<int>(channels);
        const float left = Interpolate(stream.buffer.data(), sourceChannels, index, next, fraction, 0);
        const float right =
            channels == 2 ? Interpolate(stream.buffer.data(), 2, index, next, fraction, 1) : left;
        AddFrame(accumulator + f * static_cast<size_t>(m_channels), m_channels, left, right, level,
                 kCentrePan);
        stream.position += step;
        ++f;
    }
}

void SoundMixing::Mix(int16_t* out, size_t frames) {
    std::lock_guard lock(m_mutex);
    MixLocked(out, frames);
}

// The caller holds m_mutex, and `out` must have room for frames times channels. Sums are kept in
// 32 bits and clamped once at the end, so loud sounds of opposite sign can still cancel out.
void SoundMixing::MixLocked(int16_t* out, size_t frames) {
    // A closed output has 0 channels; counting at least one still writes one silent value per
    // frame.
    const size_t values = frames * static_cast<size_t>(std::max(m_channels, 1));
    if (m_rate == 0) {
        std::fill(out, out + values, static_cast<int16_t>(0));
        return;
    }
    m_accumulator.assign(values, 0);
    for (std::vector<Voice>* table : {&m_voices, &m_voices3D}) {
        for (Voice& voice : *table) {
            if (voice.allocated && voice.status == SoundStatus::Playing && voice.sound) {
                MixVoice(voice, m_accumulator.data(), frames);
            }
        }
    }
    for (Stream& stream : m_streams) {
        if (stream.open && stream.status == SoundStatus::Playing)
            MixStream(stream, m_accumulator.data(), frames);
    }
    for (size_t i = 0; i < values; ++i) out[i] = ClampSample(m_accumulator[i]);
}

// Fills a byte buffer in the output's own format and covers all byteCount bytes. It takes the lock
// itself and calls MixLocked, because Mix would lock again.
void SoundMixing::MixBytes(uint8_t* out, size_t byteCount) {
    std::lock_guard lock(m_mutex);
    if (m_rate == 0) {
        std::fill(out, out + byteCount, static_cast<uint8_t>(0));
        return;
    }
    // 16-bit stereo has 2 * 16 / 8 = 4 bytes per frame, so a buffer of 1026 bytes gets 256 frames
    // and two bytes of silence.
    const size_t frameBytes = static_cast<size_t>(m_channels * m_bits / 8);
    const size_t frames = byteCount / frameBytes;
    m_mixed.resize(frames * static_cast<size_t>(m_channels));
    MixLocked(m_mixed.data(), frames);
    if (m_bits == 8) {
        // Keeps the high byte and moves it to the unsigned range: -32768 becomes 0, 0 becomes 128
        // and 32767 becomes 255. Silence is therefore 128 here, which is also what fills the
        // leftover bytes.
        for (size_t i = 0; i < m_mixed.size(); ++i) out[i] = static_cast<uint8_t>((m_mixed[i] >> 8) + 128);
        std::fill(out + m_mixed.size(), out + byteCount, static_cast<uint8_t>(128));
    } else {
        // Samples are written in the byte order of the machine.
        std::memcpy(out, m_mixed.data(), m_mixed.size() * sizeof(int16_t));
        std::fill(out + m_mixed.size() * sizeof(int16_t), out + byteCount, static_cast<uint8_t>(0));
    }
}

}  // namespace platform
