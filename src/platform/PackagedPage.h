#pragma once

#include <optional>
#include <string>

namespace platform {

// The pages of the maker's site that ship with the game, in the folder "web" of the packaged
// assets, opened as local files where the game has no web host.
class PackagedPage {
  public:
    PackagedPage() = delete;

    // The site's folder in the packaged set.
    static std::string siteFolder();
    // The file address of a page given by its path inside the site's folder, such as
    // "wrenfold/how-to-play/index.html": the file's absolute path, percent-encoded. Nothing, with
    // a warning, for a path that is empty, absolute, climbs with "..", holds anything but
    // letters, digits and "-._/", or names no file inside the folder (a link out of it included).
    static std::optional<std::string> address(const std::string& folder, const std::string& page);
    // The absolute path of the page's file, for telling the player where it lies; empty for a
    // path that address refuses.
    static std::string filePath(const std::string& folder, const std::string& page);
};

}  // namespace platform
