#pragma once

#include <cstdint>

#include "framework/NInter.h"
#include "framework/NMessageQueue.h"
#include "framework/NObject.h"
#include "framework/NThread.h"

class NAsyncWorkRequestQueue;
class NAsyncWorkResponseQueue;

// One worker of the asynchronous work manager. It sleeps on its own message
// queue and on the request queue; it ends on NMSG_STOP_THREAD, runs each
// runnable work it takes and hands the work on to the response queue, or back
// to the front of the request queue when the work asks to run again.
//
// It registers itself with the message manager while it is constructed, so
// NMessageMgr::CreateInstance must have run first.
class NAsyncWorkThread : public NObject, public NInter, public NThread {
public:
    NAsyncWorkThread(NAsyncWorkRequestQueue* requestQueue, NAsyncWorkResponseQueue* responseQueue);
    ~NAsyncWorkThread() override;

    // True when the message queue exists and the worker is registered.
    bool IsOk() const { return m_ok; }

    void PostMsg(uint32_t messageId, uint32_t param1, uint32_t param2) override;
    uint32_t Run() override;
    void RequestStop() override;

private:
    // Takes one runnable work, if any, and runs it.
    void RunOneWork();

    bool m_ok = false;
    NMessageQueue m_messageQueue;
    NAsyncWorkRequestQueue* m_requestQueue;
    NAsyncWorkResponseQueue* m_responseQueue;
};
