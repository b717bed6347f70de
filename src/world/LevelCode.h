#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rules/RuleFacts.h"
#include "rules/SquareType.h"

// A colour and a kind read back from one square letter.
struct ColAndType {
    int col = -1;
    SquareType type = SquareType::NOTHING;

    bool operator==(const ColAndType&) const = default;
};

// One square as a level code describes it.
struct LevelCodeSquare {
    SquareType type = SquareType::NOTHING;
    int col = -1;
    bool orb = false;
    // The entity letters standing on the square, in the order of the code (see entityFromLetter).
    std::string entities;
};

// What an entity letter stands for.
struct LevelCodeEntity {
    bool player = false;
    // A character's colour index (0 Vud, 1 Virovave, 2 Vuzeve) or a block's colour.
    int col = 0;
    bool bomb = false;

    bool operator==(const LevelCodeEntity&) const = default;
};

enum class LevelCodeStatus { OK, NOT_WF2, WRONG_VERSION, CHECKSUM_ERROR, BOUNDS_ERROR };

// A level code read, without touching any board. The board is emptied before every read and then
// takes `tested` and `specialMode` whatever the status (both stay false / 0 after a tag or version
// error and keep the header's values after a check or bounds error); it takes the squares and the
// entities on them only when the status is OK.
struct LevelCodeResult {
    LevelCodeStatus status = LevelCodeStatus::OK;
    bool tested = false;
    int specialMode = 0;
    // Reading order: row 0 columns 0..9, then row 1, and so on.
    std::array<LevelCodeSquare, 70> squares;
    int blockCount = 0;

    bool ok() const { return status == LevelCodeStatus::OK; }
};

// The one-line text form of a board: HEADER "-" BODY "-" CHECK. The header is "WF2", the version,
// the tested flag and the special mode when it is not 0, joined by "."; the body is the run-length
// code of the squares' letters; the check is the start of an MD5 digest over both with a salt.
class LevelCode {
  public:
    LevelCode() = delete;

    static constexpr char SEPARATOR = '-';
    static constexpr std::string_view TAG = "WF2";
    static constexpr std::string_view VERSION = "1";
    static constexpr int SQUARES = RuleFacts::BOARDW * RuleFacts::BOARDH;
    static constexpr int MAX_SPECIAL_MODE = RuleFacts::SPECMODE_MAX;

    // The check's secret salt, and a check value accepted in place of a correct one. The writer
    // never writes the accepted value itself; some built-in codes carry it.
    static constexpr std::string_view CHECK_SALT = "QUERNVALE";
    static constexpr std::string_view ACCEPTED_CHECK = "5eed0f1d";
    static constexpr std::size_t CHECK_LENGTH = 8;

    // The board never needs a run longer than one letter per square.
    static constexpr int MAX_RUN = SQUARES;
    // A square takes at most its letter, an orb, the three characters and a block; eight letters
    // a square leaves room to spare and still keeps a hostile body small.
    static constexpr std::size_t MAX_SQUARE_TEXT = SQUARES * 8;
    static constexpr int MAX_BLOCKS = SQUARES;

    static char getCharCodeFromColAndType(int col, SquareType type);
    // Any text but one known letter reads as a hole of colour -1.
    static ColAndType getColAndType(std::string_view letter, bool swap = false);
    static ColAndType getColAndType(char letter, bool swap = false);

    // The letter of a character of that colour, or nothing for a colour without a character.
    static std::optional<char> characterLetter(int col);
    static char blockLetter(int col, bool bomb);
    static bool isEntityLetter(char letter);
    // Only meaningful for an entity letter. The swap flag exchanges the two humans, not blocks.
    static LevelCodeEntity entityFromLetter(char letter, bool swap = false);

    static std::string runLengthEncode(std::string_view text);
    // Nothing (and a log line) when a run count is over MAX_RUN or the text would grow past
    // MAX_SQUARE_TEXT letters.
    static std::optional<std::string> runLengthDecode(std::string_view text);

    static std::string check(std::string_view header, std::string_view body);

    // A full code from the header's fields and the squares' letters.
    static std::string write(bool tested, int specialMode, std::string_view squareText);
    static LevelCodeResult read(std::string_view code, bool swap = false);
};
