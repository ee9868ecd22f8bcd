#pragma once

#include <cstddef>
#include <cstdint>

// One entry queue's definition. Every text is a NUL-terminated string in the
// game's code page; the numbered fields are named after their workbook column.
struct EntryQueueRecord {
    static constexpr size_t kTextSize = 260;

    int32_t id = 0;
    char name[kTextSize] = {};
    char text2[kTextSize] = {};
    int32_t value3 = 0;
    int32_t value4 = 0;
    uint8_t flag5 = 0;
    uint8_t flag6 = 0;
    uint8_t flag7 = 0;
    uint8_t flag8 = 0;
    uint8_t kind9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    char text12[kTextSize] = {};
    char text13[kTextSize] = {};
    char text14[kTextSize] = {};
    char text15[kTextSize] = {};
    char text16[kTextSize] = {};
};
