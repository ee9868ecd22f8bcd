/*
 * Prints three camera values of the live view as text lines over a transparent background. Each
 * draw reads the view again and formats the values through ReadoutLines, so no camera state is
 * stored here.
 */
#include "ui/windows/item/UIViewCameraInfoWnd.h"

#include <cstdio>

#include "ui/UIGameModeLink.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kCameraReadoutFont = 0;
constexpr int32_t kCameraReadoutBold = 1;
constexpr int32_t kCameraFirstLineY = 10;
constexpr int32_t kCameraLineStep = 15;
// Room for any float in "%4.3f" with its label.
constexpr size_t kCameraLineSize = 80;

}  // namespace

UIViewCameraInfoWnd::UIViewCameraInfoWnd() = default;

UIViewCameraInfoWnd::~UIViewCameraInfoWnd() = default;

bool UIViewCameraInfoWnd::IsMouseTransparent() { return true; }

std::vector<std::string> UIViewCameraInfoWnd::ReadoutLines(float range, float rotation, float latitude) {
    char rangeLine[kCameraLineSize];
    char rotationLine[kCameraLineSize];
    char latitudeLine[kCameraLineSize];
    // The precision fixes three decimals and the 4 is only a minimum width, so 1.5 gives "1.500"
    // and larger numbers simply grow longer.
    std::snprintf(rangeLine, sizeof rangeLine, "range : %4.3f", static_cast<double>(range));
    std::snprintf(rotationLine, sizeof rotationLine, "rotation : %4.3f", static_cast<double>(rotation));
    std::snprintf(latitudeLine, sizeof latitudeLine, "latitude : %4.3f", static_cast<double>(latitude));
    return {rangeLine, rotationLine, latitudeLine};
}

void UIViewCameraInfoWnd::OnDraw() {
    // Clearing comes before the checks below, so that old text vanishes when there is no world,
    // player or view to read.
    ClearDC(kTransparent);
    UIGameModeLink* mode = GetGameModeLink();
    const CWorld* world = mode != nullptr ? mode->GetWorld() : nullptr;
    const CView* view = LiveView();
    if (world == nullptr || world->GetPlayer() == nullptr || view == nullptr) return;
    int32_t y = kCameraFirstLineY;
    for (const std::string& line :
         ReadoutLines(view->GetDistance(), view->GetLongitude(), view->GetLatitude())) {
        DrawTextAt(kTextX, y, line.c_str(), 0, kCameraReadoutFont, kTextHeight, kTextColour, kCameraReadoutBold, 0);
        // The lines land at y 10, 25 and 40.
        y += kCameraLineStep;
    }
}

intptr_t UIViewCameraInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    // This calls UIWindow directly, so the handler of UIFrameWnd does not run for this window.
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
