/*
 * Plays movies from memory against the millisecond clock and feeds their pictures to textures.
 * Open hands the loaded file to a decoder; each Advance then waits for the due time, decodes up to
 * the current frame number, drops late frames and moves number and due time on. After a true
 * result, CopyToTexture takes the picture the decoder holds. The named list repeats this for its
 * entries once per frame and sets their volume by distance.
 */
#include "framework/CMoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/ErrorMsg.h"
#include "framework/CSoundMgr.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/MovieDecoder.h"
#include "platform/RenderDevice.h"
#include "platform/Services.h"
#include "resource/CFile.h"

namespace {

// Signed distance from `from` to `to` on the wrapping millisecond clock.
int32_t TicksBetween(uint32_t from, uint32_t to) { return static_cast<int32_t>(to - from); }

}  // namespace

CMoviePlayer::CMoviePlayer() = default;

CMoviePlayer::~CMoviePlayer() { Close(); }

bool CMoviePlayer::Open(const char* name, int32_t loopMode, bool fromArchive) {
    // Closing first means that a failed Open leaves no movie open, not even the earlier one.
    Close();
    if (name == nullptr) return false;

    // Both ways read the whole file into memory: from the archives or the
    // data folder, or straight from the disk path.
    auto file = std::make_unique<CFile>();
    const bool read =
        fromArchive ? file->Open(name, CFile::kModeRead) : file->Open(name, CFile::kModeRead, false, true);
    if (!read) {
        if (fromArchive) return false;
        ErrorMsg(std::string("Cannot read the movie file ") + name, platform::MB_OK);
        return false;
    }
    const uint32_t size = file->GetSize();
    const uint8_t* image = file->Advance(size);
    if (image == nullptr || size == 0) return false;

    // Moving the pointer leaves the CFile object where it is, so `image` stays valid; the member
    // keeps the file alive for as long as the decoder is open on its bytes.
    m_memoryFile = std::move(file);
    if (!OpenImage(image, size)) {
        m_memoryFile.reset();
        return false;
    }
    m_loopMode = loopMode;
    m_state = kStatePlaying;
    return true;
}

bool CMoviePlayer::OpenImage(const uint8_t* image, uint32_t size) {
    std::string error;
    m_movie = platform::GetMovieDecoderFactory().OpenMemory(image, size, error);
    if (m_movie == nullptr || m_movie->GetInfo().frameCount == 0) {
        m_movie.reset();
        ErrorMsg(error.empty() ? std::string("The movie has no frames") : error, platform::MB_OK);
        return false;
    }
    // Frame 1 is due at once, and the 0 in m_decodedFrame makes the first DoFrame decode it.
    m_frameNumber = 1;
    m_decodedFrame = 0;
    m_frameDue = platform::GetClock().TimeGetTime();
    m_dueRemainder = 0;
    m_paused = false;
    return true;
}

void CMoviePlayer::Close() {
    // The decoder goes first, because it was opened on the bytes of the file released next.
    m_movie.reset();
    m_memoryFile.reset();
}

bool CMoviePlayer::Advance() {
    if (m_state != kStatePlaying || m_movie == nullptr) return false;
    if (Wait()) return false;

    DoFrame();
    // Late frames are still decoded one by one, since the decoder reaches a frame only by stepping
    // through those before it; what is saved is their copy to the texture.
    while (ShouldSkip()) {
        NextFrame();
        DoFrame();
    }

    if (m_frameNumber == FrameCount()) {
        if (m_loopMode == kLoopOnce) {
            Close();
            // Close leaves the state alone, so it is set here. With the decoder gone there is no
            // picture to copy, hence the false.
            m_state = kStateFinished;
            return false;
        }
        // NextFrame turns this 0 into 1. With other loop modes the number stays at the last frame,
        // and NextFrame's own wrap leads to 1 as well.
        if (m_loopMode == kLoopRestart) m_frameNumber = 0;
    }
    // From here on the number names the frame to come, while the decoder still holds the one just
    // decoded, which is the one CopyToTexture takes.
    NextFrame();
    return true;
}

bool CMoviePlayer::Wait() const {
    if (m_paused) return true;
    // The signed difference stays right across the clock's wrap: due at 5 and now at 0xFFFFFFFB
    // gives -10, so the frame still waits.
    return TicksBetween(m_frameDue, platform::GetClock().TimeGetTime()) < 0;
}

void CMoviePlayer::DoFrame() {
    // A target below the decoded frame means that playback has wrapped, so decoding starts over. A
    // looping one-frame movie never gets here and keeps its picture.
    if (m_decodedFrame > m_frameNumber) {
        m_movie->Rewind();
        m_decodedFrame = 0;
    }
    while (m_decodedFrame < m_frameNumber) {
        if (!m_movie->DecodeNextFrame()) {
            // Damaged or short data: the last good picture stays, and the
            // timing carries on as if the frames were there.
            m_decodedFrame = m_frameNumber;
            break;
        }
        ++m_decodedFrame;
    }
}

bool CMoviePlayer::ShouldSkip() const {
    // Never skip past the last frame: the end must be seen to finish or loop.
    if (m_frameNumber >= FrameCount()) return false;
    // Works on a copy, because this only looks ahead; NextFrame must add the same fraction itself.
    // With a step of 40, a frame due at 1000 is skipped from 1040 on.
    uint64_t remainder = m_dueRemainder;
    const uint32_t step = NextFrameStep(remainder);
    return TicksBetween(m_frameDue + step, platform::GetClock().TimeGetTime()) >= 0;
}

void CMoviePlayer::NextFrame() {
    // Past the last frame playback wraps to the first.
    m_frameNumber = m_frameNumber >= FrameCount() ? 1 : m_frameNumber + 1;
    // Counts from the old due time and not from the clock, so a late call does not shift the
    // frames after it.
    m_frameDue += NextFrameStep(m_dueRemainder);
}

uint32_t CMoviePlayer::NextFrameStep(uint64_t& remainder) const {
    const platform::MovieInfo& info = m_movie->GetInfo();
    // A zero in either part of the rate is read as 1, which also keeps the division below from
    // dividing by zero.
    const uint64_t numerator = std::max<uint32_t>(info.frameRateNumerator, 1);
    const uint64_t denominator = std::max<uint32_t>(info.frameRateDenominator, 1);
    remainder += 1000 * denominator;
    const uint64_t step = remainder / numerator;
    // The carried rest prevents drift: at 30000/1001 frames per second the steps from rest 0 are
    // 33, 33 and 34, with rests 11000, 22000 and 3000.
    remainder %= numerator;
    return static_cast<uint32_t>(step);
}

uint32_t CMoviePlayer::FrameCount() const { return m_movie != nullptr ? m_movie->GetInfo().frameCount : 0; }

bool CMoviePlayer::CopyToTexture(CTexture* texture) {
    if (texture == nullptr || m_movie == nullptr) return false;
    platform::Surface* surface = texture->GetDeviceSurface();
    if (surface == nullptr || surface->GetPixelFormat().bitCount != 32) return false;

    platform::LockedPixels locked;
    if (!surface->Lock(nullptr, platform::LockAccess::ReadWrite, locked)) return false;
    const int32_t width = surface->GetWidth();
    const int32_t height = surface->GetHeight();
    // The pitch is checked before the cast, which would turn a negative one into a huge unsigned
    // value.
    const bool copied = locked.bits != nullptr && locked.pitch > 0 &&
                        m_movie->CopyFrame(locked.bits, static_cast<uint32_t>(locked.pitch),
                                           static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    surface->Unlock();
    if (copied) texture->RebuildMipmaps({0, 0, width, height});
    return copied;
}

void CMoviePlayer::SetVolume(int32_t volume) {
    if (m_movie != nullptr) m_movie->SetVolume(volume);
}

void CMoviePlayer::SetPaused(bool paused) {
    // Repeating the same state must do nothing: a second pause would move m_pausedAt and lose the
    // time already paused.
    if (m_movie == nullptr || paused == m_paused) return;
    const uint32_t now = platform::GetClock().TimeGetTime();
    if (paused) {
        m_pausedAt = now;
    } else {
        // The frames resume where they stopped instead of catching up.
        m_frameDue += now - m_pausedAt;
    }
    m_paused = paused;
    m_movie->SetPaused(paused);
}

uint32_t CMoviePlayer::GetWidth() const { return m_movie != nullptr ? m_movie->GetInfo().width : 0; }

uint32_t CMoviePlayer::GetHeight() const { return m_movie != nullptr ? m_movie->GetInfo().height : 0; }

NamedMovie* CMoviePlayer::OpenMovie(CNamedMovieList* list, const char* name, int32_t loopMode) {
    if (list == nullptr || name == nullptr) return nullptr;
    // A movie already listed keeps the loop mode of its first request; `loopMode` counts only when
    // it is opened here.
    if (NamedMovie* found = list->Find(name)) return found;
    if (name[0] == '\0') return nullptr;

    auto entry = std::make_unique<NamedMovie>();
    entry->player = std::make_unique<CMoviePlayer>();
    const std::string path = std::string("video\\") + name;
    if (!entry->player->Open(path.c_str(), loopMode, true)) return nullptr;
    entry->name = name;
    return list->Append(std::move(entry));
}

void NamedMovie::AddSoundSource(float x, float y, float z) {
    for (const MovieSoundSource& source : soundSources) {
        // The height is not compared, so the first source at an x and y keeps its z.
        if (source.x == x && source.y == y) return;
    }
    soundSources.push_back({x, y, z});
}

CNamedMovieList::~CNamedMovieList() { Clear(); }

NamedMovie* CNamedMovieList::Find(const char* name) const {
    for (const auto& entry : m_entries) {
        if (entry->name == name) return entry.get();
    }
    return nullptr;
}

NamedMovie* CNamedMovieList::Append(std::unique_ptr<NamedMovie> entry) {
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void CNamedMovieList::Update(const MovieSoundSource* listener) {
    const CSoundMgr* sound = CSoundMgr::GetInstance();
    // Without a sound manager the volume is 0, which silences movies that have sound sources.
    const int32_t effectVolume = sound != nullptr ? sound->GetEffectVolume() : 0;
    for (const auto& entry : m_entries) {
        if (entry->player == nullptr || entry->name.empty()) continue;
        // False while a frame is not yet due, when paused and after the end; the texture then
        // keeps the picture copied last.
        if (entry->player->Advance()) {
            CTexture* texture = CTextureCache::GetInstance().GetTexture(entry->name.c_str(), false, false);
            entry->player->CopyToTexture(texture);
        }
        if (entry->soundSources.empty() || listener == nullptr) continue;
        // Starting at 250 caps the distance, which is already silent with the default hearing
        // range of 150.
        float distance = kFarthestDistance;
        for (const MovieSoundSource& source : entry->soundSources) {
            const float dx = listener->x - source.x;
            const float dy = listener->y - source.y;
            const float dz = listener->z - source.z;
            distance = std::min(distance, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
        entry->player->SetVolume(VolumeForDistance(distance, entry->hearingRange, effectVolume));
    }
}

int32_t CNamedMovieList::VolumeForDistance(float distance, float hearingRange, int32_t effectVolume) {
    // The negated test also returns 0 for a NaN distance, and for a range of 0 before the division
    // below.
    if (!(distance < hearingRange)) return 0;
    const float scale = static_cast<float>(effectVolume) / hearingRange * (hearingRange - distance);
    // Distance 50, range 150 and volume 127 give about 84.67, cut to 84 and shifted to 21504.
    return static_cast<int32_t>(scale) << 8;
}

void CNamedMovieList::Clear() {
    for (const auto& entry : m_entries) {
        if (entry->player != nullptr) entry->player->Close();
        entry->soundSources.clear();
    }
    m_entries.clear();
}
