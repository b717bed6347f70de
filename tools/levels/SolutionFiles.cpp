/*
 * Maps a level index to its solution file in the folder, reads that file with a size cap, and
 * parses it into moves. read reports whether the file is simply absent, and moves adds the parse
 * error and the empty-list case on top.
 */
#include "levels/SolutionFiles.h"

#include <cstdio>

#include "platform/RegularFile.h"
#include "solver/MoveList.h"

std::string SolutionFiles::pathOf(int level) const {
    char name[16];
    // The index is padded to two digits: level 7 gives "07.txt" and level 123 gives "123.txt".
    // Sixteen bytes hold any int with its sign, ".txt" and the terminator.
    std::snprintf(name, sizeof name, "%02d.txt", level);
    return folder_ + "/" + name;
}

std::optional<std::string> SolutionFiles::read(int level, std::string* why, bool* missing) const {
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    std::string reason;
    std::optional<std::string> text =
        platform::RegularFile::read(pathOf(level), MOST_MOVE_LIST_BYTES, outcome, reason);
    // Only a missing file counts as absent; any other failure keeps its own reason.
    const bool absent = outcome == platform::RegularFile::Outcome::MISSING;
    if (!text && why) *why = absent ? "no such file" : reason;
    if (missing) *missing = absent;
    return text;
}

std::optional<std::vector<BoardMove>> SolutionFiles::moves(int level, std::string& why,
                                                           bool* missing) const {
    const std::optional<std::string> text = read(level, &why, missing);
    if (!text) return std::nullopt;
    MoveListParse parsed = parseMoveList(*text);
    if (!parsed.ok()) {
        why = parsed.error;
        return std::nullopt;
    }
    // A file that parses but lists no move is refused.
    if (parsed.moves.empty()) {
        why = "it holds no move";
        return std::nullopt;
    }
    return std::move(parsed.moves);
}
