/*
 * Routes input into the display tree. Window coordinates become canvas coordinates by scale mode
 * and alignment. hitTestTop finds the topmost node taking the mouse, and dispatchAlongChain sends
 * the event from that node up through its parents. The chain under the pointer is kept as weak
 * references, and out, roll and over events are sent as it changes. mouseDown remembers its target
 * so that mouseUp can decide on a click.
 */
#include "platform/Stage.h"

#include <algorithm>
#include <utility>

#include "platform/KeyCodes.h"
#include "platform/System.h"

namespace platform {

Stage* Stage::current_ = nullptr;

namespace {

bool contentHit(const DisplayObject& node, const Matrix& m, double cx, double cy) {
    // A singular matrix (zero scale on an axis) has no inverse, so nothing can be under the point.
    if (m.a * m.d - m.b * m.c == 0) return false;
    Point local = m.inverted().apply(cx, cy);
    return node.hitTestContent(local.x, local.y);
}

// Topmost node under the point that takes the mouse: children before their parent's own
// drawing, later children first.
DisplayObject* hitNode(DisplayObject& node, const Matrix& m, double cx, double cy) {
    if (!node.visible()) return nullptr;
    if (DisplayObjectContainer* cont = node.asContainer()) {
        if (!cont->mouseChildren()) {
            // The whole subtree's drawing counts for the container itself.
            if (!cont->mouseEnabled()) return nullptr;
            return node.hitTestPoint(cx, cy, true) ? &node : nullptr;
        }
        const auto& kids = cont->children();
        // Counting down with i-- > 0 stops after index 0 without unsigned wrap-around, and the
        // last child drawn is tested first.
        for (size_t i = kids.size(); i-- > 0;) {
            DisplayObject& child = *kids[i];
            if (DisplayObject* t = hitNode(child, m.concat(child.matrix()), cx, cy)) return t;
        }
    }
    // Reached only when no child took the point, so a container's own drawing lies below its
    // children.
    if (node.mouseEnabled() && contentHit(node, m, cx, cy)) return &node;
    return nullptr;
}

std::vector<std::weak_ptr<DisplayObject>> chainBelowStage(DisplayObject* target) {
    std::vector<std::weak_ptr<DisplayObject>> chain;
    // Stops at the first node without a parent and leaves it out; for a node on the stage, that is
    // the stage itself. A null target gives an empty chain.
    for (DisplayObject* n = target; n && n->parent(); n = n->parent()) {
        chain.push_back(n->weak_from_this());
    }
    return chain;
}

bool chainHas(const std::vector<std::weak_ptr<DisplayObject>>& chain, const DisplayObject* node) {
    return std::any_of(chain.begin(), chain.end(),
                       [node](const auto& w) { return w.lock().get() == node; });
}

}  // namespace

Stage::Stage(int canvasWidth, int canvasHeight)
    : canvasWidth_(canvasWidth),
      canvasHeight_(canvasHeight),
      stageWidth_(canvasWidth),
      stageHeight_(canvasHeight) {
    stage_ = this;
    current_ = this;
    root_ = std::make_shared<Sprite>();
    addChild(root_);
}

Stage::~Stage() {
    if (current_ == this) current_ = nullptr;
    focus_ = nullptr;
    // Shutdown: the nodes leave without events, as nothing should run while the program ends.
    auto detach = [](auto& self, DisplayObject& node) -> void {
        node.stage_ = nullptr;
        if (const DisplayObjectContainer* c = node.asContainer()) {
            for (const auto& child : c->children())
                self(self, *child);
        }
    };
    for (const auto& child : children())
        detach(detach, *child);
    stage_ = nullptr;
}

Stage* Stage::current() {
    return current_;
}

void Stage::setAlign(StageAlign a) {
    align_ = a;
}
void Stage::setScaleMode(StageScaleMode m) {
    scaleMode_ = m;
}

void Stage::setDisplayState(StageDisplayState s) {
    displayState_ = askedDisplayState_ = s;
    if (onDisplayStateRequest) onDisplayStateRequest(s);
}

Matrix Stage::canvasToWindow() const {
    double scale = 1;
    // SHOW_ALL fits the whole canvas and keeps its shape: an 800x600 canvas in a 1000x600 window
    // gives min(1.25, 1) = 1, leaving 200 spare across, so a centred tx is 100.
    if (scaleMode_ == StageScaleMode::SHOW_ALL && canvasWidth_ > 0 && canvasHeight_ > 0) {
        scale = std::min(double(stageWidth_) / canvasWidth_, double(stageHeight_) / canvasHeight_);
    }
    double spareX = stageWidth_ - canvasWidth_ * scale;
    double spareY = stageHeight_ - canvasHeight_ * scale;
    Matrix m;
    m.a = m.d = scale;
    // Any alignment but TOP_LEFT centres across; only CENTER also centres down.
    if (align_ != StageAlign::TOP_LEFT) m.tx = spareX / 2;
    if (align_ == StageAlign::CENTER) m.ty = spareY / 2;
    return m;
}

Point Stage::windowToCanvas(double windowX, double windowY) const {
    return canvasToWindow().inverted().apply(windowX, windowY);
}

void Stage::setFocus(DisplayObject* f) {
    // The stage itself, or null, is always accepted. Any other node must be on this stage, or the
    // focus is cleared with a warning.
    if (f && f != this && f->stage() != this) {
        warn("setFocus: only the stage or a node on it can take the keyboard focus");
        f = nullptr;
    }
    focus_ = f;
}

void Stage::resize(int width, int height) {
    // Negative sizes clamp to 0, and RESIZE is sent even when the size is unchanged.
    stageWidth_ = std::max(width, 0);
    stageHeight_ = std::max(height, 0);
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::dispatchEnterFrame() {
    EventDispatcher::broadcastEnterFrame();
}

void Stage::dispatchAlongChain(Event& e, DisplayObject* target, bool bubbles) {
    // Kept alive for the whole walk: a handler may remove (and so free) any node of the chain.
    std::vector<std::pair<DisplayObject*, DisplayObjectPtr>> chain;
    // With no target, the stage is the target. Without bubbling, only the target is in the chain.
    for (DisplayObject* n = target ? target : this; n; n = n->parent()) {
        chain.emplace_back(n, n->weak_from_this().lock());
        if (!bubbles) break;
    }
    // The first entry is the target. Each node then gets the same event, with local coordinates
    // worked out for that node.
    e.target = chain.front().first;
    auto* mouse = dynamic_cast<MouseEvent*>(&e);
    for (auto& [node, hold] : chain) {
        if (mouse) {
            Point local = node->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = local.x;
            mouse->localY = local.y;
        }
        node->dispatchEvent(e);
    }
}

void Stage::trackModifier(int keyCode, bool down) {
    if (keyCode == keys::KEY_SHIFT) shiftDown_ = down;
    if (keyCode == keys::KEY_CONTROL) ctrlDown_ = down;
}

void Stage::keyDown(int keyCode, int charCode) {
    trackModifier(keyCode, true);
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    // Keys go to the focused node and bubble up to the stage; with no focus, the stage alone gets
    // them.
    dispatchAlongChain(e, focus_, true);
}

void Stage::keyUp(int keyCode, int charCode) {
    trackModifier(keyCode, false);
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode);
    dispatchAlongChain(e, focus_, true);
}

void Stage::dispatchMouse(const char* type, DisplayObject* target, Point canvas, int delta) {
    MouseEvent e(type, canvas.x, canvas.y);
    e.buttonDown = mouseDown_;
    e.shiftKey = shiftDown_;
    e.ctrlKey = ctrlDown_;
    e.delta = delta;
    bool rolls = e.type == MouseEvent::ROLL_OVER || e.type == MouseEvent::ROLL_OUT;
    // Roll events reach only their own node; all other mouse events bubble.
    e.bubbles = !rolls;
    dispatchAlongChain(e, target, e.bubbles);
}

DisplayObject* Stage::hitTestTop(double canvasX, double canvasY) const {
    const auto& kids = children();
    for (size_t i = kids.size(); i-- > 0;) {
        // The stage's own matrix is not applied: hits are in canvas coordinates, starting from
        // each top-level child's matrix.
        DisplayObject& child = *kids[i];
        if (DisplayObject* t = hitNode(child, child.matrix(), canvasX, canvasY)) return t;
    }
    return nullptr;
}

void Stage::updateMouseOver(DisplayObject* target, double cx, double cy) {
    // Worked out afresh on every move, as nodes may have moved under a still mouse.
    DisplayObjectPtr old = overChain_.empty() ? nullptr : overChain_.front().lock();
    auto newChain = chainBelowStage(target);
    // Replaced before any event is sent, so a handler asking the stage already sees the chain now
    // under the pointer.
    auto oldChain = std::exchange(overChain_, newChain);
    Point at{cx, cy};
    // Moving from a button inside panel A to panel B, both under root, sends mouseOut to the
    // button, rollOut to the button then A, rollOver to B, then mouseOver to B.
    if (old && old.get() != target) dispatchMouse(MouseEvent::MOUSE_OUT, old.get(), at);
    // Innermost first out of the nodes left, outermost first into the nodes entered.
    for (const auto& w : oldChain) {
        DisplayObjectPtr n = w.lock();
        if (n && !chainHas(newChain, n.get())) dispatchMouse(MouseEvent::ROLL_OUT, n.get(), at);
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        DisplayObjectPtr n = it->lock();
        if (n && !chainHas(oldChain, n.get())) dispatchMouse(MouseEvent::ROLL_OVER, n.get(), at);
    }
    DisplayObjectPtr now = newChain.empty() ? nullptr : newChain.front().lock();
    if (now && now.get() != old.get()) dispatchMouse(MouseEvent::MOUSE_OVER, now.get(), at);
}

bool Stage::handCursorWanted() const {
    for (const auto& weak : overChain_) {
        // Any sprite from the hovered node up, not only the node itself, can ask for the hand.
        const auto* sprite = dynamic_cast<const Sprite*>(weak.lock().get());
        if (sprite && sprite->buttonMode() && sprite->useHandCursor()) return true;
    }
    return false;
}

void Stage::mouseMove(double windowX, double windowY) {
    mouseCanvas_ = windowToCanvas(windowX, windowY);
    DisplayObject* hit = hitTestTop(mouseCanvas_.x, mouseCanvas_.y);
    // Keeps the hit node alive while the handlers of the out and over events may remove it.
    DisplayObjectPtr hold = hit ? hit->weak_from_this().lock() : nullptr;
    updateMouseOver(hit, mouseCanvas_.x, mouseCanvas_.y);
    dispatchMouse(MouseEvent::MOUSE_MOVE, hit, mouseCanvas_);
}

void Stage::mouseDown(double windowX, double windowY) {
    mouseCanvas_ = windowToCanvas(windowX, windowY);
    mouseDown_ = true;
    DisplayObject* hit = hitTestTop(mouseCanvas_.x, mouseCanvas_.y);
    DisplayObjectPtr hold = hit ? hit->weak_from_this().lock() : nullptr;
    downTarget_ = hold;
    // A press on empty canvas counts as a press on the stage, so releasing there also clicks.
    downOnStage_ = hit == nullptr;
    dispatchMouse(MouseEvent::MOUSE_DOWN, hit, mouseCanvas_);
}

void Stage::mouseUp(double windowX, double windowY) {
    mouseCanvas_ = windowToCanvas(windowX, windowY);
    mouseDown_ = false;
    DisplayObject* hit = hitTestTop(mouseCanvas_.x, mouseCanvas_.y);
    DisplayObjectPtr hold = hit ? hit->weak_from_this().lock() : nullptr;
    // A click needs the release over the same node as the press, or both on the stage. downTarget_
    // is weak, so a node freed in between gives no click.
    bool sameTarget = hit ? downTarget_.lock() == hold : downOnStage_;
    downTarget_.reset();
    downOnStage_ = false;
    dispatchMouse(MouseEvent::MOUSE_UP, hit, mouseCanvas_);
    if (sameTarget) dispatchMouse(MouseEvent::CLICK, hit, mouseCanvas_);
}

void Stage::mouseWheel(double windowX, double windowY, int delta) {
    mouseCanvas_ = windowToCanvas(windowX, windowY);
    DisplayObject* hit = hitTestTop(mouseCanvas_.x, mouseCanvas_.y);
    DisplayObjectPtr hold = hit ? hit->weak_from_this().lock() : nullptr;
    dispatchMouse(MouseEvent::MOUSE_WHEEL, hit, mouseCanvas_, delta);
}

}  // namespace platform
