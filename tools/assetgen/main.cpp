/*
 * Command-line entry for the asset generator. It parses the arguments and starts SDL_image for PNG
 * and JPEG. It then either draws each registered picture into a directory or builds a contact
 * sheet from pictures already there. The same directory variable serves as the output of generate
 * and the input of the contact sheet. The exit code is 0 on success, 1 on a failed save or
 * start-up, and 2 on a bad argument.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Picture.h"

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: assetgen [OUTPUT_DIR] [--only NAME]...\n"
        "       assetgen --contact-sheet OUT.png [--from DIR] [--zoom N] [--only NAME]...\n"
        "Draws every packaged picture into OUTPUT_DIR (default: the source tree's\n"
        "assets/images), or writes a contact sheet of the pictures found in DIR.\n");
}

int generate(const std::string& dir, const std::set<std::string>& only) {
    int failures = 0;
    for (const auto& picture : assetgen::allPictures()) {
        // With no --only names, every picture is drawn. Names that match no picture are ignored
        // without a message.
        if (!only.empty() && only.count(picture.name) == 0) continue;
        const std::filesystem::path path = std::filesystem::path(dir) / picture.name;
        // Picture names may contain subdirectories, so the parent folders are created before
        // saving.
        std::filesystem::create_directories(path.parent_path());
        assetgen::Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        const bool ok =
            picture.isJpeg() ? canvas.saveJpeg(path.string(), 90) : canvas.savePng(path.string());
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = std::string(WF_SOURCE_DIR) + "/assets/images";
    std::string contactSheet;
    std::set<std::string> only;
    double zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value flag given as the last argument fails this test. It then falls through to the
        // dash branch below, prints the usage and exits with 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--contact-sheet" && hasValue) {
            contactSheet = argv[++i];
        } else if (arg == "--from" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--zoom" && hasValue) {
            // A value that atof cannot read becomes 0 and is clamped to 0.25. For example, --zoom
            // 20 gives 8.
            zoom = std::clamp(std::atof(argv[++i]), 0.25, 8.0);
        } else if (arg == "--only" && hasValue) {
            only.insert(argv[++i]);
        } else if (arg == "-h" || arg == "--help" || (!arg.empty() && arg[0] == '-')) {
            usage();
            return arg == "-h" || arg == "--help" ? 0 : 2;
        } else {
            outDir = arg;
        }
    }
    // Only a zero result, with neither format started, stops the run.
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "assetgen: SDL_image did not start: %s\n", IMG_GetError());
        return 1;
    }
    const int rc = contactSheet.empty()
                       ? generate(outDir, only)
                       : assetgen::writeContactSheet(outDir, contactSheet, only, zoom);
    IMG_Quit();
    return rc;
}
