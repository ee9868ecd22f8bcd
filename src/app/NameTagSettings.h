#pragma once

#include <cstdint>

// The process-wide settings of the name tags over actors.
//
// Stand-in: the values of the other service types; the client start-up adds
// the service-type choice (13, bold and stacked for service types 0 and 6)
// and the login mode and chat command that change the last two.
struct NameTagSettings {
    int32_t nameFontHeight = 12;
    int32_t nameFontBold = 0;
    int32_t stackedNameLayout = 0;
};

inline NameTagSettings& GetNameTagSettings() {
    static NameTagSettings settings;
    return settings;
}
