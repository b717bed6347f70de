/*
 * Renders each level's story scenes as a readable script or as one compact JSON line per level,
 * skipping levels that hasScene rejects. script walks the parts in PARTS order and passes each
 * line list to printPart, which tracks each of the three characters' current card frame and who
 * stands on stage, updates both from directives and speaker tokens, and prints each line with the
 * speaker's and listeners' expressions. That state is local to one printPart call, so every part
 * starts at frame 1 with an empty stage.
 */
#include "storyscript/ScriptPrinter.h"

#include <array>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/WrenfoldApp.h"
#include "levels/StoryLine.h"

namespace {

// PART_TITLES is read by the same index as PARTS, so the two orders must stay matched.
constexpr std::array<const char*, 3> PARTS{"story", "storyMiddle", "storyAfter"};
constexpr std::array<const char*, 3> PART_TITLES{"before the level", "during the level",
                                                 "after the level"};
// Indexed by characterOf's result: 0 for B, 1 for I, 2 for M.
constexpr std::array<const char*, 3> NAMES{"Vud", "Virovave", "Vuzeve"};

// What the packaged cards show, by frame number from 1.
constexpr std::array<const char*, 16> HUMAN_FACES{
    "calm",     "happy",       "laughing", "sad",    "crying",     "angry", "surprised", "worried",
    "thinking", "embarrassed", "annoyed",  "scared", "determined", "smug",  "tired",     "tender"};
constexpr std::array<const char*, 8> DOG_FACES{"plain",    "happy", "sad",     "surprised",
                                               "thinking", "cross", "excited", "serene"};

// Either case of the token's letter picks the character; -1 for any other letter makes callers
// skip the token or print "(nobody)".
int characterOf(const std::string& token) {
    const std::string letter = StoryLine::letterOf(token);
    if (letter == "B" || letter == "b") return 0;
    if (letter == "I" || letter == "i") return 1;
    if (letter == "M" || letter == "m") return 2;
    return -1;
}

// is_object is tested before contains, so contains is only asked of objects; any one of the three
// part keys is enough.
bool hasScene(const nlohmann::json& level) {
    for (const char* part : PARTS)
        if (level.is_object() && level.contains(part)) return true;
    return false;
}

void printPart(std::ostringstream& out, const nlohmann::json& lines) {
    // Every scene starts on the first card of each character, as the player shows it.
    std::array<int, 3> frame{1, 1, 1};
    // Characters named by the latest directive; each directive clears it, so a new directive
    // replaces the cast rather than adding to it.
    std::vector<int> stage;
    for (const auto& entry : lines) {
        const std::string line = entry.is_string() ? entry.get<std::string>() : "";
        if (StoryLine::isDirective(line)) {
            stage.clear();
            for (const std::string& token : StoryLine::directiveTokens(line)) {
                const int character = characterOf(token);
                if (character < 0) continue;
                stage.push_back(character);
                const StoryLine::Frame f = StoryLine::frameOf(token);
                // frameOf counts from 0 and cards from 1: index 3 becomes frame 4, which
                // expression names "sad" for B or I. Other frame kinds keep the last frame.
                if (f.kind == StoryLine::Frame::Kind::NUMBER)
                    frame[static_cast<size_t>(character)] = f.index + 1;
            }
            continue;
        }
        const auto [speaker, text] = StoryLine::splitDialogue(line);
        const int speaking = characterOf(speaker);
        if (speaking >= 0) {
            const StoryLine::Frame f = StoryLine::frameOf(speaker);
            if (f.kind == StoryLine::Frame::Kind::NUMBER)
                frame[static_cast<size_t>(speaking)] = f.index + 1;
        }
        out << "    ";
        if (speaking >= 0) {
            out << NAMES[static_cast<size_t>(speaking)] << " ("
                << ScriptPrinter::expression(speaking, frame[static_cast<size_t>(speaking)]) << ")";
        } else {
            out << "(nobody)";
        }
        std::string listeners;
        for (const int character : stage) {
            // The speaker is never repeated among the listeners, and only characters on stage are
            // listed.
            if (character == speaking) continue;
            listeners +=
                std::string(listeners.empty() ? "" : ", ") + NAMES[static_cast<size_t>(character)] +
                " " + ScriptPrinter::expression(character, frame[static_cast<size_t>(character)]);
        }
        if (!listeners.empty()) out << " [" << listeners << "]";
        if (text == StoryLine::NO_BALLOON) {
            out << ": (says nothing)\n";
        } else {
            out << ": " << StoryLine::shownText(WrenfoldApp::prepText(text)) << "\n";
        }
    }
}

}  // namespace

// Index 2 uses the eight dog names, 0 and 1 the sixteen human ones; an out-of-range frame or
// character gives "?".
std::string ScriptPrinter::expression(int character, int frameNumber) {
    if (character == 2) {
        return frameNumber >= 1 && frameNumber <= 8
                   ? DOG_FACES[static_cast<size_t>(frameNumber - 1)]
                   : "?";
    }
    if (character == 0 || character == 1) {
        return frameNumber >= 1 && frameNumber <= 16
                   ? HUMAN_FACES[static_cast<size_t>(frameNumber - 1)]
                   : "?";
    }
    return "?";
}

std::string ScriptPrinter::script(const std::vector<nlohmann::json>& levels) {
    std::ostringstream out;
    for (size_t index = 0; index < levels.size(); ++index) {
        const nlohmann::json& level = levels[index];
        if (!hasScene(level)) continue;
        // index counts every level, skipped ones included, so the numbers match positions in the
        // level list; missing music or bg prints the defaults.
        out << "LEVEL " << index << "   music: " << level.value("music", "(black cloud)")
            << "   background: " << level.value("bg", 0) << "\n";
        for (size_t p = 0; p < PARTS.size(); ++p) {
            if (!level.contains(PARTS[p])) continue;
            out << "  -- " << PART_TITLES[p] << " --\n";
            printPart(out, level[PARTS[p]]);
        }
        out << "\n";
    }
    return out.str();
}

std::string ScriptPrinter::jsonLines(const std::vector<nlohmann::json>& levels) {
    std::string out;
    for (size_t index = 0; index < levels.size(); ++index) {
        const nlohmann::json& level = levels[index];
        if (!hasScene(level)) continue;
        // ordered_json keeps insertion order, so index comes first, then the parts, music and bg.
        nlohmann::ordered_json line = {{"index", index}};
        for (const char* part : PARTS)
            if (level.contains(part)) line[part] = level[part];
        if (level.contains("music")) line["music"] = level["music"];
        if (level.contains("bg")) line["bg"] = level["bg"];
        out += line.dump() + "\n";
    }
    return out;
}
