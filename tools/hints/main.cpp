// wfhints: the hints page of the packaged site, made from the written nudges and the committed
// solutions. It prints the page, or with --write puts it in its place in the source tree.
#include <csignal>
#include <iostream>
#include <string>

#include "hints/HintsPage.h"
#include "platform/StandardOutput.h"

namespace {

// As the other content tools: 2 when what it is given or made from cannot be used.
enum Status { DONE = 0, NOT_WRITTEN = 1, BAD_INPUT = 2 };

}  // namespace

int main(int argc, char** argv) {
    platform::guardStandardOutput();
    const std::string option = argc > 1 ? argv[1] : "";
    if (argc > 2 || (!option.empty() && option != "--write")) {
        std::cerr << "usage: wfhints [--write]\n"
                     "Prints the hints page made from "
                  << HintsPage::NUDGES << " and the committed solutions;\n--write puts it in "
                  << HintsPage::PAGE << ".\n";
        return BAD_INPUT;
    }
    const HintsPage::Made made = HintsPage::fromSources(WF_SOURCE_DIR);
    if (!made.error.empty()) {
        std::cerr << "wfhints: " << made.error << '\n';
        return BAD_INPUT;
    }
    if (option.empty()) {
        std::cout << made.page;
        return platform::standardOutputWritten("wfhints") ? DONE : NOT_WRITTEN;
    }
    const std::string path = std::string(WF_SOURCE_DIR) + "/" + HintsPage::PAGE;
    // Past a file size limit a write then fails as on a full disk, and the page's temporary file
    // is removed, instead of the tool ending with it left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (std::string why; !HintsPage::write(path, made.page, why)) {
        std::cerr << "wfhints: cannot write " << path << ": " << why << '\n';
        return NOT_WRITTEN;
    }
    return DONE;
}
