#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/C3dAttr.h"

namespace testkit {

// Fills `attr` with a grid drawn row by row (the first row is y = 0): '.'
// walkable, '#' type 1, '5' type 5.
inline void DrawAttrGrid(C3dAttr& attr, const std::vector<std::string>& rows) {
    attr.Create(static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char mark = rows[y][x];
            const int32_t type = mark == '#' ? 1 : mark == '5' ? 5 : 0;
            attr.GetCell(static_cast<int32_t>(x), static_cast<int32_t>(y))->type = type;
        }
    }
}

}  // namespace testkit
