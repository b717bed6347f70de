#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// An RGBA picture being drawn with cairo; written out as PNG or JPEG.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // False (and a line on stderr) when the file cannot be written.
    bool savePng(const std::string& path) const;
    bool saveJpeg(const std::string& path, int quality) const;

    // Loads a PNG or JPEG file as a new surface; an empty (0 x 0) one when it cannot be read.
    static cairo_surface_t* loadFile(const std::string& path);

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

}  // namespace assetgen
