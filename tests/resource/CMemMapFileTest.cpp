/*
 * Runs CMemMapFile against a real 1000-byte file in a temporary folder, once through a file system
 * that can map files and once through one that cannot. The calls go Init, Open, then Read. When
 * mapped, returned pointers stay valid across later reads and no buffer is allocated; in the
 * fallback, reads share one buffer that the next Read may overwrite. The file system in use is
 * handed over through ScopedServices, which therefore has to exist before Open.
 */
#include "resource/CMemMapFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/PosixFileSystem.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/UnmappableFileSystem.h"

namespace {

// 1000 bytes: byte i holds i % 251.
std::string CountingBytes() {
    std::string bytes(1000, '\0');
    // A period of 251 makes a read from a wrong offset visible: byte 500 holds 500 - 251 = 249 and
    // byte 900 holds 900 - 3 * 251 = 147, where a period of 250 would give 0 and 150 at round
    // offsets.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// The length is passed explicitly because the content contains zero bytes, at which a plain C
// string would end.
std::string At(const uint8_t* bytes, size_t length) {
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

class CMemMapFileTest : public ::testing::Test {
protected:
    // Written in mixed case while the tests open "data.vrk", so a successful Open also depends on
    // a lookup that ignores case. The members are initialised before this body runs, and the
    // temporary stream closes the file at the end of the statement.
    CMemMapFileTest() { std::ofstream(m_folder.File("Data.VRK"), std::ios::binary) << m_content; }

    testkit::TempFolder m_folder;
    const std::string m_content = CountingBytes();
};

TEST_F(CMemMapFileTest, MapsTheFileAndServesAnyRangeInsideIt) {
    platform::PosixFileSystem files(m_folder.Path());
    testkit::ScopedServices services({.files = &files});

    CMemMapFile source;
    source.Init();
    ASSERT_TRUE(source.Open("data.vrk"));
    EXPECT_TRUE(source.IsMapped());
    EXPECT_EQ(source.GetSize(), 1000u);

    const uint8_t* first = source.Read(0, 46);
    const uint8_t* second = source.Read(900, 100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Mapped views do not move with later reads.
    EXPECT_EQ(At(first, 46), m_content.substr(0, 46));
    EXPECT_EQ(At(second, 100), m_content.substr(900, 100));
    EXPECT_EQ(source.GetBufferCapacity(), 0u);
}

TEST_F(CMemMapFileTest, RefusesRangesThatLeaveTheFileInBothModes) {
    platform::PosixFileSystem mappable(m_folder.Path());
    testkit::UnmappableFileSystem unmappable(m_folder.Path());
    for (platform::FileSystem* files :
         {static_cast<platform::FileSystem*>(&mappable), static_cast<platform::FileSystem*>(&unmappable)}) {
        testkit::ScopedServices services({.files = files});
        CMemMapFile source;
        source.Init();
        // The result is left unchecked because it differs between the two modes: true when mapped,
        // false in the fallback.
        source.Open("data.vrk");
        // 999 + 2 = 1001 ends one byte too far, and offset 1000 is already the end. In the third
        // call the 32-bit sum would be 0x10, below 1000, so a check of the wrapped end would
        // accept it.
        EXPECT_EQ(source.Read(999, 2), nullptr);
        EXPECT_EQ(source.Read(1000, 1), nullptr);
        EXPECT_EQ(source.Read(0xFFFFFFF0u, 0x20), nullptr);  // would wrap in 32 bits
        ASSERT_NE(source.Read(999, 1), nullptr);
        EXPECT_EQ(*source.Read(999, 1), static_cast<uint8_t>(999 % 251));
    }
}

TEST_F(CMemMapFileTest, AMissingFileOpensNothingAndReadsNothing) {
    platform::PosixFileSystem files(m_folder.Path());
    testkit::ScopedServices services({.files = &files});

    CMemMapFile source;
    source.Init();
    EXPECT_FALSE(source.Open("missing.vrk"));
    EXPECT_EQ(source.GetSize(), 0u);
    EXPECT_EQ(source.Read(0, 46), nullptr);
}

TEST_F(CMemMapFileTest, FallsBackToPlainReadsIntoOneReusedBuffer) {
    testkit::UnmappableFileSystem files(m_folder.Path());
    testkit::ScopedServices services({.files = &files});

    CMemMapFile source;
    source.Init();
    EXPECT_FALSE(source.Open("data.vrk"));  // no mapping, but readable
    EXPECT_FALSE(source.IsMapped());
    EXPECT_EQ(source.GetSize(), 1000u);

    const uint8_t* hundred = source.Read(10, 100);
    ASSERT_NE(hundred, nullptr);
    // Compared before the next Read, which reuses this memory.
    EXPECT_EQ(At(hundred, 100), m_content.substr(10, 100));
    EXPECT_EQ(source.GetBufferCapacity(), 100u);

    const uint8_t* fifty = source.Read(500, 50);
    EXPECT_EQ(fifty, hundred);  // the same buffer, not grown
    EXPECT_EQ(At(fifty, 50), m_content.substr(500, 50));
    EXPECT_EQ(source.GetBufferCapacity(), 100u);

    const uint8_t* more = source.Read(0, 300);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(At(more, 300), m_content.substr(0, 300));
    EXPECT_EQ(source.GetBufferCapacity(), 300u);
}

TEST_F(CMemMapFileTest, InitAfterUseStartsOver) {
    testkit::UnmappableFileSystem files(m_folder.Path());
    testkit::ScopedServices services({.files = &files});

    CMemMapFile source;
    source.Init();
    source.Open("data.vrk");
    ASSERT_NE(source.Read(0, 200), nullptr);
    // Init drops the open file as well as the buffer, so the Read below fails although the same
    // range was readable before.
    source.Init();
    EXPECT_EQ(source.GetSize(), 0u);
    EXPECT_EQ(source.GetBufferCapacity(), 0u);
    EXPECT_EQ(source.Read(0, 1), nullptr);
}

}  // namespace
