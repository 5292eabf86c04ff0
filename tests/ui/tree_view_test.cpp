// The tree view through the scripts: keyed nodes laid out in one indented column, closed
// trunks hiding their subtrees, selection events, and deletion when a key was given twice.

#include "controls_fixture.h"

namespace mavo::testing {
namespace {

// Every test starts with an empty tree and two node templates. The script keeps tree, node, y and
// shown as Lua globals because later chunks and evaluated expressions use them. y and shown need a
// key that is in the tree, since node gives nil otherwise.
class TreeViewTest : public ControlsGame {
protected:
    void SetUp() override {
        ControlsGame::SetUp();
        // The template sizes fix the sums in the tests: half heights are 20 for a trunk and 15 for
        // a leaf. The listener copies UITreeView.current while it runs, since the field is nil
        // again afterwards.
        Run(R"(
            trunkTemplate, trunkRender = Template("Trunk", 200, 40, UITreeNodeTrunkRender)
            leafTemplate, leafRender = Template("Leaf", 160, 30, UITreeNodeLeafRender)
            treeObject = Child(nil, "Tree")
            tree = treeObject:AddComponent(TypeOf(UITreeView))
            tree.prefabTrunkNode = trunkTemplate
            tree.prefabLeafNode = leafTemplate
            tree.vGap = 5
            changes = 0
            tree.onChange:Add(function()
                changes = changes + 1
                lastCurrent = UITreeView.current
            end)
            function node(key) return tree:FindNode(key) end
            function y(key) return node(key).transform.position.y end
            function shown(key) return node(key).sceneObject.activeInHierarchy end
        )");
    }
};

TEST_F(TreeViewTest, NodesStackInOneIndentedColumn) {
    // Positions are node centres, so left subtracts half the width: 100 for a trunk, 80 for a
    // leaf. An empty parent key means the top level. UpdateNow does the layout before positions
    // are read, as no frame runs here.
    Run(R"(
        tree:AddNode("", "weapons", "Weapons", false)
        tree:AddNode("weapons", "sword", "Sword", true)
        tree:AddNode("weapons", "bow", "Bow", true)
        tree:AddNode("", "armour", "Armour", false)
        tree:SetNodeOpen("weapons", true)
        tree:UpdateNow()
        function left(key, half) return node(key).transform.position.x - half end
        expectEq(-20, y("weapons"), "the first node's top edge at the root's origin")
        expectEq(0, left("weapons", 100), "and its left edge")
        expectEq(20, left("sword", 80), "one indent per level")
        expectEq(2, node("sword").depth)
    )");
    // Gaps between node edges: twice the gap after the first node, one gap after later ones.
    EXPECT_NEAR(Number("y('weapons') - y('sword')"), 20 + 10 + 15, 0.01);
    // Centres lie half the upper node, the gap and half the lower node apart: with vGap 5, two
    // leaves give 15 + 5 + 15 = 35.
    EXPECT_NEAR(Number("y('sword') - y('bow')"), 15 + 5 + 15, 0.01);
    EXPECT_NEAR(Number("y('bow') - y('armour')"), 15 + 5 + 20, 0.01);
}

TEST_F(TreeViewTest, AClosedTrunkHidesItsWholeSubtreeAndTakesNoRoom) {
    // Closing a leaves b open inside it, and shown reads activeInHierarchy, which also covers a
    // hidden ancestor. y decreases down the column, so z moving up into the freed room gives a
    // value above openZ.
    Run(R"(
        tree:AddNode("", "a", "A", false)
        tree:AddNode("a", "b", "B", false)
        tree:AddNode("b", "leaf", "Leaf", true)
        tree:AddNode("", "z", "Z", false)
        tree:SetNodeOpen("a", true)
        tree:SetNodeOpen("b", true)
        tree:UpdateNow()
        expectEq(true, shown("leaf"))
        openZ = y("z")
        tree:SetNodeOpen("a", false)
        tree:UpdateNow()
        expectEq(false, shown("b"))
        expectEq(false, shown("leaf"), "the open trunk below a closed one hides too")
        expectEq(true, node("b").isOpen, "and keeps its own state")
        expectEq(true, y("z") > openZ, "the closed subtree takes no room")
    )");
}

TEST_F(TreeViewTest, TrunksOpenOnlyWithChildrenAndAChildClosesItsTrunk) {
    // The steps share one trunk and depend on their order: the last SetNodeOpen proves its point
    // only because the single child was deleted just before.
    Run(R"(
        tree.isAutoOpenNode = true
        tree:AddNode("", "empty", "Empty", false)
        expectEq(true, node("empty").isOpen, "a new trunk starts open when asked")
        tree:SetNodeOpen("empty", true)
        tree:AddNode("empty", "child", "Child", true)
        expectEq(false, node("empty").isOpen, "adding a child closes its trunk")
        tree:SetNodeOpen("empty", true)
        expectEq(true, node("empty").isOpen)
        tree:DeleteNode("child", true)
        expectEq(false, node("empty").isOpen, "deleting the last child closes it")
        tree:SetNodeOpen("empty", true)
        expectEq(false, node("empty").isOpen, "a trunk without children never opens")
        tree:AddNode("nowhere", "lost", "Lost", true)
        expectEq(nil, node("lost"), "an unknown parent adds nothing")
    )");
}

// A key given twice points at the later node; deleting the parent must still end and take
// both nodes away.
TEST_F(TreeViewTest, DeletingAParentWhoseChildKeyRepeatsRemovesBothChildren) {
    // childCount counts nodes while FindNode goes by key, so two children exist but only Second
    // can be looked up; a removal by key alone would miss First. With false, DeleteNode empties
    // the trunk but keeps it; with true the trunk goes too.
    Run(R"(
        tree:AddNode("", "bag", "Bag", false)
        tree:AddNode("bag", "item", "First", true)
        tree:AddNode("bag", "item", "Second", true)
        expectEq(2, node("bag").childCount)
        expectEq("Second", node("item"):GetData())
        tree:DeleteNode("bag", false)
        expectEq(0, node("bag").childCount)
        expectEq(nil, node("item"))
        expectEq(false, node("bag").isOpen)
        tree:DeleteNode("bag", true)
        expectEq(nil, node("bag"))
    )");
    // Destroyed objects go at the end of a frame, so the container is counted one frame later.
    Frames(1);
    EXPECT_EQ(Text("treeObject.transform:Find('RootNode/Container').childCount"), "0");
}

TEST_F(TreeViewTest, SelectionRaisesChangeOnceUnlessForcedAndSortingFollowsTheScript) {
    // The children go in as c, a, b, so an unsorted column would fail the order check. For the
    // random comparator only the child count is checked, because no particular order can be
    // expected from it.
    Run(R"(
        tree:AddNode("", "t", "T", false)
        tree:AddNode("t", "c", "C", true)
        tree:AddNode("t", "a", "A", true)
        tree:AddNode("t", "b", "B", true)
        tree:SetSelectedNode("a")
        expectEq(1, changes)
        expectEq(tree, lastCurrent, "the tree names itself while its list runs")
        expectEq(nil, UITreeView.current, "and not afterwards")
        expectEq("a", tree.selectedNodeKey)
        expectEq("A", tree.selectedData)
        expectEq(true, node("t").isOpen, "selecting opens the parent")
        tree:SetSelectedNode("a")
        expectEq(1, changes, "reselecting is quiet")
        tree.isForceNotify = true
        tree:SetSelectedNode("a")
        expectEq(2, changes, "unless forced")
        tree:SortAllChildNode("t", function(x, y) return x < y end)
        tree:UpdateNow()
        expectEq(true, y("a") > y("b") and y("b") > y("c"), "sorted column")
        tree:SortAllChildNode("t", function() return math.random() < 0.5 end)
        expectEq(3, node("t").childCount, "a comparator that contradicts itself loses nothing")
        tree:SetSelectedNode(nil)
        expectEq(nil, tree.selectedNode)
    )");
}

TEST_F(TreeViewTest, ClickingATrunkInTheLeafSelectingTreeSelectsItsFirstLeaf) {
    // The nodes get distinct object names so that the clicks below can address them. The tree is a
    // global because later expressions read it.
    Run(R"(
        other = Child(nil, "Tree2"):AddComponent(TypeOf(UITreeViewTrunkLeafSelect))
        other.prefabTrunkNode = trunkTemplate
        other.prefabLeafNode = leafTemplate
        other:AddNode("", "t", "T", false)
        other:AddNode("t", "x", "X", true)
        other:AddNode("t", "y", "Y", true)
        for _, key in ipairs({"t", "x", "y"}) do other:FindNode(key).sceneObject.name = "Node_" .. key end
    )");
    Notify("Node_t", "OnClick");
    EXPECT_EQ(Text("other.selectedNodeKey"), "x");
    EXPECT_EQ(Text("other:FindNode('t').isOpen"), "true");
    Frames(1);
    // Clicking the trunk picks x only while none of its leaves is selected. With y chosen first,
    // the same click must leave the selection alone.
    Notify("Node_y", "OnClick");
    Notify("Node_t", "OnClick");
    EXPECT_EQ(Text("other.selectedNodeKey"), "y") << "a selected child stays selected";
}

}  // namespace
}  // namespace mavo::testing
