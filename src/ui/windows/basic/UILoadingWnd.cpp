/*
 * Chooses a background picture when the window is created, hands it to the window manager as
 * wallpaper and adds a progress bar, which later messages move. OnDraw is empty, as the window
 * itself has nothing to paint besides its child.
 */
#include "ui/windows/basic/UILoadingWnd.h"

#include <vector>

#include "app/ClientInfoConfig.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBarGraph.h"

namespace {

constexpr char kAirshipPicture[] = "유저인터페이스\\loading_airplane.jpg";
constexpr char kFirstLoadingPicture[] = "유저인터페이스\\loading00.jpg";
constexpr size_t kMaxPicturePath = 260;

}  // namespace

// One state shared by all loading windows, so the picture index goes on from one window to the
// next.
LoadingPictureState& GetLoadingPictureState() {
    static LoadingPictureState state;
    return state;
}

UILoadingWnd::UILoadingWnd() = default;

std::string UILoadingWnd::ChooseLoadingPicture() {
    LoadingPictureState& state = GetLoadingPictureState();
    const std::vector<std::string>& pictures = GetClientInfo().loadingScreens;
    std::string name;
    if (state.airshipFlag == 1) {
        name = kAirshipPicture;
    } else if (state.randomPictures) {
        if (!pictures.empty()) {
            name = pictures[static_cast<size_t>(platform::GetRandom().Rand()) % pictures.size()];
        } else {
            name = kFirstLoadingPicture;
            state.nextIndex = 0;
        }
    } else if (state.nextIndex >= 0 && static_cast<size_t>(state.nextIndex) < pictures.size()) {
        name = pictures[static_cast<size_t>(state.nextIndex)];
        ++state.nextIndex;
    } else {
        // Reached past the end of the list: three pictures give indexes 0, 1 and 2, then this one,
        // and the count restarts at 0. An empty list always ends here in this mode.
        name = kFirstLoadingPicture;
        state.nextIndex = 0;
    }
    // Leaves at most 259 bytes, one less than the limit.
    if (name.size() >= kMaxPicturePath) name.resize(kMaxPicturePath - 1);
    return name;
}

void UILoadingWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_bar = new UIBarGraph2();
    m_bar->Create(kBarWidth, kBarHeight);
    m_bar->Move(0, 0);
    m_bar->SetPercent(0.0f);
    const uint32_t colour = GetColorChipGdi(22, 2);
    // Red is the lowest byte of the colour: 0x102030 would give red 0x30, green 0x20 and blue
    // 0x10.
    m_bar->m_fillRed = static_cast<int32_t>(colour & 0xFF);
    m_bar->m_fillGreen = static_cast<int32_t>((colour >> 8) & 0xFF);
    m_bar->m_fillBlue = static_cast<int32_t>((colour >> 16) & 0xFF);
    AddChild(m_bar);
    const std::string picture = ChooseLoadingPicture();
    g_windowMgr.SetWallpaper(LoadUIBitmap(picture.c_str()));
}

void UILoadingWnd::OnDraw() {}

intptr_t UILoadingWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                               intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kMsgSetPercent && m_bar != nullptr) {
        m_bar->SetPercent(static_cast<float>(a1));
        Invalidate();
    }
    return 0;
}
