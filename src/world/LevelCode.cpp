/*
 * Turns a board's square letters into a one-line code and back. write builds the header from the
 * tested flag and special mode, run-length encodes the letter text and appends a shortened MD5
 * check of header and body. read splits the code at the separator and checks the tag, version,
 * mode and check in that order. Only then does it decode the body and walk it square by square.
 * The letter tables map each square kind and colour to a letter and back, and their swap flag
 * exchanges the two human colours on reading. Every function is static and keeps no state.
 */
#include "world/LevelCode.h"

#include <charconv>
#include <vector>

#include "framework/Velm.h"
#include "platform/Md5.h"

namespace {

// The readers' swap flag exchanges HUMAN_A and HUMAN_B; BOTH and GRAY never move.
constexpr int HUMAN_A = RuleFacts::COL_BROWN;
constexpr int HUMAN_B = RuleFacts::COL_BLUE;
constexpr int BOTH = RuleFacts::COL_BLUE_BROWN;
constexpr int GRAY = RuleFacts::COL_GRAY;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits at every separator; empty pieces are kept, as a code's fields are positional.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    // The piece after the last separator is always pushed, so the result is never empty: "" gives
    // one empty piece and "a-b-" gives "a", "b" and "".
    parts.push_back(text.substr(start));
    return parts;
}

// The mode field's value; a field that is not a whole decimal number counts as 0, one too large
// for an int as out of range.
int parseMode(std::string_view field) {
    // from_chars takes no leading plus sign, so it is dropped here; "+3" reads as 3.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    // -1 lies below every valid mode, so read reports it as a bounds error.
    if (error == std::errc::result_out_of_range) return -1;
    // Trailing text or no digits at all: "3x" and "x" both read as 0.
    if (error != std::errc() || ptr != end) return 0;
    return value;
}

std::string header(bool tested, int specialMode) {
    std::string text(LevelCode::TAG);
    text += '.';
    text += LevelCode::VERSION;
    text += tested ? ".1" : ".0";
    if (specialMode != 0) {
        text += '.';
        text += std::to_string(specialMode);
    }
    return text;
}

void appendRun(std::string& out, char c, int length) {
    // Runs are cut at the reader's bound so that every body the writer makes reads back.
    while (length > 0) {
        // A run of MAX_RUN + 5 letters is written as MAX_RUN followed by the letter, then "5"
        // followed by the letter.
        const int run = length < LevelCode::MAX_RUN ? length : LevelCode::MAX_RUN;
        // A single letter gets no count; the decoder treats a missing count as 1.
        if (run >= 2) out += std::to_string(run);
        out += c;
        length -= run;
    }
}

}  // namespace

// The tables are indexed by the colour value itself: tiles and exits accept 0 up to GRAY, black
// clouds 0 up to BOTH. Any other colour, or a kind not listed, gives '?', which getColAndType
// reads back as a hole of colour -1.
char LevelCode::getCharCodeFromColAndType(int col, SquareType type) {
    static constexpr char TILES[] = {'R', 'L', 'T', 'G'};
    static constexpr char EXITS[] = {'e', 'E', 'x', 'X'};
    static constexpr char CLOUDS[] = {'w', 'W', 'C'};
    switch (type) {
        case SquareType::NOTHING:
            // 'Z' is not a letter getColAndType knows, so a hole reads back through its default as
            // colour -1 and NOTHING, whatever colour it had when written.
            return 'Z';
        case SquareType::TILE:
            return col >= 0 && col <= GRAY ? TILES[col] : '?';
        case SquareType::EXIT:
            return col >= 0 && col <= GRAY ? EXITS[col] : '?';
        case SquareType::EXCLUSIVE:
            return 'o';
        case SquareType::BLACK_CLOUD:
            return col >= 0 && col <= BOTH ? CLOUDS[col] : '?';
        case SquareType::WHITE_CLOUD:
            return 'c';
        case SquareType::LIGHT_BOMB:
            return 'B';
    }
    return '?';
}

ColAndType LevelCode::getColAndType(std::string_view letter, bool swap) {
    // Empty or longer text is not a letter and reads as a hole.
    if (letter.size() != 1) return {};
    return getColAndType(letter.front(), swap);
}

ColAndType LevelCode::getColAndType(char letter, bool swap) {
    // With swap, 'R' gives {HUMAN_B, TILE} and 'L' gives {HUMAN_A, TILE}.
    const int a = swap ? HUMAN_B : HUMAN_A;
    const int b = swap ? HUMAN_A : HUMAN_B;
    // 'p', 'q', 'P', 'H', 't' and 'u' read as the same squares as 'R', 'e', 'L', 'T', 'T' and 'x';
    // getCharCodeFromColAndType never writes them.
    switch (letter) {
        case 'p':
        case 'R':
            return {a, SquareType::TILE};
        case 'q':
        case 'e':
            return {a, SquareType::EXIT};
        case 'P':
        case 'L':
            return {b, SquareType::TILE};
        case 'H':
        case 't':
        case 'T':
            return {BOTH, SquareType::TILE};
        case 'u':
        case 'x':
            return {BOTH, SquareType::EXIT};
        case 'G':
            return {GRAY, SquareType::TILE};
        case 'E':
            return {b, SquareType::EXIT};
        case 'X':
            return {GRAY, SquareType::EXIT};
        case 'c':
            return {BOTH, SquareType::WHITE_CLOUD};
        case 'B':
            return {BOTH, SquareType::LIGHT_BOMB};
        case 'C':
            return {BOTH, SquareType::BLACK_CLOUD};
        case 'w':
            return {a, SquareType::BLACK_CLOUD};
        case 'W':
            return {b, SquareType::BLACK_CLOUD};
        case 'o':
            return {BOTH, SquareType::EXCLUSIVE};
        // Unknown letters, among them 'Z', '?' and the block letters, give colour -1 and NOTHING.
        default:
            return {};
    }
}

std::optional<char> LevelCode::characterLetter(int col) {
    switch (col) {
        case HUMAN_A:
            return 'p';
        case HUMAN_B:
            return 'P';
        case BOTH:
            return 't';
        default:
            return std::nullopt;
    }
}

// A bomb is 'A' whatever its colour; any colour other than BOTH or HUMAN_A gives 'D'.
char LevelCode::blockLetter(int col, bool bomb) {
    if (bomb) return 'A';
    if (col == BOTH) return 'a';
    if (col == HUMAN_A) return 'd';
    return 'D';
}

// 'p', 'P' and 't' are also square letters. read takes the first letter of each square as the
// square itself, so these count as entities only after it.
bool LevelCode::isEntityLetter(char letter) {
    switch (letter) {
        case 'p':
        case 'P':
        case 't':
        case 'a':
        case 'A':
        case 'd':
        case 'D':
            return true;
        default:
            return false;
    }
}

// 'a' falls to the default, which is also a non-bomb block of colour BOTH.
LevelCodeEntity LevelCode::entityFromLetter(char letter, bool swap) {
    switch (letter) {
        case 'p':
            // Only the character letters follow the swap flag; 'd' and 'D' keep their colours.
            return {true, swap ? HUMAN_B : HUMAN_A, false};
        case 'P':
            return {true, swap ? HUMAN_A : HUMAN_B, false};
        case 't':
            return {true, BOTH, false};
        case 'A':
            return {false, BOTH, true};
        case 'd':
            return {false, HUMAN_A, false};
        case 'D':
            return {false, HUMAN_B, false};
        default:
            return {false, BOTH, false};
    }
}

// Each longest run of one letter goes to appendRun; for example "RRRLZ" becomes "3RLZ".
std::string LevelCode::runLengthEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i + 1;
        while (j < text.size() && text[j] == text[i])
            ++j;
        appendRun(out, text[i], static_cast<int>(j - i));
        i = j;
    }
    return out;
}

std::optional<std::string> LevelCode::runLengthDecode(std::string_view text) {
    std::string out;
    // The reserve is capped at MAX_SQUARE_TEXT, the most a successful decode can return.
    out.reserve(text.size() < MAX_SQUARE_TEXT ? text.size() : MAX_SQUARE_TEXT);
    int count = 0;
    for (const char c : text) {
        // Digits build a count until a letter comes, so "12R" gives twelve R's. The count is
        // tested after every digit, so it never passes MAX_RUN before the next multiplication and
        // cannot overflow.
        if (isDigit(c)) {
            count = count * 10 + (c - '0');
            if (count > MAX_RUN) {
                velm::Velm::log("### error, a run in the level code is longer than " +
                                std::to_string(MAX_RUN));
                return std::nullopt;
            }
            continue;
        }
        // A count of 0, 1 or none writes the letter once: "0R", "1R" and "R" all give "R".
        const std::size_t run = count > 1 ? static_cast<std::size_t>(count) : 1;
        // The size is tested before appending, so the output never grows past MAX_SQUARE_TEXT.
        if (out.size() + run > MAX_SQUARE_TEXT) {
            velm::Velm::log("### error, the level code is longer than " +
                            std::to_string(MAX_SQUARE_TEXT) + " letters");
            return std::nullopt;
        }
        out.append(run, c);
        count = 0;
    }
    // Digits at the end with no letter after them are dropped.
    return out;
}

// Only the first CHECK_LENGTH hex digits of the digest are kept. read recomputes the check over
// the header text exactly as it stands in the code, so any change in header or body changes the
// expected value.
std::string LevelCode::check(std::string_view headerText, std::string_view body) {
    std::string text;
    text.reserve(headerText.size() + 1 + body.size() + CHECK_SALT.size());
    text += headerText;
    text += SEPARATOR;
    text += body;
    text += CHECK_SALT;
    return platform::md5Hex(text).substr(0, CHECK_LENGTH);
}

std::string LevelCode::write(bool tested, int specialMode, std::string_view squareText) {
    std::string code = header(tested, specialMode);
    const std::string body = runLengthEncode(squareText);
    // The check is taken before the separators are appended; check itself puts one between header
    // and body, matching what read recomputes from parts[0] and parts[1].
    const std::string sum = check(code, body);
    code.reserve(code.size() + body.size() + sum.size() + 2);
    code += SEPARATOR;
    code += body;
    code += SEPARATOR;
    code += sum;
    return code;
}

LevelCodeResult LevelCode::read(std::string_view code, bool swap) {
    LevelCodeResult result;
    // split always returns at least one piece, so parts[0] and fields[0] exist even for an empty
    // code, which then fails the tag test.
    const std::vector<std::string_view> parts = split(code, SEPARATOR);
    const std::vector<std::string_view> fields = split(parts[0], '.');

    if (fields[0] != TAG) {
        velm::Velm::log("### error, this is not a Wrenfold 2 level");
        result.status = LevelCodeStatus::NOT_WF2;
        return result;
    }
    if (fields.size() < 2 || fields[1] != VERSION) {
        velm::Velm::log("### error, wrong version");
        result.status = LevelCodeStatus::WRONG_VERSION;
        return result;
    }
    // Only an explicit "0" marks a level untested; a missing third field, or any other value,
    // reads as tested.
    result.tested = !(fields.size() >= 3 && fields[2] == "0");
    // A missing mode gives 0, which passes the test below, so the log line reads fields[3] only
    // when the mode came from it.
    const int mode = fields.size() >= 4 ? parseMode(fields[3]) : 0;
    if (mode < 0 || mode > MAX_SPECIAL_MODE) {
        velm::Velm::log("### error, special mode " +
                        velm::Velm::abbrev(std::string(fields[3]), 12) + " is not 0 to " +
                        std::to_string(MAX_SPECIAL_MODE));
        result.status = LevelCodeStatus::BOUNDS_ERROR;
        return result;
    }
    result.specialMode = mode;

    // Parts after the third are ignored. The accepted value passes without comparing against the
    // digest.
    if (parts.size() < 3 || (parts[2] != ACCEPTED_CHECK && parts[2] != check(parts[0], parts[1]))) {
        velm::Velm::log("### checksum error");
        result.status = LevelCodeStatus::CHECKSUM_ERROR;
        return result;
    }

    // The body is decoded only after the check passes.
    const std::optional<std::string> decoded = runLengthDecode(parts[1]);
    if (!decoded) {
        result.status = LevelCodeStatus::BOUNDS_ERROR;
        return result;
    }
    const std::string& text = *decoded;
    std::size_t p = 0;
    // Each square takes one letter, whatever it is, then an optional 'O' for an orb, then every
    // entity letter that follows. For example "ROpaZ" gives square 0 a tile with an orb and the
    // entities "pa", and square 1 a hole. Squares past the text keep their defaults, and text past
    // SQUARES squares is ignored.
    for (int square = 0; square < SQUARES && p < text.size(); ++square) {
        LevelCodeSquare& target = result.squares[static_cast<std::size_t>(square)];
        const ColAndType colAndType = getColAndType(text[p++], swap);
        target.col = colAndType.col;
        target.type = colAndType.type;
        // An 'O' counts only right after the square letter; an 'O' after entity letters starts the
        // next square.
        if (p < text.size() && text[p] == 'O') {
            target.orb = true;
            ++p;
        }
        for (; p < text.size() && isEntityLetter(text[p]); ++p) {
            const char letter = text[p];
            // Only blocks count toward MAX_BLOCKS; characters have no limit here.
            if (!entityFromLetter(letter).player && ++result.blockCount > MAX_BLOCKS) {
                velm::Velm::log("### error, the level code has more than " +
                                std::to_string(MAX_BLOCKS) + " blocks");
                // A fresh result drops the squares read so far but keeps the header's flags.
                LevelCodeResult rejected;
                rejected.status = LevelCodeStatus::BOUNDS_ERROR;
                rejected.tested = result.tested;
                rejected.specialMode = result.specialMode;
                return rejected;
            }
            target.entities += letter;
        }
    }
    return result;
}
