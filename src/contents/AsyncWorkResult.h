#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <utility>

// The outcome of one web work: "unknwon" until the transfer has run, then the
// text the work gives ("good", "success" or "fail"), with the source place
// that set it last.
struct AsyncWorkResult {
    int32_t line = 0;
    std::string file;
    std::string message = "unknwon";
    bool success = false;

    void Set(std::string text, bool succeeded, std::source_location where = std::source_location::current()) {
        line = static_cast<int32_t>(where.line());
        file = where.file_name();
        message = std::move(text);
        success = succeeded;
    }
};
