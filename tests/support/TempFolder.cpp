/*
 * Creates a uniquely named folder on construction and deletes it on destruction, unless the
 * current test has failed. Creation failure throws, whereas removal failure is only printed.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testkit {

namespace {

std::string BaseFolder() {
    std::string base = ::testing::TempDir();
    // Strips trailing slashes so the joined path has no double one: "/tmp//" becomes "/tmp", while
    // a lone "/" is kept.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base.empty() ? std::string("/tmp") : base;
}

}  // namespace

TempFolder::TempFolder() {
    const std::string templatePath = BaseFolder() + "/morvania-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> buffer(templatePath.begin(), templatePath.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temp folder from " + templatePath + ": " +
                                 std::strerror(errno));
    }
    m_path = buffer.data();
}

TempFolder::~TempFolder() {
    if (::testing::Test::HasFailure()) {
        std::cerr << "Kept the temp folder of the failed test: " << m_path << '\n';
        return;
    }
    // remove_all deletes symbolic links themselves, never what they point at.
    std::error_code error;
    // The overload with an error code reports failure without throwing, since an exception leaving
    // a destructor would end the program.
    std::filesystem::remove_all(m_path, error);
    if (error) {
        std::cerr << "Could not remove the temp folder " << m_path << ": " << error.message() << '\n';
    }
}

std::string TempFolder::File(std::string_view relative) const {
    // Leading slashes are dropped, so "/a.txt" and "a.txt" give the same path.
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    std::string path = m_path;
    path += '/';
    path += relative;
    return path;
}

}  // namespace testkit
