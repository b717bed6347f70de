/*
 * Records drawing calls as FILL and LINE commands, then answers bounds and hit tests from them. An
 * open fill run and the current line run are tracked by their command indices. lineTo grows an
 * outline polygon inside the fill and, when lines are on, the points of a LINE command. moveTo,
 * lineStyle and closed shapes end the line run. Every edit goes through changed(), which drops the
 * cached bounds and tells the owner. endFill removes a run that gathered no polygon.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/DisplayObject.h"

namespace platform {

namespace {

// Segments for a round outline whose chords stray at most a tenth of a pixel from the curve.
int circleSegments(double radius) {
    constexpr double kTolerance = 0.1;
    if (radius <= kTolerance) return 12;
    // With n segments, the chords stray r(1 - cos(pi/n)) from the circle, so this solves for the
    // smallest n within tolerance. For r = 10, n is about 22.2, which rounds up to 23.
    double n = std::numbers::pi / std::acos(1.0 - kTolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(n)), 12, 256);
}

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry) {
    int n = circleSegments(std::max(std::fabs(rx), std::fabs(ry)));
    std::vector<Point> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        double t = 2.0 * std::numbers::pi * i / n;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return pts;
}

// Even-odd crossing test of one polygon.
bool insidePolygon(const std::vector<Point>& pts, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point& p = pts[i];
        const Point& q = pts[j];
        // The first test means the edge straddles the horizontal through y, so q.y differs from
        // p.y and the division is defined. The second asks whether the crossing lies right of x.
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) {
            inside = !inside;
        }
    }
    return inside;
}

double distanceToSegmentSquared(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // t is p's projection onto the segment, clamped to its ends. A zero-length segment measures to
    // a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// Hairlines (thickness 0) still cover a pixel.
double halfWidth(double thickness) {
    return std::max(thickness, 1.0) / 2;
}

Rectangle pointsBounds(const std::vector<Point>& pts, double pad) {
    if (pts.empty()) return {};
    double left = pts[0].x, right = pts[0].x, top = pts[0].y, bottom = pts[0].y;
    for (const Point& p : pts) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left - pad, top - pad, right - left + 2 * pad, bottom - top + 2 * pad};
}

}  // namespace

void Graphics::changed() {
    boundsValid_ = false;
    if (owner_) owner_->markContentChanged();
}

void Graphics::appendCommand(Command c) {
    commands_.push_back(std::move(c));
    changed();
}

void Graphics::clear() {
    commands_.clear();
    filling_ = false;
    fillIndex_ = -1;
    openPolygon_ = -1;
    lineIndex_ = -1;
    lineThickness_ = -1;
    pen_ = {};
    changed();
}

void Graphics::beginFill(uint32_t color, double alpha) {
    // Ends any previous run first: its open outline is flushed, and an empty run is removed before
    // the new FILL is appended.
    endFill();
    filling_ = true;
    fillColor_ = color;
    fillAlpha_ = alpha;
    Command c{Command::Kind::FILL, {color, alpha, {}}, {}};
    appendCommand(std::move(c));
    fillIndex_ = static_cast<int>(commands_.size()) - 1;
}

void Graphics::endFill() {
    if (!filling_) return;
    flushFillPath();
    // A run that filled nothing leaves nothing for the renderer to skip.
    if (fillIndex_ >= 0 && commands_[fillIndex_].fill.polygons.empty()) {
        commands_.erase(commands_.begin() + fillIndex_);
        // Erasing shifts every later command down by one. A line begun by lineTo after beginFill
        // sits after the fill, so its index must follow.
        if (lineIndex_ > fillIndex_) --lineIndex_;
    }
    filling_ = false;
    fillIndex_ = -1;
    changed();
}

void Graphics::flushFillPath() {
    if (openPolygon_ < 0) return;
    auto& polygons = commands_[fillIndex_].fill.polygons;
    // An outline starts with the pen point, so a single lineTo leaves only two points, which
    // enclose no area.
    if (polygons[openPolygon_].points.size() < 3) {
        polygons.erase(polygons.begin() + openPolygon_);
        changed();
    }
    openPolygon_ = -1;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    // The next lineTo starts a new LINE command, so the new style leaves lines already drawn as
    // they were.
    lineIndex_ = -1;
    lineThickness_ = thickness;
    lineColor_ = color;
    lineAlpha_ = alpha;
}

void Graphics::moveTo(double x, double y) {
    flushFillPath();
    lineIndex_ = -1;
    pen_ = {x, y};
}

void Graphics::lineTo(double x, double y) {
    if (filling_ && fillIndex_ >= 0) {
        // Drawn at once, closed by the fill, as an outline being traced shows while it grows.
        auto& polygons = commands_[fillIndex_].fill.polygons;
        if (openPolygon_ < 0) {
            // The outline is seeded with the pen, so moveTo(0,0), lineTo(10,0), lineTo(10,10)
            // holds (0,0), (10,0), (10,10).
            polygons.push_back({{pen_}, true});
            openPolygon_ = static_cast<int>(polygons.size()) - 1;
        }
        polygons[openPolygon_].points.push_back({x, y});
    }
    if (lineThickness_ >= 0) {
        if (lineIndex_ < 0) {
            Command c{
                Command::Kind::LINE, {}, {lineThickness_, lineColor_, lineAlpha_, {{pen_}, false}}};
            appendCommand(std::move(c));
            lineIndex_ = static_cast<int>(commands_.size()) - 1;
        }
        commands_[lineIndex_].line.path.points.push_back({x, y});
    }
    pen_ = {x, y};
    changed();
}

void Graphics::addClosedPath(std::vector<Point> pts) {
    flushFillPath();
    lineIndex_ = -1;
    if (pts.size() < 2) return;
    pen_ = pts.front();
    if (lineThickness_ >= 0) {
        // pts is copied into the line here and only moved into the fill below; moving it first
        // would leave the line empty.
        Command c{Command::Kind::LINE, {}, {lineThickness_, lineColor_, lineAlpha_, {pts, true}}};
        appendCommand(std::move(c));
    }
    if (filling_ && fillIndex_ >= 0 && pts.size() >= 3) {
        commands_[fillIndex_].fill.polygons.push_back({std::move(pts), true});
    }
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    addClosedPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawCircle(double x, double y, double radius) {
    addClosedPath(ellipsePoints(x, y, radius, radius));
}

Rectangle Graphics::bounds() const {
    if (boundsValid_) return bounds_;
    Rectangle r;
    for (const Command& c : commands_) {
        if (c.kind == Command::Kind::FILL) {
            for (const Path& p : c.fill.polygons)
                r = r.united(pointsBounds(p.points, 0));
        } else {
            // Lines are padded by half their width and fills are not. A 4-pixel line from (0,0) to
            // (10,0) gives (-2,-2,14,4).
            r = r.united(pointsBounds(c.line.path.points, halfWidth(c.line.thickness)));
        }
    }
    bounds_ = r;
    boundsValid_ = true;
    return r;
}

bool Graphics::hitTest(double x, double y) const {
    // The cached bounds reject far points before any polygon or segment test; contains() excludes
    // the right and bottom edges.
    if (!bounds().contains(x, y)) return false;
    for (const Command& c : commands_) {
        if (c.kind == Command::Kind::FILL) {
            // Polygons of one fill run cut holes into each other (even-odd).
            bool inside = false;
            for (const Path& p : c.fill.polygons) {
                // A rectangle inside another in the same run flips inside twice, so points in the
                // inner one miss.
                if (insidePolygon(p.points, x, y)) inside = !inside;
            }
            if (inside) return true;
        } else {
            const auto& pts = c.line.path.points;
            double hw = halfWidth(c.line.thickness);
            for (size_t i = 1; i <= pts.size(); ++i) {
                // A closed path adds the edge from its last point back to the first via i % size.
                // A one-point open path tests no segment.
                if (i == pts.size() && !c.line.path.closed) break;
                if (distanceToSegmentSquared({x, y}, pts[i - 1], pts[i % pts.size()]) <= hw * hw) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace platform
