#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "resource/CMotion.h"

namespace testkit {

// A clip as the file holds it: its fields, and from version 0x0205 on the
// image's width and height.
struct ActionFileClip {
    CSprClip clip;
    int32_t width = 0;
    int32_t height = 0;
};

// A motion as the file holds it. Fields that the writer's version has no
// room for are left out.
struct ActionFileMotion {
    std::array<int32_t, 4> rect1{};
    std::array<int32_t, 4> rect2{};
    std::vector<ActionFileClip> clips;
    int32_t eventId = -1;
    std::vector<CAttachPoint> attachPoints;
};

// Builds action files in code, in the layout of the given version: the
// actions in the order added, then (by version) the event names and one
// delay per action.
//
//   ActionFileMotion motion;
//   motion.clips.push_back({clip});
//   std::string file = ActionWriter(0x0205).Action({motion}).Delays({2.0f}).Bytes();
class ActionWriter {
public:
    explicit ActionWriter(uint16_t version);

    ActionWriter& Action(const std::vector<ActionFileMotion>& motions);
    // An event name, NUL-padded to 40 bytes; longer names are cut to 40.
    ActionWriter& EventName(const std::string& name);
    // The delays, in action order; actions beyond them get 4.0.
    ActionWriter& Delays(const std::vector<float>& delays);

    std::string Bytes() const;

private:
    uint16_t m_version;
    std::vector<std::vector<ActionFileMotion>> m_actions;
    std::vector<std::string> m_eventNames;
    std::vector<float> m_delays;
};

}  // namespace testkit
