/*
 * Draws its own image at the top left corner and shows m_hoverText in a balloon on hover.
 */
#include "ui/controls/UICaptchaImage.h"

#include "ui/controls/ControlMouse.h"

UICaptchaImage::UICaptchaImage() : UIWindow(0) {}

UICaptchaImage::~UICaptchaImage() { m_image.Reset(); }

void UICaptchaImage::OnDraw() { DrawBitmap(0, 0, &m_image, true); }

void UICaptchaImage::OnMouseHover(int32_t /*x*/, int32_t /*y*/) { ShowControlBalloon(*this, m_hoverText, 0, -20); }
