/*
 * Use counting for cached resources.
 */
#include "resource/CRes.h"

#include "platform/Clock.h"
#include "platform/Services.h"

int32_t CRes::AddRef() { return ++m_useCount; }

void CRes::Release() {
    // Stamped before the decrement, so a purge that sees count 0 also sees this time.
    m_lastUseTime = platform::GetClock().TimeGetTime();
    --m_useCount;
}
