/*
 * Turns a page path inside the shipped site folder into a checked absolute file path and a file
 * address. The path's text is screened first. Then the folder and the file are both resolved
 * through links, and the file must be a regular file under the folder. Each refusal warns and
 * gives an empty string, which address turns into nothing.
 */
#include "platform/PackagedPage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Assets.h"
#include "platform/System.h"
#include "platform/UrlText.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool plainPath(const std::string& page) {
    if (page.empty() || page.front() == '/') return false;
    const bool plainBytes = std::all_of(page.begin(), page.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
               c == '/';
    });
    if (!plainBytes) return false;
    // The components are checked as well, so "a/../b" and "./x" are refused even though every byte
    // in them is allowed.
    for (const auto& part : fs::path(page))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

std::string PackagedPage::siteFolder() {
    return Assets::packaged().baseFolder() + "assets/web";
}

std::string PackagedPage::filePath(const std::string& folder, const std::string& page) {
    if (!plainPath(page)) {
        warn("PackagedPage: refused \"" + page + "\" (not a plain path inside the site)");
        return {};
    }
    std::error_code ec;
    const fs::path site = fs::canonical(folder, ec);
    if (ec) {
        warn("PackagedPage: the site's folder " + folder + " is missing");
        return {};
    }
    // Resolving links too: a link inside the site must not lead out of it.
    const fs::path file = fs::canonical(site / page, ec);
    // The trailing slash stops a sibling folder from passing as a prefix: with the site at
    // "/g/web", the file "/g/web2/x" does not start with "/g/web/".
    const std::string inside = site.string() + "/";
    // is_regular_file refuses a folder, so a page must name its file, such as "index.html", and
    // not just the folder that holds it.
    if (ec || !fs::is_regular_file(file, ec) || file.string().rfind(inside, 0) != 0) {
        warn("PackagedPage: refused \"" + page + "\" (no page of that name in " + folder + ")");
        return {};
    }
    return file.string();
}

std::optional<std::string> PackagedPage::address(const std::string& folder,
                                                 const std::string& page) {
    const std::string path = filePath(folder, page);
    if (path.empty()) return std::nullopt;
    return "file://" + percentEncode(path, "/");
}

}  // namespace platform
