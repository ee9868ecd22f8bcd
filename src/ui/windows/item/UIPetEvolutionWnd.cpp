#include "ui/windows/item/UIPetEvolutionWnd.h"

UIPetEvolutionWnd::UIPetEvolutionWnd() : UIPlainFrameWnd("UIPetEvolutionWnd", "") {}

intptr_t UIPetEvolutionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgSetEggs) {
        m_eggItemId = static_cast<int32_t>(a1);
        m_targetEggItemId = static_cast<int32_t>(a2);
        return 0;
    }
    return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
