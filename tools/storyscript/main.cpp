#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/StoryScenes.h"
#include "storyscript/ScriptPrinter.h"

// wfstory [--json]: the story scenes in level order, as a script or as JSON lines.
int main(int argc, char** argv) {
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            std::fprintf(stderr, "usage: wfstory [--json]\n");
            return 2;
        }
    }
    std::vector<nlohmann::json> levels(StoryScenes::LEVELS);
    for (const StoryScene& scene : StoryScenes::all())
        levels.at(static_cast<size_t>(scene.level)) = scene.record();
    const std::string out = json ? ScriptPrinter::jsonLines(levels) : ScriptPrinter::script(levels);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
