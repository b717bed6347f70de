#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/LevelsWF2.h"
#include "world/LevelCode.h"

namespace {

const LevelsWF2& builtIn() {
    static const LevelsWF2 levels;
    return levels;
}

const LevelRecord& record(int i) {
    return *builtIn().level(i);
}

std::vector<std::string> split(const std::string& code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dash = code.find('-'); dash != std::string::npos;
         start = dash + 1, dash = code.find('-', start))
        parts.push_back(code.substr(start, dash - start));
    parts.push_back(code.substr(start));
    return parts;
}

// The form column of the level tables: the code header of every code level.
const std::map<int, std::string>& codeHeaders() {
    static const std::map<int, std::string> headers = [] {
        std::map<int, std::string> h;
        for (int i : {3,  5,  12, 14, 17, 19, 20, 21, 22, 23, 25, 26, 28, 31, 35, 37,
                      38, 39, 40, 41, 42, 43, 44, 45, 47, 49, 51, 52, 53, 54, 57, 59,
                      60, 63, 64, 65, 66, 68, 70, 71, 72, 73, 74, 80, 81, 87})
            h[i] = "WF2.1.1";
        for (int i : {76, 77, 88})
            h[i] = "WF2.1.1.7";
        for (int i : {83, 84, 90})
            h[i] = "WF2.1.1.1";
        for (int i : {85, 86, 92})
            h[i] = "WF2.1.1.3";
        for (int i : {79, 91})
            h[i] = "WF2.1.1.2";
        return h;
    }();
    return headers;
}

TEST(BuiltInBoards, EveryLevelHasItsFormAndHeader) {
    ASSERT_EQ(codeHeaders().size(), 57u);
    for (int i = 0; i < 93; ++i) {
        const auto header = codeHeaders().find(i);
        if (header == codeHeaders().end()) {
            EXPECT_FALSE(record(i).contains("levelSerialized")) << i;
            ASSERT_TRUE(record(i).contains("board")) << i;
            continue;
        }
        EXPECT_FALSE(record(i).contains("board")) << i;
        EXPECT_EQ(split(record(i).value("levelSerialized", "")).front(), header->second) << i;
    }
}

TEST(BuiltInBoards, CodesCarryTheirChecksAndReadBackToSeventySquares) {
    const std::set<int> fixedCheck = {21, 23, 25, 74, 80};
    for (const auto& [i, header] : codeHeaders()) {
        const std::vector<std::string> parts = split(record(i).value("levelSerialized", ""));
        ASSERT_EQ(parts.size(), 3u) << i;
        const std::string expected = fixedCheck.count(i) ? std::string(LevelCode::ACCEPTED_CHECK)
                                                         : LevelCode::check(parts[0], parts[1]);
        EXPECT_EQ(parts[2], expected) << i;

        const LevelCodeResult read = LevelCode::read(record(i).value("levelSerialized", ""));
        ASSERT_TRUE(read.ok()) << i;
        const std::string letters = LevelCode::runLengthDecode(parts[1]).value_or("");
        int squares = 0;
        std::string written;
        for (const char c : letters)
            squares += c != 'O' && !LevelCode::isEntityLetter(c);
        for (const LevelCodeSquare& square : read.squares) {
            written += LevelCode::getCharCodeFromColAndType(square.col, square.type);
            if (square.orb) written += 'O';
            written += square.entities;
        }
        EXPECT_EQ(squares, 70) << i;
        EXPECT_EQ(LevelCode::runLengthEncode(written), parts[1]) << i;
    }
}

TEST(BuiltInBoards, RowsAreSevenOfTenOrOfNine) {
    const std::set<int> nineWide = {1, 11, 15, 34, 36};
    for (int i = 0; i < 93; ++i) {
        if (!record(i).contains("board")) continue;
        const nlohmann::json& rows = record(i)["board"];
        ASSERT_EQ(rows.size(), 7u) << i;
        for (const auto& row : rows)
            EXPECT_EQ(row.get<std::string>().size(), nineWide.count(i) ? 9u : 10u) << i;
    }
}

TEST(BuiltInBoards, OrbsAndBlocksStandWhereTheTablesPutThem) {
    const std::map<int, nlohmann::json> orbs = {
        {13, {{1, 3}, {5, 3}}},
        {16, {{1, 4}, {3, 4}}},
        {18, {{1, 1}, {5, 1}, {1, 3}, {4, 3}, {4, 5}, {7, 3}}},
        {24, {{2, 1}}},
        {27, {{1, 2}, {7, 1}}},
        {29, {{3, 1}, {3, 4}}},
        {30, {{2, 1}, {3, 4}, {5, 3}}},
        {32, {{3, 1}, {1, 5}, {5, 5}}},
        {46, {{3, 6}}},
        {48, {{2, 1}, {4, 1}, {3, 2}, {5, 2}, {2, 3}, {4, 3}, {3, 4}, {5, 4}, {4, 5}, {6, 5}}},
        {61, {{5, 3}}},
        {67, {{2, 3}, {4, 2}, {5, 3}, {7, 2}}},
        {69, {{4, 3}}},
        {78, {{1, 2}, {2, 3}, {6, 4}}},
        {82, {{4, 4}, {2, 1}, {5, 3}, {7, 5}}},
        {89, {{1, 4}, {6, 0}}}};
    const std::map<int, nlohmann::json> blocks = {{62, {{3, 4}, {4, 4}, {5, 4}}},
                                                  {69, {{3, 1}, {4, 2}}},
                                                  {89, {{2, 3, false}, {5, 2, false}}}};
    for (int i = 0; i < 93; ++i) {
        const auto o = orbs.find(i);
        const auto b = blocks.find(i);
        EXPECT_EQ(record(i).value("powerPellets", nlohmann::json()),
                  o == orbs.end() ? nlohmann::json() : o->second)
            << i;
        // Code levels carry their blocks inside the code.
        EXPECT_EQ(record(i).value("crystals", nlohmann::json()),
                  b == blocks.end() ? nlohmann::json() : b->second)
            << i;
    }
}

TEST(BuiltInBoards, QuotedBoardsAreExact) {
    EXPECT_EQ(record(0)["board"],
              (nlohmann::json{"..........", "....e.....", ".1111.....", ".1....x1..", ".1p....11.",
                              "....t1111.", ".........."}));
    // Its record holds nothing else but what the story brings.
    const std::set<std::string> level0Fields = {"devTitle",   "board", "tooltips", "story",
                                                "storyAfter", "bg",    "music"};
    for (const auto& [field, value] : record(0).items())
        EXPECT_TRUE(level0Fields.count(field)) << field;
    EXPECT_EQ(record(78)["board"],
              (nlohmann::json{"..........", "..........", "p11.11....", ".111111.e.", ".11..11...",
                              "..........", ".........."}));
    EXPECT_EQ(record(78)["special"], 2);
    const struct {
        int level;
        const char* header;
        const char* body;
    } codes[] = {
        {3, "WF2.1.1", "11ZLP2G3L6Z3LG6Z2LZL6Z3LG9ZE13Z"},
        {74, "WF2.1.1", "Rp2R5G2Z2RaR5G2Z3RG5CZ3G2CXC2ZTt2LaLG3C3Z2LAL4Ga3ZLP2L4G3Z"},
        {76, "WF2.1.1.7", "10ZRp2cRcRcR2ZR2cR4c2Z7cR2Z2RcRcRce22Z"},
    };
    for (const auto& c : codes) {
        const std::vector<std::string> parts = split(record(c.level).value("levelSerialized", ""));
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], c.header) << c.level;
        EXPECT_EQ(parts[1], c.body) << c.level;
    }
}

// Squares the hints talk about, and what each must hold. A square is (column, row); square
// (c, r) of the level screen spans x 327 + 90c to 417 + 90c, y 120 + 90r to 210 + 90r.
enum class Holds {
    VUD_EXIT,
    VUZEVE_EXIT,
    VUD,
    VUZEVE,
    TILE,
    BROWN_TILE,
    BLUE_TILE,
    CLOUD,
    LONELY,
    HOLE,
    ORB
};

struct HintSquare {
    int level;
    int column;
    int row;
    Holds holds;
};

// The board-row letter of a square read from a level code.
char rowLetter(const LevelCodeSquare& square) {
    const auto starts = [&square](char who) {
        return square.entities.find(who) != std::string::npos;
    };
    const int col = std::clamp(square.col, 0, 3);
    switch (square.type) {
        case SquareType::TILE:
            if (starts('p')) return 'p';
            if (starts('P')) return 'P';
            if (starts('t')) return 't';
            return "12+#"[col];
        case SquareType::EXIT:
            return "eExX"[col];
        case SquareType::EXCLUSIVE:
            return 'o';
        case SquareType::WHITE_CLOUD:
            return 'c';
        case SquareType::BLACK_CLOUD:
            return "wWC"[std::min(col, 2)];
        case SquareType::LIGHT_BOMB:
            return 'B';
        case SquareType::NOTHING:
            break;
    }
    return '.';
}

// A level given as a code is read as the game reads it.
const LevelCodeSquare* codeSquare(int level, int column, int row) {
    static std::map<int, LevelCodeResult> boards;
    const std::string code = record(level).value("levelSerialized", "");
    if (code.empty()) return nullptr;
    auto it = boards.try_emplace(level, LevelCode::read(code)).first;
    return &it->second.squares[static_cast<std::size_t>(row * 10 + column)];
}

char square(int level, int column, int row) {
    if (const LevelCodeSquare* fromCode = codeSquare(level, column, row))
        return rowLetter(*fromCode);
    const nlohmann::json& rows = record(level)["board"];
    const std::string text = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column)] : '.';
}

bool holds(const HintSquare& hint) {
    const char c = square(hint.level, hint.column, hint.row);
    switch (hint.holds) {
        case Holds::VUD_EXIT:
            return c == 'e';
        case Holds::VUZEVE_EXIT:
            return c == 'x';
        case Holds::VUD:
            return c == 'p';
        case Holds::VUZEVE:
            return c == 't';
        case Holds::TILE:
            return c == '1' || c == '2' || c == '+' || c == 'p' || c == 'P' || c == 't';
        case Holds::BROWN_TILE:
            return c == '1' || c == 'p';
        case Holds::BLUE_TILE:
            return c == '2' || c == 'P';
        case Holds::CLOUD:
            return c == 'c';
        case Holds::LONELY:
            return c == 'o';
        case Holds::HOLE:
            return c == '.';
        case Holds::ORB:
            if (const LevelCodeSquare* fromCode = codeSquare(hint.level, hint.column, hint.row))
                return fromCode->orb;
            for (const auto& orb : record(hint.level).value("powerPellets", nlohmann::json()))
                if (orb[0] == hint.column && orb[1] == hint.row) return true;
            return false;
    }
    return false;
}

// The square an arrow's tip [x, y] stands on.
std::array<int, 2> tipSquare(int x, int y) {
    return {(x - 327) / 90, (y - 120) / 90};
}

TEST(BuiltInBoards, HintsPointAtWhatTheyName) {
    const HintSquare events[] = {
        {0, 4, 1, Holds::VUD_EXIT},     // "Walk Vud to his exit" hides there
        {0, 7, 3, Holds::TILE},         // Vuzeve's last tile before his exit
        {1, 1, 0, Holds::TILE},         // the far corner of Vud's ring, five steps from his exit
        {1, 4, 2, Holds::VUD_EXIT},     // "End at Vud's exit."
        {1, 5, 6, Holds::VUZEVE},       // "do the same for Vuzeve"
        {2, 6, 3, Holds::VUD_EXIT},     // "Vud goes here"
        {2, 2, 5, Holds::VUZEVE_EXIT},  // "Vuzeve goes here"
        {9, 2, 1, Holds::TILE},         // both characters meet here
        {11, 2, 3, Holds::CLOUD},       // Vuzeve's first cloud
        {11, 2, 4, Holds::CLOUD},       // the arrow on the clouds
        {13, 1, 3, Holds::ORB},         // "Pick up the orb"
        {13, 2, 3, Holds::TILE},        // "walk over here"
        {13, 3, 3, Holds::HOLE},        // the gap to jump
        {13, 4, 3, Holds::TILE},        // where the jump lands
        {30, 1, 1, Holds::TILE},        // Virovave's first step shows the tilt hint
        {30, 2, 1, Holds::ORB},         // and the tilt off the orb hides it
        {41, 2, 3, Holds::ORB},         // the orb Vuzeve fetches
        {49, 5, 3, Holds::LONELY},      // "Only one player can stand on the Lonely Tile."
        {49, 4, 3, Holds::TILE},        // where the two share a tile instead, until it falls
        {52, 3, 2, Holds::ORB},         // "you can only hold one orb at a time": Vud's orb
        {52, 3, 4, Holds::ORB},         // and the one Vuzeve must carry to him
        {62, 3, 3, Holds::CLOUD},       // "Blocks will float over clouds."
        {62, 3, 2, Holds::HOLE},        // the gap a block fills once it has floated across
        {62, 3, 1, Holds::HOLE},        // the hint's line stands over empty squares
    };
    for (const HintSquare& hint : events)
        EXPECT_TRUE(holds(hint)) << "level " << hint.level << " (" << hint.column << ", "
                                 << hint.row << ")";

    // Every square event of these levels' hints is one of the squares above.
    for (int level : {0, 1, 2, 9, 11, 13, 30, 41, 49}) {
        for (const auto& tooltip : record(level).value("tooltips", nlohmann::json::array())) {
            for (const char* key : {"showOn", "hideOn"}) {
                const nlohmann::json event = tooltip.value(key, nlohmann::json());
                if (event.is_null() || event.size() < 3) continue;
                bool named = false;
                for (const HintSquare& hint : events)
                    named = named || (hint.level == level && event[1] == hint.column &&
                                      event[2] == hint.row);
                EXPECT_TRUE(named) << "level " << level << " " << event.dump();
            }
        }
    }
    // Arrows on the board end on the square they name or next to it, in their direction; a
    // character stands up from its square, so an arrow at one may end a row above the square.
    const struct {
        int level;
        std::size_t tooltip;
        HintSquare target;
    } arrows[] = {{0, 0, {0, 4, 1, Holds::VUD_EXIT}},     {0, 2, {0, 6, 3, Holds::VUZEVE_EXIT}},
                  {1, 1, {1, 4, 2, Holds::VUD_EXIT}},     {1, 2, {1, 5, 6, Holds::VUZEVE}},
                  {2, 1, {2, 6, 3, Holds::VUD_EXIT}},     {2, 2, {2, 2, 5, Holds::VUZEVE_EXIT}},
                  {9, 0, {9, 2, 1, Holds::TILE}},         {11, 0, {11, 2, 4, Holds::CLOUD}},
                  {13, 0, {13, 2, 3, Holds::TILE}},       {34, 0, {34, 4, 5, Holds::BLUE_TILE}},
                  {34, 1, {34, 5, 2, Holds::BROWN_TILE}}, {41, 0, {41, 2, 3, Holds::ORB}},
                  {41, 1, {41, 5, 4, Holds::VUD}},        {49, 0, {49, 5, 3, Holds::LONELY}}};
    for (const auto& a : arrows) {
        const nlohmann::json arrow = record(a.level)["tooltips"][a.tooltip]["arrow"];
        const auto [column, row] = tipSquare(arrow[0], arrow[1]);
        const int xdir = arrow[2];
        const int ydir = arrow[3];
        const bool character = a.target.holds == Holds::VUD || a.target.holds == Holds::VUZEVE;
        const bool near = (a.target.column == column || a.target.column == column + xdir) &&
                          (a.target.row == row || a.target.row == row + ydir ||
                           (character && a.target.row == row + 1));
        EXPECT_TRUE(near && holds(a.target)) << "level " << a.level << " tooltip " << a.tooltip;
    }
}

}  // namespace
