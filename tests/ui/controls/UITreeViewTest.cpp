/*
 * Builds a small UITreeView inside a recording parent and checks three things about it: the node
 * tree it keeps, the rows it lays out, and the messages it sends its owner. Nodes go in through
 * Add, a draw places their buttons, and Rows then reads the positions back as text. Input comes
 * either as simulated mouse frames aimed at those positions or as messages sent straight to the
 * view. The parent only records what it is sent, so where the view waits for its owner, as in a
 * rename, the test itself sends the answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITVTextButton.h"
#include "ui/controls/UITreeView.h"

namespace {

using listtest::RecordingParent;

// A view of 120 x 100 at (10, 10) of a top-level parent at (50, 40). Names
// are 6 pixels a character and 12 high, so a text button is 14 high and rows
// are 19 apart (text button + gap 5) in a row height of 20: five rows fit.
// Expand buttons are 11 x 11, so text and children sit 11 + 3 to the right.
class UITreeViewTest : public listtest::ListControlTest {
protected:
    // The view's screen origin, the parent's position plus the view's own: 50 + 10 across and 40 +
    // 10 down.
    static constexpr int32_t kViewX = 60;
    static constexpr int32_t kViewY = 50;
    static constexpr uint32_t kCollapsedColour = 0xFF2040C0;
    static constexpr uint32_t kExpandedColour = 0xFFC04020;

    UITreeViewTest() {
        // Both button pictures have the same size, so a node's text stays at the same x when it is
        // expanded or collapsed; the colours differ.
        WriteInterfaceBitmap("basic_interface/battle_option_b.bmp", 11, 11, kCollapsedColour);
        WriteInterfaceBitmap("basic_interface/wnd_mini_b.bmp", 11, 11, kExpandedColour);
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        // The fixture deletes neither window: the parent is handed to the window manager and the
        // view to the parent.
        g_windowMgr.AddWindow(m_parent);
        m_view = new UITreeView();
        m_view->Create(120, 100);
        m_view->Move(10, 10);
        m_parent->AddChild(m_view);
    }

    // A null parent means top level; AddNode then sets the node's parent to the root. The pair of
    // key and subKey has to be new under that parent, because AddNode takes over a node only when
    // it accepts it.
    UITreeNode* Add(uint32_t key, const char* name, UITreeNode* parent = nullptr, int32_t subKey = 0,
                    bool atFront = false) {
        auto* node = new UITreeNode();
        node->key = key;
        node->subKey = subKey;
        node->name = name;
        node->parent = parent;
        return m_view->AddNode(node, atFront);
    }
    // Top-level "A" (expanded) with "A1" and "A2", then "B".
    void AddSmallTree() {
        m_a = Add(1, "A");
        m_a1 = Add(11, "A1", m_a);
        m_a2 = Add(12, "A2", m_a);
        m_b = Add(2, "B");
        // Set on the field rather than by a click, so no notice is recorded and nothing gets
        // selected. The rows change with the next Layout.
        m_a->expanded = 1;
        Layout();
    }
    // Tests call this after changing nodes and before reading button positions, since drawing the
    // view is what places the buttons.
    void Layout() { Draw(*m_view); }

    // The shown rows top down as "name@x,y" (view coordinates of the text
    // button), with "+" or "-" for a collapsed or expanded button in front.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const UIWindow* child : m_view->GetChildren()) {
            const auto* text = dynamic_cast<const UITVTextButton*>(child);
            // A text button out of view is parked at a negative x, and that of a removed node is
            // no longer shown; neither counts as a row.
            if (text == nullptr || text->m_x < 0 || text->m_isShown == 0) continue;
            std::string mark;
            // Looks for an expand button placed for the same node. A node without one, such as the
            // leaf A2, keeps an empty mark, while a top-level leaf such as B has one and reads
            // "+B".
            for (const UIWindow* other : m_view->GetChildren()) {
                const auto* expand = dynamic_cast<const UITVBitmapButton*>(other);
                if (expand == nullptr || expand->m_x < 0 || expand->m_node != text->m_node) continue;
                mark = expand->m_node->expanded != 0 ? "-" : "+";
            }
            rows.push_back(mark + text->m_text + "@" + std::to_string(text->m_x) + "," +
                           std::to_string(text->m_y));
        }
        // Children of the view are not necessarily in row order, so the rows are sorted by the
        // number after the comma: "-A@14,2" sorts as 2 and "+A1@28,21" as 21. Node names must
        // therefore hold no comma.
        std::sort(rows.begin(), rows.end(), [](const std::string& l, const std::string& r) {
            return std::stoi(l.substr(l.find(',') + 1)) < std::stoi(r.substr(r.find(',') + 1));
        });
        return rows;
    }
    // A point inside a child of the view, in screen coordinates.
    static std::pair<int, int> ScreenPoint(const UIWindow& button) {
        // Two pixels in from the corner lies inside both an 11 x 11 expand button and a 14 high
        // text button. For text at x 14 this is view x 16, the x seen in the click notices.
        int32_t x = 0;
        int32_t y = 0;
        button.GetGlobalCoor(x, y);
        return {x + 2, y + 2};
    }
    // The button must be laid out in view beforehand. The layout afterwards matters because a
    // click may expand or collapse a node and so move the rows below it.
    void ClickOn(const UIWindow& button) {
        const auto [x, y] = ScreenPoint(button);
        Click(x, y);
        Layout();
    }
    // The parent's messages as "message a-name b c" with node names for nodes.
    std::vector<std::string> Notices() {
        // Returns what came since the last call, because the record is emptied at the end. Node
        // names and rename texts are read through their pointers here, not when the message
        // arrived, so call this before the nodes are deleted or the edit's text changes.
        std::vector<std::string> found;
        for (const listtest::Received& r : m_parent->received) {
            if (r.sender != m_view) continue;
            const auto name = [](intptr_t node) {
                return node == 0 ? std::string("top") : reinterpret_cast<const UITreeNode*>(node)->name;
            };
            if (r.message == UITreeView::kMsgRename) {
                // The second value is the length of the text with its terminating zero: "Beta"
                // gives 5.
                found.push_back("110 " + std::string(reinterpret_cast<const char*>(r.a1)) + " " +
                                std::to_string(r.a2));
            } else if (r.message == UITreeView::kMsgDropped) {
                // The order is the moved node, its new parent, its old parent. A null pointer
                // stands for the top level, so B moved from there under A1 reads "109 B A1 top".
                found.push_back("109 " + name(r.a1) + " " + name(r.a2) + " " + name(r.a3));
            } else {
                found.push_back(std::to_string(r.message) + " " + name(r.a1) + " " + std::to_string(r.a2) +
                                " " + std::to_string(r.a3));
            }
        }
        m_parent->received.clear();
        return found;
    }
    // The node of the tree with that name (null for none).
    UITreeNode* Named(const std::string& name) const {
        // Walks the tree with a stack, visiting later siblings first, so a name used twice would
        // give the later one. The root is stepped over and cannot be found by its own name.
        std::vector<UITreeNode*> open{m_view->GetRoot()};
        while (!open.empty()) {
            UITreeNode* node = open.back();
            open.pop_back();
            if (node != m_view->GetRoot() && node->name == name) return node;
            for (const auto& child : node->children) open.push_back(child.get());
        }
        return nullptr;
    }
    static std::vector<std::string> Names(const UITreeNode& node) {
        std::vector<std::string> names;
        for (const auto& child : node.children) names.push_back(child->name);
        return names;
    }

    RecordingParent* m_parent = nullptr;
    UITreeView* m_view = nullptr;
    // Filled by AddSmallTree. ClearTree leaves these pointers stale, which is why the loops below
    // call AddSmallTree again right after it.
    UITreeNode* m_a = nullptr;
    UITreeNode* m_a1 = nullptr;
    UITreeNode* m_a2 = nullptr;
    UITreeNode* m_b = nullptr;
};

TEST_F(UITreeViewTest, NodesAreAddedOnceByKeyAndSubKey) {
    UITreeNode* a = Add(1, "A");
    Add(2, "B");
    // The last argument puts C ahead of the nodes already there, hence the order C, A, B.
    Add(3, "C", nullptr, 0, true);
    EXPECT_EQ(Names(*m_view->GetRoot()), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(a->parent, m_view->GetRoot());

    auto duplicate = std::make_unique<UITreeNode>();
    duplicate->key = 1;
    duplicate->name = "again";
    // A refused node comes back just like an accepted one, so the return value does not tell them
    // apart; the unchanged list of names does. The unique_ptr still owns the duplicate and frees
    // it.
    EXPECT_EQ(m_view->AddNode(duplicate.get(), false), duplicate.get());  // still the caller's
    EXPECT_EQ(Names(*m_view->GetRoot()), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_NE(Add(1, "A'", nullptr, 7), nullptr);  // another sub-key
    EXPECT_EQ(m_view->FindChild(nullptr, 1, 7)->name, "A'");
    EXPECT_EQ(m_view->FindChild(nullptr, 1, 0), a);
    EXPECT_EQ(m_view->FindChild(nullptr, 1, 3), nullptr);
    // This node was never added to the view, so a node naming it as parent is refused and it gains
    // no child.
    UITreeNode outsider;
    auto orphan = std::make_unique<UITreeNode>();
    orphan->key = 9;
    orphan->parent = &outsider;
    EXPECT_EQ(m_view->AddNode(orphan.get(), false), orphan.get());
    EXPECT_TRUE(outsider.children.empty());

    // Top-level nodes get their expand buttons at once; a child node gives
    // them to its parent, and has none itself.
    UITreeNode* b1 = Add(21, "B1", m_view->FindChild(nullptr, 2, 0));
    // Adding B11 is what gives B1 its expand buttons, so the checks on B1 must come after this
    // line.
    UITreeNode* b11 = Add(211, "B11", b1);
    EXPECT_NE(a->collapsedButton, nullptr);
    EXPECT_NE(a->expandedButton, nullptr);
    EXPECT_NE(b1->collapsedButton, nullptr);
    EXPECT_EQ(b11->collapsedButton, nullptr);
    EXPECT_EQ(b11->textButton->m_id, 211);
    EXPECT_EQ(b11->textButton->m_node, b11);
    EXPECT_EQ(b11->textButton->m_width, 3 * 6 + 2);
}

TEST_F(UITreeViewTest, RowsAreIndentedUnderExpandedNodesOnly) {
    AddSmallTree();
    // A1 gains expand buttons here, which moves its text from x 14 to 28: children of A start at
    // 14, and the button with its gap takes 11 + 3 more. A2 has no buttons and stays at 14. The y
    // values step by 19 from 2.
    Add(111, "A1a", m_a1);  // A1 collapsed: its child stays out of view
    Layout();
    // Children start under their parent's text; only nodes with expand buttons indent their text.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-A@14,2", "+A1@28,21", "A2@14,40", "+B@14,59"}));
    EXPECT_EQ(m_a->expandedButton->m_x, 0);
    // An 11 high button in a 20 high row leaves 9 pixels over, 4 of them above it.
    EXPECT_EQ(m_a->expandedButton->m_y, 4);
    EXPECT_EQ(m_a1->collapsedButton->m_x, 14);

    // A click on an expand button toggles its node.
    ClickOn(*m_a1->collapsedButton);
    EXPECT_EQ(m_a1->expanded, 1);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"-A@14,2", "-A1@28,21", "A1a@28,40", "A2@14,59", "+B@14,78"}));
    // A has moved to its other button by now, as it is expanded. Collapsing it takes A1, A1a and
    // A2 out of view together, and B moves up to the second row.
    ClickOn(*m_a->expandedButton);
    EXPECT_EQ(m_a->expanded, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"+A@14,2", "+B@14,21"}));
    // A click on an expand button selects the node as well as toggling it.
    EXPECT_EQ(m_view->m_selected, m_a);
    EXPECT_TRUE(Notices().empty());  // expand buttons tell the owner nothing
}

TEST_F(UITreeViewTest, AnIconStandsBetweenTheExpandButtonAndTheText) {
    WriteInterfaceBitmap("tree_icon.bmp", 10, 12, 0xFF30A030);
    WriteInterfaceBitmap("tall_icon.bmp", 10, 30, 0xFF30A030);
    struct Case {
        const char* name;
        int32_t iconIndex;
        int32_t textX;
        uint32_t pixelAtIcon;
        bool lastRowShown;
    };
    // With an icon the text moves from 14 to 14 + 10 + 3 = 27. The list below holds two icons, so
    // index 2 is the first one past its end and leaves the text at 14.
    const Case cases[] = {
        {"the icon, then the text 3 pixels on", 0, 27, 0xFF30A030u, true},
        {"no icon", -1, 14, controltest::kKey, true},
        {"an index past the list draws none", 2, 14, controltest::kKey, true},
        // 30 high on the last row (y 76) would reach past the bottom: the row is left out.
        {"an icon too tall for the last row", 1, 27, 0xFF30A030u, false},
    };
    for (const Case& c : cases) {
        m_view->ClearTree();
        UITreeNode* first = Add(1, "A");
        UITreeNode* last = nullptr;
        for (uint32_t key = 2; key <= 5; ++key) last = Add(key, "N");
        // Five nodes fill the five rows, so these two are the top and the bottom one; the nodes
        // between them have no icons.
        for (UITreeNode* node : {first, last}) {
            node->icons = {"유저인터페이스\\tree_icon.bmp", "유저인터페이스\\tall_icon.bmp"};
            node->iconIndex = c.iconIndex;
        }
        // In the tall case the first row takes the small icon, so its text position and pixel
        // match the first case and only the last row is put to the test.
        first->iconIndex = c.iconIndex == 1 ? 0 : c.iconIndex;
        Layout();
        EXPECT_EQ(first->textButton->m_x, c.textX) << c.name;
        // The icon's top left pixel, right after the 14 pixels of the expand button. With no icon
        // drawn the background key colour is there.
        EXPECT_EQ(Pixel(*m_view, 14, 0), c.pixelAtIcon) << c.name;
        EXPECT_EQ(last->textButton->m_x >= 0, c.lastRowShown) << c.name;
    }
}

// The width left for characters is 102 pixels, since a text button is 2 wider than its text; 102 /
// 6 gives 17 characters, three of them dots. The cut changes the button's text while the node
// keeps its full name.
TEST_F(UITreeViewTest, ANameWiderThanTheViewIsCutWithAnEllipsis) {
    UITreeNode* node = Add(1, "abcdefghijklmnopqrstuvwxyz");  // 156 pixels
    Layout();
    // 120 - 14 - 2 = 104 pixels: "..." (18) and 14 characters in 102.
    EXPECT_EQ(node->textButton->m_text, "abcdefghijklmn...");
    EXPECT_EQ(node->textButton->m_width, 104);
    EXPECT_EQ(node->name, "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(UITreeViewTest, MouseOnNodesTellsTheOwner) {
    AddSmallTree();
    struct Case {
        const char* name;
        int action;  // 0 click, 1 double click, 2 right click
        const char* node;
        std::vector<std::string> notices;
        int32_t expandedA;
    };
    // Texts report the x of the point and the middle of the button (y + 7).
    const Case cases[] = {
        {"click on a leaf selects it", 0, "B", {"98 B 16 66"}, 1},
        {"click on a parent toggles it too", 0, "A", {"98 A 16 9"}, 0},
        {"right button: press and release", 2, "B", {"99 B 16 28", "99 B 16 28"}, 0},
        {"double click", 1, "B", {"98 B 16 28", "97 B 16 28"}, 0},
    };
    for (const Case& c : cases) {
        // The click point is worked out anew for each case, because the case before may have moved
        // the rows.
        UITreeNode* node = Named(c.node);
        const auto [x, y] = ScreenPoint(*node->textButton);
        if (c.action == 0) Click(x, y);
        if (c.action == 1) DoubleClick(x, y);
        if (c.action == 2) RightClick(x, y);
        Layout();
        EXPECT_EQ(Notices(), c.notices) << c.name;
        EXPECT_EQ(m_a->expanded, c.expandedA) << c.name;
        // After a double click neither the view's selection nor the button's selected mark is
        // checked.
        if (c.action != 1) {
            EXPECT_EQ(m_view->m_selected, node) << c.name;
        }
        EXPECT_TRUE(node->textButton->m_selected || c.action == 1) << c.name;
    }
}

TEST_F(UITreeViewTest, AReleaseOnTheEmptyAreaClearsTheSelectionAndGoesToTheParent) {
    AddSmallTree();
    ClickOn(*m_b->textButton);
    EXPECT_EQ(m_view->m_selected, m_b);
    // Drops what the first click sent, so that only the click on the empty area is compared.
    m_parent->mouse.clear();
    // The fourth row ends at y 59 + 14 = 73, so y 95 is below the nodes. The view sits at (10, 10)
    // in its parent, which turns (100, 95) into the (110, 105) the parent sees.
    Click(kViewX + 100, kViewY + 95);
    EXPECT_EQ(m_view->m_selected, nullptr);
    EXPECT_EQ(m_parent->mouse, (std::vector<std::string>{"down 110,105", "up 110,105"}));
}

TEST_F(UITreeViewTest, DraggingANodeMovesItUnderTheNodeItIsDroppedOn) {
    struct Case {
        const char* name;
        const char* dragged;
        const char* target;  // null: released on the view's parent
        bool targetTakesNoChildren;
        std::vector<std::string> notices;
        std::vector<std::string> top;
        std::vector<std::string> underA;
    };
    // A target that takes no children passes the dragged node on to its own parent: B dropped on
    // A2 ends up last under A. Drops that would change nothing, or put a node under itself or its
    // own child, leave the tree alone and send no notice.
    const Case cases[] = {
        {"onto another node", "B", "A1", false, {"109 B A1 top"}, {"A"}, {"A1", "A2"}},
        {"beside a node that takes no children", "B", "A2", true, {"109 B A top"}, {"A"}, {"A1", "A2", "B"}},
        {"onto its own parent", "A1", "A", false, {}, {"A", "B"}, {"A1", "A2"}},
        {"a parent onto its child", "A", "A1", false, {}, {"A", "B"}, {"A1", "A2"}},
        // Its child would hand it to itself.
        {"a parent beside its child", "A", "A2", true, {}, {"A", "B"}, {"A1", "A2"}},
        {"out of the nodes", "A2", nullptr, false, {"109 A2 top A"}, {"A", "B", "A2"}, {"A1"}},
    };
    for (const Case& c : cases) {
        m_view->ClearTree();
        AddSmallTree();
        UITreeNode* dragged = Named(c.dragged);
        const auto [fromX, fromY] = ScreenPoint(*dragged->textButton);
        Press(fromX, fromY);
        if (c.target != nullptr) {
            UITreeNode* target = Named(c.target);
            target->acceptsChildren = c.targetTakesNoChildren ? 0 : 1;
            const auto [toX, toY] = ScreenPoint(*target->textButton);
            // The move gets a frame of its own before the release, so the view has learned of the
            // new target when the button comes up.
            Frame({Move(toX, toY)});
            Release();
        } else {
            // View x 150 is past its width of 120, yet still within the 300 wide parent.
            Frame({Move(kViewX + 150, kViewY + 20)});  // over the parent, off the view
            Release();
            // The message names no target node, and A2 goes to the end of the top level.
            m_view->SendMsg(m_parent, UITreeView::kMsgDropped);  // the owner ends the drag
        }
        Layout();
        EXPECT_EQ(Notices(), c.notices) << c.name;
        EXPECT_EQ(Names(*m_view->GetRoot()), c.top) << c.name;
        EXPECT_EQ(Names(*m_a), c.underA) << c.name;
        // The drag ends in each case, also when the drop was refused.
        EXPECT_EQ(m_view->m_dragged, nullptr) << c.name;
        EXPECT_EQ(m_view->m_dropTarget, nullptr) << c.name;
    }
    // The moved node is laid out under its new parent.
    m_view->ClearTree();
    AddSmallTree();
    // The same three steps a mouse drag goes through, sent directly: press on the dragged node,
    // entry into the target, then the drop, which names the target and not the dragged node.
    m_view->SendMsg(m_b->textButton, UITreeView::kMsgPressed, reinterpret_cast<intptr_t>(m_b));
    m_view->SendMsg(m_a1->textButton, UITreeView::kMsgEntered, reinterpret_cast<intptr_t>(m_a1));
    m_view->SendMsg(m_a1->textButton, UITreeView::kMsgDropped, reinterpret_cast<intptr_t>(m_a1));
    Layout();
    // The drop has expanded A1, so B is visible at once. B keeps the expand buttons it got at top
    // level, so its text stands at 28 + 14 = 42.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-A@14,2", "-A1@28,21", "+B@42,40", "A2@14,59"}));
}

TEST_F(UITreeViewTest, ANodeThatIsNotDraggableStaysPut) {
    AddSmallTree();
    m_b->draggable = 0;
    Press(ScreenPoint(*m_b->textButton).first, ScreenPoint(*m_b->textButton).second);
    EXPECT_EQ(m_view->m_selected, m_b);
    // Checked while the button is still down: the press selects the node but starts no drag.
    EXPECT_EQ(m_view->m_dragged, nullptr);
    Frame({Move(ScreenPoint(*m_a1->textButton).first, ScreenPoint(*m_a1->textButton).second)});
    Release();
    EXPECT_EQ(Names(*m_view->GetRoot()), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UITreeViewTest, TheDropTargetIsLitWhileTheCursorIsInTheView) {
    AddSmallTree();
    Add(121, "A2a", m_a2);
    m_a2->expanded = 1;
    m_view->m_highlightColour = 0x0000FF;
    m_view->SendMsg(m_b->textButton, UITreeView::kMsgPressed, reinterpret_cast<intptr_t>(m_b));
    m_view->SendMsg(m_a2->textButton, UITreeView::kMsgEntered, reinterpret_cast<intptr_t>(m_a2));
    // A point inside the 120 x 100 view. The press and the entry above are needed first: they set
    // the dragged node and the drop target.
    m_view->OnMouseMove(100, 90);
    Layout();
    EXPECT_EQ(m_a2->textButton->m_highlightColour, 0x0000FFu);
    EXPECT_EQ(m_a2->children[0]->textButton->m_highlightColour, 0x0000FFu);  // under a lit parent
    // A sibling of the target stays unlit; a highlight colour of 0 means none.
    EXPECT_EQ(m_a1->textButton->m_highlightColour, 0u);
    // Empties the record of text draws, so the next check sees the target's button alone.
    TakeTextDraws();
    Draw(*m_a2->textButton);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"A2@1,1#0000FF"}));
    m_view->OnMouseMove(-1, 5);  // left the view
    Layout();
    EXPECT_EQ(m_a2->textButton->m_highlightColour, 0u);
}

TEST_F(UITreeViewTest, RenameInPlaceAsksTheOwnerAndKeepsTheAnswer) {
    struct Case {
        const char* name;
        intptr_t limit;
        const char* typed;
        intptr_t accept;
        const char* confirmed;  // the text the owner is asked about
        const char* result;
    };
    // The owner's message carries the limit, and Enter asks the owner about the text already cut:
    // "Gamma" with limit 3 is asked about as "Gam", 4 bytes with its terminator. The last case
    // allows 1000, types 300 characters and ends with 246.
    const Case cases[] = {
        {"accepted", 20, "Beta", 1, "110 Beta 5", "Beta"},
        {"rejected", 20, "Beta", 0, "110 Beta 5", "B"},
        {"cut to the limit", 3, "Gamma", 1, "110 Gam 4", "Gam"},
        {"never beyond 246 bytes", 1000, nullptr, 1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        m_view->ClearTree();
        AddSmallTree();
        UIEditCtrl2* edit = m_view->GetRenameEdit();
        // Starts the rename: the node comes first and the longest allowed text last. The same
        // message with no node and kRenameEnd, sent further down, carries the owner's answer.
        m_view->SendMsg(m_parent, UITreeView::kMsgRename, reinterpret_cast<intptr_t>(m_b), 0, c.limit);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), edit) << c.name;
        EXPECT_STREQ(edit->GetText(), "B") << c.name;
        Layout();
        // The edit lies over the row; the node's text is out of view.
        EXPECT_EQ(edit->m_x, 14) << c.name;
        EXPECT_EQ(edit->m_y, 59) << c.name;
        EXPECT_EQ(edit->m_height, 14) << c.name;
        EXPECT_LT(m_b->textButton->m_x, 0) << c.name;

        const std::string longName(300, 'n');
        edit->SetText(c.typed != nullptr ? c.typed : longName.c_str());
        edit->SendMsg(nullptr, kWndMsgEnter);  // Enter
        // Taken before the answer is sent: Enter asks exactly once, and the name changes only if
        // the owner accepts.
        const std::vector<std::string> notices = Notices();
        ASSERT_EQ(notices.size(), 1u) << c.name;
        if (c.confirmed != nullptr) {
            EXPECT_EQ(notices[0], c.confirmed) << c.name;
        }
        m_view->SendMsg(m_parent, UITreeView::kMsgRename, 0, UITreeView::kRenameEnd, c.accept);
        EXPECT_EQ(m_b->name, c.result != nullptr ? c.result : std::string(246, 'n')) << c.name;
        EXPECT_EQ(m_b->textButton->m_text, m_b->name) << c.name;
        EXPECT_EQ(edit->m_x, UITreeView::kHiddenPosition) << c.name;
        EXPECT_EQ(m_view->m_renaming, nullptr) << c.name;
        Layout();
        EXPECT_EQ(m_b->textButton->m_y, 59) << c.name;
    }
    // Enter with no rename going on, and a rename of something not in the tree, do nothing.
    UITreeNode stranger;
    m_view->SendMsg(m_parent, UITreeView::kMsgRename, reinterpret_cast<intptr_t>(&stranger), 0, 10);
    EXPECT_EQ(m_view->m_renaming, nullptr);
    // No rename is active, so Enter must not send the owner a question.
    m_view->SendMsg(m_view->GetRenameEdit(), kWndMsgEnter);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UITreeViewTest, RowsScrollWithinTheirCount) {
    for (uint32_t key = 0; key < 12; ++key) Add(key, ("N" + std::to_string(key)).c_str());
    Layout();
    EXPECT_EQ(m_view->m_rowCount, 12);
    EXPECT_EQ(m_view->m_barInUse, 1);
    EXPECT_EQ(m_view->m_scrollBar->m_maximum, 7);  // 12 rows, 5 in view
    struct Step {
        int32_t message;
        intptr_t amount;
        int32_t moved;
        int32_t first;
    };
    // Each step starts where the one before ended. Message 7 moves by the given amount, 10 and 9
    // by four rows, one fewer than fit, and 19 and 18 by a single row. The answer is the distance
    // really moved: at row 7, the last possible first row, one more gives 0, and -100 from row 3
    // gives -3.
    const Step steps[] = {
        {7, 3, 3, 3},  {10, 0, 4, 7},  {7, 1, 0, 7},     {9, 0, -4, 3},
        {19, 0, 1, 4}, {18, 0, -1, 3}, {7, -100, -3, 0}, {10, 0, 4, 4},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m_view->SendMsg(m_view->m_scrollBar, s.message, s.amount), s.moved) << s.message;
        EXPECT_EQ(m_view->m_firstRow, s.first) << s.message;
        EXPECT_EQ(m_view->m_scrollBar->m_pos, s.first) << s.message;
        Layout();
    }
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"+N4@14,2", "+N5@14,21", "+N6@14,40", "+N7@14,59", "+N8@14,78"}));

    // A wheel step back scrolls three rows forward.
    Frame({Move(kViewX + 60, kViewY + 95), Wheel(-120)});
    EXPECT_EQ(m_view->m_firstRow, 7);
    Frame({Wheel(120)});
    EXPECT_EQ(m_view->m_firstRow, 4);
}

TEST_F(UITreeViewTest, AShortTreeDoesNotScroll) {
    AddSmallTree();
    EXPECT_EQ(m_view->m_barInUse, 0);
    // Four rows in room for five would give a negative range; it is held at 0, so the wheel and
    // the scroll messages move nothing.
    EXPECT_EQ(m_view->m_scrollBar->m_maximum, 0);
    Frame({Move(kViewX + 60, kViewY + 95), Wheel(-120)});
    EXPECT_EQ(m_view->SendMsg(nullptr, UITreeView::kMsgRowDown), 0);
    EXPECT_EQ(m_view->SendMsg(nullptr, 7, 2), 0);
    EXPECT_EQ(m_view->m_firstRow, 0);
}

TEST_F(UITreeViewTest, RemovedNodesLeaveTheirButtonsHiddenAndForgotten) {
    AddSmallTree();
    ClickOn(*m_a1->textButton);
    // Kept because the node is deleted below, while its button lives on, hidden and without a
    // node.
    UITVTextButton* oldButton = m_a1->textButton;
    m_parent->received.clear();
    EXPECT_FALSE(m_view->RemoveNode(nullptr, 99, false));
    // With false as the last argument the node is deleted, so m_a1 must not be used after this.
    EXPECT_TRUE(m_view->RemoveNode(m_a, 11, false));
    EXPECT_EQ(m_view->m_selected, nullptr);
    EXPECT_EQ(oldButton->m_node, nullptr);
    EXPECT_EQ(oldButton->m_isShown, 0);
    m_view->SendMsg(oldButton, UITreeView::kMsgClick, 0, 1, 1);  // a stale button is not heard
    EXPECT_TRUE(Notices().empty());
    Layout();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-A@14,2", "A2@14,21", "+B@14,40"}));

    // Kept with its subtree, a node can go elsewhere.
    Add(121, "A2a", m_a2);
    // With true the record is not deleted and belongs to the caller until AddNode takes it back.
    // Its parent must be set before that call, as AddNode files the node by it.
    EXPECT_TRUE(m_view->RemoveByRecord(m_a2, true));
    EXPECT_TRUE(m_a->children.empty());
    m_a2->parent = m_b;
    EXPECT_EQ(m_view->AddNode(m_a2, false), m_a2);
    m_b->expanded = 1;
    m_a2->expanded = 1;
    Layout();
    // A has no children left but keeps its expand button. A2 now stands one level in, at 14 + 14 =
    // 28, and its leaf starts at that same x.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"-A@14,2", "-B@14,21", "-A2@28,40", "A2a@28,59"}));

    // The answer tells whether there was anything to remove. A2 and A2a go with this call.
    EXPECT_TRUE(m_view->RemoveChildren(m_b));
    EXPECT_FALSE(m_view->RemoveChildren(m_b));

    // Removing a record takes that very record, also when a sibling before it shares its key.
    UITreeNode* first = Add(7, "first", nullptr, 1);
    UITreeNode* second = Add(7, "second", nullptr, 2);
    EXPECT_TRUE(m_view->RemoveByRecord(second, true));
    EXPECT_EQ(m_view->FindChild(nullptr, 7, 1), first);
    EXPECT_EQ(m_view->FindChild(nullptr, 7, 2), nullptr);
    // Removed with its record kept, so the caller has to free it.
    delete second;
    // This call matches the key alone, without a sub-key.
    EXPECT_TRUE(m_view->RemoveNode(nullptr, 7, false));  // by key: the first one
    EXPECT_EQ(m_view->FindChild(nullptr, 7, 1), nullptr);
    m_view->ClearTree();
    // Clearing removes the children but leaves the root in place, so nodes can be added again.
    EXPECT_TRUE(m_view->GetRoot()->children.empty());
    EXPECT_EQ(m_view->GetRoot()->name, "Root");
    Layout();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(UITreeViewTest, IndentedRowsPicture) {
    AddSmallTree();
    Add(111, "A1a", m_a1);
    m_a1->expanded = 1;
    // Set on the field before the layout, so the picture shows A2 selected without a click.
    m_view->m_selected = m_a2;
    Layout();
    EXPECT_EQ(MatchExpectedImage(ComposeChildren(*m_view), "tree_view_rows.png"), "");
}

}  // namespace
