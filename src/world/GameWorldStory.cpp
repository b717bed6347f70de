#include "world/GameWorld.h"

// The story events of the board (the cloud covers, the end of the first chapter, the final
// level's blocks and Vuzeve's arrival) and the board's shake.

void GameWorld::endChapterOnePlaceClouds() {}

void GameWorld::blockPlaced(int, int, int) {}

void GameWorld::vuzeveArrived(int, int) {}

void GameWorld::setupBlackCloudEffect(bool) {}

void GameWorld::shakeScreen(double, double, double) {}
