#pragma once

class GameWorld;

// The fewest moves that could still bring a settled board to a solve with a given number of
// sparks: a lower bound the solver prunes its shortening with, so it must never say more than
// the truth.
//
// What it rests on: a tile starts to crumble (or cracks) only when a character leaves it, so a
// move takes at most one tile off the count, two when Mirror moves steps both humans. Outside
// Mirror moves a move moves one character, so the characters' own needs add up: each must reach
// a correct exit, at most one square a move (two or three for Vud's jump while an orb is about,
// any number on ice), and for three sparks Vud must leave every brown tile and Virovave every
// blue one that is not cracked (when Vuzeve, who breaks any tile, is not on the board), and get
// from the last of them to an exit.
class MoveBound {
  public:
    static int movesToSolve(const GameWorld& world, int sparks);
};
