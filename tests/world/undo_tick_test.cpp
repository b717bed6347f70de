/*
 * Tests the undo history and the tick broadcast. UndoHistory records actions that push their own
 * id when undone, sets idleness by hand and calls undoMgr.tick directly. Milestones closing a step
 * by size or idle time, merged and uncounted actions, queued undo requests and the many-undoes
 * trophy are then all checked through the ids in undone. TickBroadcast checks how subscribers join
 * and leave, including from inside a tick.
 */
#include "WorldTestSupport.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

// The undo history on its own: each recorded action notes its number when it is undone.
class UndoHistory : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        buildRows(emptyRows());
        // init resets the history for each test. setIdle(true) lets the later ticks count toward
        // closing a step and carry out queued undoes.
        undoMgr.init();
        undoMgr.setIdle(true);
        undone.clear();
    }

    void record(int id, bool merge = false, bool dontCount = false) {
        // Each action's callback appends its id, so undone lists the order in which actions were
        // reverted.
        undoMgr.addAction(UndoAction([this, id] { undone.push_back(id); }, dontCount), merge);
    }
    void idleTicks(int n) {
        for (int i = 0; i < n; ++i)
            undoMgr.tick();
    }
    // Counts the actions in the history that are flagged as milestones.
    int milestones() const {
        int n = 0;
        for (const auto& action : undoMgr.actions)
            n += action.isMilestoneObject ? 1 : 0;
        return n;
    }

    UndoMgr& undoMgr = UndoMgr::getInstance();
    std::vector<int> undone;
};

TEST_F(UndoHistory, MilestonesCloseStepsBySizeAndIdleTime) {
    struct Case {
        int actions;
        int idleTicks;
        bool closed;
    };
    // A step of six or more actions closes after one idle tick. A step of two to five closes after
    // 60 idle ticks, and a lone action stays open even after 500.
    const Case cases[] = {
        {6, 1, true},  {9, 1, true},  {5, 1, false},  {5, 59, false},
        {5, 60, true}, {2, 60, true}, {2, 59, false}, {1, 500, false},
    };
    for (const Case& c : cases) {
        undoMgr.init();
        // Actions are recorded while busy, so no tick can close the step before all of them are
        // in.
        undoMgr.setIdle(false);
        for (int i = 0; i < c.actions; ++i)
            record(i);
        undoMgr.setIdle(true);
        idleTicks(c.idleTicks);
        EXPECT_EQ(milestones(), c.closed ? 1 : 0)
            << c.actions << " actions, " << c.idleTicks << " idle ticks";
    }
}

TEST_F(UndoHistory, BusyTicksDoNotCountTowardTheIdleWait) {
    undoMgr.setIdle(false);
    record(1);
    record(2);
    // Ticks while busy do not count, so the 60 idle ticks start only after setIdle(true).
    idleTicks(100);
    EXPECT_EQ(milestones(), 0);
    undoMgr.setIdle(true);
    idleTicks(59);
    EXPECT_EQ(milestones(), 0);
    idleTicks(1);
    EXPECT_EQ(milestones(), 1);
}

TEST_F(UndoHistory, AnUndoRevertsBackToThePreviousMilestoneNewestFirst) {
    for (int i = 1; i <= 6; ++i)
        record(i);
    idleTicks(1);
    record(7);
    record(8);
    idleTicks(60);
    // The undo runs on the next idle tick, newest first, and stops at the milestone that closed
    // actions 1 to 6.
    undoMgr.undo();
    idleTicks(1);
    EXPECT_EQ(undone, (std::vector<int>{8, 7}));
    // The step below is closed again and undone whole by the next request.
    EXPECT_TRUE(undoMgr.actions.back().isMilestoneObject);
    undoMgr.undo();
    idleTicks(1);
    EXPECT_EQ(undone, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(undoMgr.actions.empty());
}

TEST_F(UndoHistory, AnOpenStepIsUndoneDownToTheMilestoneBelowIt) {
    for (int i = 1; i <= 6; ++i)
        record(i);
    idleTicks(1);
    // A single action after a closed step is undone alone, which leaves six actions plus their
    // milestone.
    record(7);
    undoMgr.undo();
    idleTicks(1);
    EXPECT_EQ(undone, std::vector<int>{7});
    EXPECT_EQ(undoMgr.actions.size(), 7u);
    EXPECT_TRUE(undoMgr.actions.back().isMilestoneObject);
}

TEST_F(UndoHistory, MergedActionsReopenTheStepJustClosed) {
    for (int i = 1; i <= 6; ++i)
        record(i);
    idleTicks(1);
    // merge set to true removes the milestone just added. The open count becomes 7, and one undo
    // reverts all seven actions.
    record(7, true);
    EXPECT_EQ(milestones(), 0);
    EXPECT_EQ(undoMgr.actionsSinceLastMilestone, 7);
    undoMgr.undo();
    idleTicks(1);
    EXPECT_EQ(undone, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(UndoHistory, UncountedActionsNeverCloseAStepAlone) {
    for (int i = 1; i <= 6; ++i)
        record(i);
    idleTicks(1);
    // dontCount set to true records the action without raising the open count, so 200 idle ticks
    // never close a step for it.
    record(100, false, true);
    idleTicks(200);
    EXPECT_EQ(undoMgr.actionsSinceLastMilestone, 0);
    undoMgr.undo();
    idleTicks(1);
    // Only the switch comes back; the step before it stays.
    EXPECT_EQ(undone, std::vector<int>{100});
    EXPECT_EQ(undoMgr.actions.size(), 7u);
}

TEST_F(UndoHistory, ASingleCountedActionJoinsTheNextStep) {
    record(1);
    // Idle time does not close a single action, so the next three actions join it and one undo
    // reverts all four.
    idleTicks(200);
    for (int i = 2; i <= 4; ++i)
        record(i);
    undoMgr.undo();
    idleTicks(1);
    EXPECT_EQ(undone, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(UndoHistory, RequestsWaitForAnIdleWorldAndCollapse) {
    for (int i = 1; i <= 3; ++i)
        record(i);
    undoMgr.setIdle(false);
    // Both requests are only counted while busy. The first idle tick settles them, reverting the
    // three open actions once and clearing undoRequested.
    undoMgr.undo();
    undoMgr.undo();
    idleTicks(5);
    EXPECT_TRUE(undone.empty());
    EXPECT_EQ(undoMgr.howManyUndoes, 2);
    undoMgr.setIdle(true);
    idleTicks(1);
    EXPECT_EQ(undone, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(undoMgr.undoRequested);
}

TEST_F(UndoHistory, TheTwentiethRequestOfALevelFiresTheTrophyOnceOutsideTheEditor) {
    // Twenty-five requests fire MANY_UNDOES once. After init with the editor flag set, the count
    // stays at 1.
    for (int i = 0; i < 25; ++i)
        undoMgr.undo();
    EXPECT_EQ(services->count("MANY_UNDOES"), 1);
    undoMgr.init();
    services->editor = true;
    for (int i = 0; i < 25; ++i)
        undoMgr.undo();
    EXPECT_EQ(services->count("MANY_UNDOES"), 1);
}

TEST_F(UndoHistory, MilestonesAreNeverFirstNorDoubled) {
    // A milestone on an empty history is dropped, and so is a milestone added right after another
    // one.
    undoMgr.addMilestone();
    EXPECT_TRUE(undoMgr.actions.empty());
    record(1);
    undoMgr.addMilestone();
    undoMgr.addMilestone();
    EXPECT_EQ(undoMgr.actions.size(), 2u);
    // An undo of an empty history consumes the request.
    undoMgr.init();
    undoMgr.undo();
    idleTicks(1);
    EXPECT_FALSE(undoMgr.undoRequested);
    EXPECT_TRUE(undoMgr.actions.empty());
}

TEST_F(UndoHistory, EmptyingTheHistoryKeepsTheOpenCount) {
    for (int i = 1; i <= 3; ++i)
        record(i);
    // Undoing every action leaves actionsSinceLastMilestone at 3 rather than resetting it.
    undoMgr.undo();
    idleTicks(1);
    EXPECT_TRUE(undoMgr.actions.empty());
    EXPECT_EQ(undoMgr.actionsSinceLastMilestone, 3);
}

// Logs its name on each tick and then runs the optional onTick hook. This lets a test subscribe or
// unsubscribe from inside a pass.
class RecordingSubscriber : public TickSubscriber {
  public:
    RecordingSubscriber(std::vector<char>& log, char name) : log_(log), name_(name) {}
    void tick() override {
        log_.push_back(name_);
        if (onTick) onTick();
    }
    std::function<void()> onTick;

  private:
    // Held by reference, so the vector must outlive the subscriber.
    std::vector<char>& log_;
    char name_;
};

TEST(TickBroadcast, SubscribersAreKeptOnceAndLeaveSafelyDuringThePass) {
    Tick& broadcast = Tick::getInstance();
    broadcast.reset();
    std::vector<char> ticked;
    RecordingSubscriber a(ticked, 'A'), b(ticked, 'B'), c(ticked, 'C'), d(ticked, 'D');
    // Subscribing the same object twice keeps one entry, and unsubscribing one that never joined
    // changes nothing.
    broadcast.subscribe(&a);
    broadcast.subscribe(&a);
    EXPECT_EQ(broadcast.subscribers().size(), 1u);
    broadcast.unsubscribe(&c);
    EXPECT_EQ(broadcast.subscribers().size(), 1u);

    broadcast.subscribe(&b);
    broadcast.subscribe(&c);
    // b leaves during the pass but is still logged this time. c adds d, which is ticked in the
    // same pass, and then clears its hook so d is added only once.
    b.onTick = [&] { broadcast.unsubscribe(&b); };
    c.onTick = [&] {
        broadcast.subscribe(&d);
        c.onTick = nullptr;
    };
    broadcast.sendTick();
    EXPECT_EQ(ticked, (std::vector<char>{'A', 'B', 'C', 'D'}));
    ticked.clear();
    broadcast.sendTick();
    EXPECT_EQ(ticked, (std::vector<char>{'A', 'C', 'D'}));

    // The last subscriber leaving itself ends the pass.
    d.onTick = [&] { broadcast.unsubscribe(&d); };
    ticked.clear();
    broadcast.sendTick();
    // d is still logged on the pass in which it leaves, and A and C remain subscribed.
    EXPECT_EQ(ticked, (std::vector<char>{'A', 'C', 'D'}));
    EXPECT_EQ(broadcast.subscribers().size(), 2u);
    broadcast.reset();
    EXPECT_TRUE(broadcast.subscribers().empty());
}

}  // namespace
}  // namespace world_test
