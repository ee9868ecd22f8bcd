/*
 * Keeps the latest recorded position in two relaxed atomics; they are stored separately, so a
 * reader between the stores gets the new source with the previous line.
 */
#include "framework/CrashReportPosition.h"

#include <atomic>

namespace {

std::atomic<const char*> g_source{nullptr};
std::atomic<int32_t> g_line{0};

}  // namespace

void SetCrashReportPosition(const char* source, int32_t line) {
    g_source.store(source, std::memory_order_relaxed);
    g_line.store(line, std::memory_order_relaxed);
}

CrashReportPosition GetCrashReportPosition() {
    CrashReportPosition position;
    position.source = g_source.load(std::memory_order_relaxed);
    position.line = g_line.load(std::memory_order_relaxed);
    return position;
}
