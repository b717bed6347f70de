/*
 * Builds the hints page as one HTML string. make walks the chapters of a Levels list and, for each
 * level, writes its name, its escaped nudge and a collapsed list of its solution's first moves,
 * each worded by describe. fromSources gathers those inputs from a source tree, and write puts the
 * finished page in place unless the file found there is refused.
 */
#include "hints/HintsPage.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "hints/Nudges.h"
#include "levels/LevelsWF2.h"
#include "levels/SolutionFiles.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {

// Indexed by BoardMove::character; describe clamps the index into 0..2, so a value out of range is
// named as the nearest end.
constexpr const char* CHARACTERS[] = {"Vud", "Virovave", "Vuzeve"};

// At least two moves, a quarter of a long solution, and no more than six.
constexpr int FEWEST_REVEALED = 2;
constexpr int MOST_REVEALED = 6;
constexpr int SHARE_REVEALED = 4;

// Escapes the four characters that matter in element text and in double-quoted attribute values; a
// single quote passes through, so results belong only in double-quoted attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only the signs count, and vertical wins: (1, -1) is "up"; with dy zero, any dx that is not
// positive, zero included, reads as "left".
std::string direction(int dx, int dy) {
    if (dy < 0) return "up";
    if (dy > 0) return "down";
    return dx > 0 ? "right" : "left";
}

// A diagonal step turns a quarter to the left of the key's direction.
std::string diagonal(int dx, int dy) {
    // Traced from the key: up gives "up and left", right "up and right", down "down and right",
    // and left, or no direction at all, "down and left".
    if (dy < 0) return "up and left";
    if (dx > 0) return "up and right";
    if (dy > 0) return "down and right";
    return "down and left";
}

// Numbers shown to the player start at 1 (index 4 is "Level 5"), and the title is added only when
// the "spice" flag is true and a title exists; the record must exist, since it is dereferenced
// directly.
std::string levelName(const Levels& levels, int index) {
    const LevelRecord& record = *levels.level(index);
    std::string name = "Level " + std::to_string(index + 1);
    if (record.value("spice", false) && record.contains("title"))
        name += ": " + record["title"].get<std::string>();
    return name;
}

const char* HEAD = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Wrenfold: Sundercove tips and hints</title>
<link rel="stylesheet" href="../../../style/site.css">
</head>
<body>
<!-- Made by wfhints from the written nudges and the committed solutions; edit those, not this. -->
<header>
<img src="../../../../images/title.png" alt="Wrenfold: Sundercove" width="330" height="90">
<nav>
<a href="../../../wrenfold/how-to-play/index.html">How to play</a>
<a href="../../../wrenfold/puzzle-editor/index.html">The puzzle editor</a>
<strong>Tips &amp; hints</strong>
</nav>
</header>

<main>
<h1>Tips &amp; hints</h1>
<p class="lead">Find your puzzle by its number. Read the nudge first: it is usually enough.
If it is not, open the first moves, and take them one at a time.</p>
)";

const char* FOOT = R"(
<p class="lead voice">Remember: nothing is lost. Undo is always one key away.</p>
</main>

<footer>Wrenfold: Sundercove. These pages come with the game.</footer>
</body>
</html>
)";

}  // namespace

// Worked: 10 moves give max(2, 2) = 2; 30 give 7, capped to 6; a one-move solution gives min(2, 6,
// 1) = 1, so the count never passes the length; 0 gives 0.
int HintsPage::movesRevealed(int solutionLength) {
    return std::min({std::max(solutionLength / SHARE_REVEALED, FEWEST_REVEALED), MOST_REVEALED,
                     solutionLength});
}

std::string HintsPage::describe(const BoardMove& move) {
    const std::string who = CHARACTERS[std::clamp(move.character, 0, 2)];
    // Without the power key, every character's move is a plain direction; with it, character 0
    // jumps and every other index steps diagonally.
    if (!move.power) return who + " " + direction(move.dx, move.dy);
    if (move.character == 0) return who + " jumps " + direction(move.dx, move.dy);
    return who + " steps diagonally " + diagonal(move.dx, move.dy);
}

// nudges and solutions are indexed by level and must reach every level that a chapter's start and
// length cover.
std::string HintsPage::make(const Levels& levels, const std::vector<std::string>& nudges,
                            const std::vector<std::vector<BoardMove>>& solutions) {
    std::string page = HEAD;
    const int chapters = static_cast<int>(levels.chapterTitle.size());
    page += "<p class=\"lead chapters\">";
    for (int chapter = 0; chapter < chapters; ++chapter) {
        if (chapter > 0) page += " &middot; ";
        page += "<a href=\"#chapter-" + std::to_string(chapter + 1) + "\">" +
                escaped(levels.chapterTitle[static_cast<std::size_t>(chapter)]) + "</a>";
    }
    page += "</p>\n";
    for (int chapter = 0; chapter < chapters; ++chapter) {
        const int first = levels.chapterStartLevel[static_cast<std::size_t>(chapter)];
        const int end = first + levels.chapterLength(chapter);
        page += "\n<section id=\"chapter-" + std::to_string(chapter + 1) + "\">\n<h2>" +
                escaped(levels.chapterTitle[static_cast<std::size_t>(chapter)]) + "</h2>\n";
        for (int level = first; level < end; ++level) {
            const auto index = static_cast<std::size_t>(level);
            const std::vector<BoardMove>& moves = solutions[index];
            const int shown = movesRevealed(static_cast<int>(moves.size()));
            page += "<div class=\"level\" id=\"level-" + std::to_string(level + 1) + "\">\n<h3>" +
                    escaped(levelName(levels, level)) + "</h3>\n<p>" + escaped(nudges[index]) +
                    "</p>\n<details>\n<summary>Show the first " + std::to_string(shown) +
                    " moves</summary>\n<ol>\n";
            for (int i = 0; i < shown; ++i)
                page += "<li>" + describe(moves[static_cast<std::size_t>(i)]) + "</li>\n";
            page += "</ol>\n</details>\n</div>\n";
        }
        page += "</section>\n";
    }
    return page + FOOT;
}

// The first failure wins: the nudges file, then its parse, then the lowest level whose solution
// cannot be read, each giving an empty page and the reason.
HintsPage::Made HintsPage::fromSources(const std::string& sourceDir) {
    const LevelsWF2 levels;
    const int count = levels.numberOfLevels();
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    std::string why;
    const std::optional<std::string> text =
        platform::RegularFile::read(sourceDir + "/" + NUDGES, MOST_NUDGES_BYTES, outcome, why);
    if (!text) {
        // Only a MISSING outcome has its reason replaced by "no such file"; any other failed read
        // keeps the reason that read gave.
        if (outcome == platform::RegularFile::Outcome::MISSING) why = "no such file";
        return {"", std::string("cannot read ") + NUDGES + ": " + why};
    }
    const NudgesParse nudges = parseNudges(*text, count);
    if (!nudges.ok()) return {"", std::string(NUDGES) + ", " + nudges.error};
    const SolutionFiles files(sourceDir + "/src/levels/solutions");
    std::vector<std::vector<BoardMove>> solutions;
    for (int level = 0; level < count; ++level) {
        std::optional<std::vector<BoardMove>> moves = files.moves(level, why);
        if (!moves) return {"", files.pathOf(level) + ": no readable solution: " + why};
        solutions.push_back(std::move(*moves));
    }
    return {make(levels, nudges.nudges, solutions), ""};
}

bool HintsPage::write(const std::string& path, const std::string& page, std::string& why) {
    // Opened without waiting, only to learn what is there.
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    // The size limit is the largest size_t, so size never makes open refuse; only the kind of file
    // decides. A refused path returns false with the reason open gave, and any other outcome, a
    // missing file included, goes on to WholeFile::replace.
    const int fd =
        platform::RegularFile::open(path, std::numeric_limits<std::size_t>::max(), outcome, why);
    if (fd >= 0) ::close(fd);
    if (outcome == platform::RegularFile::Outcome::REFUSED) return false;
    return platform::WholeFile::replace(path, page, why);
}
