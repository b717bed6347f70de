#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelsWF2.h"
#include "platform/StandardOutput.h"
#include "storyscript/ScriptPrinter.h"

// wfstory [--json]: the story scenes of the built-in level list, level by level, as a script or
// as JSON lines; status 1 when standard output does not take them.
int main(int argc, char** argv) {
    platform::guardStandardOutput();
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            std::fprintf(stderr, "usage: wfstory [--json]\n");
            return 2;
        }
    }
    const LevelsWF2 list;
    std::vector<nlohmann::json> levels;
    for (int i = 0; i < list.numberOfLevels(); ++i)
        levels.push_back(*list.level(i));
    const std::string out = json ? ScriptPrinter::jsonLines(levels) : ScriptPrinter::script(levels);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return platform::standardOutputWritten("wfstory") ? 0 : 1;
}
