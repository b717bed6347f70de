#pragma once

// Whole steps of `stepMs` each until `ms` have passed.
constexpr int wholeSteps(int ms, int stepMs) {
    return (ms + stepMs - 1) / stepMs;
}

// The facts of the rules that the game's board and the solver's rule core both go by, written
// once. The two stay separate models of the rules, kept in step by the differential test; these
// are only the numbers they must agree on.
struct RuleFacts {
    RuleFacts() = delete;

    static constexpr int BOARDW = 10;
    static constexpr int BOARDH = 7;

    // Colours of squares and characters: Vud's brown, Virovave's blue, the colour of both (and
    // Vuzeve's), and gray, which no one breaks.
    static constexpr int COL_BROWN = 0;
    static constexpr int COL_BLUE = 1;
    static constexpr int COL_BLUE_BROWN = 2;
    static constexpr int COL_GRAY = 3;

    // A solved board earns a spark for each tile short of three left unbroken; with more than
    // two left it is not solved.
    static constexpr int MAX_SPARKS = 3;
    static constexpr int MAX_TILES_LEFT = 2;

    static constexpr int SPECMODE_NORMAL = 0;
    static constexpr int SPECMODE_COLORIZE = 1;
    static constexpr int SPECMODE_FAR_JUMP = 2;
    static constexpr int SPECMODE_MIRROR_MOVE = 3;
    static constexpr int SPECMODE_ZIZURUR = 4;
    static constexpr int SPECMODE_ONE_WAY = 5;
    static constexpr int SPECMODE_VUZEVE_FLOAT = 6;
    static constexpr int SPECMODE_ICE = 7;
    static constexpr int SPECMODE_MAX = 7;

    // Square ticks a fresh tile takes to fall once it crumbles; a cracked one takes half.
    static constexpr int CRUMBLE_TICKS = 26;

    // The world step as the headless driver and the tools run it: the clock moves this far a
    // step. The game's clock timers below are due after the whole steps that add up to them.
    static constexpr int STEP_MS = 17;
    // A black cloud's pop, from the light that reaches it until its square is a tile.
    static constexpr int POP_MS = 700;
    static constexpr int POP_STEPS = wholeSteps(POP_MS, STEP_MS);
    // On the final level, from Vuzeve reaching the centre until the light.
    static constexpr int FINAL_LIGHT_MS = 3000;
    static constexpr int FINAL_LIGHT_STEPS = wholeSteps(FINAL_LIGHT_MS, STEP_MS);
};
