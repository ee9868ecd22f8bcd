#pragma once

#include <cstdint>

// The last position the program recorded before a risky step: a source name
// and a line mark. The crash report shows it. Both parts are atomic so that
// a crash handler may read them at any moment; the source name must be a
// string that lives for the whole run (a literal).
struct CrashReportPosition {
    const char* source = nullptr;
    int32_t line = 0;
};

void SetCrashReportPosition(const char* source, int32_t line);
CrashReportPosition GetCrashReportPosition();
