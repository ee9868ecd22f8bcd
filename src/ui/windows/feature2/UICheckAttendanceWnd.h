#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

// The attendance window (window id 328). Stand-in: the feature windows build
// the window; it only keeps the banner entries the data scripts add.
class UICheckAttendanceWnd : public UIFrameWnd {
public:
    struct Banner {
        std::string first;
        std::string second;
        int32_t m = 0;
        int32_t n = 0;
    };

    void AddBanner(const char* first, const char* second, int32_t m, int32_t n) {
        m_banners.push_back({first, second, m, n});
    }

    std::vector<Banner> m_banners;
};
