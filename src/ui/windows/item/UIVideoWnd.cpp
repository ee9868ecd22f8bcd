/*
 * Plays a movie in a window by polling the player: OnProcess advances it, copies a new frame into
 * a texture and asks for a redraw, and OnDraw stretches that texture over a black background.
 * Messages open the movie, pause it, set its volume or ask to stop. Skipping, a confirmed stop and
 * the end of the movie all delete the window through the window manager, and the destructor then
 * gives the music its volume back.
 */
#include "ui/windows/item/UIVideoWnd.h"

#include <algorithm>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/CMoviePlayer.h"
#include "framework/CSoundMgr.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UISkipButton.h"

namespace {

constexpr int32_t kVideoYesNoBox = 2;
constexpr int32_t kVideoAskBoxWidth = 280;
constexpr int32_t kVideoAskBoxHeight = 120;
// The movie's sound volume is the window's volume times this.
constexpr int32_t kVideoVolumeScale = 256;

}  // namespace

UIVideoWnd::UIVideoWnd() : UIWindow(1), m_player(std::make_unique<CMoviePlayer>()) {}

UIVideoWnd::~UIVideoWnd() {
    m_frameTexture.reset();
    m_player->Close();
    // The volume is restored only if SetVolume muted the music; otherwise the marker -1 is still
    // in place and the music is left alone.
    if (m_savedMusicVolume != kNoSavedVolume) CSoundMgr::SetBgmVolume(m_savedMusicVolume);
}

bool UIVideoWnd::IsFrameWnd() { return true; }

void UIVideoWnd::OnCreate(int32_t w, int32_t h) {
    m_skipButton = new UISkipButton();
    m_skipButton->Create(kSkipButtonWidth, kSkipButtonHeight);
    // The button is placed once from the size given at creation: in a 1024 x 768 window its corner
    // is at 864, 615.
    m_skipButton->Move(w - kSkipButtonWidth - kSkipButtonRightGap, h - kSkipButtonHeight - kSkipButtonBottomGap);
    m_skipButton->m_id = kSkipButtonId;
    AddChild(m_skipButton);
}

void UIVideoWnd::OnProcess() {
    if (m_player->Advance() && m_player->CopyToTexture(m_frameTexture.get())) Invalidate();
    // Deleting comes last, because the members must not be used once the window is gone.
    if (m_player->GetState() == CMoviePlayer::kStateFinished) g_windowMgr.DeleteWindow(kWindowId);
}

UIVideoWnd::FramePlace UIVideoWnd::PlaceFrame(int32_t w, int32_t h, uint32_t movieWidth, uint32_t movieHeight) {
    // A movie width of 0 would divide by zero below, so the frame simply fills the window.
    if (movieWidth == 0) return {0, h};
    const float fitted = static_cast<float>(w) * static_cast<float>(movieHeight) / static_cast<float>(movieWidth);
    // For a 640 x 360 movie in an 800 x 600 window the fitted height is 450, which leaves bars of
    // 75 above and below. A 400 x 400 movie would need 800 and is cut to 600; as the width stays
    // full, its shape is then not kept.
    const auto height = static_cast<int32_t>(std::min(fitted, static_cast<float>(h)));
    return {(h - height) / 2, height};
}

void UIVideoWnd::OnDraw() {
    SetColorQuad(m_width, m_height, kBlack);
    if (m_player->GetState() != CMoviePlayer::kStatePlaying || !m_player->IsOpen()) return;
    const FramePlace place = PlaceFrame(m_width, m_height, m_player->GetWidth(), m_player->GetHeight());
    AddTextureQuadStretched(0, place.y, m_frameTexture.get(), kFrameColour, m_width, place.height);
}

intptr_t UIVideoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    // The base goes first: stopping and skipping may close (and free) the
    // window, after which nothing of it may be touched.
    const intptr_t answer = UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    switch (message) {
        case kMsgKey:
            // Escape goes through SendMsg again, so the base class also sees the ask-stop message,
            // as it would from any other sender.
            if (a1 == kEscapeKey) SendMsg(nullptr, kMsgAskStop);
            break;
        case kMsgAskStop:
            AskToStop();
            break;
        case kWndMsgCommand:
            if (a1 == kSkipButtonId) g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kMsgOpen:
            OpenMovie(reinterpret_cast<const char*>(a1));
            break;
        case kMsgTogglePause:
            TogglePause();
            break;
        case kMsgVolume:
            SetVolume(static_cast<int32_t>(a1), a2 != 0);
            break;
        default:
            break;
    }
    return answer;
}

void UIVideoWnd::OpenMovie(const char* path) {
    // The movie is read from the client folder's disk; the player shows
    // why a file cannot be read or played.
    if (path == nullptr || !m_player->Open(path, CMoviePlayer::kLoopOnce, false)) return;
    // The texture takes its size from the movie, so it can only be made after Open has succeeded.
    // A failed open returns earlier and leaves the old texture as it was.
    m_frameTexture.reset(CTextureCache::GetInstance().CreateTexture(static_cast<int32_t>(m_player->GetWidth()),
                                                                   static_cast<int32_t>(m_player->GetHeight()),
                                                                   PIXELKIND_8888));
    Invalidate();
}

void UIVideoWnd::TogglePause() { m_player->SetPaused(!m_player->IsPaused()); }

void UIVideoWnd::SetVolume(int32_t volume, bool keepMusic) {
    // The top volume of 127 becomes 32512 for the player.
    m_player->SetVolume(volume * kVideoVolumeScale);
    if (keepMusic) return;
    // A second mute keeps the volume the first one saved: the music gets
    // back what it had before the movie.
    if (m_savedMusicVolume == kNoSavedVolume) m_savedMusicVolume = CSoundMgr::GetBgmVolume();
    CSoundMgr::SetBgmVolume(0);
}

void UIVideoWnd::AskToStop() {
    const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kMsgStrAskStop), kVideoYesNoBox, 1, 0, 0,
                                                   UIWindowMgr::kMessageBoxTitle, kVideoAskBoxWidth, kVideoAskBoxHeight);
    if (answer == kAnswerYes) g_windowMgr.DeleteWindow(kWindowId);
}
