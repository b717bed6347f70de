/*
 * Exercises Stage, the root of a display tree of Sprites. The tests cover hit testing by drawn
 * fill and transform, and mouse and key events sent to a target and bubbled through its parents to
 * the stage. They also cover over, out and roll events as the pointer moves, the hand cursor,
 * show-all letterboxing between window and canvas, and requests for resize and display state.
 * Shapes come from square. StageFixture gives each test a fresh 1280x800 stage and a log that
 * listen fills with "type:name" strings in the order events are heard.
 */
#include "platform/Stage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

// The rectangle starts at the sprite's local origin, so in its parent it covers (x, y) to (x +
// size, y + size); hit testing goes by this filled area.
SpritePtr square(const std::string& name, double x, double y, double size) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x00ff00);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

struct StageFixture : ::testing::Test {
    Stage stage{1280, 800};
    std::vector<std::string> log;

    // Records "type:node" for each event a node hears (as current target).
    void listen(const SpritePtr& s, std::initializer_list<const char*> types) {
        for (const char* type : types) {
            // Capturing the raw pointer rather than the shared_ptr keeps a listener from owning
            // the node it is stored on.
            Sprite* raw = s.get();
            s->addEventListener(
                type, [this, raw](Event& e) { log.push_back(e.type + ":" + raw->name()); });
        }
    }
};

TEST_F(StageFixture, HitTestFindsTheTopmostNodeThatTakesTheMouse) {
    auto back = stage.root()->addChild(square("back", 0, 0, 100));
    auto front = stage.root()->addChild(square("front", 50, 50, 100));
    // Children added later lie on top: (75, 75) is inside both squares and finds front, while (25,
    // 25) is inside back alone.
    EXPECT_EQ(stage.hitTestTop(75, 75), front.get());
    EXPECT_EQ(stage.hitTestTop(25, 25), back.get());
    EXPECT_EQ(stage.hitTestTop(500, 500), nullptr);

    // Invisible and mouse-disabled nodes are passed over, and the search falls through to the node
    // below.
    front->setVisible(false);
    EXPECT_EQ(stage.hitTestTop(75, 75), back.get());
    front->setVisible(true);
    front->setMouseEnabled(false);
    EXPECT_EQ(stage.hitTestTop(75, 75), back.get());
}

TEST_F(StageFixture, ChildrenAreHitBeforeTheirParentUnlessMouseChildrenIsOff) {
    auto panel = stage.root()->addChild(square("panel", 0, 0, 200));
    auto button = panel->addChild(square("button", 10, 10, 20));
    EXPECT_EQ(stage.hitTestTop(15, 15), button.get());
    EXPECT_EQ(stage.hitTestTop(150, 150), panel.get());
    panel->setMouseChildren(false);
    EXPECT_EQ(stage.hitTestTop(15, 15), panel.get());
    // Switched off both ways, the whole group lets the mouse through.
    stage.root()->addChildAt(square("under", 0, 0, 300), 0);
    // With mouseEnabled and mouseChildren both off, neither panel nor button can be hit, so (15,
    // 15) reaches under.
    panel->setMouseEnabled(false);
    EXPECT_EQ(stage.hitTestTop(15, 15)->name(), "under");
    // A parent that takes no mouse still lets its children take it.
    panel->setMouseChildren(true);
    EXPECT_EQ(stage.hitTestTop(15, 15), button.get());
    EXPECT_EQ(stage.hitTestTop(150, 150)->name(), "under");
}

TEST_F(StageFixture, HitTestFollowsTransformsAndFilledAreas) {
    auto ring = std::make_shared<Sprite>();
    ring->setName("ring");
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(0, 0, 50);
    ring->graphics().drawCircle(0, 0, 25);  // a hole, by the even-odd rule
    ring->graphics().endFill();
    ring->setX(400);
    ring->setY(300);
    // With scaleX -2, stage x is 400 minus twice the local x, so the ring spans stage x 300 to 500
    // but only 250 to 350 in y.
    ring->setScaleX(-2);
    stage.root()->addChild(ring);
    // The centre lies in the hole, so nothing is hit even though the point is inside the ring's
    // bounds.
    EXPECT_EQ(stage.hitTestTop(400, 300), nullptr);
    EXPECT_EQ(stage.hitTestTop(330, 300), ring.get());  // local x 35, mirrored and doubled
    // Stage y 260 is local y -40, between the radii 25 and 50.
    EXPECT_EQ(stage.hitTestTop(400, 260), ring.get());
    EXPECT_EQ(stage.hitTestTop(400, 240), nullptr);  // above: scaleY is 1
}

TEST_F(StageFixture, MouseEventsBubbleWithStageAndLocalCoordinates) {
    auto panel = stage.root()->addChild(square("panel", 100, 100, 200));
    auto button = panel->addChild(square("button", 10, 20, 50));
    std::vector<std::string> seen;
    auto record = [&](Sprite* node) {
        node->addEventListener(MouseEvent::MOUSE_DOWN, [&seen, node, &button](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            // The target stays the button at every step, while currentTarget moves up through each
            // node that hears the event.
            EXPECT_EQ(e.target, button.get());
            EXPECT_EQ(e.currentTarget, node);
            EXPECT_DOUBLE_EQ(m.stageX, 115);
            seen.push_back(node->name() + " " + std::to_string(int(m.localX)) + "," +
                           std::to_string(int(m.localY)));
        });
    };
    record(button.get());
    record(panel.get());
    stage.addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        EXPECT_EQ(e.currentTarget, &stage);
        seen.push_back("stage");
    });
    // The button sits at stage (110, 120), so this point is local (5, 5) on the button and (15,
    // 25) on the panel, and the stage hears it last.
    stage.mouseDown(115, 125);
    EXPECT_EQ(seen, (std::vector<std::string>{"button 5,5", "panel 15,25", "stage"}));
    // No mouseUp follows, so the button stays down.
    EXPECT_TRUE(stage.isMouseDown());
}

TEST_F(StageFixture, ClickNeedsDownAndUpOnTheSameTarget) {
    auto a = stage.root()->addChild(square("a", 0, 0, 50));
    auto b = stage.root()->addChild(square("b", 100, 0, 50));
    listen(a, {MouseEvent::CLICK, MouseEvent::MOUSE_UP});
    listen(b, {MouseEvent::CLICK, MouseEvent::MOUSE_UP});
    // Down on a, up on b: b hears only its mouseUp, and no node gets a click.
    stage.mouseDown(10, 10);
    stage.mouseUp(110, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp:b"}));
    log.clear();
    stage.mouseDown(110, 10);
    // Down and up at different points of the same node still make a click, heard after the
    // mouseUp.
    stage.mouseUp(120, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp:b", "click:b"}));
}

TEST_F(StageFixture, AHandlerMayRemoveTheTargetMidBubble) {
    auto panel = stage.root()->addChild(square("panel", 0, 0, 100));
    auto button = panel->addChild(square("button", 0, 0, 10));
    listen(panel, {MouseEvent::CLICK});
    Sprite* raw = button.get();
    // The handler removes the button and releases its last owner during the button's own click.
    // The dispatch must still go on to panel, which hears the click once.
    button->addEventListener(MouseEvent::CLICK, [&, raw](Event&) {
        panel->removeChild(raw);
        button.reset();  // the last owner goes
    });
    stage.mouseDown(5, 5);
    stage.mouseUp(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"click:panel"}));
}

TEST_F(StageFixture, RollEventsGoToEachNodeEnteredOrLeft) {
    auto outerA = stage.root()->addChild(square("A", 0, 0, 100));
    auto innerA = outerA->addChild(square("a", 10, 10, 20));
    auto outerB = stage.root()->addChild(square("B", 200, 0, 100));
    // Each of the three nodes logs all four types, so the log interleaves bubbling over/out events
    // with per-node roll events in dispatch order.
    const std::initializer_list<const char*> types = {
        MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT};
    for (const auto& s : {outerA, innerA, outerB})
        listen(s, types);

    stage.mouseMove(15, 15);  // onto a, inside A
    EXPECT_EQ(log,
              (std::vector<std::string>{"rollOver:A", "rollOver:a", "mouseOver:a", "mouseOver:A"}));
    log.clear();
    stage.mouseMove(50, 50);  // off a, still in A: A hears the bubbling out and over only
    EXPECT_EQ(log,
              (std::vector<std::string>{"mouseOut:a", "mouseOut:A", "rollOut:a", "mouseOver:A"}));
    log.clear();
    stage.mouseMove(55, 55);  // same target: nothing
    EXPECT_TRUE(log.empty());
    stage.mouseMove(250, 50);
    // Going straight from A to B: mouseOut and rollOut for the node left, then rollOver before
    // mouseOver for the node entered.
    EXPECT_EQ(log,
              (std::vector<std::string>{"mouseOut:A", "rollOut:A", "rollOver:B", "mouseOver:B"}));
    log.clear();
    stage.mouseMove(900, 700);  // onto the bare stage
    // The bare stage is entered as no node, so only the events for leaving B appear.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut:B", "rollOut:B"}));
}

TEST_F(StageFixture, TheHandCursorFollowsSpritesInButtonMode) {
    auto button = stage.root()->addChild(square("button", 0, 0, 100));
    auto label = button->addChild(square("label", 10, 10, 20));
    auto plain = stage.root()->addChild(square("plain", 200, 0, 100));
    button->setButtonMode(true);
    struct Case {
        double x;
        bool useHand;
        bool wanted;
    };
    const Case cases[] = {
        {50, true, true},    // on the button itself
        {15, true, true},    // on a child of it
        {250, true, false},  // on a sprite without button mode
        {900, true, false},  // on the bare stage
        {50, false, false},  // button mode without the hand cursor
    };
    for (const Case& c : cases) {
        button->setUseHandCursor(c.useHand);
        // y follows x inside the first 100 pixels and is 50 elsewhere: (15, 15) lands on label,
        // (250, 50) on plain and (900, 50) on no node.
        stage.mouseMove(c.x, c.x < 100 ? c.x : 50);
        EXPECT_EQ(stage.handCursorWanted(), c.wanted) << c.x << " " << c.useHand;
    }
}

TEST_F(StageFixture, ShowAllLetterboxesTheCanvas) {
    struct Case {
        StageAlign align;
        int w, h;
        double scale, tx, ty;
    };
    // Show-all scales by the smaller of w/1280 and h/800 and places the free space by align.
    // 1920x800 gives scale 1 with 640 spare, 320 each side. 640x800 gives 0.5, a 400-tall canvas
    // and ty 200 when centred. 1920x1000 gives 1.25, a 1600-wide canvas and tx 160 when centred.
    const Case cases[] = {
        {StageAlign::TOP, 1280, 800, 1, 0, 0},
        {StageAlign::TOP, 1920, 800, 1, 320, 0},      // wide window: bars at the sides
        {StageAlign::TOP, 640, 800, 0.5, 0, 0},       // tall window: canvas at the top
        {StageAlign::CENTER, 640, 800, 0.5, 0, 200},  // ... or in the middle
        {StageAlign::TOP_LEFT, 1920, 1000, 1.25, 0, 0},
        {StageAlign::CENTER, 1920, 1000, 1.25, 160, 0},
    };
    stage.setScaleMode(StageScaleMode::SHOW_ALL);
    for (const Case& c : cases) {
        stage.setAlign(c.align);
        stage.resize(c.w, c.h);
        Matrix m = stage.canvasToWindow();
        EXPECT_DOUBLE_EQ(m.a, c.scale);
        EXPECT_DOUBLE_EQ(m.d, c.scale);
        EXPECT_DOUBLE_EQ(m.tx, c.tx);
        EXPECT_DOUBLE_EQ(m.ty, c.ty);
    }
    // The mouse in window pixels lands on the canvas.
    stage.setAlign(StageAlign::TOP);
    stage.resize(1920, 800);
    // Window x 960 less the 320 bar, at scale 1, is canvas x 640.
    Point p = stage.windowToCanvas(320 + 640, 400);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_DOUBLE_EQ(p.y, 400);
    auto hit = stage.root()->addChild(square("s", 0, 0, 10));
    // mouseMove takes window pixels: 325 becomes canvas x 5, inside the 10-pixel square at the
    // canvas origin.
    stage.mouseMove(325, 5);
    EXPECT_EQ(stage.mousePosition().x, 5);
    EXPECT_EQ(stage.hitTestTop(stage.mousePosition().x, stage.mousePosition().y), hit.get());

    stage.setScaleMode(StageScaleMode::NO_SCALE);
    stage.setAlign(StageAlign::TOP_LEFT);
    // No resize follows, so canvasToWindow must reflect the mode and align set last: scale 1 and
    // no offset in the 1920x800 window.
    Matrix m = stage.canvasToWindow();
    EXPECT_DOUBLE_EQ(m.a, 1);
    EXPECT_DOUBLE_EQ(m.tx, 0);
}

TEST_F(StageFixture, ResizeAndDisplayStateRequests) {
    int resizes = 0;
    stage.addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    StageDisplayState asked = StageDisplayState::NORMAL;
    stage.onDisplayStateRequest = [&](StageDisplayState s) { asked = s; };
    // The request goes to onDisplayStateRequest, and displayState reports it at once.
    stage.setDisplayState(StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(asked, StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN);
    // One resize dispatches RESIZE once and sets the stage size to the window size.
    stage.resize(1920, 1080);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.stageWidth(), 1920);
    EXPECT_EQ(stage.stageHeight(), 1080);
    EXPECT_EQ(Stage::current(), &stage);
}

TEST_F(StageFixture, KeysGoToTheFocusAndBubbleToTheStage) {
    std::vector<std::string> seen;
    stage.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back("stage " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode));
    });
    stage.addEventListener(KeyboardEvent::KEY_UP, [&](Event&) { seen.push_back("up"); });
    // With no focus, keys go straight to the stage; 'a' arrives as charCode 97.
    stage.keyDown(65, 'a');
    stage.keyUp(65, 'a');
    auto field = stage.root()->addChild(square("f", 0, 0, 1));
    field->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { seen.push_back("field"); });
    // Once a node has focus it hears keyDown first, and the event then bubbles to the stage.
    stage.setFocus(field.get());
    stage.keyDown(13, 13);
    EXPECT_EQ(seen, (std::vector<std::string>{"stage 65 97", "up", "field", "stage 13 13"}));
}

TEST_F(StageFixture, ModifierKeysShowInMouseEvents) {
    auto s = stage.root()->addChild(square("s", 0, 0, 10));
    bool shift = false;
    int delta = 0;
    s->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) {
        shift = static_cast<MouseEvent&>(e).shiftKey;
        delta = static_cast<MouseEvent&>(e).delta;
    });
    // Key 16 held between keyDown and keyUp sets shiftKey on mouse events; the wheel delta passes
    // through with its sign.
    stage.keyDown(16, 0);
    stage.mouseWheel(5, 5, -2);
    EXPECT_TRUE(shift);
    EXPECT_EQ(delta, -2);
    stage.keyUp(16, 0);
    stage.mouseWheel(5, 5, 1);
    EXPECT_FALSE(shift);
}

}  // namespace
}  // namespace platform
