/*
 * Checks that the welcome movie plays at the first map entry of a character made in this run, and
 * not for other characters or at later entries. Remember notes a character id in the game session
 * and PlayAtFirstEntry uses the note up. The session is global, so the fixture resets it before
 * and after the test, and a fake decoder counts the movies opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "mode/GameSession.h"
#include "mode/NewCharacterMovie.h"
#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/FakeMovieDecoder.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIVideoWnd.h"

namespace {

// A client folder holding the welcome movie, which the fake decoder plays.
class NewCharacterMovieTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        GetGameSession() = GameSession{};
        testkit::WriteDiskFile(m_client.File("video/welcome.avi"), "welcome movie");
        // The decoder is given the same text as the file holds, so the file's content is what
        // leads it to this movie.
        m_movies.AddMovie("welcome movie", 32, 18, {0xFF000080, 0xFF0000FF});
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GetGameSession() = GameSession{};
        GraphicsFixture::TearDown();
    }

    static bool MovieWindowOpen() { return g_windowMgr.GetWindow(UIVideoWnd::kWindowId) != nullptr; }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeMovieDecoderFactory m_movies;
    testkit::ScopedServices m_services{platform::Services{.files = &m_files, .movies = &m_movies}};
};

TEST_F(NewCharacterMovieTest, OnlyACharacterMadeInThisRunSeesTheMovieAndOnlyOnce) {
    EXPECT_FALSE(NewCharacterMovie::PlayAtFirstEntry(150001));
    EXPECT_FALSE(MovieWindowOpen());

    NewCharacterMovie::Remember(150001);
    // Remembered twice on purpose: the id must still give a single showing, as the refused second
    // entry below proves.
    NewCharacterMovie::Remember(150001);
    NewCharacterMovie::Remember(150002);
    // A new login keeps the characters made before it.
    GetGameSession().Clear();

    EXPECT_FALSE(NewCharacterMovie::PlayAtFirstEntry(150003));
    EXPECT_TRUE(NewCharacterMovie::PlayAtFirstEntry(150001));
    EXPECT_TRUE(MovieWindowOpen());
    ASSERT_EQ(m_movies.Opened().size(), 1u);
    EXPECT_EQ(m_movies.Opened()[0]->image, "welcome movie");

    // Closed so that a window found after the next call could only be a newly opened one.
    g_windowMgr.DeleteWindow(UIVideoWnd::kWindowId);
    EXPECT_FALSE(NewCharacterMovie::PlayAtFirstEntry(150001));  // the second map entry
    EXPECT_FALSE(MovieWindowOpen());
    EXPECT_TRUE(NewCharacterMovie::PlayAtFirstEntry(150002));
    // Two successful calls, two movies: the refused calls opened none.
    EXPECT_EQ(m_movies.Opened().size(), 2u);
}

}  // namespace
