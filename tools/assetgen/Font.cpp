/*
 * Wraps a font face for lettering pictures. The constructor loads a TTF file through one shared
 * FreeType library and hands the face to cairo, falling back to a toy bold sans face when loading
 * fails; the destructor releases both faces. width, path and pathCentred all go through use, which
 * selects the face and size with hinting turned off. Measured widths and drawn outlines therefore
 * agree at any size.
 */
#include "Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

namespace {

FT_Library library() {
    // One FreeType library is started on the first call and kept for the rest of the process. If
    // it fails to start, lib stays null and every Font takes the fallback face.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) std::fprintf(stderr, "assetgen: FreeType did not start\n");
        return l;
    }();
    return lib;
}

}  // namespace

Font::Font(const std::string& path) {
    FT_Face face = nullptr;
    // Face index 0 picks the first face in the file. ftFace_ is kept so the destructor can release
    // the FreeType face after the cairo face built on it.
    if (library() != nullptr && FT_New_Face(library(), path.c_str(), 0, &face) == 0) {
        ftFace_ = face;
        face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
    } else {
        std::fprintf(stderr, "assetgen: cannot read font %s; lettering with a plain sans face\n",
                     path.c_str());
        face_ = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                           CAIRO_FONT_WEIGHT_BOLD);
    }
}

Font::~Font() {
    cairo_font_face_destroy(face_);
    if (ftFace_ != nullptr) FT_Done_Face(static_cast<FT_Face>(ftFace_));
}

void Font::use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, glyph outlines and advances scale exactly with the size, so the measured
    // width matches the drawn path.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double Font::width(cairo_t* cr, double size, const std::string& text) const {
    use(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // x_advance is where following text would start, which counts side bearings, so it is not the
    // ink's exact width.
    return e.x_advance;
}

void Font::path(cairo_t* cr, double size, double x, double y, const std::string& text) const {
    use(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

void Font::pathCentred(cairo_t* cr, double size, double x, double y,
                       const std::string& text) const {
    // Shifts the start left by half the advance width: text 80 wide centred at x 200 starts at
    // 160.
    path(cr, size, x - width(cr, size, text) / 2, y, text);
}

std::string Font::packagedPath(const std::string& file) {
    return std::string(WF_SOURCE_DIR) + "/assets/fonts/" + file;
}

}  // namespace assetgen
