/*
 * Only the frame that raises the open count from zero takes a new reading.
 */
#include "actor/ObjectTimeFrame.h"

#include "actor/CRenderObject.h"

int32_t ObjectTimeFrame::s_openCount = 0;
uint32_t ObjectTimeFrame::s_time = 0;

ObjectTimeFrame::ObjectTimeFrame() {
    if (s_openCount == 0) s_time = GetObjectTime();
    ++s_openCount;
}

ObjectTimeFrame::~ObjectTimeFrame() { --s_openCount; }
