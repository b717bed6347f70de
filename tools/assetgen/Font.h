#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// A font face read from a TTF file of the packaged set, for lettering pictures.
class Font {
  public:
    // Falls back to a plain sans face (with a line on stderr) when the file cannot be read.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Selects the face at a size (pixels) on the context.
    void use(cairo_t* cr, double size) const;
    double width(cairo_t* cr, double size, const std::string& text) const;
    // Adds the text's outline to the path with its baseline starting at (x, y).
    void path(cairo_t* cr, double size, double x, double y, const std::string& text) const;
    // The same, centred on x.
    void pathCentred(cairo_t* cr, double size, double x, double y, const std::string& text) const;

    // The packaged font folder of the source tree.
    static std::string packagedPath(const std::string& file);

  private:
    cairo_font_face_t* face_ = nullptr;
    void* ftFace_ = nullptr;
};

}  // namespace assetgen
