/*
 * Builds the end credits as display lines in the markup the header describes, plus the address
 * line shown under the studio name. creditsText appends its sections in a fixed order: the title,
 * then the two maker blocks in the order its flag chooses, then the studio name and address. A "@"
 * switch follows, then Music, Sound effects, Testing, Software and Special thanks, the closing
 * lines, the lone "!" marker and a final "@". Section headings and roles pass through Text::T,
 * while the entries under them stay as written.
 */
#include "levels/CreditsText.h"

#include <string_view>

#include "app/WebHost.h"
#include "framework/Text.h"

namespace {

using velm::Text;

// Each empty string appended here is read by the markup as a spacer line; a count of zero appends
// nothing.
void blank(std::vector<std::string>& lines, int count) {
    lines.insert(lines.end(), count, "");
}

// Every track and effect is made by our own generator, tools/soundgen; each keeps its title here.
constexpr const char* GENERATOR = "soundgen";

constexpr std::string_view MUSIC[] = {
    "Reverie",     "Cat and Mouse", "Hands of Time",
    "Empty Rooms", "Past Events",   "Do Not Enter and Black Cloud",
};

constexpr std::string_view EFFECTS[] = {
    "Bark",
    "Bite",
    "Black Cloud Drop",
    "Black Cloud Pop",
    "Block Drop",
    "Break",
    "Break Again",
    "Error",
    "Exit",
    "Jump Landing",
    "Level Turn",
    "Level Turn Back",
    "Light Beam",
    "Orb Pickup",
    "Slide",
    "Slide Again",
    "Star",
    "Tile Crack",
    "Tooltip",
    "Vuzeve Floats",
    "Click",
    "Reverie Chime",
    "Step",
    "Swoosh",
    "Ascend",
    "Ascend Higher",
    "Old Break",
    "Skid and Crash",
    "Ding",
    "Jump",
    "Jump Again",
    "Pellet",
    "Reset",
    "Switch",
    "Switch Back",
    "Zap",
    "Zap Again",
};

}  // namespace

std::string creditsWebAddress(std::string_view host) {
    // A placeholder is no address a player could visit; the line stays, empty.
    if (!WebHost::hasPages(host)) return {};
    if (const auto scheme = host.find("://"); scheme != std::string_view::npos) {
        host.remove_prefix(scheme + 3);
    }
    return std::string(host);
}

std::vector<std::string> creditsText(bool artBlockFirst) {
    std::vector<std::string> lines;
    lines.push_back("!WRENFOLD: SUNDERCOVE");
    blank(lines, 1);
    lines.push_back(Text::T("by"));
    blank(lines, 2);
    const std::vector<std::string> art = {"!Vantrel Games, the drawing desk",
                                          Text::T("Art, Design")};
    const std::vector<std::string> code = {"!Vantrel Games, the puzzle desk",
                                           Text::T("Code, Design, Puzzles")};
    // Both blocks are built first and picked by reference, so the flag only swaps their order
    // while the "and" line stays between them. With artBlockFirst true, the drawing desk's two
    // lines come first.
    const auto& first = artBlockFirst ? art : code;
    const auto& second = artBlockFirst ? code : art;
    lines.insert(lines.end(), first.begin(), first.end());
    blank(lines, 1);
    lines.push_back(Text::T("and"));
    blank(lines, 1);
    lines.insert(lines.end(), second.begin(), second.end());
    blank(lines, 2);
    lines.push_back("!Vantrel Games");
    // A host with no pages gives an empty string here, which the markup reads as one more spacer;
    // the line is not dropped.
    lines.push_back(creditsWebAddress(WebHost::CONFIGURED));
    blank(lines, 6);
    lines.push_back("@");
    blank(lines, 2);

    lines.push_back("!" + Text::T("Music"));
    // Each line reads as generator name, " - ", title; for example "soundgen - Reverie".
    for (const auto title : MUSIC)
        lines.push_back(std::string(GENERATOR) + " - " + std::string(title));
    blank(lines, 4);

    lines.push_back("!" + Text::T("Sound effects"));
    lines.push_back("Shaped from tones and noise by soundgen, our own tool,");
    lines.push_back("out of its library of effect designs:");
    for (const auto title : EFFECTS)
        lines.push_back(std::string(GENERATOR) + " - " + std::string(title));
    blank(lines, 4);

    lines.push_back("!" + Text::T("Testing"));
    lines.push_back("The test suites, and a player that plays every board");
    lines.push_back("The solver, which proved every board but the story's final one");
    lines.push_back("The sanitizers, over each layer's tests and the asset tests in CI");
    lines.push_back("and you, for playing it through");
    blank(lines, 3);

    lines.push_back("!" + Text::T("Software"));
    for (const char* tool :
         {"SDL2, SDL2_image, SDL2_ttf and SDL2_mixer", "libcurl and libmd", "JSON for Modern C++",
          "cairo and FreeType, which drew the pictures",
          "oggenc and LAME, which encoded the sounds", "GoogleTest and Google Benchmark",
          "Xvfb and xdotool, for the tests in a window", "CMake and Ninja"}) {
        lines.push_back(tool);
    }
    blank(lines, 2);

    lines.push_back("!" + Text::T("Special thanks"));
    lines.push_back("Debian, and everyone who packages it");
    lines.push_back("Craig Rozynski, Hrant Papazian and Brandon Schoech, for Comic Neue");
    lines.push_back("Pablo Impallari and Igino Marini, for Kaushan Script");
    blank(lines, 4);

    lines.push_back("No tiles were harmed in the making of this game.");
    lines.push_back("Well, a few thousand crumbled.");
    lines.push_back("Every one of them was put back with a single undo.");
    blank(lines, 2);
    lines.push_back("Thanks for playing!");
    blank(lines, 1);
    // The lone "!" is the end marker; the "@" and the 25 blank lines after it come later in the
    // list.
    lines.push_back("!");
    blank(lines, 3);
    lines.push_back("@");
    blank(lines, 22);
    return lines;
}
