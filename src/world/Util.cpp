/*
 * Maps a square kind, colour and special mode to a tile-sheet cell. The tables are indexed
 * directly by colour, which is why colours are checked against the 0..3 range first.
 */
#include "world/Util.h"

#include "platform/System.h"
#include "world/GameWorld.h"

std::optional<TileCell> Util::spriteForTile(SquareType kind, int color, int specialMode) {
    const bool known = color >= Constants::COL_BROWN && color <= Constants::COL_GRAY;
    switch (kind) {
        case SquareType::NOTHING:
            return std::nullopt;
        case SquareType::TILE: {
            if (!known) return std::nullopt;
            static constexpr TileCell TILES[] = {Constants::TILESPR_BROWN, Constants::TILESPR_BLUE,
                                                 Constants::TILESPR_BLUE_BROWN,
                                                 Constants::TILESPR_GRAY_SQUARE};
            // Only reached for a known colour, so the index stays inside the four entries.
            return TILES[color];
        }
        case SquareType::BLACK_CLOUD: {
            if (!known) return std::nullopt;
            // A black cloud shows its coloured tile underneath it; a gray one shows the hole cell.
            static constexpr TileCell UNDER_CLOUD[] = {
                Constants::TILESPR_BROWN, Constants::TILESPR_BLUE, Constants::TILESPR_BLUE_BROWN,
                Constants::TILESPR_NOTHING};
            return UNDER_CLOUD[color];
        }
        case SquareType::EXIT: {
            if (!known) return std::nullopt;
            static constexpr TileCell EXITS[] = {
                Constants::TILESPR_BROWN_EXIT, Constants::TILESPR_BLUE_EXIT,
                Constants::TILESPR_DOG_EXIT, Constants::TILESPR_BLUE_BROWN_EXIT};
            return EXITS[color];
        }
        case SquareType::EXCLUSIVE:
            return Constants::TILESPR_EXCLUSIVE;
        case SquareType::WHITE_CLOUD:
            // A white cloud is drawn as ice in ice mode.
            return specialMode == Constants::SPECMODE_ICE ? Constants::TILESPR_ICE
                                                          : Constants::TILESPR_WHITE_CLOUD;
        case SquareType::LIGHT_BOMB:
            return Constants::TILESPR_LIGHT_BOMB;
    }
    // Reached only for a value outside the listed kinds.
    return std::nullopt;
}

// Reads the mode from the shared GameWorld instance.
std::optional<TileCell> Util::spriteForTile(SquareType kind, int color) {
    return spriteForTile(kind, color, GameWorld::getInstance()->getSpecial());
}

void Util::openUrl(const std::string& url) {
    platform::openWebPage(url);
}
