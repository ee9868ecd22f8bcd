/*
 * Turns a window id into a newly constructed dialog, message box or notice by matching it against
 * the id constant of each class.
 */
#include "ui/windows/basic/NoticeWindowFactory.h"

#include "ui/windows/basic/UIDisconnectedServerMsgWnd.h"
#include "ui/windows/basic/UILoadingWnd.h"
#include "ui/windows/basic/UINoticeConfirmWnd.h"
#include "ui/windows/basic/UINotifyWnds.h"
#include "ui/windows/basic/UIQuitWnd.h"
#include "ui/windows/basic/UIRestartWnd.h"
#include "ui/windows/basic/UIWaitWnd.h"

// The object comes from plain new and nothing is called on it after its constructor, so the caller
// takes over both its setup and its lifetime.
UIFrameWnd* ConstructNoticeWindow(int32_t id) {
    switch (id) {
        case UIWaitWnd::kWindowId:
            return new UIWaitWnd();
        case UILoadingWnd::kWindowId:
            return new UILoadingWnd();
        case UIRestartWnd::kWindowId:
            return new UIRestartWnd();
        case UINoticeConfirmWnd::kWindowId:
            return new UINoticeConfirmWnd();
        case UINotifyLevelUpWnd::kWindowId:
            return new UINotifyLevelUpWnd();
        case UIQuitWnd::kWindowId:
            return new UIQuitWnd();
        case UINotifyJobLevelUpWnd::kWindowId:
            return new UINotifyJobLevelUpWnd();
        case UINotifyItemObtainWnd::kWindowId:
            return new UINotifyItemObtainWnd();
        case UINotifyQuestWnd::kWindowId:
            return new UINotifyQuestWnd();
        case UIDisconnectedServerMsgWnd::kWindowId:
            return new UIDisconnectedServerMsgWnd();
        // A class without a case of its own ends here, so a new window needs one; two classes with
        // equal ids would not compile.
        default:
            return nullptr;
    }
}
