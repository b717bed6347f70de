/*
 * Keeps a node's position, scale, rotation and skew, and builds its local matrix from them lazily.
 * The scale and rotation setters mark the cached linear part stale, while x and y are copied in on
 * each read. setMatrix goes the other way and splits a matrix back into those properties. Bounds,
 * global conversions and hit tests chain local matrices up through the parents, filter and colour
 * changes bump the content version, and setStage sends the removal and addition events and clears
 * focus from a node that leaves.
 */
#include "platform/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/DisplayObjectContainer.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Exact sine and cosine at quarter turns, so a node turned by 90 degrees stays axis-aligned.
void sinCosDegrees(double degrees, double& s, double& c) {
    double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        static constexpr double kSin[4] = {0, 1, 0, -1};
        static constexpr double kCos[4] = {1, 0, -1, 0};
        // Example: -90 gives turns -1, so q = fmod(-1 + 4, 4) = 3, which reads sin -1 and cos 0
        // from the tables.
        int q = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        s = kSin[q];
        c = kCos[q];
        return;
    }
    double r = degrees * std::numbers::pi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

// Into (-180, 180], as rotations read back.
double normaliseDegrees(double degrees) {
    // A non-finite angle reads back as 0.
    if (!std::isfinite(degrees)) return 0;
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign of degrees, so r first lands in (-360, 360): 540 gives 180, which is
    // kept, and -180 becomes 180.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

}  // namespace

int DisplayObject::liveCount_ = 0;

DisplayObject::DisplayObject() {
    ++liveCount_;
}

DisplayObject::~DisplayObject() {
    --liveCount_;
    // A node destroyed while it has focus must not leave the stage pointing at it.
    if (stage_ && stage_->focus() == this) stage_->setFocus(nullptr);
}

// Position is not part of the cached matrix, so setting it leaves matrixValid_ alone.
void DisplayObject::setX(double v) {
    x_ = v;
}
void DisplayObject::setY(double v) {
    y_ = v;
}

void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    matrixValid_ = false;
}

void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    matrixValid_ = false;
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = normaliseDegrees(degrees);
    matrixValid_ = false;
}

void DisplayObject::setAlpha(double v) {
    alpha_ = v;
}
void DisplayObject::setVisible(bool v) {
    visible_ = v;
}

Matrix DisplayObject::matrix() const {
    if (!matrixValid_) {
        double s = 0, c = 0;
        sinCosDegrees(rotation_, s, c);
        matrix_.a = scaleX_ * c;
        matrix_.b = scaleX_ * s;
        // With no turn (c 1, s 0) this gives a = scaleX, b = 0, c = skew and d = scaleY.
        matrix_.c = skew_ * c - scaleY_ * s;
        matrix_.d = skew_ * s + scaleY_ * c;
        matrixValid_ = true;
    }
    // tx and ty come from x_ and y_ on every read, not from the cache.
    Matrix m = matrix_;
    m.tx = x_;
    m.ty = y_;
    return m;
}

void DisplayObject::setMatrix(const Matrix& m) {
    // Split into rotation * [scaleX skew; 0 scaleY]. A mirrored matrix reads as a negative
    // scaleX when that gives the smaller turn, so a flipped node reads back as flipped.
    double sx = std::hypot(m.a, m.b);
    // scaleX is the length of the first column, and the turn is that column's angle.
    double turn = std::atan2(m.b, m.a);
    // Example: a -1, d 1 (mirrored in x) has a turn of 180 degrees against a flipped turn of 0, so
    // it reads back as scaleX -1 and rotation 0.
    if (m.a * m.d - m.b * m.c < 0) {
        double flipped = std::atan2(-m.b, -m.a);
        if (std::fabs(flipped) < std::fabs(turn)) {
            sx = -sx;
            turn = flipped;
        }
    }
    double c = std::cos(turn), s = std::sin(turn);
    // Undoing the turn on the second column gives skew and scaleY, matching how matrix() builds c
    // and d.
    double skew = m.c * c + m.d * s;
    double sy = -m.c * s + m.d * c;
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = sx;
    scaleY_ = sy;
    // Rounding noise below 1e-12 is dropped, so a matrix without skew keeps a skew of exactly 0.
    skew_ = std::fabs(skew) < 1e-12 ? 0 : skew;
    rotation_ = normaliseDegrees(turn * 180.0 / std::numbers::pi);
    // The given matrix is cached as it is, so matrix() returns it exactly instead of rebuilding it
    // from the split.
    matrix_ = m;
    matrixValid_ = true;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = p->matrix().concat(m);
    return m;
}

double DisplayObject::width() const {
    return boundsUnder(matrix()).width;
}
double DisplayObject::height() const {
    return boundsUnder(matrix()).height;
}

void DisplayObject::setWidth(double w) {
    // The node is measured in its own space, so the new scale is target over natural size: width
    // 50 over 200 gives scaleX 0.25.
    double own = boundsUnder(Matrix{}).width;
    // A node with no size has nothing to scale, so the call does nothing.
    if (own <= 0) return;
    // A mirrored node stays mirrored.
    setScaleX(scaleX_ < 0 ? -w / own : w / own);
}

void DisplayObject::setHeight(double h) {
    double own = boundsUnder(Matrix{}).height;
    if (own <= 0) return;
    setScaleY(scaleY_ < 0 ? -h / own : h / own);
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = concatenatedMatrix();
    // The target's inverted matrix takes stage space into the target's space.
    if (targetSpace) m = targetSpace->concatenatedMatrix().inverted().concat(m);
    return boundsUnder(m);
}

Rectangle DisplayObject::contentBounds() const {
    return {};
}

Rectangle DisplayObject::boundsUnder(const Matrix& m) const {
    return m.transformBounds(contentBounds());
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p.x, p.y);
}

Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p.x, p.y);
}

namespace {

bool shapeHit(const DisplayObject& node, const Matrix& m, double sx, double sy) {
    // A zero determinant cannot be inverted, so a node squashed flat tests only its children.
    if (m.a * m.d - m.b * m.c != 0) {
        Point local = m.inverted().apply(sx, sy);
        if (node.hitTestContent(local.x, local.y)) return true;
    }
    if (const DisplayObjectContainer* c = node.asContainer()) {
        for (const auto& child : c->children()) {
            // Invisible children are skipped together with their whole subtrees.
            if (child->visible() && shapeHit(*child, m.concat(child->matrix()), sx, sy)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // Without shapeFlag, the whole bounds rectangle counts, transparent areas included.
    if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
    return shapeHit(*this, concatenatedMatrix(), stageX, stageY);
}

bool DisplayObject::hitTestContent(double, double) const {
    return false;
}

void DisplayObject::setFilters(std::vector<GlowFilter> f) {
    // An equal list keeps the content version, so caches keyed on it stay valid.
    if (f == filters_) return;
    filters_ = std::move(f);
    markContentChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    // The version is bumped even when the transform is equal to the old one.
    colorTransform_ = ct;
    markContentChanged();
}

void DisplayObject::markContentChanged() {
    ++contentVersion_;
}

void DisplayObject::setStage(Stage* s) {
    if (stage_ == s) return;
    if (stage_) {
        Stage* old = stage_;
        Event removed(Event::REMOVED_FROM_STAGE);
        // The event goes out while stage_ still points at the old stage, so handlers can still
        // reach it.
        dispatchEvent(removed);
        // This is checked after the handlers run, so focus given during removal is cleared too.
        if (old->focus() == this) old->setFocus(nullptr);
        stage_ = nullptr;
        // A handler may have put the node straight back under a parent on a stage.
        s = parent_ ? parent_->stage_ : nullptr;
    }
    if (s) {
        stage_ = s;
        Event added(Event::ADDED_TO_STAGE);
        // stage_ is set before addedToStage goes out, so handlers can already read stage().
        dispatchEvent(added);
    }
}

}  // namespace platform
