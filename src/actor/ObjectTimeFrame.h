#pragma once

#include <cstdint>

// The object time read from the clock (declared with CRenderObject).
uint32_t GetObjectTime();

// One reading of the object time shared by a walk over many objects: while a
// frame is open, Now() answers the reading taken when it opened instead of
// reading the clock again for every object. Frames nest; an inner frame keeps
// the outer one's reading. Used on the game thread only.
class ObjectTimeFrame {
public:
    ObjectTimeFrame();
    ~ObjectTimeFrame();
    ObjectTimeFrame(const ObjectTimeFrame&) = delete;
    ObjectTimeFrame& operator=(const ObjectTimeFrame&) = delete;

    // The open frame's time, or the object time read now when none is open.
    // Inline: every object of a walk asks for it.
    static uint32_t Now() { return s_openCount > 0 ? s_time : GetObjectTime(); }

private:
    static int32_t s_openCount;
    static uint32_t s_time;
};
