#pragma once

#include <string>
#include <string_view>

namespace testkit {

// A fresh, empty folder for one test. It is made under the test temp folder
// (::testing::TempDir(), which honours $TEST_TMPDIR / $TMPDIR) with a unique
// name, and removed with everything in it when the object goes away, unless
// the running test has failed: then it is kept and its path is printed so
// that the files can be inspected.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path, without a trailing '/'.
    const std::string& Path() const { return m_path; }
    // Path() joined with a relative path ("a/b.txt"); nothing is created.
    std::string File(std::string_view relative) const;

private:
    std::string m_path;
};

}  // namespace testkit
