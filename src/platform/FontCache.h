#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Open fonts by (path, size, bold), shared by every text field. Sizes are kept to a quarter of a
// pixel, so fractional sizes stay crisp without opening a face per tiny difference.
class FontCache {
  public:
    static FontCache& instance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face for a text format; an empty path or a file that cannot be opened gives the
    // default face. nullptr when no face at all can be had (nothing is drawn then).
    TTF_Font* get(const std::string& path, double sizePx, bool bold);
    // That file's face alone: nullptr when it cannot be opened.
    TTF_Font* face(const std::string& path, double sizePx, bool bold);
    // Path of the default face, empty when the system has none.
    static const std::string& defaultFacePath(bool bold);

    // Closes every open face (the runtime's shutdown).
    void clear();

  private:
    FontCache() = default;
    TTF_Font* open(const std::string& path, int quarterPx, bool bold);
    bool init();

    bool initTried_ = false;
    bool initOk_ = false;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::map<std::string, bool> failedPaths_;
};

}  // namespace platform
