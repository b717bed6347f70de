#pragma once

#include <array>
#include <string_view>

#include "rules/RuleFacts.h"

// A cell of the tile sheet, [column, row].
using TileCell = std::array<int, 2>;

// The game-wide named constants; the one place that names these values. Those the solver's rule
// core goes by too (board size, colours, sparks, special modes, the rules' timings) come from
// RuleFacts.
class Constants : public RuleFacts {
  public:
    Constants() = delete;

    static constexpr int CANVASW = 1280;
    static constexpr int CANVASH = 800;
    static constexpr int FPS = 60;
    static constexpr int TILEW = 90;
    static constexpr int TILEH = 97;
    static constexpr int TILEYOVERLAP = 7;
    static constexpr int TILEYREPEAT = TILEH - TILEYOVERLAP;
    static constexpr int ENTITYW = 108;
    static constexpr int ENTITYH = 216;
    static constexpr std::string_view TILE_FILE = "tiles.png";

    static constexpr TileCell TILESPR_NOTHING{7, 3};
    static constexpr TileCell TILESPR_BLUE{0, 0};
    static constexpr TileCell TILESPR_BROWN{1, 0};
    static constexpr TileCell TILESPR_BLUE_BROWN{2, 0};
    static constexpr TileCell TILESPR_GRAY_SQUARE{3, 0};
    static constexpr TileCell TILESPR_GRAY{3, 1};
    static constexpr TileCell TILESPR_BLUE_EXIT{5, 2};
    static constexpr TileCell TILESPR_BROWN_EXIT{6, 2};
    static constexpr TileCell TILESPR_BLUE_BROWN_EXIT{7, 2};
    static constexpr TileCell TILESPR_EXCLUSIVE{4, 0};
    static constexpr TileCell TILESPR_BLACK_CLOUD{3, 2};
    static constexpr TileCell TILESPR_WHITE_CLOUD{3, 3};
    static constexpr TileCell TILESPR_LIGHT_BOMB{4, 1};
    static constexpr TileCell TILESPR_DOG_EXIT{4, 2};
    static constexpr TileCell TILESPR_BEAM_HORIZ{5, 0};
    static constexpr TileCell TILESPR_BEAM_VERT{6, 0};
    static constexpr TileCell TILESPR_ICE{4, 3};

    // By mode number; a name beginning with "@" is a mode the editor's stepping skips.
    static constexpr std::array<std::string_view, SPECMODE_MAX + 1> specialModes{
        "Normal",   "Colorize", "Far jump",     "Mirror moves",
        "@Zizurur", "One way",  "Vuzeve float", "Ice",
    };

    // Paths on the maker's web host.
    static constexpr std::string_view LEVEL_LINK_URL = "/demos/wf2/?level=";
    static constexpr std::string_view EDITOR_HELP_URL = "/wrenfold/puzzle-editor/";
    static constexpr std::string_view CUSTOM_LEVEL_HELP_URL = "/wrenfold/how-to-play/";
    static constexpr std::string_view ASK_HINT_URL = "/games/wrenfold/hints/";
    static constexpr std::string_view VERSION_CHECK_URL = "/scripts/wf_version_check.php";
};
