#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// One packaged picture: its name under assets/images, its exact size, the cell grid that the
// game cuts from it (shown on the contact sheet), and how to draw it.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    int cellWidth = 0;  // 0: no grid
    int cellHeight = 0;
    int gutter = 0;
    std::function<void(Canvas&)> draw;

    bool isJpeg() const { return name.size() > 4 && name.substr(name.size() - 4) == ".jpg"; }
};

// Cell (column, row) corners of a sheet with a gutter between cells.
struct Grid {
    int cellWidth;
    int cellHeight;
    int gutter = 0;
    double x(int column) const { return column * (cellWidth + gutter); }
    double y(int row) const { return row * (cellHeight + gutter); }
};

// The families of pictures; each adds its pictures to the list.
void addTilePictures(std::vector<Picture>& out);
void addCharacterPictures(std::vector<Picture>& out);
void addDogPictures(std::vector<Picture>& out);
void addBlockAndOrbPictures(std::vector<Picture>& out);
void addButtonPictures(std::vector<Picture>& out);
void addBoxAndArrowPictures(std::vector<Picture>& out);
void addTrophyPictures(std::vector<Picture>& out);
void addStoryCardPictures(std::vector<Picture>& out);
void addSceneryPictures(std::vector<Picture>& out);
void addEffectPictures(std::vector<Picture>& out);
void addTitlePictures(std::vector<Picture>& out);

// Every picture of the packaged set, in a fixed order.
std::vector<Picture> allPictures();

}  // namespace assetgen
