/*
 * Holds one process-wide sink pointer, which it never deletes, and drops chat lines while the
 * pointer is null.
 */
#include "framework/ReportSink.h"

namespace {

ReportSink* g_reportSink = nullptr;

}  // namespace

ReportSink* GetReportSink() { return g_reportSink; }

void SetReportSink(ReportSink* sink) { g_reportSink = sink; }

void ReportChatLine(const char* text, uint32_t colour, int32_t kind) {
    if (g_reportSink != nullptr) g_reportSink->ReportChatLine(text, colour, kind);
}
