#include "contents/CWebAsyncWork.h"

#include "platform/Clock.h"
#include "platform/Services.h"

void CWebAsyncWork::BeginSetup() {
    runKey = NAsyncWorkKey{platform::GetClock().TimeGetTime(), 0};
    m_result = AsyncWorkResult();
}
