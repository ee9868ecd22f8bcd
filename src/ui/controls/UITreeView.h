#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIEditCtrl2;
class UIScrollBar3;
class UITVBitmapButton;
class UITVTextButton;

// One node of a tree view. The owner fills the record and hands it to
// UITreeView::AddNode; from then on the view owns it (and its children).
// The key is also the window id of the node's buttons; two children of one
// parent may share a key when their sub-keys differ.
struct UITreeNode {
    uint32_t key = 0;
    int32_t expanded = 0;    // 0 collapsed, 1 expanded
    int32_t iconIndex = -1;  // into `icons`, -1 for no icon
    std::string name;
    uint8_t draggable = 1;
    uint8_t acceptsChildren = 1;  // 0: a node dropped here goes to this node's parent
    int32_t subKey = 0;
    UITreeNode* parent = nullptr;                 // the root for top-level nodes once added
    UITVBitmapButton* collapsedButton = nullptr;  // children of the view
    UITVBitmapButton* expandedButton = nullptr;
    UITVTextButton* textButton = nullptr;
    std::vector<std::unique_ptr<UITreeNode>> children;
    std::vector<std::string> icons;  // user-interface bitmap paths
};

// Indented rows of named nodes: each node is a text button with an optional
// icon and, for nodes that have or may have children, an expand button. The
// rows scroll with a light vertical bar. Buttons of the nodes are children
// of the view, placed again on every draw; a removed node's buttons are
// hidden, not destroyed.
//
// Messages to the parent, SendMsg(view, message, a, b, c, 0):
//   97  a node's text double-clicked     a node, b x, c y of the button's middle
//   98  a node's text clicked            a node, b x, c y
//   99  right button on a node's text    a node, b x, c y
//   109 a dragged node changed parent    a node, b new parent, c old parent
//                                        (null for the top level)
//   110 Enter in the rename edit         a text, b its length + 1
// Messages it takes: 7 (a rows), 9, 10 (pages) and 18, 19 (one row) scroll
// and answer the rows moved; 97 to 109 come from the node buttons (109 also
// from the parent: the release of a drag outside the nodes); 110 renames:
// b = 0 begins on node a with c as the length limit, b = 1 asks the parent to
// confirm, any other b ends it, keeping the new name when c is not 0.
class UITreeView : public UIWindow {
public:
    static constexpr int32_t kMsgRowUp = 18;
    static constexpr int32_t kMsgRowDown = 19;
    static constexpr int32_t kMsgDoubleClick = 97;
    static constexpr int32_t kMsgClick = 98;
    static constexpr int32_t kMsgRightButton = 99;
    static constexpr int32_t kMsgToggle = 100;
    static constexpr int32_t kMsgPressed = 107;
    static constexpr int32_t kMsgEntered = 108;
    static constexpr int32_t kMsgDropped = 109;
    static constexpr int32_t kMsgRename = 110;
    static constexpr int32_t kRenameBegin = 0;
    static constexpr int32_t kRenameConfirm = 1;
    static constexpr int32_t kRenameEnd = 2;
    static constexpr int32_t kMaxNameLength = 246;
    static constexpr int32_t kWheelRows = 3;
    static constexpr int32_t kHiddenPosition = -100;

    UITreeView();
    ~UITreeView() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // ---- New virtual operation ----
    // The bar's range from the rows counted by the last layout.
    virtual void UpdateScrollBar();

    // Sizes the view, makes its bar and rename edit, and a new empty root.
    void Create(int32_t w, int32_t h);
    // Takes the record into the tree under its parent (the root when null)
    // and answers it. When the parent already has a child with the same key
    // and sub-key nothing is added: the record is answered and stays the
    // caller's; so does a record whose parent is not a node of this tree.
    UITreeNode* AddNode(UITreeNode* node, bool atFront);
    UITreeNode* FindChild(UITreeNode* parent, uint32_t key, int32_t subKey) const;
    // Takes the first child of `parent` (the root when null) with `key` out
    // of the tree. With keepSubtree the node lives on with its subtree and
    // buttons and goes back to the caller, who adds it again or deletes it;
    // otherwise it is destroyed. False when there is no such child.
    bool RemoveNode(UITreeNode* parent, uint32_t key, bool keepSubtree);
    // As RemoveNode, for that very record.
    bool RemoveByRecord(UITreeNode* node, bool keepSubtree);
    // Destroys every child of `node`; false when it had none.
    bool RemoveChildren(UITreeNode* node);
    void ClearTree();
    // Moves every text and expand button of a subtree out of view.
    void HideAll(const std::vector<std::unique_ptr<UITreeNode>>& children);

    UITreeNode* GetRoot() const { return m_root.get(); }
    UIEditCtrl2* GetRenameEdit() const { return m_renameEdit; }

    UIScrollBar3* m_scrollBar = nullptr;  // a child
    int32_t m_barInUse = 0;
    UITreeNode* m_selected = nullptr;
    UITreeNode* m_dragged = nullptr;
    UITreeNode* m_dropTarget = nullptr;
    UITreeNode* m_renaming = nullptr;
    int32_t m_gap = 5;
    int32_t m_rowHeight = 20;
    int32_t m_rowCount = 0;
    int32_t m_firstRow = 0;
    uint8_t m_cursorInside = 0;
    uint32_t m_highlightColour = 0;  // 0x00BBGGRR; 0: no highlight while dragging

private:
    void MakeRoot();
    void GiveExpandButtons(UITreeNode& node);
    UITVBitmapButton* MakeExpandButton(UITreeNode& node, const char* bitmapName);
    void MakeTextButton(UITreeNode& node);
    // Out of view; the buttons of a destroyed node also lose their node.
    static void HideButtons(UITreeNode& node);
    static void ReleaseButtons(UITreeNode& node);
    bool IsNodeOrRoot(const UITreeNode* node) const;
    // Out of the tree: destroyed, or handed back to the caller with its subtree.
    void TakeOut(UITreeNode& node, bool keepSubtree);
    // Takes the node out of its parent's list and answers it.
    std::unique_ptr<UITreeNode> Detach(UITreeNode& node);
    void DestroySubtree(UITreeNode& node);
    // Clears the selection, drag, drop target and rename that lie in the subtree.
    void ForgetSubtree(const UITreeNode& node);

    // The node of the tree that is `candidate`, or null (never reads it).
    UITreeNode* FindInTree(intptr_t candidate) const;
    // The node of the tree that owns a button, or null.
    UITreeNode* FindByButton(const UIWindow* button) const;

    int32_t VisibleRows() const;
    int32_t LayoutChildren(UITreeNode& parent, int32_t x, int32_t y);
    int32_t LayoutNode(UITreeNode& node, int32_t x, int32_t y);
    void PlaceTextButton(UITreeNode& node, int32_t contentX, int32_t y);
    int32_t ScrollTo(int32_t firstRow);
    void Toggle(UITreeNode& node, UIWindow* sender);

    intptr_t OnNodeButton(UIWindow* sender, int32_t message, intptr_t x);
    void OnNodePressed(UITreeNode& node);
    void OnNodeEntered(UITreeNode& node);
    void FinishDrag(UIWindow* sender);
    void ClearDrag();
    void OnRename(intptr_t node, intptr_t step, intptr_t value);
    void BeginRename(UITreeNode& node, intptr_t limit);
    void AskRenameConfirm();
    void EndRename(bool accept);
    // Where a node message points: the x of the press and the middle of the
    // button, in view coordinates.
    struct NodePoint {
        intptr_t x = 0;
        intptr_t y = 0;
    };
    void ReportNode(int32_t message, UITreeNode& node, const NodePoint& point);

    std::unique_ptr<UITreeNode> m_root;
    UIEditCtrl2* m_renameEdit = nullptr;  // a child
};
