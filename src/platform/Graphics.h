#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geom.h"

namespace platform {

// Vector drawing of a sprite or shape, kept as a list of filled paths and stroked lines in the
// owner's space. Rectangles, circles and moveTo/lineTo paths are closed into polygons for filling.
class Graphics {
  public:
    struct Path {
        std::vector<Point> points;
        bool closed = false;
    };
    struct FillCommand {  // one beginFill ... endFill (or next beginFill/clear) run
        uint32_t color = 0;
        double alpha = 1;
        std::vector<Path> polygons;
    };
    struct LineCommand {
        double thickness = 1;
        uint32_t color = 0;
        double alpha = 1;
        Path path;
    };
    struct Command {
        enum class Kind { FILL, LINE } kind;
        FillCommand fill;
        LineCommand line;
    };

    explicit Graphics(class DisplayObject* owner = nullptr) : owner_(owner) {}

    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    void endFill();
    // A thickness below 0 switches lines off.
    void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawCircle(double x, double y, double radius);

    const std::vector<Command>& commands() const { return commands_; }
    Rectangle bounds() const;
    // True when the point lies inside a filled polygon (even-odd) or on a line.
    bool hitTest(double x, double y) const;

  private:
    void changed();
    void addClosedPath(std::vector<Point> pts);
    // Ends the moveTo/lineTo outline being filled; the fill closes it.
    void flushFillPath();
    void appendCommand(Command c);

    class DisplayObject* owner_;
    std::vector<Command> commands_;
    bool filling_ = false;
    uint32_t fillColor_ = 0;
    double fillAlpha_ = 1;
    double lineThickness_ = -1;
    uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    Point pen_;
    // Index of the fill run, of its outline being drawn with lineTo, and of the line, or -1.
    int fillIndex_ = -1;
    int openPolygon_ = -1;
    int lineIndex_ = -1;
    mutable Rectangle bounds_;
    mutable bool boundsValid_ = true;
};

}  // namespace platform
