/*
 * Routes one pass of mouse input to the UI windows and moves the keyboard focus among edit boxes.
 * ProcessInput reads the mouse once, sends it to the window holding the capture or else to the one
 * HitTest finds under the cursor, and reports whether the UI took it. The last position, the hover
 * window and the hover serials are kept between calls, so moves, hovers and enter or leave calls
 * come from comparing with the earlier values. Handlers may remove windows midway, which is why
 * DestroyDeferredWindows runs only after the pass scope has closed.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "framework/CLanguage.h"
#include "net/CReplayMgr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCaret.h"

namespace {

// The point relative to `window`'s top-left corner on the screen.
void ToWindowPoint(const UIWindow& window, int32_t screenX, int32_t screenY, int32_t& x, int32_t& y) {
    int32_t left = 0;
    int32_t top = 0;
    // Screen minus origin: a window at (100, 50) and a cursor at (130, 70) give (30, 20). A cursor
    // left of or above the window gives negative values, which captured and formerly hovered
    // windows can receive.
    window.GetGlobalCoor(left, top);
    x = screenX - left;
    y = screenY - top;
}

// The windows that animate and redraw on every pass while open. The
// equipment windows and the skill list repaint themselves when what they
// show changes (their OnProcess).
constexpr int32_t kAnimatedWindowIds[] = {277, 184, 127, 259};

// What the drawing of the focused edit box reads besides the box's own
// fields: the input method's text, selection and composition, and the caret.
struct FocusEditLook {
    // Only compared by address. It makes a focus change to another box with the same text and
    // caret count as a new look.
    const UIWindow* edit = nullptr;
    std::string text;
    int anchor = 0;
    int caret = 0;
    std::string composition;
    bool caretBlinkOn = false;
    bool caretHidden = false;

    bool operator==(const FocusEditLook&) const = default;
};

FocusEditLook FocusEditLookOf(const UIWindow& edit) {
    FocusEditLook look;
    look.edit = &edit;
    // Without a current language the texts stay empty and the positions 0, so only the box and the
    // two caret flags can make a difference.
    if (const CLanguage* language = GetLanguageSettings().current) {
        language->GetDisplayText(look.text);
        language->GetSelection(look.anchor, look.caret);
        look.composition = language->GetCompositionText();
    }
    look.caretBlinkOn = IsEditCaretBlinkOn();
    look.caretHidden = IsEditCaretHidden();
    return look;
}

// The look of the focused box when it was last repainted for it. There is
// one window manager and one focus.
FocusEditLook& RepaintedFocusEditLook() {
    // Starts with a null edit, so the first box that gets the focus differs from it and is
    // repainted.
    static FocusEditLook look;
    return look;
}

// The focused box and its window repaint when the text, the selection or the
// caret they show moved on.
void InvalidateFocusEditOnChange(UIWindow& edit) {
    // Polled once per input pass: an unchanged look costs a comparison and no repaint. The caret's
    // blink state is part of the look, so each blink also triggers one.
    FocusEditLook look = FocusEditLookOf(edit);
    if (look == RepaintedFocusEditLook()) return;
    RepaintedFocusEditLook() = std::move(look);
    edit.Invalidate();
    UIWindow* root = edit.GetRootWindow();
    // For the guild position window only the box itself is invalidated, not the whole window.
    if (root != nullptr && root->m_id != UIWindowMgr::kGuildPositionWnd) root->Invalidate();
}

}  // namespace

// Double clicks are not delivered while the game mode plays a replay back.
bool UIWindowMgr::IsDoubleClickBlocked() const {
    // Both conditions are needed: a replay that plays outside the game mode does not block. Only
    // left double clicks ask this; right ones are delivered regardless.
    return CReplayMgr::GetInstance().IsPlaying() && g_modeHost.GetGameMode() != nullptr;
}

int32_t UIWindowMgr::ProcessInput() {
    const int32_t x = g_mouse.GetXPos();
    const int32_t y = g_mouse.GetYPos();
    const int32_t lButton = g_mouse.GetLBtn();
    const int32_t rButton = g_mouse.GetRBtn();
    const int32_t wheel = g_mouse.GetWheel();
    // Skipped inside a modal loop or an outer pass, whose callers further up the stack may still
    // hold window pointers.
    if (!IsModalRunning() && !IsInPass()) RunRemovalPass();
    RunQueuedPartyAndBrowserRemovals();

    int32_t result = kInputNone;
    {
        // Handlers may close windows or run a modal loop: every window this
        // pass holds stays alive until the pass ends.
        PassScope pass(*this);
        // With a capture there is no hit test, so the hover window, the active root and open combo
        // lists stay as they are, and the right button is not delivered at all.
        if (m_captureWnd != nullptr) {
            result = kInputOverUi;
            DeliverToCapture(x, y, lButton, wheel);
        } else {
            UIWindow* hit = HitTest(x, y);
            // During a modal loop only the modal window and its descendants may receive input; any
            // other hit is treated as empty space. HitTest has already updated the hover serials
            // by then.
            if (IsModalRunning() && hit != nullptr && hit != m_modalWnd && !hit->IsDescendantOf(m_modalWnd))
                hit = nullptr;
            // A left press on empty space clears the active root. A right press leaves it alone.
            if (lButton == BTN_PRESSED) m_activeRoot = hit != nullptr ? hit->GetRootWindow() : nullptr;
            if (hit != nullptr) {
                // A transparent window still gets its events below; only the result told to the
                // caller differs.
                result = hit->IsMouseTransparent() ? kInputTransparent : kInputOverUi;
                DeliverToHit(hit, x, y, lButton, rButton, wheel);
            }
            if (lButton == BTN_PRESSED) CloseComboListsOutside(hit);
            InvalidateAnimatedWindows();
            // A handler may have removed the window under the cursor meanwhile.
            if (hit != nullptr && m_hoverWnd != hit && IsInWindowList(hit->GetRootWindow())) {
                // The window the cursor left gets one last move and cursor call with the point
                // relative to itself, so it can see that the cursor is now elsewhere.
                if (m_hoverWnd != nullptr) {
                    int32_t hoverX = 0;
                    int32_t hoverY = 0;
                    ToWindowPoint(*m_hoverWnd, x, y, hoverX, hoverY);
                    m_hoverWnd->OnMouseMove(hoverX, hoverY);
                    // Checked again because the OnMouseMove handler may have cleared m_hoverWnd.
                    if (m_hoverWnd != nullptr) m_hoverWnd->OnSetCursor(hoverX, hoverY);
                }
                m_hoverWnd = hit;
            }
        }
        // Comes after the delivery, so text or selection changed by this pass's handlers is
        // repainted at once.
        if (m_focusEdit != nullptr) InvalidateFocusEditOnChange(*m_focusEdit);
        // Stored only after the delivery, which compares the new position with the previous one to
        // choose between hover and move.
        m_lastMouseX = x;
        m_lastMouseY = y;
        // A modal loop or an active web browser claims the mouse even where no window was hit.
        if (IsModalRunning() || IsAnyWebBrowserActive()) result = kInputOverUi;
        BroadcastMousePosition(x, y);
    }
    // Must stay outside the scope above: until it closes, hit and the handlers' windows may still
    // be in use.
    DestroyDeferredWindows();
    return result;
}

void UIWindowMgr::DeliverToCapture(int32_t x, int32_t y, int32_t lButton, int32_t wheel) {
    UIWindow* capture = m_captureWnd;
    int32_t localX = 0;
    int32_t localY = 0;
    ToWindowPoint(*capture, x, y, localX, localY);
    // The order is press, cursor, hover or move, wheel, release. The local point is computed once,
    // before any handler runs, and serves them all.
    if (lButton == BTN_PRESSED) {
        UIWindow* root = capture->GetRootWindow();
        if (root != nullptr && root->IsFrameWnd()) BringToTop(root);
        capture->OnLBtnDown(localX, localY);
    }
    // A captured window sees a double click as a press followed by the double click, while
    // DeliverToHit sends the double click alone. When blocked, neither call is made.
    if (lButton == BTN_DBLCLK && !IsDoubleClickBlocked()) {
        capture->OnLBtnDown(localX, localY);
        capture->OnLBtnDblClk(localX, localY);
    }
    capture->OnSetCursor(localX, localY);
    if (x == m_lastMouseX && y == m_lastMouseY) {
        capture->OnMouseHover(localX, localY);
    } else {
        capture->OnMouseMove(localX, localY);
    }
    if (wheel != 0) capture->OnWheel(wheel);
    if (lButton == BTN_RELEASED) capture->OnLBtnUp(localX, localY);
}

void UIWindowMgr::DeliverToHit(UIWindow* hit, int32_t x, int32_t y, int32_t lButton, int32_t rButton,
                               int32_t wheel) {
    int32_t localX = 0;
    int32_t localY = 0;
    ToWindowPoint(*hit, x, y, localX, localY);
    if (lButton == BTN_DBLCLK && !IsDoubleClickBlocked()) hit->OnLBtnDblClk(localX, localY);
    if (rButton == BTN_DBLCLK) hit->OnRBtnDblClk(localX, localY);
    // Either button raises the window, and does so before the press handler runs, so a window
    // opened by that handler is not covered by this raise.
    if (lButton == BTN_PRESSED || rButton == BTN_PRESSED) {
        UIWindow* root = hit->GetRootWindow();
        if (root != nullptr && root->IsFrameWnd()) BringToTop(root);
    }
    if (lButton == BTN_PRESSED) hit->OnLBtnDown(localX, localY);
    if (rButton == BTN_PRESSED) hit->OnRBtnDown(localX, localY);
    hit->OnSetCursor(localX, localY);
    if (x == m_lastMouseX && y == m_lastMouseY) {
        hit->OnMouseHover(localX, localY);
    } else {
        hit->OnMouseMove(localX, localY);
    }
    if (wheel != 0) hit->OnWheel(wheel);
    if (rButton == BTN_RELEASED) hit->OnRBtnUp(localX, localY);
    if (lButton == BTN_RELEASED) hit->OnLBtnUp(localX, localY);
}

// A click outside an open combo-box list closes it.
void UIWindowMgr::CloseComboListsOutside(UIWindow* hit) {
    // A null hit lies outside both lists and closes them. The hit may have been removed by a
    // handler, but the pass keeps it alive for the descendant test.
    for (int32_t id : {kComboBoxWnd, kComboBoxIdWnd}) {
        UIWindow* list = GetWindow(id);
        if (list == nullptr) continue;
        const bool inside = hit != nullptr && (hit == list || hit->IsDescendantOf(list));
        if (!inside) DeleteWindow(id);
    }
}

void UIWindowMgr::InvalidateAnimatedWindows() {
    for (int32_t id : kAnimatedWindowIds) InvalidateWindow(id);
}

UIWindow* UIWindowMgr::HitTest(int32_t x, int32_t y) {
    UIWindow* hit = nullptr;
    // Walks from the end of the list, so later windows win where they overlap. An answer that is
    // not shown does not end the search; the windows beneath are asked next.
    for (auto window = m_windowList.rbegin(); window != m_windowList.rend(); ++window) {
        UIWindow* answer = (*window)->HitTest(x, y);
        if (answer != nullptr && answer->m_isShown != 0) {
            hit = answer;
            break;
        }
    }
    // Serials are kept instead of pointers because the earlier window may be gone by the next
    // call; 0 stands for no window. Going from serial 5 to 9 calls enter on 9 first, then leave on
    // 5 if it can still be found.
    m_prevHoverSerial = m_hoverSerial;
    m_hoverSerial = hit != nullptr ? hit->m_serial : 0;
    if (m_hoverSerial == m_prevHoverSerial) return hit;
    if (hit != nullptr) hit->OnHoverGroupEnter();
    if (m_prevHoverSerial != 0) {
        if (UIWindow* left = FindWindowBySerial(m_prevHoverSerial)) left->OnHoverGroupLeave();
    }
    return hit;
}

bool UIWindowMgr::DropOnWindow(int32_t x, int32_t y, DragRecord& drag) {
    // Goes through the same HitTest as the mouse pass, so a drop also updates the hover serials
    // and may send enter and leave calls.
    UIWindow* target = HitTest(x, y);
    if (target == nullptr) return false;
    int32_t localX = 0;
    int32_t localY = 0;
    ToWindowPoint(*target, x, y, localX, localY);
    target->RecordReplayItemEvent(localX, localY, drag, -1);
    // Set before OnDrop, so the handler already finds the target in the record.
    drag.dropTarget = target;
    target->OnDrop(localX, localY, &drag);
    return true;
}

void UIWindowMgr::SetActiveRoot(UIWindow* window) {
    m_activeRoot = window != nullptr ? window->GetRootWindow() : nullptr;
}

// ---- Focus ----

void UIWindowMgr::SetFocusEdit(UIWindow* window) {
    // The old box is told first. A null window ends after that call, without an assignment here,
    // whereas MoveFocusTo stores the null itself.
    if (m_focusEdit != nullptr) m_focusEdit->OnKillFocus();
    if (window == nullptr) return;
    m_focusEdit = window;
    m_focusEdit->OnSetFocus();
}

void UIWindowMgr::KillFocusEdit() {
    if (m_focusEdit != nullptr) m_focusEdit->OnKillFocus();
}

void UIWindowMgr::MoveFocusTo(UIWindow* window) {
    if (m_focusEdit != nullptr) m_focusEdit->OnKillFocus();
    m_focusEdit = window;
    if (m_focusEdit != nullptr) m_focusEdit->OnSetFocus();
}

void UIWindowMgr::FocusFirstEdit() {
    // Takes the first match in list order, the reverse of HitTest's walk. Children at x or y of 0
    // or less are passed over, and without a match the focus stays where it was.
    for (UIWindow* window : m_windowList) {
        if (window->m_isShown == 0) continue;
        for (UIWindow* child : window->GetChildren()) {
            if (child == nullptr || !child->CanGetFocus()) continue;
            if (child->m_x > 0 && child->m_y > 0) {
                MoveFocusTo(child);
                return;
            }
        }
    }
}

void UIWindowMgr::FocusNext() {
    if (m_focusEdit == nullptr || m_focusEdit->GetParent() == nullptr) return;
    UIWindow* next = m_focusEdit->GetParent()->GetNextFocusableChild(m_focusEdit);
    // Running past the last box clears the focus. Wrapping around is the caller's job, through
    // HasNoNextFocusable and FocusFirstInParent.
    if (next == nullptr) {
        MoveFocusTo(nullptr);
        return;
    }
    if (next->CanGetFocus()) MoveFocusTo(next);
}

void UIWindowMgr::FocusPrev() {
    if (m_focusEdit == nullptr || m_focusEdit->GetParent() == nullptr) return;
    UIWindow* previous = m_focusEdit->GetParent()->GetPrevFocusableChild(m_focusEdit);
    if (previous == nullptr) {
        MoveFocusTo(nullptr);
        return;
    }
    if (previous->CanGetFocus()) MoveFocusTo(previous);
}

void UIWindowMgr::FocusFirstInParent() {
    if (m_focusEdit == nullptr || m_focusEdit->GetParent() == nullptr) return;
    const std::vector<UIWindow*>& siblings = m_focusEdit->GetParent()->GetChildren();
    // The current box takes part in the search, so a lone box finds itself and receives
    // OnKillFocus followed by OnSetFocus.
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [](UIWindow* child) { return child != nullptr && child->CanGetFocus(); });
    MoveFocusTo(found != siblings.end() ? *found : nullptr);
}

void UIWindowMgr::FocusLastInParent() {
    if (m_focusEdit == nullptr || m_focusEdit->GetParent() == nullptr) return;
    const std::vector<UIWindow*>& siblings = m_focusEdit->GetParent()->GetChildren();
    // Searches from the end; the counterpart for wrapping backwards.
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(),
                                    [](UIWindow* child) { return child != nullptr && child->CanGetFocus(); });
    MoveFocusTo(found != siblings.rend() ? *found : nullptr);
}

bool UIWindowMgr::HasNoNextFocusable(UIWindow* window) const {
    // False without a parent, so the Tab handling then goes on to FocusNext, which does nothing in
    // that case.
    if (window == nullptr || window->GetParent() == nullptr) return false;
    return window->GetParent()->GetNextFocusableChild(window) == nullptr;
}

bool UIWindowMgr::HasNoPrevFocusable(UIWindow* window) const {
    if (window == nullptr || window->GetParent() == nullptr) return false;
    return window->GetParent()->GetPrevFocusableChild(window) == nullptr;
}

bool UIWindowMgr::IsFocusInOtherWindow() const {
    if (m_focusEdit == nullptr) return false;
    const UIWindow* parent = m_focusEdit->GetParent();
    // Only the direct parent is compared. A box in a panel nested inside the chat window therefore
    // counts as being in another window, although IsChatInputFocused is true for it as well.
    return parent != nullptr && parent != GetWindow(kChatWnd) && parent->m_isShown != 0;
}

// A handler may add, raise or remove windows: the broadcast walks a copy and
// skips the windows that left the list meanwhile (they stay alive until the
// pass ends).
void UIWindowMgr::BroadcastMousePosition(int32_t x, int32_t y) {
    const std::vector<UIWindow*> windows = m_windowList;
    // Same order as HitTest, but without stopping: the position also reaches windows that are not
    // under the cursor.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!IsInWindowList(*window)) continue;
        (*window)->OnMousePosition(x, y);
    }
}
