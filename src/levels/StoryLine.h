#pragma once

#include <string>
#include <utility>
#include <vector>

// How the story player reads one line of a script. A line that starts with "char " names the
// characters on stage, left to right ("char B13 M1": Vud showing card 13, then Vuzeve showing
// card 1); any other line is spoken: "speaker: text", where the speaker is a letter with an
// optional card number ("M8: ...") and "**" around a word shouts it.
class StoryLine {
  public:
    StoryLine() = delete;

    static constexpr const char* DIRECTIVE = "char ";
    // A spoken text that shows no balloon at all: the characters only look.
    static constexpr const char* NO_BALLOON = "NOBALLOON";

    // What follows the letter of a directive token or a speaker.
    struct Frame {
        enum class Kind { NONE, NUMBER, NOT_A_NUMBER };
        Kind kind = Kind::NONE;
        // The card frame, counted from 0 (the number written minus one), for NUMBER.
        int index = -1;
        // The characters after the letter, as written.
        std::string written;
    };

    static bool isDirective(const std::string& line);
    // The tokens of a directive line, split at runs of white space.
    static std::vector<std::string> directiveTokens(const std::string& line);
    // Speaker and text, split at the first ": "; a line without one is all text.
    static std::pair<std::string, std::string> splitDialogue(const std::string& line);
    // The first character of a token or speaker (a whole UTF-8 character), empty for "".
    static std::string letterOf(const std::string& token);
    // The card number after the letter. Only plain decimal digits make a number.
    static Frame frameOf(const std::string& token);
    // The text as shown: each "**" switches shouting on or off and is not shown, shouted
    // characters are in capitals, a single "*" stays as it is.
    static std::string shownText(const std::string& text);
    // Capitals character by character, so that "’", "™" and letters such as "é" survive; letters
    // without a capital of their own (ß) stay as they are.
    static std::string upperCase(const std::string& text);
};
