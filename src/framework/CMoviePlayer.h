#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieDecoder;
}  // namespace platform

class CFile;
class CTexture;
class CNamedMovieList;
struct NamedMovie;

// One open movie: plays it at its own frame rate on the game clock, skips
// frames it is late for, loops or finishes at the end, and copies the current
// frame into a 32-bit texture. Main thread only.
class CMoviePlayer {
public:
    static constexpr int32_t kStateNotStarted = 0;
    static constexpr int32_t kStatePlaying = 1;
    static constexpr int32_t kStateFinished = 2;

    static constexpr int32_t kLoopOnce = 0;
    static constexpr int32_t kLoopRestart = 1;

    CMoviePlayer();
    ~CMoviePlayer();

    CMoviePlayer(const CMoviePlayer&) = delete;
    CMoviePlayer& operator=(const CMoviePlayer&) = delete;

    // Opens `name` (read whole from the archives or the data folder when
    // `fromArchive`, else the disk path itself). A movie the decoder cannot
    // open shows the decoder's reason in the "Error" box. A file that cannot
    // be read from the archives gives false without a box.
    bool Open(const char* name, int32_t loopMode, bool fromArchive);
    // Closes the movie and drops its file; state and loop mode stay.
    void Close();
    // True when a new frame is ready to copy.
    bool Advance();
    // Copies the current frame into the texture's 32-bit surface; false for
    // a null texture, a closed movie, a surface that is not 32-bit or that
    // cannot be locked.
    bool CopyToTexture(CTexture* texture);

    // The entry of `name` in `list`, opened from "video\" + name and appended
    // on the first request; null for an empty name or a movie that cannot be
    // opened (nothing is kept then, so the next request tries again).
    static NamedMovie* OpenMovie(CNamedMovieList* list, const char* name, int32_t loopMode);

    // Volume of the movie's sound, 0..32768 (32768 as recorded).
    void SetVolume(int32_t volume);
    // A paused movie shows no new frames and keeps its sound silent.
    void SetPaused(bool paused);

    bool IsOpen() const { return m_movie != nullptr; }
    bool IsPaused() const { return m_paused; }
    int32_t GetState() const { return m_state; }
    int32_t GetLoopMode() const { return m_loopMode; }
    // The movie's size, 0 when closed.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // The number of the current frame (1 = first), as the timing sees it.
    uint32_t GetFrameNumber() const { return m_frameNumber; }

private:
    bool OpenImage(const uint8_t* image, uint32_t size);
    // The pacing steps of one Advance.
    bool Wait() const;
    void DoFrame();
    bool ShouldSkip() const;
    void NextFrame();
    uint32_t FrameCount() const;
    // Milliseconds from the due time of the current frame to the next one's,
    // with the remainder carried in `remainder`.
    uint32_t NextFrameStep(uint64_t& remainder) const;

    std::unique_ptr<platform::MovieDecoder> m_movie;
    int32_t m_state = kStateNotStarted;
    int32_t m_loopMode = kLoopOnce;
    std::unique_ptr<CFile> m_memoryFile;

    uint32_t m_frameNumber = 0;   // the current frame, 1-based; 0 asks for the first next
    uint32_t m_decodedFrame = 0;  // the frame the decoder holds
    uint32_t m_frameDue = 0;      // clock time at which the current frame is due
    uint64_t m_dueRemainder = 0;  // fraction of a millisecond carried between frames
    bool m_paused = false;
    uint32_t m_pausedAt = 0;
};

// A world position of a model that shows a named movie.
struct MovieSoundSource {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A movie that plays as the texture of its name in the current world.
struct NamedMovie {
    static constexpr float kHearingRange = 150.0f;

    // Adds the position unless one with the same x and y is listed already.
    void AddSoundSource(float x, float y, float z);

    std::string name;
    std::unique_ptr<CMoviePlayer> player;
    float hearingRange = kHearingRange;
    std::vector<MovieSoundSource> soundSources;
};

// The world's movies, in the order they were first opened; names are unique.
class CNamedMovieList {
public:
    // Distances of the sound beyond this count as this.
    static constexpr float kFarthestDistance = 250.0f;

    CNamedMovieList() = default;
    ~CNamedMovieList();

    CNamedMovieList(const CNamedMovieList&) = delete;
    CNamedMovieList& operator=(const CNamedMovieList&) = delete;

    NamedMovie* Find(const char* name) const;
    NamedMovie* Append(std::unique_ptr<NamedMovie> entry);

    // Once per frame: advances every movie, copies each new frame into the
    // cached texture of the movie's name, and sets each movie's volume from
    // the listener's distance to its nearest sound source. `listener` is the
    // player actor's world position, null when there is no player actor
    // (volumes are left as they are then).
    void Update(const MovieSoundSource* listener);
    // Closes every movie and empties the list.
    void Clear();

    size_t GetCount() const { return m_entries.size(); }
    NamedMovie* At(size_t index) const { return m_entries[index].get(); }

    // The volume for a listener `distance` away from the nearest source with
    // the sound manager's 2D effect volume (0..127): 0..32512.
    static int32_t VolumeForDistance(float distance, float hearingRange, int32_t effectVolume);

private:
    std::vector<std::unique_ptr<NamedMovie>> m_entries;
};
