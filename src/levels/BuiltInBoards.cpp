#include "levels/BuiltInBoards.h"

#include <array>

namespace {

struct Board {
    // The level code, or null for a board given as rows.
    const char* code;
    std::array<const char*, 7> rows;
    // JSON lists of [column, row] for the orbs and [column, row(, light bomb)] for the blocks of
    // a board given as rows; empty when it has none.
    const char* orbs;
    const char* blocks;
};

// Boards marked "stand-in" are placeholders of their level's form: a character one step from its
// exit, with gray squares under the orbs and blocks of the record.
// clang-format off
const Board BOARDS[BuiltInBoards::LEVELS] = {
    // 0 Basics 1
    {nullptr,
     {"..........",
      "....e.....",
      ".1111.....",
      ".1....x1..",
      ".1p....11.",
      "....t1111.",
      ".........."},
     "", ""},
    // 1 Basics 2
    {nullptr,
     {".1111....",
      ".1..1....",
      ".1.pe....",
      ".111.....",
      ".....+++.",
      ".....+.+.",
      ".....tx+."},
     "", ""},
    // 2 Basics 3
    {nullptr,
     {"..........",
      "....111...",
      "....1p1...",
      "..++11e...",
      "..+t......",
      "..x.......",
      ".........."},
     "", ""},
    // 3 Supportive Tiles 1
    {"WF2.1.1-11ZLP2G3L6Z3LG6Z2LZL6Z3LG9ZE13Z-7a50a5d3", {}, "", ""},
    // 4 Basics 4
    {nullptr,
     {"..........",
      "..........",
      "...p111...",
      "...1t11...",
      "...1111e..",
      "....x.....",
      ".........."},
     "", ""},
    // 5 Supportive Tiles 2
    {"WF2.1.1-12Z4L5ZLPG4LE4Z2LGL34Z-c1e34835", {}, "", ""},
    // 6 TBD
    {nullptr,
     {"..........",
      "..x11.....",
      "..1#1p....",
      "..11111...",
      "....1t11e.",
      "..........",
      ".........."},
     "", ""},
    // 7 Supportive Tiles 3
    {nullptr,
     {"..........",
      ".....e....",
      "...111....",
      "...1#1....",
      "...111....",
      "...1#1....",
      "...p1....."},
     "", ""},
    // 8 TBD
    {nullptr,
     {"..........",
      "..........",
      ".....#....",
      "..px.t+...",
      "..1++++...",
      "..1111e...",
      ".........."},
     "", ""},
    // 9 Standing on same tile 1
    {nullptr,
     {"..t.......",
      "p1+1e.....",
      "..+.......",
      "..x.......",
      "..........",
      "..........",
      ".........."},
     "", ""},
    // 10 Standing on same tile 2: drawn in Virovave's letters, so that the swap puts Vud on it
    {nullptr,
     {"..........",
      "..t++.....",
      "..2+22....",
      "..P+22E...",
      "...x......",
      "..........",
      ".........."},
     "", ""},
    // 11 Zen Tiles 1
    {nullptr,
     {".........",
      ".P222....",
      ".t+c2....",
      "..cc2E...",
      "..c22....",
      "..++x....",
      "........."},
     "", ""},
    // 12 Standing on same tile 5
    {"WF2.1.1-12ZRpRTRe5ZR2T2R5ZRTZTR5ZRTtZx24Z-254f330e", {}, "", ""},
    // 13 Jump 1
    {nullptr,
     {"..........",
      "..........",
      "..........",
      "p11.11.1e.",
      "..........",
      "..........",
      ".........."},
     "[[1,3],[5,3]]", ""},
    // 14 Standing on same tile 4
    {"WF2.1.1-13ZTt8ZLP3T7Z3TE6Zx26Z-41ebda60", {}, "", ""},
    // 15 Zen Tiles 2
    {nullptr,
     {".........",
      ".........",
      ".ccccccc.",
      ".t.2.+.x.",
      ".22222...",
      ".P2..E...",
      "........."},
     "", ""},
    // 16 Jump 2
    {nullptr,
     {"..........",
      "...1111...",
      "...1..1...",
      "...1.111..",
      ".1p1...e..",
      "..........",
      ".........."},
     "[[1,4],[3,4]]", ""},
    // 17 Zen Tiles 4
    {"WF2.1.1-5ZRp9ZRZcT3ZTt2cR2c4ZTcZRZcT6ZRZx7Ze14Z-0af97013", {}, "", ""},
    // 18 Jump 3
    {nullptr,
     {"..........",
      ".11111.1..",
      ".1.e...1..",
      ".1.111.1..",
      "..........",
      "...p1.....",
      ".........."},
     "[[1,1],[5,1],[1,3],[4,3],[4,5],[7,3]]", ""},
    // 19 Virovave intermezzo 1
    {"WF2.1.1-12ZLGLGL4ZLPGLGLGE4ZLZLZL33Z-9155ff7a", {}, "", ""},
    // 20 Onverwacht dat je eerst over de exit heen moet om 'm uit te spelen:
    {"WF2.1.1-14Z4R3ZRp2Re3R6Z4R6Z4R22Z-b60a9389", {}, "", ""},
    // 21 destructable tiles, 1 block
    {"WF2.1.1-11Z2La2LZLE3Z4L6ZLP3L35Z-5eed0f1d", {}, "", ""},
    // 22 Jump 5 (VUD ONLY)
    {"WF2.1.1-3Z3R5ZRp2ROZR6Z2RZR5ZeZRZR7Z3R24Z-cf9c58f5", {}, "", ""},
    // 23 multi-block push intro
    {"WF2.1.1-21ZLP2LaLa2Z2LE40Z-5eed0f1d", {}, "", ""},
    // 24 Jump 4
    {nullptr,
     {"..........",
      ".11..11...",
      ".11p.11...",
      ".111.1e...",
      "..........",
      "..........",
      ".........."},
     "[[2,1]]", ""},
    // 25 multi-block push 2
    {"WF2.1.1-4Z3L7ZLP2La7ZLGLa7Z3L10ZL8ZL9ZE3Z-5eed0f1d", {}, "", ""},
    // 26 Black Cloud 1
    {"WF2.1.1-13Z4R4ZRp2Ra2CZRe41Z-da4b5b6f", {}, "", ""},
    // 27 Black Cloud 2
    {nullptr,
     {"..........",
      ".11#1111Ce",
      ".11C111...",
      ".11.......",
      ".p1.......",
      "..........",
      ".........."},
     "[[1,2],[7,1]]", ""},
    // 28 Virovave blocks
    {"WF2.1.1-11Z4L6ZG2LaLE2L3Z2L2ZLGL3Z2L2Z3LP22Z-edb2b51d", {}, "", ""},
    // 29 Black Cloud 3
    {nullptr,
     {"..........",
      ".1.1pC1e..",
      ".1x1.C11..",
      ".111.C11..",
      ".t111C1...",
      "..........",
      ".........."},
     "[[3,1],[3,4]]", ""},
    // 30 Diagonal Step 1
    {nullptr,
     {"..........",
      ".P2.......",
      "...2..2E..",
      "...2.2....",
      "...2.2....",
      "....22....",
      ".........."},
     "[[2,1],[3,4],[5,3]]", ""},
    // 31 Diagonal Step 2
    {"WF2.1.1-13ZLO3L6ZL2ZL6ZLZEL6ZLP3L23Z-d828f5e9", {}, "", ""},
    // 32 Diagonal Step 4
    {nullptr,
     {"..........",
      "..P22.....",
      "....2.....",
      "....2.....",
      ".2222..E..",
      ".22.222...",
      ".222222..."},
     "[[3,1],[1,5],[5,5]]", ""},
    // 33 Virovave saves Vud
    {nullptr,
     {"..........",
      "..22222...",
      "..2q22E...",
      "...2222...",
      "...2P.....",
      "..........",
      ".........."},
     "", ""},
    // 34 Two Humans 1
    {nullptr,
     {".........",
      "....p11..",
      ".....11..",
      "...P222..",
      "...E2e2..",
      "....222..",
      "........."},
     "", ""},
    // 35 Two Humans 1a
    {"WF2.1.1-13ZRpR8Z2R6ZLP3LR7Z2R2L7ZRZL7ZeZE3Z-58ad629e", {}, "", ""},
    // 36 Two Humans 2
    {nullptr,
     {".........",
      "..1..1...",
      ".P2222E..",
      ".p1111e..",
      "...22....",
      ".........",
      "........."},
     "", ""},
    // 37 Two Humans 3
    {"WF2.1.1-14Z3R8Z2R5ZRp2ROLORLPL6ZRe2L5ZE15Z-4e498f79", {}, "", ""},
    // 38 Sharing Tiles 1
    {"WF2.1.1-13ZRpR9ZR7ZLP2L2Re7ZL9ZE14Z-62098a0f", {}, "", ""},
    // 39 Sharing Tiles 2
    {"WF2.1.1-12ZRpR9Z2LP8ZR2L7ZLRLRe7ZE14Z-fdbb9774", {}, "", ""},
    // 40 Sharing Tiles 3
    {"WF2.1.1-23ZRp7ZLPLRLRLe4ZRLRLE23Z-a9cd6202", {}, "", ""},
    // 41 Fetch 1
    {"WF2.1.1-15Z4R6ZR2Ze3ZcOc9ZcTRp7ZTtZT9Zx4Z-2b06457a", {}, "", ""},
    // 42 Fetch 2
    {"WF2.1.1-4Z2L7ZLP2L6ZcO3cO2L3Zxc3Z2L4ZTt5ZE21Z-8a6a4fc9", {}, "", ""},
    // 43 Jump + Cloud
    {"WF2.1.1-23Z3Rc2R3ZRp2RORcRe4ZRTtTcTx21Z-79c70f6f", {}, "", ""},
    // 44 Diagonal + Cloud 1
    {"WF2.1.1-13Z3L6ZLP2LOLc5Z2LZc2LE3ZTtTcZLx5Zc16Z-385070d1", {}, "", ""},
    // 45 Pellet Combo 1
    {"WF2.1.1-12ZRpRCROC2R3Z2ROCGCZR9ZR9Ze21Z-7639d844", {}, "", ""},
    // 46 Pellet Combo 2
    {nullptr,
     {"..........",
      "..........",
      "..p1.1e...",
      "..12E.....",
      "..12......",
      "..12......",
      "...2P....."},
     "[[3,6]]", ""},
    // 47 Pellet Combo 3
    {"WF2.1.1-5ZRp8ZLPRO8Z3L7Z2RZE7ZRO19Ze4Z-ef0f017b", {}, "", ""},
    // 48 Pellet Combo 3
    {nullptr,
     {"..........",
      ".p+.+.....",
      "...+.+....",
      "..2#+.e...",
      ".E.+#+....",
      "....+.+P..",
      ".........."},
     "[[2,1],[4,1],[3,2],[5,2],[2,3],[4,3],[3,4],[5,4],[4,5],[6,5]]", ""},
    // 49 Lonely Tiles 1
    {"WF2.1.1-14ZLPL8Z2L6ZRpRTo8ZLe8ZE15Z-7173119b", {}, "", ""},
    // 50 Lonely Tiles 4
    {nullptr,
     {"..........",
      "...P..t...",
      "...222+...",
      ".p1o11o1e.",
      "...222+...",
      "...E.x....",
      ".........."},
     "", ""},
    // 51 Dark Cloud return 1
    {"WF2.1.1-12ZRp2ROC2Re3ZLGRC6ZLPGLOCZLE3ZRZC3L22Z-b4fa2971", {}, "", ""},
    // 52 Dark Cloud return 2
    {"WF2.1.1-12Z2T8Z2RORCZC3ZRpRZRCRCe3Z2RORCRC4ZTt2TcTcx11Z-664a713d", {}, "", ""},
    // 53 Black Cloud tiles / Light bombs 1 (VUD ONLY)
    {"WF2.1.1-12Z4RB2R3Z2RG3ZR2ZRpRB2RC2R4ZR9Ze2ZC13Z-feea37c2", {}, "", ""},
    // 54 Black Cloud tiles / Light bombs 2
    {"WF2.1.1-14ZE6ZRLRW6ZLRpLBwe4ZRLPRLG18Zw5Z-65adfd21", {}, "", ""},
    // 55 Lonely Tiles 3
    {nullptr,
     {"..........",
      "...p......",
      "...+111e..",
      "...+o22...",
      "...1+1oE..",
      "...P......",
      ".........."},
     "", ""},
    // 56 Lonely Tiles 2
    {nullptr,
     {"..........",
      "..........",
      "..p21o21e.",
      "..P12o12E.",
      "..........",
      "..........",
      ".........."},
     "", ""},
    // 57 Lonely Tiles 5
    {"WF2.1.1-22ZRpLRoL5ZLPoOLZL8Z2R8ZeE13Z-3fd21332", {}, "", ""},
    // 58 Lonely Tiles 6
    {nullptr,
     {"..........",
      "..........",
      "...o22E1..",
      "...2p.2e..",
      "...2122P..",
      "..........",
      ".........."},
     "", ""},
    // 59 3 eilandjes, characters moeten oversteken met blokken
    {"WF2.1.1-21ZG5ZGeRZRpTaZLTZE3ZLPZRGaZRL22Z-431e4409", {}, "", ""},
    // 60 Diagonal + Lonely Tiles 1
    {"WF2.1.1-31ZRp2RoRe4ZLPLOZ3LE3ZG3ZL14Z-82dad3b4", {}, "", ""},
    // 61 Diagonal + Lonely Tiles 2
    {nullptr,
     {"..........",
      "..........",
      "...22o....",
      "...P.##2..",
      "..+E2.22..",
      "...##..#1.",
      "...p#o#1e."},
     "[[5,3]]", ""},
    // 62 Push + Cloud 1
    {nullptr,
     {"..........",
      "..........",
      "..1...1e..",
      "..1ccc....",
      "..1###....",
      "..p###....",
      ".........."},
     "", "[[3,4],[4,4],[5,4]]"},
    // 63 Push + Cloud 2 (VUD+VUZEVE)
    {"WF2.1.1-23ZTcTx5ZTtca2caT5Z5c4ZRpRZRZRe12Z-9bccecc2", {}, "", ""},
    // 64 2 lightbombs plaatsen, staan langs randen
    {"WF2.1.1-3ZRpBL8ZLE8ZW9ZL8ZeW9ZBGP14Z-5ca98073", {}, "", ""},
    // 65 Pushable light bombs 1
    {"WF2.1.1-14Ze9ZC7ZRpRZ2RAR5Z5R22Z-a716b959", {}, "", ""},
    // 66 Pushable light bombs 2
    {"WF2.1.1-14Ze9ZC7ZRpLZLCE5Z2LAL7Z2LP15Z-0c792de1", {}, "", ""},
    // 67 Diagonal + Cloud 2 (VUZEVE+VIROVAVE)
    {nullptr,
     {"....++....",
      "....t+....",
      "..22cc22..",
      ".P2c22.2E.",
      "...x.2....",
      "..........",
      ".........."},
     "[[2,3],[4,2],[5,3],[7,2]]", ""},
    // 68 4 blokken, grijze tegels, brug naar exit
    {"WF2.1.1-11Z2R3G5ZRpGaGZGa7ZGaGaG3ZeZLPL6ZE20Z-987adc9d", {}, "", ""},
    // 69 Push for orb 1
    {nullptr,
     {"..........",
      ".p1#11.e..",
      "..P#2.22..",
      "....2.....",
      ".....E....",
      "..........",
      ".........."},
     "[[4,3]]", "[[3,1],[4,2]]"},
    // 70 Eentje steekt over, helpt de ander
    {"WF2.1.1-16Ze7Z3L6ZLP3LE6Z3L6ZRpG15Z-20e36a8f", {}, "", ""},
    // 71 Eigen eiland, bommen in juiste volgorde af laten gaan
    {"WF2.1.1-11ZRpRG7Z2RGZE5Z2RBCTCe5ZWL8ZLBLP6ZG3L4Z-53177877", {}, "", ""},
    // 72 7 blokken, samenwerken om een brug van 5 blokken te bouwen
    {"WF2.1.1-8ZGpRZLPLaLdLaLdLaLaLa20Ze27ZE2Z-00d886bb", {}, "", ""},
    // 73 Lonely tiles, pellets & lightbombs
    {"WF2.1.1-22ZLO3Lo2RLPZEZGRpBLC6Z2ROZe22Z-e70996f6", {}, "", ""},
    // 74 3 spelers, B&I moeten lightbombs plaatsen voor M
    {"WF2.1.1-Rp2R5G2Z2RaR5G2Z3RG5CZ3G2CXC2ZTt2LaLG3C3Z2LAL4Ga3ZLP2L4G3Z-5eed0f1d", {}, "", ""},
    // 75 Yo, I'll Solve It
    {nullptr,
     {"..........",
      "..........",
      "...1111...",
      "..pc11ce..",
      "...1111...",
      "..........",
      ".........."},
     "", ""},
    // 76 Icy Dead People
    {"WF2.1.1.7-10ZRp2cRcRcR2ZR2cR4c2Z7cR2Z2RcRcRce22Z-affa745d", {}, "", ""},
    // 77 Hamilton's Revenge
    {"WF2.1.1.7-12Z2R2c2R4Z6R4ZRp4Re4Z2c2R2c4Z6R12Z-8c642455", {}, "", ""},
    // 78 Giant Leap For Benkind
    {nullptr,
     {"..........",
      "..........",
      "p11.11....",
      ".111111.e.",
      ".11..11...",
      "..........",
      ".........."},
     "[[1,2],[2,3],[6,4]]", ""},
    // 79 Conclusions That You Could Jump To
    {"WF2.1.1.2-12Z2R2Z2R4ZRORZG2RO4ZRp4Ze6Z4R5Z2ROROR13Z-1b72c539", {}, "", ""},
    // 80 Soko Belle
    {"WF2.1.1-24ZG6ZRpGaGaGa7Z2GZG8Ze15Z-5eed0f1d", {}, "", ""},
    // 81 Soko Bridge
    {"WF2.1.1-12ZRp5ZE3ZG4ZGL3Z2GaLa2Z2G3ZG4ZGL3ZLP5Ze11Z-5de94e10", {}, "", ""},
    // 82 Who's walking whom?
    {nullptr,
     {"..........",
      "..c.c.ce..",
      "..c1111c..",
      "..p11c+x..",
      "..1.cc1...",
      "..t.c+1c..",
      ".........."},
     "[[4,4],[2,1],[5,3],[7,5]]", ""},
    // 83 Complimentary Colour
    {"WF2.1.1.1-23ZG2ZG5ZRpG2RGe5Z4G23Z-2a85013f", {}, "", ""},
    // 84 Leaving Your Mark
    {"WF2.1.1.1-24ZLPE8Z2L7ZRp2Ge7Z2L14Z-619e75e4", {}, "", ""},
    // 85 Through the Looking Glass
    {"WF2.1.1.3-22ZGL2GRG4ZRpReE2LP4Z2R2Z2L22Z-ba80573d", {}, "", ""},
    // 86 Failure to Communicate
    {"WF2.1.1.3-12ZRpGRGRLP4ZRZGRL5Z2GL3R4ZEZGZGe22Z-bdb2da7f", {}, "", ""},
    // 87 Soko Blast
    {"WF2.1.1-12ZR3GaZC6Z2R2G4ZRp2GAZ2RCe4Z2R2G4ZR2GCZC12Z-bc2d5f48", {}, "", ""},
    // 88 Frost Bites
    {"WF2.1.1.7-13ZE3ZLP5Zc3Zc3ZRpcR3cRe4Zc3Zc5ZR3ZL12Z-1a74e6b6", {}, "", ""},
    // 89 Three's a crowd
    {nullptr,
     {"....t.+...",
      "....1.#x..",
      ".....###..",
      "..##+..E..",
      ".++..+#+..",
      ".pP...#e..",
      ".........."},
     "[[1,4],[6,0]]", "[[2,3,false],[5,2,false]]"},
    // 90 Couleur Locale
    {"WF2.1.1.1-14ZRp9ZG7Ze2GTGTt6Z2G8Zx15Z-631bce29", {}, "", ""},
    // 91 Island Hopping
    {"WF2.1.1.2-11ZRpZRZRO2R3ZRO2RZ3R13Z3RZRO5ZRORORe3R12Z-d7380951", {}, "", ""},
    // 92 Meet in the Middle
    {"WF2.1.1.3-12ZRpRGOGO2LP4Z2RGOGO2L5Z2R2L7Z2G8ZeE14Z-ecd17eca", {}, "", ""},
};
// clang-format on

}  // namespace

nlohmann::json BuiltInBoards::forLevel(int level) {
    nlohmann::json fields = nlohmann::json::object();
    if (level < 0 || level >= LEVELS) return fields;
    const Board& board = BOARDS[level];
    if (board.code) {
        fields["levelSerialized"] = board.code;
        return fields;
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const char* row : board.rows)
        rows.push_back(row);
    fields["board"] = rows;
    if (*board.orbs) fields["powerPellets"] = nlohmann::json::parse(board.orbs);
    if (*board.blocks) fields["crystals"] = nlohmann::json::parse(board.blocks);
    return fields;
}
