#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "resource/CMotion.h"
#include "resource/CRes.h"

class CResourceCache;
class CSprRes;

// An action file ("act", below "sprite\"): how a sprite is animated. It holds
// a list of actions, each a list of motions (frames) that place images of the
// sprite file of the same name (".spr") with offsets relative to the actor,
// an event-name table and one delay per action (the time per motion).
//
// Layout (little-endian): "AC", a 16-bit version (up to 0x0205), the action
// count and 10 unused bytes; per action a motion count and the motions; then
// from 0x0201 on the event names (40 bytes each), from 0x0202 on one float
// delay per action. Each newer version adds fields to the motions and clips.
//
// From version 0x0200 on the file stores the zoomed offset of each image's
// centre; memory holds the unzoomed offset of its top-left corner.
class CActRes : public CRes {
public:
    static constexpr float kDefaultDelay = 4.0f;

    std::unique_ptr<CRes> Clone() override;
    // Reads the file; false, with an "Error" box, when it is missing, not an
    // action file, of a newer version or damaged. Versions 0x0200 to 0x0204
    // load the companion sprite through the resource cache to convert the
    // clip offsets.
    bool Load(const std::string& name) override;
    // Empties the actions and the event names; the delays, the largest clip
    // count and the file name stay.
    void Reset() override;

    // The motions of action `action`, or a shared empty list outside the actions.
    // Inline, as the next two: every drawn sprite asks them each frame.
    const std::vector<CMotion>& GetAction(int32_t action) const {
        if (static_cast<uint32_t>(action) >= m_actions.size()) return EmptyAction();
        return m_actions[static_cast<size_t>(action)];
    }
    // Motion `motion` of action `action`; motion 0 of the action for a motion
    // index outside it, a shared empty motion when the action has none.
    // A motion inside the action, the common case, is found by one test: an
    // action holding it is not empty.
    const CMotion& GetMotion(int32_t action, int32_t motion) const {
        const std::vector<CMotion>& motions = GetAction(action);
        if (static_cast<uint32_t>(motion) < motions.size()) return motions[static_cast<size_t>(motion)];
        if (motions.empty()) return EmptyMotion();
        return motions[0];
    }
    // Clears the mirror flag of the first clip of motion `motion` of action
    // `action`; does nothing when that motion or clip does not exist.
    void ClearFirstClipMirror(int32_t action, int32_t motion);
    // The number of motions of the action, at least 1.
    int32_t GetMotionCount(int32_t action) const {
        return std::max<int32_t>(1, static_cast<int32_t>(GetAction(action).size()));
    }
    // The action's delay, 4.0 outside the delays.
    float GetDelay(int32_t action) const;
    // Event name `index`, or an empty text outside the table.
    const std::string& GetEventName(int32_t index) const;
    // How many event names the file holds.
    int32_t GetEventCount() const { return static_cast<int32_t>(m_eventNames.size()); }

    int32_t GetActionCount() const { return static_cast<int32_t>(m_actions.size()); }
    int32_t GetMaxClipCount() const { return m_maxClipCount; }
    // The file's base name with its extension.
    const std::string& GetFileName() const { return m_fileName; }

    // Converts a clip's stored offset (the zoomed offset of the image's
    // centre) to the unzoomed offset of its top-left corner, for an image of
    // the given stored size and halving flags. An axis whose zoom is 0 keeps
    // its offset.
    static void AdjustClipOffset(CSprClip& clip, int32_t width, int32_t height, int32_t halvedX,
                                 int32_t halvedY);

private:
    struct ParsedFile;

    // The shared empty action and motion the look-ups answer outside the file's.
    static const std::vector<CMotion>& EmptyAction();
    static const CMotion& EmptyMotion();

    static bool ReadBody(platform::ByteReader& reader, uint16_t version, uint16_t actionCount,
                         const std::string& spriteName, ParsedFile& parsed);
    static bool ReadMotion(platform::ByteReader& reader, uint16_t version, const std::string& spriteName,
                           ParsedFile& parsed, CMotion& motion);
    static bool ReadClip(platform::ByteReader& reader, uint16_t version, CSprClip& clip, int32_t& width,
                         int32_t& height);

    std::vector<std::vector<CMotion>> m_actions;
    int32_t m_maxClipCount = 0;
    std::vector<std::string> m_eventNames;
    std::vector<float> m_delays;
    std::string m_fileName;
};

// Registers the action loader for the extension "act" with the folder "sprite\".
void RegisterActResType(CResourceCache& cache);
