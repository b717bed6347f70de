/*
 * Builds one review image from picture files already on disk. Each file, plus the board preview
 * when asked for, becomes a panel: a label, a checkerboard backing, the picture scaled to fit, and
 * an outlined numbered grid for pictures that have cells. Panels are placed left to right in shelf
 * rows, the sheet is sized to the result, painted and saved as PNG. Each panel's surface is loaded
 * in the first pass and destroyed only after the second pass has painted it.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BoardPreview.h"
#include "Canvas.h"
#include "Draw.h"
#include "Font.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 2400;  // panels wrap to a new row past this
constexpr int kMargin = 24;
constexpr int kLabel = 30;
constexpr double kMaxPanelWidth = 1100;
constexpr double kMaxPanelHeight = 820;

struct Panel {
    std::string label;
    cairo_surface_t* image;  // owned
    const Picture* picture;  // for the grid; nullptr for the preview
    double scale;
    // Rounds up so that a scaled fractional width still gets a whole pixel of backing.
    int imageWidth() const {
        return static_cast<int>(std::ceil(cairo_image_surface_get_width(image) * scale));
    }
    // Wide enough for the label too.
    int width() const { return std::max(imageWidth(), 300); }
    int height() const {
        return static_cast<int>(std::ceil(cairo_image_surface_get_height(image) * scale)) + kLabel;
    }
};

void checkerboard(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, Color::hex(0x3a3d44));
    cairo_fill(cr);
    setColor(cr, Color::hex(0x4a4e57));
    for (int y = 0; y * 16 < h; ++y) {
        // Starting every other row at column 1 offsets the squares into a checker. min trims the
        // last square in each row and column to the panel's edge. All squares share one path and
        // are filled once.
        for (int x = (y % 2); x * 16 < w; x += 2) {
            cairo_rectangle(cr, x * 16, y * 16, std::min(16.0, w - x * 16),
                            std::min(16.0, h - y * 16));
        }
    }
    cairo_fill(cr);
}

void grid(cairo_t* cr, const Picture& p, double scale) {
    // Pictures without cells, marked by a cellWidth of 0 or less, get no grid.
    if (p.cellWidth <= 0) return;
    const Grid g{p.cellWidth, p.cellHeight, p.gutter};
    cairo_set_line_width(cr, 1);
    setColor(cr, Color::hex(0xff40c0, 0.75));
    // Cells are visited until their origin passes the picture's size, so a partial last cell is
    // still outlined.
    for (int c = 0; g.x(c) < p.width; ++c) {
        for (int r = 0; g.y(r) < p.height; ++r) {
            // The half-pixel offset and the one-pixel shrink put each 1-pixel line on pixel
            // centres just inside its cell.
            cairo_rectangle(cr, g.x(c) * scale + 0.5, g.y(r) * scale + 0.5, p.cellWidth * scale - 1,
                            p.cellHeight * scale - 1);
        }
    }
    cairo_stroke(cr);
    // Cell numbers (column, row) in the corners.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (int c = 0; g.x(c) < p.width; ++c) {
        for (int r = 0; g.y(r) < p.height; ++r) {
            char text[32];
            std::snprintf(text, sizeof text, "%d,%d", c, r);
            cairo_move_to(cr, g.x(c) * scale + 3, g.y(r) * scale + 11);
            setColor(cr, Color::hex(0xff80d8, 0.9));
            cairo_show_text(cr, text);
        }
    }
}

}  // namespace

int writeContactSheet(const std::string& dir, const std::string& out,
                      const std::set<std::string>& only, double zoom) {
    const auto pictures = allPictures();
    std::vector<Panel> panels;
    // The preview panel is shown when there is no filter or when the filter names "preview".
    if (only.empty() || only.count("preview") != 0) {
        panels.push_back({"board preview (as drawn in the game)", boardPreview(dir), nullptr, 1});
    }
    for (const auto& p : pictures) {
        if (!only.empty() && only.count(p.name) == 0) continue;
        const std::string path = (std::filesystem::path(dir) / p.name).string();
        // A missing or unreadable file still becomes a panel, labelled 0x0, because loadFile
        // returns an empty surface.
        cairo_surface_t* image = Canvas::loadFile(path);
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        // Shrinks to fit 1100 x 820 without enlarging, then applies zoom. For a 2200 x 400 image
        // at zoom 1, the factors are 1, 0.5 and 2.05, so the scale is 0.5 and the label says
        // "shown smaller". max(…, 1) avoids dividing by zero for empty images.
        const double scale = zoom * std::min({1.0, kMaxPanelWidth / std::max(w, 1),
                                              kMaxPanelHeight / std::max(h, 1)});
        char label[256];
        std::snprintf(label, sizeof label, "%s  %dx%d%s", p.name.c_str(), w, h,
                      scale < 1 ? "  (shown smaller)" : (scale > 1 ? "  (enlarged)" : ""));
        // The pointer refers into pictures, which lives until this function returns, past every
        // use of panels.
        panels.push_back({label, image, &p, scale});
    }
    // Shelf layout, left to right.
    std::vector<std::array<int, 2>> at;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const auto& p : panels) {
        // A panel wraps when it would cross the right margin, unless it is the first in its row.
        // This way a panel wider than the sheet is still placed.
        if (x + p.width() > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        at.push_back({x, y});
        x += p.width() + kMargin;
        rowHeight = std::max(rowHeight, p.height());
    }
    // The sheet is only as wide as its widest row needs, not kSheetWidth.
    int usedWidth = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        usedWidth = std::max(usedWidth, at[i][0] + panels[i].width() + kMargin);
    }
    // The height is the last row's top plus that row's tallest panel and a margin.
    Canvas sheet(usedWidth, y + rowHeight + kMargin);
    cairo_t* cr = sheet.cr();
    setColor(cr, Color::hex(0x202228));
    cairo_paint(cr);
    const Font font(Font::packagedPath("Komika_Text.ttf"));
    for (size_t i = 0; i < panels.size(); ++i) {
        const Panel& p = panels[i];
        cairo_save(cr);
        cairo_translate(cr, at[i][0], at[i][1]);
        font.use(cr, 18);
        setColor(cr, Color::hex(0xf0f0f0));
        cairo_move_to(cr, 0, 20);
        cairo_show_text(cr, p.label.c_str());
        // The picture sits below the 30-pixel label strip, which height() already includes.
        cairo_translate(cr, 0, kLabel);
        checkerboard(cr, p.imageWidth(), p.height() - kLabel);
        cairo_save(cr);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, p.image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        if (p.picture != nullptr) grid(cr, *p.picture, p.scale);
        cairo_restore(cr);
        // Each panel owns its surface, and it is released as soon as it has been painted.
        cairo_surface_destroy(p.image);
    }
    // A failed save prints its own message and becomes exit code 1.
    return sheet.savePng(out) ? 0 : 1;
}

}  // namespace assetgen
