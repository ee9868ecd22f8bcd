/*
 * Keeps a tree of owned node records and shows it as indented rows of child windows that the user
 * can select, fold, drag, scroll and rename. Drawing drives the layout: OnDraw parks the buttons
 * out of view, walks the tree from the root to number the rows and place those in the window, then
 * sets the scroll bar from the count. Input arrives through SendMsg, which finds the node from the
 * sending button, changes the state and invalidates the view, so the change shows at the next
 * draw. Selection, drag, drop target and rename are plain pointers into the tree, so they must be
 * cleared before their record is destroyed. Create has to run before nodes can be added, because
 * it makes the root.
 */
#include "ui/controls/UITreeView.h"

#include <algorithm>
#include <cstring>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITVTextButton.h"

namespace {

constexpr uint32_t kTreeTransparentKey = 0xFFFF00FF;
constexpr const char* kCollapsedBitmap = "유저인터페이스\\basic_interface\\battle_option_b.bmp";
constexpr const char* kExpandedBitmap = "유저인터페이스\\basic_interface\\wnd_mini_b.bmp";
constexpr const char* kRootName = "Root";
constexpr int32_t kFontHeight = 12;
constexpr int32_t kNodeRenameEditWidth = 100;
constexpr int32_t kNodeRenameEditHeight = 19;
// Distance of the bar's left edge from the right edge of the view: a view 200 wide has its bar at
// x = 190.
constexpr int32_t kBarOffset = 10;
// This and the next offset are measured from the top of the row, so a row at y = 40 has its expand
// button at 44 and its text button at 42.
constexpr int32_t kExpandButtonTop = 4;
constexpr int32_t kTextButtonTop = 2;
constexpr int32_t kTextToggleLift = 6;
constexpr int32_t kNormalCursor = 0;
constexpr int32_t kMoveCursor = 2;

// Walks up the parent links from `node`, so the cost is the depth of the node. `top` counts as
// part of its own subtree, and a null node is in none.
bool IsInSubtree(const UITreeNode* node, const UITreeNode& top) {
    for (const UITreeNode* at = node; at != nullptr; at = at->parent) {
        if (at == &top) return true;
    }
    return false;
}

// Depth-first search in row order: a child is tested before its own children, and these before the
// next sibling. The starting node itself is not tested, so callers that accept the root compare it
// separately.
template <typename Match>
UITreeNode* FindNode(UITreeNode& node, const Match& matches) {
    for (const std::unique_ptr<UITreeNode>& child : node.children) {
        if (matches(*child)) return child.get();
        if (UITreeNode* found = FindNode(*child, matches)) return found;
    }
    return nullptr;
}

// Hiding means parking the window at (-100, -100); its show flag is left alone, and the next Move
// brings it back. Null is accepted because many nodes have no expand buttons and the root has none
// at all.
void HideWindow(UIWindow* window) {
    if (window != nullptr) window->Move(UITreeView::kHiddenPosition, UITreeView::kHiddenPosition);
}

}  // namespace

UITreeView::UITreeView() : UIWindow(0) {}

// The node buttons are children and go with the window.
UITreeView::~UITreeView() = default;

// ---- Life ----

void UITreeView::Create(int32_t w, int32_t h) {
    UIWindow::Create(w, h);
    MakeRoot();
}

// Assigning a new root frees the whole old tree, but not its buttons, which are child windows of
// the view. ClearTree therefore releases the buttons first.
void UITreeView::MakeRoot() {
    m_root = std::make_unique<UITreeNode>();
    m_root->name = kRootName;
}

void UITreeView::OnCreate(int32_t w, int32_t h) {
    m_scrollBar = new UIScrollBar3();
    m_scrollBar->m_orientation = UIScrollBar::kVertical;
    // The qualified call runs the base Resize and bypasses any override in the scroll bar class.
    m_scrollBar->UIWindow::Resize(m_scrollBar->m_thickness, h);
    m_scrollBar->Move(w - kBarOffset, 0);
    AddChild(m_scrollBar);
    m_renameEdit = new UIEditCtrl2();
    m_renameEdit->Create(kNodeRenameEditWidth, kNodeRenameEditHeight);
    HideWindow(m_renameEdit);
    AddChild(m_renameEdit);
}

void UITreeView::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    // The bar is made in OnCreate, so a resize without one must be harmless; UpdateScrollBar
    // checks for it as well.
    if (m_scrollBar != nullptr) {
        m_scrollBar->Resize(m_scrollBar->m_width, h);
        m_scrollBar->Move(w - kBarOffset, 0);
    }
    // A new height changes how many rows fit, so the range is worked out again from the last row
    // count.
    UpdateScrollBar();
}

// ---- Building the tree ----

UITVBitmapButton* UITreeView::MakeExpandButton(UITreeNode& node, const char* bitmapName) {
    auto* button = new UITVBitmapButton();
    // The three faces share one bitmap. They are set before Create, which is given the size the
    // button then reports for its bitmaps.
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(bitmapName, face);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    // The id need not be unique: sender lookup in FindByButton compares window addresses, not ids.
    button->m_id = static_cast<int32_t>(node.key);
    button->m_node = &node;
    HideWindow(button);
    AddChild(button);
    return button;
}

// Makes just the missing buttons, so it can be called again each time a node gains a child.
void UITreeView::GiveExpandButtons(UITreeNode& node) {
    if (node.collapsedButton == nullptr) node.collapsedButton = MakeExpandButton(node, kCollapsedBitmap);
    if (node.expandedButton == nullptr) node.expandedButton = MakeExpandButton(node, kExpandedBitmap);
}

// Overwrites `node.textButton`, so the caller must first check that there is none. The button
// starts at the full width of the name; PlaceTextButton shortens it when the row has less room.
void UITreeView::MakeTextButton(UITreeNode& node) {
    auto* button = new UITVTextButton();
    button->m_text = node.name;
    button->Create(GetTextWidth(node.name.c_str(), 0, 0, kFontHeight, 0, 0) + 2, kFontHeight + 2);
    button->m_id = static_cast<int32_t>(node.key);
    button->m_node = &node;
    HideWindow(button);
    AddChild(button);
    node.textButton = button;
}

UITreeNode* UITreeView::FindChild(UITreeNode* parent, uint32_t key, int32_t subKey) const {
    const UITreeNode* within = parent != nullptr ? parent : m_root.get();
    if (within == nullptr) return nullptr;
    for (const std::unique_ptr<UITreeNode>& child : within->children) {
        // Both keys must match: with children (5, 0) and (5, 1), asking for (5, 1) skips the first
        // one.
        if (child->key == key && child->subKey == subKey) return child.get();
    }
    return nullptr;
}

UITreeNode* UITreeView::AddNode(UITreeNode* node, bool atFront) {
    // Without a root nothing can be taken, so the record stays with the caller.
    if (node == nullptr || m_root == nullptr) return node;
    UITreeNode* parent = node->parent != nullptr ? node->parent : m_root.get();
    // A parent that is not a node of this tree takes nothing either.
    if (parent != m_root.get() && FindInTree(reinterpret_cast<intptr_t>(parent)) == nullptr) return node;
    // Adding a record again under the parent that already holds it also stops here, since the
    // search finds the record itself. This keeps a second owner from being made for it.
    if (FindChild(parent, node->key, node->subKey) != nullptr) return node;
    node->parent = parent;
    // A top-level node gets its expand buttons at once. A deeper node gets them with its first
    // child, and until then its row has no indent for them.
    if (parent == m_root.get()) {
        GiveExpandButtons(*node);
    } else {
        GiveExpandButtons(*parent);
    }
    // A node taken out with its subtree kept comes back with its buttons.
    if (node->textButton == nullptr) MakeTextButton(*node);
    // Ownership passes here, after the last refusal; on the earlier returns the record must not be
    // wrapped, or it would be deleted.
    std::unique_ptr<UITreeNode> owned(node);
    if (atFront) {
        parent->children.insert(parent->children.begin(), std::move(owned));
    } else {
        parent->children.push_back(std::move(owned));
    }
    Invalidate();
    return node;
}

// ---- Taking nodes out ----

void UITreeView::HideButtons(UITreeNode& node) {
    HideWindow(node.textButton);
    HideWindow(node.collapsedButton);
    HideWindow(node.expandedButton);
}

// The buttons outlive the record as children of the view, so besides being hidden they lose their
// pointer to the node, which would otherwise dangle.
void UITreeView::ReleaseButtons(UITreeNode& node) {
    for (UIButton* button :
         {static_cast<UIButton*>(node.textButton), static_cast<UIButton*>(node.collapsedButton),
          static_cast<UIButton*>(node.expandedButton)}) {
        if (button == nullptr) continue;
        HideWindow(button);
        button->SetShow(0);
    }
    if (node.textButton != nullptr) node.textButton->m_node = nullptr;
    if (node.collapsedButton != nullptr) node.collapsedButton->m_node = nullptr;
    if (node.expandedButton != nullptr) node.expandedButton->m_node = nullptr;
}

// Answers null when the node has no parent or is not in its parent's list. `node.parent` is left
// unchanged, so the caller must set it if the record lives on.
std::unique_ptr<UITreeNode> UITreeView::Detach(UITreeNode& node) {
    UITreeNode* parent = node.parent;
    std::unique_ptr<UITreeNode> owned;
    if (parent == nullptr) return owned;
    auto& siblings = parent->children;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [&node](const std::unique_ptr<UITreeNode>& child) { return child.get() == &node; });
    if (it == siblings.end()) return owned;
    // The owner is moved out before the erase; erasing first would destroy the node.
    owned = std::move(*it);
    siblings.erase(it);
    HideWindow(node.textButton);
    if (siblings.empty()) {
        HideWindow(parent->collapsedButton);
        HideWindow(parent->expandedButton);
    }
    return owned;
}

// Must run while the records still exist, because the test follows their parent links. A pointer
// to a descendant is cleared just like one to the node itself.
void UITreeView::ForgetSubtree(const UITreeNode& node) {
    if (IsInSubtree(m_selected, node)) m_selected = nullptr;
    if (IsInSubtree(m_dragged, node)) m_dragged = nullptr;
    if (IsInSubtree(m_dropTarget, node)) m_dropTarget = nullptr;
    if (IsInSubtree(m_renaming, node)) {
        m_renaming = nullptr;
        HideWindow(m_renameEdit);
    }
}

// Releases buttons from the leaves up but frees no record; that happens when the owning pointer
// goes.
void UITreeView::DestroySubtree(UITreeNode& node) {
    for (const std::unique_ptr<UITreeNode>& child : node.children) DestroySubtree(*child);
    ReleaseButtons(node);
}

// Compares addresses without reading through `node`, so a pointer to a record that is gone just
// gives false.
bool UITreeView::IsNodeOrRoot(const UITreeNode* node) const {
    return node != nullptr &&
           (node == m_root.get() || FindInTree(reinterpret_cast<intptr_t>(node)) != nullptr);
}

// The node must be in the tree, as the result of Detach is used unchecked; the callers look it up
// first. Without keepSubtree the record is freed on return, and the caller's reference is then
// invalid.
void UITreeView::TakeOut(UITreeNode& node, bool keepSubtree) {
    ForgetSubtree(node);
    std::unique_ptr<UITreeNode> owned = Detach(node);
    if (keepSubtree) {
        owned->parent = nullptr;
        (void)owned.release();  // the caller's again
    } else {
        DestroySubtree(*owned);
    }
    Invalidate();
}

bool UITreeView::RemoveNode(UITreeNode* parent, uint32_t key, bool keepSubtree) {
    UITreeNode* within = parent != nullptr ? parent : m_root.get();
    if (!IsNodeOrRoot(within)) return false;
    const auto it =
        std::find_if(within->children.begin(), within->children.end(),
                     [key](const std::unique_ptr<UITreeNode>& child) { return child->key == key; });
    if (it == within->children.end()) return false;
    TakeOut(**it, keepSubtree);
    return true;
}

// The record itself, also when a sibling before it shares its key.
bool UITreeView::RemoveByRecord(UITreeNode* node, bool keepSubtree) {
    UITreeNode* found = FindInTree(reinterpret_cast<intptr_t>(node));
    if (found == nullptr) return false;
    TakeOut(*found, keepSubtree);
    return true;
}

bool UITreeView::RemoveChildren(UITreeNode* node) {
    if (!IsNodeOrRoot(node) || node->children.empty()) return false;
    // TakeOut erases the child from this list, so the front is a new child on each pass and the
    // loop ends. No iterator is held across the erase.
    while (!node->children.empty()) {
        UITreeNode& child = *node->children.front();
        RemoveChildren(&child);
        TakeOut(child, false);
    }
    return true;
}

void UITreeView::ClearTree() {
    // Has to come before MakeRoot, while the nodes can still be reached to release their buttons.
    if (m_root != nullptr) DestroySubtree(*m_root);
    m_selected = nullptr;
    m_dragged = nullptr;
    m_dropTarget = nullptr;
    m_renaming = nullptr;
    HideWindow(m_renameEdit);
    MakeRoot();
    UpdateScrollBar();
    Invalidate();
}

// Goes into collapsed branches too, since their buttons may still stand where an earlier layout
// put them.
void UITreeView::HideAll(const std::vector<std::unique_ptr<UITreeNode>>& children) {
    for (const std::unique_ptr<UITreeNode>& child : children) {
        HideButtons(*child);
        HideAll(child->children);
    }
}

// The candidate comes as a number and is compared with the addresses of live nodes, so a stale
// value from a message is never dereferenced.
UITreeNode* UITreeView::FindInTree(intptr_t candidate) const {
    if (m_root == nullptr || candidate == 0) return nullptr;
    return FindNode(*m_root, [candidate](const UITreeNode& node) {
        return reinterpret_cast<intptr_t>(&node) == candidate;
    });
}

UITreeNode* UITreeView::FindByButton(const UIWindow* button) const {
    if (m_root == nullptr || button == nullptr) return nullptr;
    return FindNode(*m_root, [button](const UITreeNode& node) {
        return button == node.textButton || button == node.collapsedButton || button == node.expandedButton;
    });
}

// ---- Layout and drawing ----

int32_t UITreeView::VisibleRows() const { return m_rowHeight > 0 ? m_height / m_rowHeight : 0; }

void UITreeView::OnDraw() {
    ClearDC(kTreeTransparentKey);
    if (m_parent != nullptr) m_parent->Invalidate();
    if (m_root == nullptr) return;
    // The layout places just the rows in the window, so buttons of rows scrolled or folded away
    // must be parked first. The count is reset here too, because LayoutNode numbers rows from it,
    // and the bar comes last because it needs the finished count.
    HideAll(m_root->children);
    m_rowCount = 0;
    LayoutChildren(*m_root, 0, 0);
    UpdateScrollBar();
}

int32_t UITreeView::LayoutChildren(UITreeNode& parent, int32_t x, int32_t y) {
    for (const std::unique_ptr<UITreeNode>& child : parent.children) y = LayoutNode(*child, x, y);
    return y;
}

// Answers the y for the next row. Rows above the window take a number but no height, so the first
// visible row lands at the top of the view.
int32_t UITreeView::LayoutNode(UITreeNode& node, int32_t x, int32_t y) {
    const int32_t row = m_rowCount++;
    // With m_firstRow 3 and 10 visible rows, rows 3 to 12 are placed.
    const bool visible = row >= m_firstRow && row < m_firstRow + VisibleRows();
    UITVBitmapButton* expandButton = node.expanded != 0 ? node.expandedButton : node.collapsedButton;
    // With the default gap of 5, an expand button 12 wide moves the content and the children 15 to
    // the right. A node without the button adds no indent.
    const int32_t indent = node.expandedButton != nullptr ? node.expandedButton->m_width + (m_gap - 2) : 0;
    int32_t contentX = x + indent;
    // A row above the window is not past the bottom: its children may reach into the window and
    // must still be walked.
    bool pastBottom = !visible && row >= m_firstRow;
    if (visible) {
        pastBottom = y >= m_height;
        const CBitmapRes* icon = nullptr;
        if (!pastBottom && node.iconIndex >= 0 && static_cast<size_t>(node.iconIndex) < node.icons.size())
            icon = LoadUIBitmap(node.icons[static_cast<size_t>(node.iconIndex)].c_str());
        if (icon != nullptr) {
            // An icon that does not fit drops the whole row: 16 high at y = 190 in a view of 200
            // ends at 206, so neither icon nor text is placed.
            pastBottom = y + icon->GetHeight() > m_height;
            if (!pastBottom) {
                DrawBitmap(contentX, y, icon, true);
                contentX += icon->GetWidth() + (m_gap - 2);
            }
        }
    }
    if (visible && !pastBottom) {
        PlaceTextButton(node, contentX, y);
        const int32_t rowStep = node.textButton->m_height + m_gap;
        // The row height only grows here. A text button 14 high with gap 5 steps by 19, so the
        // default of 20 stands.
        m_rowHeight = std::max(m_rowHeight, rowStep);
        if (expandButton != nullptr) {
            expandButton->Move(x, y + kExpandButtonTop);
            expandButton->SetShow(1);
        }
        y += rowStep;
    }
    if (node.expanded != 0 && !node.children.empty() && !pastBottom) y = LayoutChildren(node, x + indent, y);
    return y;
}

void UITreeView::PlaceTextButton(UITreeNode& node, int32_t contentX, int32_t y) {
    UITVTextButton& button = *node.textButton;
    button.m_selected = &node == m_selected;
    button.m_highlightColour = 0;
    if (m_cursorInside != 0 && m_dragged != nullptr && m_dropTarget != nullptr && m_highlightColour != 0) {
        // The highlight spreads down from the drop target: a parent is laid out before its
        // children, so its colour is already set when theirs is chosen. The root has no text
        // button and passes nothing on.
        const bool parentLit = node.parent != nullptr && node.parent->textButton != nullptr &&
                               node.parent->textButton->m_highlightColour != 0;
        if (&node == m_dropTarget || parentLit) button.m_highlightColour = m_highlightColour;
    }
    button.Move(contentX, y + kTextButtonTop);
    button.SetShow(1);
    int32_t available = m_width - contentX - 2;
    // Uses the bar state from the last UpdateScrollBar, since the bar is updated after the layout.
    if (m_barInUse != 0 && m_scrollBar != nullptr) available -= m_scrollBar->m_width;
    // A button exactly as wide as the room was cut to fit before and is left as it is. Otherwise
    // the full name is measured again: with 156 available, a text 180 wide is cut to 154 and the
    // button made 156 wide.
    if (available != button.m_width) {
        button.m_text = node.name;
        const int32_t textWidth = GetTextWidth(node.name.c_str(), 0, 0, kFontHeight, 0, 0);
        int32_t width = textWidth + 2 + (button.m_frameColour != 0 ? 2 : 0);
        if (textWidth > available) {
            button.m_text = CutTextWithEllipsis(node.name.c_str(), available - 2, 0, kFontHeight, 0);
            width = available;
        }
        if (width > 0 && width != button.m_width) button.Resize(width, button.m_height);
        button.Invalidate();
    }
    if (&node == m_renaming && m_renameEdit != nullptr) {
        if (m_renameEdit->m_width != button.m_width || m_renameEdit->m_height != button.m_height)
            m_renameEdit->Resize(button.m_width, button.m_height);
        // The edit takes over the button's place, so its position must be read before the button
        // is parked.
        m_renameEdit->Move(button.m_x, button.m_y);
        HideWindow(&button);
    }
}

void UITreeView::UpdateScrollBar() {
    const int32_t visible = VisibleRows();
    const int32_t surplus = m_rowCount - visible;
    if (m_scrollBar == nullptr) return;
    // With 25 rows and 10 visible the surplus is 15, the furthest first row. When everything fits,
    // the view goes back to row 0 and the bar gets an empty range.
    if (surplus > 0) {
        m_barInUse = 1;
        m_scrollBar->SetRange(surplus, visible, m_rowCount);
    } else {
        m_barInUse = 0;
        m_firstRow = 0;
        m_rowCount = 0;
        m_scrollBar->SetRange(0, visible, m_rowCount);
    }
    m_scrollBar->Invalidate();
}

// ---- Scrolling ----

int32_t UITreeView::ScrollTo(int32_t firstRow) {
    if (m_root != nullptr) HideAll(m_root->children);
    const int32_t old = m_firstRow;
    // Clamps to the valid rows: with 25 rows and 10 visible, a request for 20 gives 15. The outer
    // max also covers a count below the visible rows, where the limit would be negative.
    m_firstRow = std::max(std::min(firstRow, m_rowCount - VisibleRows()), 0);
    if (m_scrollBar != nullptr) {
        m_scrollBar->SetPos(m_firstRow);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
    // The rows really moved, after clamping: going from 12 towards 20 with a limit of 15 answers
    // 3.
    return m_firstRow - old;
}

void UITreeView::OnWheel(int32_t delta) {
    if (m_barInUse == 0 || delta == 0) return;
    // A negative delta scrolls down three rows. Going through SendMsg uses the same path as the
    // bar's own message.
    SendMsg(this, UIScrollBar::kMsgScrollVertical, delta < 0 ? kWheelRows : -kWheelRows);
}

// ---- Mouse on the empty area ----

void UITreeView::OnLBtnDown(int32_t x, int32_t y) {
    ForwardMouseToParent(*this, &UIWindow::OnLBtnDown, x, y);
}

void UITreeView::OnMouseMove(int32_t x, int32_t y) {
    // Read by PlaceTextButton, which highlights the drop target just while the cursor is inside.
    m_cursorInside = x >= 0 && x < m_width && y >= 0 && y < m_height ? 1 : 0;
}

// A release on the empty area drops the selection and cancels the drag; no node is moved here.
void UITreeView::OnLBtnUp(int32_t x, int32_t y) {
    if (x >= 0 && x < m_width && y >= 0 && y < m_height) m_selected = nullptr;
    ClearDrag();
    m_cursorInside = 0;
    Invalidate();
    ForwardMouseToParent(*this, &UIWindow::OnLBtnUp, x, y);
}

// ---- Node buttons ----

void UITreeView::Toggle(UITreeNode& node, UIWindow* sender) {
    if (m_root != nullptr) HideAll(m_root->children);
    // Flips the flag only; the children's rows appear or go at the next layout. OnNodeButton calls
    // this just for nodes that have children.
    node.expanded = node.expanded != 0 ? 0 : 1;
    UITVBitmapButton* shown = node.expanded != 0 ? node.expandedButton : node.collapsedButton;
    if (shown != nullptr && sender != nullptr) {
        const int32_t lift = sender == node.textButton ? kTextToggleLift : 0;
        shown->Move(sender->m_x, sender->m_y - lift);
    }
    Invalidate();
}

void UITreeView::ReportNode(int32_t message, UITreeNode& node, const NodePoint& point) {
    if (m_parent != nullptr)
        m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(&node), point.x, point.y, 0);
}

void UITreeView::ClearDrag() {
    m_dragged = nullptr;
    m_dropTarget = nullptr;
}

void UITreeView::OnNodePressed(UITreeNode& node) {
    m_selected = &node;
    // Pressing a node that cannot be dragged also clears any earlier drag.
    m_dragged = node.draggable != 0 ? &node : nullptr;
    Invalidate();
}

void UITreeView::OnNodeEntered(UITreeNode& node) {
    SetModeCursor(kNormalCursor);
    // Entering the dragged node itself keeps the last drop target.
    if (m_dragged == nullptr || &node == m_dragged) return;
    UITreeNode* target = node.acceptsChildren != 0 ? &node : node.parent;
    // The root is stored as null, which FinishDrag reads as the top level. This happens for a
    // top-level node that accepts no children.
    if (target == m_root.get()) target = nullptr;
    m_dropTarget = target;
    // Opens the target so that its children show while the drag goes on.
    if (target != nullptr) target->expanded = 1;
    Invalidate();
}

void UITreeView::FinishDrag(UIWindow* sender) {
    // A release reported by the parent window lies outside the nodes, so the node goes to the top
    // level whatever it last passed over.
    if (sender != nullptr && sender == m_parent) m_dropTarget = nullptr;
    UITreeNode* dragged = m_dragged;
    UITreeNode* target = m_dropTarget;
    if (dragged == nullptr) {
        m_selected = nullptr;
        ClearDrag();
        Invalidate();
        return;
    }
    UITreeNode* newParent = target != nullptr ? target : m_root.get();
    UITreeNode* oldParent = dragged->parent;
    // A node never goes under itself or under one of its own descendants.
    if (newParent == oldParent || IsInSubtree(newParent, *dragged)) {
        ClearDrag();
        Invalidate();
        return;
    }
    SetModeCursor(kMoveCursor);
    std::unique_ptr<UITreeNode> owned = Detach(*dragged);
    if (owned == nullptr) return;
    // A deeper node that had no children yet has no expand buttons, so it gets them before it
    // takes the first one.
    if (newParent != m_root.get()) GiveExpandButtons(*newParent);
    // Detach left the old parent in the record; it is replaced before the message, so the parent
    // window sees the finished move.
    owned->parent = newParent;
    newParent->children.push_back(std::move(owned));
    if (m_parent != nullptr) {
        const auto asMessageNode = [this](UITreeNode* node) {
            return reinterpret_cast<intptr_t>(node == m_root.get() ? nullptr : node);
        };
        m_parent->SendMsg(this, kMsgDropped, reinterpret_cast<intptr_t>(dragged), asMessageNode(newParent),
                          asMessageNode(oldParent), 0);
    }
    if (m_root != nullptr) HideAll(m_root->children);
    m_selected = nullptr;
    ClearDrag();
    Invalidate();
}

intptr_t UITreeView::OnNodeButton(UIWindow* sender, int32_t message, intptr_t x) {
    // A button whose node has been removed is no longer found, so a late message from it does
    // nothing.
    UITreeNode* node = FindByButton(sender);
    if (node == nullptr) return 0;
    // Taken before a toggle moves the buttons away.
    const NodePoint point{sender->m_x + x, sender->m_y + sender->m_height / 2};
    switch (message) {
        case kMsgDoubleClick:
            m_selected = node;
            Invalidate();
            ReportNode(kMsgDoubleClick, *node, point);
            return 0;
        case kMsgClick:
        case kMsgRightButton:
        case kMsgToggle:
            ClearDrag();
            m_selected = node;
            Invalidate();
            if (message == kMsgRightButton) {
                ReportNode(kMsgRightButton, *node, point);
                return 0;
            }
            if (!node->children.empty()) Toggle(*node, sender);
            // The report comes last and the node is not touched after it, so the parent's handler
            // may remove the node. A toggle message changes the node without a report.
            if (message == kMsgClick) ReportNode(kMsgClick, *node, point);
            return 0;
        case kMsgPressed:
            OnNodePressed(*node);
            return 0;
        case kMsgEntered:
            OnNodeEntered(*node);
            return 0;
        default:
            return 0;
    }
}

// ---- Renaming in place ----

void UITreeView::BeginRename(UITreeNode& node, intptr_t limit) {
    if (m_renameEdit == nullptr) return;
    m_renaming = &node;
    // A limit of 300 becomes 246, and a negative one becomes 0.
    m_renameEdit->m_maxLength = static_cast<int32_t>(std::clamp<intptr_t>(limit, 0, kMaxNameLength));
    m_renameEdit->SetText(node.name.c_str());
    g_windowMgr.SetFocusEdit(m_renameEdit);
    // The edit is not placed here; the next layout puts it over the node's button, if that row is
    // visible.
    Invalidate();
}

// Only asks: the edit stays open and the name unchanged until a further rename message ends it.
// Nothing is sent when the edit has lost the focus.
void UITreeView::AskRenameConfirm() {
    if (m_renaming == nullptr || m_renameEdit == nullptr || !m_renameEdit->HasFocus()) return;
    if (m_parent == nullptr) return;
    const char* text = m_renameEdit->GetText();
    const auto length = static_cast<intptr_t>(std::strlen(text));
    // The text goes out as the edit's own pointer, and the length counts the terminating zero:
    // "abc" is sent with 4.
    m_parent->SendMsg(this, kMsgRename, reinterpret_cast<intptr_t>(text), length + 1, 0, 0);
}

void UITreeView::EndRename(bool accept) {
    if (m_renameEdit == nullptr) return;
    // Read before the edit is parked, since the text button is put back at this place.
    const int32_t editX = m_renameEdit->m_x;
    const int32_t editY = m_renameEdit->m_y;
    HideWindow(m_renameEdit);
    if (g_windowMgr.GetFocusEdit() == m_renameEdit) g_windowMgr.KillFocusEdit();
    UITreeNode* node = m_renaming;
    // Cleared before the early return, so the next layout stops putting the edit over the node.
    m_renaming = nullptr;
    if (node == nullptr) return;
    if (accept) {
        const std::string text = m_renameEdit->GetText();
        // Keeps at most kMaxNameLength bytes; WholeCharPrefix gives the cut for a longer text.
        node->name = text.substr(0, WholeCharPrefix(text, kMaxNameLength));
        UITVTextButton& button = *node->textButton;
        button.m_text = node->name;
        button.Resize(GetTextWidth(node->name.c_str(), 0, 0, kFontHeight, 0, 0) + 2, button.m_height);
    }
    node->textButton->Move(editX, editY);
    Invalidate();
}

void UITreeView::OnRename(intptr_t node, intptr_t step, intptr_t value) {
    switch (step) {
        case kRenameBegin:
            // The node arrives as a bare number and is looked up in the tree first; one that is
            // not there begins nothing.
            if (UITreeNode* found = FindInTree(node)) BeginRename(*found, value);
            return;
        case kRenameConfirm:
            AskRenameConfirm();
            return;
        default:
            EndRename(value != 0);
            return;
    }
}

// ---- Messages ----

intptr_t UITreeView::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t /*a4*/) {
    const int32_t visible = VisibleRows();
    switch (message) {
        case kWndMsgEnter:
            // Enter counts only from the rename edit and while a node is being renamed.
            if (sender != nullptr && sender == m_renameEdit && m_renaming != nullptr)
                OnRename(0, kRenameConfirm, 0);
            return 0;
        case UIScrollBar::kMsgScrollVertical:
            return ScrollTo(m_firstRow + static_cast<int32_t>(a1));
        case UIScrollBar::kMsgPageUp:
            // A page is one row less than the window, so one row stays in view: with 10 visible
            // rows, page down goes from row 0 to row 9.
            return ScrollTo(m_firstRow - visible + 1);
        case UIScrollBar::kMsgPageDown:
            return ScrollTo(m_firstRow + visible - 1);
        case kMsgRowUp:
        case kMsgRowDown:
            if (m_barInUse != 0) return ScrollTo(m_firstRow + (message == kMsgRowUp ? -1 : 1));
            return 0;
        case kMsgDoubleClick:
        case kMsgClick:
        case kMsgRightButton:
        case kMsgToggle:
        case kMsgPressed:
        case kMsgEntered:
            return OnNodeButton(sender, message, a2);
        case kMsgDropped:
            // A drop is accepted from the parent window or from a button of a node still in the
            // tree; other senders are ignored and the drag stays as it was.
            if ((sender != nullptr && sender == m_parent) || FindByButton(sender) != nullptr)
                FinishDrag(sender);
            return 0;
        case kMsgRename:
            OnRename(a1, a2, a3);
            return 0;
        default:
            return 0;
    }
}
