/*
 * Plays one move on a CoreBoard and simulates the world, counted in world steps, until nothing is
 * pending. play clears the per-move state and starts the mover through tryMove, plus the other
 * human in Mirror. run then repeatedly takes the earliest pending time from nextEvent and handles
 * it in runStep. Arrivals there crack or crumble tiles, pass orbs, set off light bombs, slide
 * pieces over clouds and fill holes, and each of these may schedule further events. numberOfTiles
 * is kept in step through changeTiles.
 */
#include "solver/core/CoreRules.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = SquareType;

// Marks no square, no piece and no pending time; nextEvent skips negative times, so NONE also
// switches off fadeEnd_ and lightAt_.
constexpr int NONE = -1;

// A step of a character or a block: 17 world steps of 6 percent. One that starts in the tick of
// an entity later in the list than the one whose tick is running advances in the same world
// step; otherwise it begins to advance in the next.
constexpr int STEP_SPAN = 16;
// Square ticks of a crumble: two a world step while it crumbles (the broadcast, then the full
// pass), so a fresh tile falls in the full pass 12 steps on and a cracked one in the broadcast
// 6 steps on.
constexpr int CRACKED_CRUMBLE_TICKS = RuleFacts::CRUMBLE_TICKS / 2;

// Vuzeve's fade takes 0.003 of her picture's opacity a world step, counted in doubles as the
// game does, from the step of her arrival on.
constexpr int fadeSteps() {
    // Subtracting until the opacity is no longer positive takes 334 steps: about 0.001 is still
    // left after 333.
    double alpha = 1.0;
    int steps = 0;
    do {
        alpha -= 0.003;
        ++steps;
    } while (alpha > 0);
    return steps;
}

// Final-level squares: blocks filling holes in row 3 at column 7 or 8 count toward BLOCKS_NEEDED,
// and Vuzeve arriving at column 5, row 3 starts her fade and the light.
constexpr int FINAL_TARGET_ROW = 3;
constexpr int FINAL_TARGET_COLUMN_A = 7;
constexpr int FINAL_TARGET_COLUMN_B = 8;
constexpr int FINAL_CENTRE_COLUMN = 5;
constexpr int FINAL_CENTRE_ROW = 3;
constexpr int BLOCKS_NEEDED = 2;

// Unit offsets by direction index. y grows downward, so up is dy -1.
constexpr int DIR_DX[4] = {0, 1, 0, -1};
constexpr int DIR_DY[4] = {-1, 0, 1, 0};

// Reads only the signs, so a scaled jump offset maps like its unit step; a zero offset maps to 1.
int directionIndex(int dx, int dy) {
    if (dy < 0) return 0;
    if (dx > 0) return 1;
    if (dy > 0) return 2;
    return dx < 0 ? 3 : 1;
}

bool breakableKind(Kind kind) {
    return kind == Kind::TILE || kind == Kind::EXCLUSIVE || kind == Kind::LIGHT_BOMB;
}

}  // namespace

// Refuses a move when the character is out of range, inactive or not selectable, or when the board
// is already complete; otherwise it plays the move through to a settled board.
CoreRules::Result CoreRules::play(CoreBoard& board, CoreMove move) {
    const int character = move.character;
    if (character < 0 || character >= CoreBoard::CHARACTERS) return Result::REFUSED;
    const CoreBoard::Piece& who = board.pieces[static_cast<std::size_t>(character)];
    if (board.complete || !who.active || !who.selectable) return Result::REFUSED;
    reset(board);

    // The character takes the move in its own tick of the first world step, before it advances.
    now_ = 1;
    // With ticker_ on the mover and not yet advanced, the mover's step ends at 1 + STEP_SPAN = 17.
    ticker_ = character;
    tickerAdvanced_ = false;
    tryMove(character, move.dx, move.dy, move.power);
    // Refused when the mover could not start: the target is off the board or not enterable, a push
    // failed, or the mode or a missing orb forbids the step.
    if (!motion_[static_cast<std::size_t>(character)].moving) return Result::REFUSED;
    if (board.fixed.specialMode == RuleFacts::SPECMODE_MIRROR_MOVE &&
        character != CoreBoard::VUZEVE) {
        const int partner = character == CoreBoard::VUD ? CoreBoard::VIROVAVE : CoreBoard::VUD;
        if (board.pieces[static_cast<std::size_t>(partner)].active &&
            !motion_[static_cast<std::size_t>(partner)].moving) {
            // The partner takes the step reversed horizontally, with the same key. Its end follows
            // its index: Virovave partnering Vud ends at 17 like Vud, while Vud partnering
            // Virovave ends at 18, as index 0 is not above ticker_ 1.
            tryMove(partner, -move.dx, move.dy, move.power);
            if (motion_[static_cast<std::size_t>(partner)].moving) ++tally_.mirrored;
        }
    }
    return run() ? Result::PLAYED : Result::NEVER_SETTLES;
}

void CoreRules::reset(CoreBoard& board) {
    board_ = &board;
    pieceCount_ = board.fixed.pieceCount;
    std::fill(motion_.begin(), motion_.begin() + pieceCount_, Motion{});
    movingHere_.fill(NONE);
    crumbling_.fill(false);
    popping_.fill(false);
    fallCount_ = popCount_ = 0;
    inTimers_ = judgement_ = held_ = false;
    fadeEnd_ = lightAt_ = NONE;
}

// Handles events in time order until none remain. A held tile, or a pending time past
// SETTLE_LIMIT, ends the run as never settling.
bool CoreRules::run() {
    int time = 0;
    while (nextEvent(time)) {
        if (time > SETTLE_LIMIT || held_) return false;
        runStep(time);
    }
    return !held_;
}

// The earliest time among moving pieces, falls, pops, the fade's end and the light; returns false
// when nothing is pending.
bool CoreRules::nextEvent(int& time) const {
    int best = -1;
    const auto consider = [&best](int t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    for (int i = 0; i < pieceCount_; ++i)
        if (motion_[static_cast<std::size_t>(i)].moving)
            consider(motion_[static_cast<std::size_t>(i)].end);
    for (int i = 0; i < fallCount_; ++i)
        consider(falls_[static_cast<std::size_t>(i)].time);
    for (int i = 0; i < popCount_; ++i)
        consider(pops_[static_cast<std::size_t>(i)].time);
    consider(fadeEnd_);
    consider(lightAt_);
    time = best;
    return best >= 0;
}

// Keeps the order of one world step: entities in index order, then the referee, then crumbles
// (broadcast phase before full pass), then timers.
void CoreRules::runStep(int time) {
    now_ = time;
    for (int i = 0; i < pieceCount_; ++i) {
        if (motion_[static_cast<std::size_t>(i)].moving &&
            motion_[static_cast<std::size_t>(i)].end == time)
            endStep(i, time);
        // The fade is handled at Vuzeve's place in the entity order. Her going away asks for
        // judgement, as an arrival does.
        if (i == CoreBoard::VUZEVE && fadeEnd_ == time) {
            fadeEnd_ = NONE;
            board_->pieces[CoreBoard::VUZEVE].active = false;
            judgement_ = true;
            ++tally_.finalFades;
        }
    }
    // The referee judges at the end of the entities' part of the first step after which nothing
    // moves.
    if (judgement_ && !anyMoving()) {
        judgement_ = false;
        judge();
    }
    for (const int phase : {BROADCAST, FULL_PASS}) {
        // Swap-removal moves the last entry into slot i, which is checked again without advancing.
        // crumble never adds a fall, so the loop ends.
        for (int i = 0; i < fallCount_;) {
            const Timed fall = falls_[static_cast<std::size_t>(i)];
            if (fall.time != time || fall.phase != phase) {
                ++i;
                continue;
            }
            falls_[static_cast<std::size_t>(i)] = falls_[static_cast<std::size_t>(--fallCount_)];
            crumble(fall);
        }
    }
    // Tells startPop that a pop begun here, by the final light, is first checked one step later.
    inTimers_ = true;
    for (int i = 0; i < popCount_;) {
        const Timed pop = pops_[static_cast<std::size_t>(i)];
        if (pop.time != time) {
            ++i;
            continue;
        }
        pops_[static_cast<std::size_t>(i)] = pops_[static_cast<std::size_t>(--popCount_)];
        finishPop(pop.square);
    }
    if (lightAt_ == time) {
        lightAt_ = NONE;
        finalLevelLight();
    }
    inTimers_ = false;
}

bool CoreRules::anyMoving() const {
    for (int i = 0; i < pieceCount_; ++i)
        if (motion_[static_cast<std::size_t>(i)].moving) return true;
    return false;
}

// ---- Questions of a square ----

bool CoreRules::standsOn(int piece, int square) const {
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    return p.active && CoreBoard::index(p.x, p.y) == square;
}

// A character counts on a square while it stands there or while it is the piece recorded as
// heading there. A negative color accepts any character; otherwise only that index counts.
bool CoreRules::containsPlayer(int square, int color) const {
    const int coming = movingHere_[static_cast<std::size_t>(square)];
    if (coming != NONE && !board_->isBlock(coming) &&
        board_->pieces[static_cast<std::size_t>(coming)].active && (color < 0 || coming == color))
        return true;
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i)
        if ((color < 0 || i == color) && standsOn(i, square)) return true;
    return false;
}

// Blocks are the pieces from CHARACTERS up. A block standing on the square wins over one heading
// there.
int CoreRules::containsPushable(int square) const {
    for (int i = CoreBoard::CHARACTERS; i < pieceCount_; ++i)
        if (standsOn(i, square)) return i;
    const int coming = movingHere_[static_cast<std::size_t>(square)];
    if (coming != NONE && board_->isBlock(coming) &&
        board_->pieces[static_cast<std::size_t>(coming)].active)
        return coming;
    return NONE;
}

int CoreRules::containsEntity(int square) const {
    for (int i = 0; i < pieceCount_; ++i)
        if (standsOn(i, square)) return i;
    const int coming = movingHere_[static_cast<std::size_t>(square)];
    if (coming != NONE && board_->pieces[static_cast<std::size_t>(coming)].active) return coming;
    return NONE;
}

// Only Vud and Virovave (the indices below VUZEVE) can receive an orb, and only when exactly one
// of them stands here without one. Two such candidates give NONE.
int CoreRules::pelletReceiver(int square) const {
    int receiver = NONE;
    int found = 0;
    for (int i = 0; i < CoreBoard::VUZEVE; ++i) {
        if (board_->pieces[static_cast<std::size_t>(i)].orb || !standsOn(i, square)) continue;
        receiver = i;
        ++found;
    }
    return found == 1 ? receiver : NONE;
}

// A crumbling square is never entered. White clouds admit anyone in Ice, and only Vuzeve
// otherwise. An exclusive tile refuses while a character is on it or heading there. Vuzeve-float
// mode opens empty squares to all characters. Black clouds are always refused, and empty squares
// outside that mode.
bool CoreRules::playerCanEnter(int square, int color) const {
    if (crumbling_[static_cast<std::size_t>(square)]) return false;
    const Kind kind = board_->squares[static_cast<std::size_t>(square)].kind();
    const int mode = board_->fixed.specialMode;
    if (kind == Kind::WHITE_CLOUD)
        return mode == RuleFacts::SPECMODE_ICE || color == CoreBoard::VUZEVE;
    if (kind == Kind::EXCLUSIVE && containsPlayer(square)) return false;
    if (mode == RuleFacts::SPECMODE_VUZEVE_FLOAT && kind == Kind::NOTHING) return true;
    return kind != Kind::NOTHING && kind != Kind::BLACK_CLOUD;
}

// Gray squares of a breakable kind never react.
bool CoreRules::isBreakableTile(int square) const {
    const CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    return breakableKind(s.kind()) && s.color() != CoreBoard::GRAY;
}

// Crumbling squares have already been taken off numberOfTiles by startCrumbling, so they count for
// nothing here.
bool CoreRules::countsAsTile(int square) const {
    if (crumbling_[static_cast<std::size_t>(square)]) return false;
    const CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    // A black cloud that is popping already counts as the tile it becomes.
    if (s.kind() == Kind::BLACK_CLOUD && popping_[static_cast<std::size_t>(square)])
        return s.color() >= 0 && s.color() <= CoreBoard::BOTH;
    return isBreakableTile(square);
}

int CoreRules::squareAt(int column, int row) const {
    return CoreBoard::valid(column, row) ? CoreBoard::index(column, row) : NONE;
}

// ---- Moves ----

void CoreRules::tryMove(int piece, int dx, int dy, bool special) {
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    Motion& m = motion_[static_cast<std::size_t>(piece)];
    const int mode = board_->fixed.specialMode;
    // Checked on the unit step, before a jump scales it. In Mirror it applies to the partner's
    // reversed step too.
    if (mode == RuleFacts::SPECMODE_ONE_WAY &&
        ((piece == CoreBoard::VUD && dx == 1) || (piece == CoreBoard::VIROVAVE && dx == -1)))
        return;
    m.dx = static_cast<int8_t>(dx);
    m.dy = static_cast<int8_t>(dy);
    m.jumping = false;
    bool diagonal = false;
    // The power key needs an orb. Vud's jump and Virovave's diagonal rewrite dx and dy, and
    // Vuzeve's key changes nothing. Without an orb the key refuses the move.
    if (p.orb && special) {
        if (piece == CoreBoard::VUD && !prepareJump(piece)) return;
        if (piece == CoreBoard::VIROVAVE) {
            if (!prepareDiagonal(piece)) return;
            diagonal = true;
        }
    }
    if (!p.orb && special) return;

    // The landing square: two or three away for a jump, the corner for a diagonal. The kind of a
    // jumped-over square is never checked.
    const int target = squareAt(p.x + m.dx, p.y + m.dy);
    if (target != NONE && playerCanEnter(target, piece)) {
        // In Ice, entering a white cloud commits to the slide, so it is refused unless the slide
        // ends on enterable ground.
        if (mode == RuleFacts::SPECMODE_ICE &&
            board_->squares[static_cast<std::size_t>(target)].kind() == Kind::WHITE_CLOUD &&
            !iceSlideEndsWell(piece))
            return;
        // Only a plain step pushes. A jump or diagonal onto a block is refused, and so is a step
        // whose push fails.
        const int block = containsPushable(target);
        const bool blocked = block != NONE && (m.jumping || diagonal || !push(block, m.dx, m.dy));
        if (!blocked) startMoving(piece, target);
    }
    if (!m.moving) {
        m.jumping = false;
    } else if (m.jumping || diagonal) {
        // A jump or diagonal that starts spends the orb.
        ++(m.jumping ? tally_.jumps : tally_.diagonals);
        losePellet(piece);
    }
}

bool CoreRules::prepareJump(int piece) {
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    Motion& m = motion_[static_cast<std::size_t>(piece)];
    // Only a block, or the board's edge, stops a jump over a square.
    const auto clear = [&](int distance) {
        const int over = squareAt(p.x + distance * m.dx, p.y + distance * m.dy);
        return over != NONE && containsPushable(over) == NONE;
    };
    if (!clear(1)) return false;
    int distance = 2;
    if (board_->fixed.specialMode == RuleFacts::SPECMODE_FAR_JUMP) {
        distance = 3;
        if (!clear(2)) return false;
    }
    // E.g. a far jump to the right turns dx 1 into 3.
    m.dx = static_cast<int8_t>(m.dx * distance);
    m.dy = static_cast<int8_t>(m.dy * distance);
    m.jumping = true;
    return true;
}

bool CoreRules::prepareDiagonal(int piece) {
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    Motion& m = motion_[static_cast<std::size_t>(piece)];
    // side is one turn counterclockwise, so up becomes up-left, right up-right, down down-right
    // and left down-left. The diagonal is refused only when both orthogonal neighbours hold
    // blocks.
    const int side = (directionIndex(m.dx, m.dy) + 3) % 4;
    int blocks = 0;
    for (const int corner :
         {squareAt(p.x + m.dx, p.y + m.dy), squareAt(p.x + DIR_DX[side], p.y + DIR_DY[side])})
        if (corner != NONE && containsPushable(corner) != NONE) ++blocks;
    if (blocks == 2) return false;
    m.dx = static_cast<int8_t>(m.dx + DIR_DX[side]);
    m.dy = static_cast<int8_t>(m.dy + DIR_DY[side]);
    return true;
}

bool CoreRules::iceSlideEndsWell(int piece) const {
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    const Motion& m = motion_[static_cast<std::size_t>(piece)];
    // Starts on the square past the cloud being entered and skips further white clouds. E.g. a
    // step right onto a cloud at x+1, with clouds at x+2 and x+3, is allowed only if x+4 is on the
    // board and enterable.
    int cx = p.x + 2 * m.dx;
    int cy = p.y + 2 * m.dy;
    int beyond = squareAt(cx, cy);
    while (beyond != NONE &&
           board_->squares[static_cast<std::size_t>(beyond)].kind() == Kind::WHITE_CLOUD) {
        cx += m.dx;
        cy += m.dy;
        beyond = squareAt(cx, cy);
    }
    return beyond != NONE && playerCanEnter(beyond, piece);
}

void CoreRules::startMoving(int piece, int target) {
    Motion& m = motion_[static_cast<std::size_t>(piece)];
    m.moving = true;
    // A piece later in the list than the ticking one, or the ticking piece before it has advanced,
    // takes STEP_SPAN; any other piece takes one step more. E.g. a block pushed on again in its
    // own arrival at 17 ends at 34.
    const bool sameStep = piece > ticker_ || (piece == ticker_ && !tickerAdvanced_);
    m.end = now_ + (sameStep ? STEP_SPAN : STEP_SPAN + 1);
    // Holds only the latest piece headed for the square. The contains queries read it, so the
    // square is occupied while a piece is on its way.
    movingHere_[static_cast<std::size_t>(target)] = static_cast<int8_t>(piece);
}

bool CoreRules::push(int block, int dx, int dy) {
    Motion& m = motion_[static_cast<std::size_t>(block)];
    // A moving block cannot be pushed again. A block may go onto any square on the board, holes
    // and clouds included, unless a character is on it or heading there.
    if (m.moving) return false;
    m.dx = static_cast<int8_t>(dx);
    m.dy = static_cast<int8_t>(dy);
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(block)];
    const int target = squareAt(p.x + dx, p.y + dy);
    if (target == NONE || containsPlayer(target)) return false;
    const int next = containsPushable(target);
    // A block ahead is pushed first, the same way; if it cannot move, neither can this one, and
    // nothing starts.
    if (next != NONE && next != block && !push(next, dx, dy)) return false;
    startMoving(block, target);
    return true;
}

void CoreRules::endStep(int piece, int time) {
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    Motion& m = motion_[static_cast<std::size_t>(piece)];
    m.jumping = false;
    m.moving = false;
    // The position changes before entityLeft, so the leaving character no longer counts on the
    // square it left.
    const int left = CoreBoard::index(p.x, p.y);
    p.x = static_cast<int8_t>(p.x + m.dx);
    p.y = static_cast<int8_t>(p.y + m.dy);
    now_ = time;
    // Later starts in this tick compare against this piece, now advanced, which decides their span
    // in startMoving.
    ticker_ = piece;
    tickerAdvanced_ = true;
    if (!board_->isBlock(piece)) entityLeft(left, piece);
    if (board_->isBlock(piece))
        blockArrived(piece);
    else
        arrived(piece);
}

void CoreRules::arrived(int piece) {
    const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(piece)];
    const int here = CoreBoard::index(p.x, p.y);
    // The referee judges once the board has settled.
    judgement_ = true;
    passOrbs(piece, here);
    // Cleared only if no other piece has since been recorded as heading here.
    if (movingHere_[static_cast<std::size_t>(here)] == piece)
        movingHere_[static_cast<std::size_t>(here)] = NONE;
    if (board_->squares[static_cast<std::size_t>(here)].kind() == Kind::LIGHT_BOMB)
        lightBombExplode(here);
    // A character landing on a white cloud in Ice tries the same step again. If tryMove refuses,
    // it stays on the cloud.
    if (board_->squares[static_cast<std::size_t>(here)].kind() == Kind::WHITE_CLOUD &&
        board_->fixed.specialMode == RuleFacts::SPECMODE_ICE) {
        const Motion& m = motion_[static_cast<std::size_t>(piece)];
        tryMove(piece, m.dx, m.dy, false);
        if (m.moving) ++tally_.iceSlides;
    }
    if (piece == CoreBoard::VUZEVE) vuzeveArrived(p.x, p.y);
}

void CoreRules::blockArrived(int block) {
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(block)];
    const int here = CoreBoard::index(p.x, p.y);
    if (movingHere_[static_cast<std::size_t>(here)] == block)
        movingHere_[static_cast<std::size_t>(here)] = NONE;
    const Kind kind = board_->squares[static_cast<std::size_t>(here)].kind();
    const Motion& m = motion_[static_cast<std::size_t>(block)];
    // A block on either kind of cloud keeps going the same way while a push succeeds. On an empty
    // square it fills the hole.
    if (kind == Kind::WHITE_CLOUD || kind == Kind::BLACK_CLOUD) {
        if (push(block, m.dx, m.dy)) ++tally_.cloudSlides;
    } else if (kind == Kind::NOTHING)
        fillHole(block, here);
}

void CoreRules::passOrbs(int character, int square) {
    CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(character)];
    // A character without an orb picks up the one on its square.
    if (s.orb() && !p.orb) {
        s.setOrb(false);
        p.orb = true;
        ++tally_.orbsTaken;
    }
    // Vuzeve with an orb hands it to the single orbless human here, and nothing else passes.
    if (character == CoreBoard::VUZEVE && p.orb) {
        const int receiver = pelletReceiver(square);
        if (receiver != NONE) {
            losePellet(character);
            board_->pieces[static_cast<std::size_t>(receiver)].orb = true;
            ++tally_.orbsHandedOver;
        }
        return;
    }
    // A human still without an orb takes Vuzeve's orb when she is on the square or heading there.
    if (character == CoreBoard::VUZEVE || p.orb || !containsPlayer(square, CoreBoard::VUZEVE))
        return;
    if (!board_->pieces[CoreBoard::VUZEVE].orb) return;
    losePellet(CoreBoard::VUZEVE);
    p.orb = true;
    ++tally_.orbsHandedOver;
}

void CoreRules::losePellet(int character) {
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(character)];
    // A lost orb is not put back on the board.
    if (!p.orb) return;
    p.orb = false;
    if (character != CoreBoard::VUZEVE) return;
    // Vuzeve standing on an orb picks it up at once.
    CoreBoard::Square& here = board_->square(p.x, p.y);
    if (here.orb()) {
        here.setOrb(false);
        p.orb = true;
    }
}

// ---- Squares ----

void CoreRules::changeTiles(int square, bool countedBefore) {
    // Callers read countsAsTile before changing the square. E.g. colorizing a gray tile gives 0 +
    // 1 - 0, one more tile.
    board_->numberOfTiles = static_cast<int16_t>(
        board_->numberOfTiles + (countsAsTile(square) ? 1 : 0) - (countedBefore ? 1 : 0));
}

void CoreRules::entityLeft(int square, int character) {
    CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    const int color = s.color();
    // A breakable, non-gray tile reacts to a character of its colour, to any character when it is
    // BOTH or cracked, and always to Vuzeve.
    const bool reacts =
        isBreakableTile(square) && (color == character || color == CoreBoard::BOTH ||
                                    character == CoreBoard::VUZEVE || s.cracked());
    // While another character is on the tile or heading there, it only cracks, and the next
    // leaving breaks it on the shorter crumble. Otherwise it starts to crumble now.
    if (reacts && containsPlayer(square)) {
        s.setCracked(true);
        ++tally_.cracks;
    } else if (reacts) {
        startCrumbling(square);
    } else if (color == CoreBoard::GRAY &&
               board_->fixed.specialMode == RuleFacts::SPECMODE_COLORIZE) {
        // In Colorize mode a gray square takes the colour of the character that left it.
        colorize(square, character);
    }
}

void CoreRules::colorize(int square, int color) {
    const bool counted = countsAsTile(square);
    board_->squares[static_cast<std::size_t>(square)].setColor(color);
    ++tally_.colorized;
    changeTiles(square, counted);
}

void CoreRules::startCrumbling(int square) {
    // A square crumbles at most once a move; a full list would mean a board no game can hold.
    if (fallCount_ == CoreBoard::SQUARES) return;
    // Read before crumbling_ is set, since a crumbling square no longer counts as a tile.
    const bool counted = countsAsTile(square);
    const bool cracked = board_->squares[static_cast<std::size_t>(square)].cracked();
    crumbling_[static_cast<std::size_t>(square)] = true;
    Timed& fall = falls_[static_cast<std::size_t>(fallCount_++)];
    fall.square = static_cast<int8_t>(square);
    const int ticks = cracked ? CRACKED_CRUMBLE_TICKS : RuleFacts::CRUMBLE_TICKS;
    // Tick k of the crumble runs in step now + (k - 1) / 2: the broadcast for odd k.
    fall.time = now_ + (ticks - 1) / 2;
    fall.phase = static_cast<int8_t>(ticks % 2 == 1 ? BROADCAST : FULL_PASS);
    // The tile stops counting as soon as it starts to crumble. Reaching zero tiles asks for
    // judgement.
    if (counted) --board_->numberOfTiles;
    if (board_->numberOfTiles == 0) judgement_ = true;
}

void CoreRules::crumble(const Timed& fall) {
    const int square = fall.square;
    // Turned into a cloud at the end of the first chapter: it stopped crumbling.
    if (!crumbling_[static_cast<std::size_t>(square)]) return;
    // A character on the tile when its time runs out holds it up for good.
    if (containsPlayer(square)) {
        // A held tile makes run report that the board never settles.
        held_ = true;
        return;
    }
    CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    // A square that went already stays crumbling and never leaves the broadcast either.
    if (s.kind() == Kind::NOTHING) {
        held_ = true;
        return;
    }
    crumbling_[static_cast<std::size_t>(square)] = false;
    s.setKind(Kind::NOTHING);
    ++tally_.crumbles;
}

void CoreRules::lightBombExplode(int square) {
    // The bomb becomes a plain tile of its colour. It sends a pulse along its row and column, in
    // each direction, up to the board's edge.
    const int column = square % CoreBoard::COLUMNS;
    const int row = square / CoreBoard::COLUMNS;
    board_->squares[static_cast<std::size_t>(square)].setKind(Kind::TILE);
    ++tally_.bombs;
    for (int direction = 0; direction < 4; ++direction) {
        // On the final level, a bomb in column 7 or 8 at or below row 3 sends no pulse upward.
        if (direction == 0 && board_->fixed.finalLevel &&
            (column == FINAL_TARGET_COLUMN_A || column == FINAL_TARGET_COLUMN_B) &&
            row >= FINAL_TARGET_ROW)
            continue;
        for (int cx = column + DIR_DX[direction], cy = row + DIR_DY[direction];
             CoreBoard::valid(cx, cy); cx += DIR_DX[direction], cy += DIR_DY[direction])
            if (lightPulseAbsorbed(CoreBoard::index(cx, cy))) break;
    }
}

bool CoreRules::lightPulseAbsorbed(int square) {
    // An entity, standing or arriving, stops the pulse. A black cloud not yet popping starts to
    // pop, is taken off bcTiles and stops it. A popping cloud, or any other square, lets it
    // through.
    if (containsEntity(square) != NONE) return true;
    if (board_->squares[static_cast<std::size_t>(square)].kind() != Kind::BLACK_CLOUD ||
        popping_[static_cast<std::size_t>(square)])
        return false;
    startPop(square);
    --board_->bcTiles;
    return true;
}

void CoreRules::startPop(int square) {
    if (popCount_ == CoreBoard::SQUARES) return;
    // Read before popping_ is set. From then on a cloud whose colour lies in 0..BOTH counts as a
    // tile, so changeTiles adds it at once.
    const bool counted = countsAsTile(square);
    popping_[static_cast<std::size_t>(square)] = true;
    changeTiles(square, counted);
    ++tally_.pops;
    Timed& pop = pops_[static_cast<std::size_t>(popCount_++)];
    pop.square = static_cast<int8_t>(square);
    pop.phase = TIMERS;
    // A timer on the clock, which the game's headless driver moves by a step's milliseconds and
    // checks after each step: due once the whole steps since it started add up to its time.
    // Started during the entities it is first checked after this step; started by a timer,
    // after the next.
    pop.time = now_ + RuleFacts::POP_STEPS - (inTimers_ ? 0 : 1);
}

void CoreRules::finishPop(int square) {
    // A popping cloud already counts, so becoming a tile usually leaves numberOfTiles unchanged,
    // but changeTiles settles any difference.
    const bool counted = countsAsTile(square);
    board_->squares[static_cast<std::size_t>(square)].setKind(Kind::TILE);
    popping_[static_cast<std::size_t>(square)] = false;
    changeTiles(square, counted);
}

void CoreRules::fillHole(int block, int square) {
    // The block is used up: it leaves play, and the hole becomes a tile or light bomb in the
    // block's colour.
    CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(block)];
    p.active = false;
    const bool counted = countsAsTile(square);
    CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
    s.setKind(board_->fixed.blockBomb[static_cast<std::size_t>(block)] ? Kind::LIGHT_BOMB
                                                                       : Kind::TILE);
    s.setColor(board_->fixed.blockColor[static_cast<std::size_t>(block)]);
    changeTiles(square, counted);
    ++tally_.holesFilled;
    blockPlaced(p.x, p.y);
}

// ---- The final level and the referee ----

void CoreRules::blockPlaced(int column, int row) {
    if (!board_->fixed.finalLevel || row != FINAL_TARGET_ROW ||
        (column != FINAL_TARGET_COLUMN_A && column != FINAL_TARGET_COLUMN_B))
        return;
    // Only the placement that brings blocksPlaced to exactly BLOCKS_NEEDED hands control to
    // Vuzeve; later placements change nothing.
    if (++board_->blocksPlaced != BLOCKS_NEEDED) return;
    ++tally_.finalBlocksPlaced;
    board_->pieces[CoreBoard::VUD].selectable = false;
    board_->pieces[CoreBoard::VIROVAVE].selectable = false;
    board_->pieces[CoreBoard::VUZEVE].selectable = true;
}

void CoreRules::vuzeveArrived(int column, int row) {
    if (!board_->fixed.finalLevel || column != FINAL_CENTRE_COLUMN || row != FINAL_CENTRE_ROW)
        return;
    // The arrival step counts as the fade's first step, hence the minus one. She goes at step now
    // + 333.
    fadeEnd_ = now_ + fadeSteps() - 1;
    // A timer started during the entities, counted as the pop's.
    lightAt_ = now_ + RuleFacts::FINAL_LIGHT_STEPS - 1;
}

void CoreRules::finalLevelLight() {
    // The light removes every white cloud and pops every black cloud that is not yet popping and
    // has no entity on it or heading to it. Control then returns to the humans.
    for (CoreBoard::Square& s : board_->squares)
        if (s.kind() == Kind::WHITE_CLOUD) s.setKind(Kind::NOTHING);
    for (int column = 0; column < CoreBoard::COLUMNS; ++column)
        for (int row = 0; row < CoreBoard::ROWS; ++row)
            lightPulseAbsorbed(CoreBoard::index(column, row));
    board_->pieces[CoreBoard::VUD].selectable = true;
    board_->pieces[CoreBoard::VIROVAVE].selectable = true;
    board_->pieces[CoreBoard::VUZEVE].selectable = false;
}

void CoreRules::judge() {
    if (board_->complete) return;
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i) {
        const CoreBoard::Piece& p = board_->pieces[static_cast<std::size_t>(i)];
        if (!p.active) continue;
        const CoreBoard::Square& s = board_->square(p.x, p.y);
        // Each active character must stand on an exit of its own colour or a gray one. The first
        // that does not ends the judgement.
        if (s.kind() != Kind::EXIT || (s.color() != i && s.color() != CoreBoard::GRAY)) return;
    }
    // Too many tiles left stop completion, except on the final level.
    if (board_->numberOfTiles > RuleFacts::MAX_TILES_LEFT && !board_->fixed.finalLevel) return;
    complete();
}

void CoreRules::complete() {
    board_->complete = true;
    ++tally_.solves;
    // Each tile left costs one spark, down to zero.
    board_->sparks = static_cast<int8_t>(
        std::clamp(RuleFacts::MAX_SPARKS - board_->numberOfTiles, 0, RuleFacts::MAX_SPARKS));
    // Where the board does not ascend, the chapter ends with clouds placed around Vud, and the
    // orbs are kept.
    if (board_->fixed.noAscend) {
        ++tally_.chapterEnds;
        endChapterOnePlaceClouds();
        return;
    }
    // The ascent begins by giving up the orbs the characters carry.
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i)
        if (board_->pieces[static_cast<std::size_t>(i)].active) losePellet(i);
}

void CoreRules::endChapterOnePlaceClouds() {
    const CoreBoard::Piece& vud = board_->pieces[CoreBoard::VUD];
    const int c = vud.x;
    const int r = vud.y;
    // The squares left of Vud, below him and below-left become black clouds. Any that were
    // crumbling or gone turn gray. Crumbling stops, so their pending fall does nothing.
    for (const auto& [column, row] :
         {std::pair{c - 1, r}, std::pair{c, r + 1}, std::pair{c - 1, r + 1}}) {
        const int square = squareAt(column, row);
        if (square == NONE) continue;
        const bool counted = countsAsTile(square);
        CoreBoard::Square& s = board_->squares[static_cast<std::size_t>(square)];
        if (crumbling_[static_cast<std::size_t>(square)] || s.kind() == Kind::NOTHING)
            s.setColor(CoreBoard::GRAY);
        s.setKind(Kind::BLACK_CLOUD);
        crumbling_[static_cast<std::size_t>(square)] = false;
        // The pop's look starts over, but a pop under way runs on: it counts as popping again
        // from its next update and still ends as a tile.
        popping_[static_cast<std::size_t>(square)] = false;
        changeTiles(square, counted);
        for (int i = 0; i < popCount_; ++i)
            if (pops_[static_cast<std::size_t>(i)].square == square)
                popping_[static_cast<std::size_t>(square)] = true;
    }
}
