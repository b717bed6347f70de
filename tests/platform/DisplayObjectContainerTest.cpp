/*
 * Exercises DisplayObjectContainer child lists through Sprites: ordering, moving between parents,
 * lookups, refusal of bad indices, null children and loops, and removal. On a Stage it then checks
 * the order of ADDED_TO_STAGE and REMOVED_FROM_STAGE events down a subtree, handlers that remove
 * nodes while those events run, and focus being dropped when its node leaves. order joins child
 * names from index 0 up, so each assertion reads as a string of one-letter names, with the topmost
 * last.
 */
#include "platform/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace platform {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

SpritePtr named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children())
        out += child->name();
    return out;
}

// Each test gets a fresh P holding a, b and c in that order.
struct Tree : ::testing::Test {
    SpritePtr parent = named("P");
    SpritePtr a = named("a");
    SpritePtr b = named("b");
    SpritePtr c = named("c");
    void SetUp() override {
        parent->addChild(a);
        parent->addChild(b);
        parent->addChild(c);
    }
};

TEST_F(Tree, AddChildPutsOnTopAndReAddingMovesToTheTop) {
    EXPECT_EQ(order(*parent), "abc");
    // Re-adding an existing child moves it to the top instead of duplicating it, so the count
    // stays 3.
    parent->addChild(a);
    EXPECT_EQ(order(*parent), "bca");
    EXPECT_EQ(parent->numChildren(), 3);
    // addChildAt with 0 moves a back to the bottom.
    parent->addChildAt(a, 0);
    EXPECT_EQ(order(*parent), "abc");
}

TEST_F(Tree, AChildOfAnotherParentMovesHere) {
    auto other = named("O");
    // Adding b to another parent removes it from P first, and b's parent becomes the new one.
    other->addChild(b);
    EXPECT_EQ(order(*parent), "ac");
    EXPECT_EQ(order(*other), "b");
    EXPECT_EQ(b->parent(), other.get());
}

TEST_F(Tree, ReorderingAndLookUps) {
    // setChildIndex moves rather than swaps: c to 0 gives "cab", then b to 0 gives "bca", leaving
    // a at 2.
    parent->setChildIndex(c.get(), 0);
    EXPECT_EQ(order(*parent), "cab");
    parent->setChildIndex(b.get(), 0);
    EXPECT_EQ(order(*parent), "bca");
    EXPECT_EQ(parent->getChildIndex(a.get()), 2);
    EXPECT_EQ(parent->getChildByName("c"), c);
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    EXPECT_EQ(parent->getChildAt(1), c);
    // contains is true for the container itself and for descendants at any depth, but not for
    // nodes in a sibling's subtree.
    EXPECT_TRUE(parent->contains(parent.get()));
    auto grandchild = a->addChild(named("g"));
    EXPECT_TRUE(parent->contains(grandchild.get()));
    EXPECT_FALSE(b->contains(grandchild.get()));
}

TEST_F(Tree, BadIndicesAndBadNodesChangeNothing) {
    auto d = named("d");
    // Each of these calls uses an index or node that is rejected: index 7, index -1, index 3 for
    // setChildIndex on three children, and d, which is not a child.
    parent->addChildAt(d, 7);
    parent->addChildAt(d, -1);
    parent->setChildIndex(a.get(), 3);
    parent->setChildIndex(d.get(), 0);
    EXPECT_EQ(parent->removeChildAt(-1), nullptr);
    EXPECT_EQ(parent->removeChildAt(3), nullptr);
    EXPECT_EQ(parent->getChildAt(-1), nullptr);
    EXPECT_EQ(parent->removeChild(d.get()), nullptr);
    // A null child is ignored.
    parent->addChild(SpritePtr{});
    // A node under itself would make a loop.
    a->addChild(parent);
    // Adding P under its own child a, or under itself, is refused.
    parent->addChild(parent);
    EXPECT_EQ(order(*parent), "abc");
    // P stays without a parent and d was never attached.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(Tree, RemovingGivesTheChildBackDetached) {
    // removeChild hands back the owning pointer and clears the child's parent.
    auto removed = parent->removeChild(b.get());
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->parent(), nullptr);
    // removeChildren detaches every child, not just the list entries.
    parent->removeChildren();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

struct OnStage : ::testing::Test {
    Stage stage{1280, 800};
    std::vector<std::string> log;

    // The handlers check that currentTarget is the listening node and that stage() is already set
    // when ADDED_TO_STAGE arrives.
    SpritePtr logged(const std::string& name) {
        auto s = named(name);
        Sprite* raw = s.get();
        s->addEventListener(Event::ADDED_TO_STAGE, [this, raw](Event& e) {
            EXPECT_EQ(e.currentTarget, raw);
            EXPECT_EQ(raw->stage(), &stage);
            log.push_back("+" + raw->name());
        });
        s->addEventListener(Event::REMOVED_FROM_STAGE,
                            [this, raw](Event&) { log.push_back("-" + raw->name()); });
        return s;
    }
};

TEST_F(OnStage, EventsGoDownTheSubtreeParentFirst) {
    auto top = logged("T");
    auto child = top->addChild(logged("C"));
    child->addChild(logged("G"));
    top->addChild(logged("D"));
    // Building the subtree off the stage fires nothing.
    EXPECT_TRUE(log.empty());
    stage.root()->addChild(top);
    // Depth first, parent before children: T, its child C, C's child G, then T's second child D.
    EXPECT_EQ(log, (std::vector<std::string>{"+T", "+C", "+G", "+D"}));
    log.clear();
    stage.root()->removeChild(top.get());
    // Leaving the stage notifies in the same parent-first order, and stage() is cleared.
    EXPECT_EQ(log, (std::vector<std::string>{"-T", "-C", "-G", "-D"}));
    EXPECT_EQ(child->stage(), nullptr);
    // Moving between two parents on the stage leaves and joins again.
    stage.root()->addChild(top);
    auto other = stage.root()->addChild(named("O"));
    log.clear();
    // Re-parenting within the stage fires leave events for the moved subtree, then join events.
    other->addChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"-C", "-G", "+C", "+G"}));
}

TEST_F(OnStage, HandlersMayRemoveNodesWhileTheEventsRun) {
    auto top = named("T");
    auto first = top->addChild(logged("A"));
    auto second = top->addChild(logged("B"));
    // A removes its sibling and itself; B then never joins, A ends off the stage.
    Sprite* rawFirst = first.get();
    Sprite* rawSecond = second.get();
    first->addEventListener(Event::ADDED_TO_STAGE, [&top, rawFirst, rawSecond](Event&) {
        top->removeChild(rawSecond);
        top->removeChild(rawFirst);
    });
    // The container is then the only owner of B, so its removal frees it mid-walk.
    second.reset();
    stage.root()->addChild(top);
    // B never logs "+B"; A logs "-A" from its own removal right after "+A".
    EXPECT_EQ(log, (std::vector<std::string>{"+A", "-A"}));
    EXPECT_EQ(top->numChildren(), 0);
    // The test still owns first, so it survives the removal with no stage.
    EXPECT_EQ(first->stage(), nullptr);
}

TEST_F(OnStage, FocusIsDroppedWhenTheNodeLeaves) {
    auto node = stage.root()->addChild(named("n"));
    // Focus is kept while the node is on the stage.
    stage.setFocus(node.get());
    EXPECT_EQ(stage.focus(), node.get());
    stage.root()->removeChild(node.get());
    EXPECT_EQ(stage.focus(), nullptr);
    // Once the node is off the stage, setFocus on it leaves focus empty.
    stage.setFocus(node.get());
    EXPECT_EQ(stage.focus(), nullptr);
}

}  // namespace
}  // namespace platform
