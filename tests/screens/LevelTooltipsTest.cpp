#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "LevelScreenFixture.h"
#include "levels/BuiltInTooltips.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "widgets/ButtonInGame.h"
#include "widgets/ButtonSprite.h"
#include "widgets/SwitchButton.h"
#include "widgets/TooltipManager.h"
#include "world/GameEntity.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"

namespace {

class LevelTooltips : public LevelScreenFixture {
  protected:
    const std::vector<std::shared_ptr<Tooltip>>& tips() {
        return TooltipManager::getInstance()->tooltips;
    }
    // Shown and not fading out.
    bool shown(size_t i) { return tips()[i]->visible() && tips()[i]->fade == 0; }
    std::string states() {
        std::string s;
        for (size_t i = 0; i < tips().size(); ++i)
            s += shown(i) ? 'S' : '.';
        return s;
    }
    // The built-in levels that have hints.
    std::vector<int> levelsWithHints() const {
        std::vector<int> levels;
        for (int level = 0; level < app->levels->numberOfLevels(); ++level)
            if (!BuiltInTooltips::forLevel(level).is_null()) levels.push_back(level);
        return levels;
    }
    // Those whose boards are drawn around their hints: the first level's board comes with its
    // hints as they are, whatever they cover.
    std::vector<int> boardsFittedToHints() const {
        std::vector<int> levels = levelsWithHints();
        std::erase(levels, 0);
        return levels;
    }
    // Steps until tooltip time reaches that many tenths (time events fire on its multiples of 6).
    void runUntilTenth(int tenths) {
        TooltipManager& manager = *TooltipManager::getInstance();
        while (manager.time < tenths * TooltipManager::STEPS_PER_TENTH)
            step(1);
    }
};

TEST_F(LevelTooltips, LevelZeroWalksItsChainAndUndoBringsAHiddenHintBack) {
    setStories(false);
    startLevel(0);
    ASSERT_EQ(tips().size(), 3u);
    EXPECT_EQ(states(), "S..");
    EXPECT_EQ(tips()[0]->alpha(), 0.0);
    step(TooltipManager::START_DELAY + TooltipManager::APPEAR_STEPS);
    EXPECT_EQ(tips()[0]->alpha(), 1.0);

    const std::vector<std::string> moves = solution(0);
    size_t played = 0;
    while (states() == "S.." && played < moves.size())
        playMove(moves[played++]);
    // Something reached column 4, row 1: the first hint goes, the second comes.
    EXPECT_EQ(states(), ".S.");

    // Undone while the first hint still fades out, and once it has gone: either way it is back
    // in full, and the second hint goes.
    for (const int wait : {0, 40}) {
        step(wait);
        EXPECT_EQ(tips()[0]->visible(), wait == 0);
        tap(KEY_BACKSPACE);
        settle();
        step(60);
        EXPECT_EQ(states(), "S..") << wait;
        EXPECT_EQ(tips()[0]->alpha(), 1.0) << wait;
        playMove(moves[played - 1]);
        EXPECT_EQ(states(), ".S.") << wait;
    }

    // The switch to Vuzeve replaces the second hint by the third.
    while (states() == ".S." && played < moves.size())
        playMove(moves[played++]);
    EXPECT_EQ(states(), "..S");
    EXPECT_EQ(world().currentPlayer, 2);
    while (played < moves.size())
        playMove(moves[played++]);
    EXPECT_TRUE(world().levelIsComplete);
    EXPECT_TRUE(tips().empty());
}

TEST_F(LevelTooltips, LevelTwoShowsAndHidesItsHintsOnTime) {
    setStories(false);
    startLevel(2);
    ASSERT_EQ(tips().size(), 4u);
    EXPECT_EQ(states(), "S...");
    TooltipManager& manager = *TooltipManager::getInstance();
    while (manager.time < 40 * TooltipManager::STEPS_PER_TENTH - 1)
        step(1);
    EXPECT_EQ(states(), "S...");
    step(1);
    EXPECT_EQ(states(), "SS..");
    runUntilTenth(60);
    EXPECT_EQ(states(), "SSS.");
    runUntilTenth(120);
    EXPECT_EQ(states(), "....");
    runUntilTenth(250);
    EXPECT_EQ(states(), "...S");
    EXPECT_EQ(tips()[3]->text, "Undo (Backspace)");
}

TEST_F(LevelTooltips, LevelOneHintsFollowTimeAndTheFirstArrivalOnTheTopRow) {
    setStories(false);
    startLevel(1);
    ASSERT_EQ(tips().size(), 3u);
    EXPECT_EQ(states(), ".S.");
    runUntilTenth(40);
    EXPECT_EQ(states(), "SS.");
    TooltipEvents::get().eventTouch(1, 0);
    EXPECT_EQ(states(), "S.S");
    runUntilTenth(120);
    EXPECT_EQ(states(), "..S");
}

TEST_F(LevelTooltips, LevelNineHintGoesWhenTwoCharactersMeetOnItsSquare) {
    setStories(false);
    startLevel(9);
    ASSERT_EQ(tips().size(), 1u);
    EXPECT_EQ(states(), "S");
    const std::vector<std::string> moves = solution(9);
    size_t played = 0;
    while (states() == "S" && played < moves.size())
        playMove(moves[played++]);
    ASSERT_EQ(states(), ".");
    int onSquare = 0;
    for (int i = 0; i < 3; ++i) {
        const GameEntity& who = *world().players[static_cast<size_t>(i)];
        if (who.active && who.x == 2 && who.y == 1) ++onSquare;
    }
    EXPECT_EQ(onSquare, 2);
}

TEST_F(LevelTooltips, LevelFortyOneHandsTheOrbHintOnAndTakesItOffAtTheTransfer) {
    setStories(false);
    startLevel(41);
    ASSERT_EQ(tips().size(), 2u);
    EXPECT_EQ(states(), "S.");
    TooltipEvents::get().eventTouch(2, 3);
    EXPECT_EQ(states(), ".S");
    TooltipEvents::get().eventOrbTransfer();
    EXPECT_EQ(states(), "..");
}

// Where the words of a hint stand on the canvas once it has slid in: the text box narrowed to
// its widest line on the side the text is aligned to.
struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o, double margin) const {
        return left + margin < o.right && o.left + margin < right && top + margin < o.bottom &&
               o.top + margin < bottom;
    }
};

Box wordsOf(Tooltip& tip) {
    tip.setOffset(0);
    const platform::TextField& tf = *tip.tf;
    const platform::Point corner = tf.localToGlobal({0, 0});
    const double width = std::min(tf.textWidth(), tf.boxWidth());
    const double left = tip.xdir > 0 ? corner.x + tf.boxWidth() - width - 5 : corner.x + 2;
    return {left, corner.y, left + width, corner.y + tf.textHeight()};
}

// A hint shown before any move may cover no square in use; one that a move brings may cover no
// exit, since exits never break. A switch of character may come before the first move, so hints
// shown on a switch count as shown at the start. No hint runs off the canvas.
TEST_F(LevelTooltips, NoHintCoversTheBoardItIsAboutOrLeavesTheCanvas) {
    setStories(false);
    // Level 1's undo hint stands over the left side of Vud's ring: the ring has to climb there to
    // reach its top left corner, whose arrival hides the first hint and brings the last.
    const auto mayCoverTiles = [](int level, const std::string& text) {
        return level == 1 && text.rfind("Just undo", 0) == 0;
    };
    for (const int level : levelsWithHints()) {
        startLevel(level);
        struct Covered {
            Box box;
            bool exit;
        };
        std::vector<Covered> squares;
        for (int row = 0; row < Constants::BOARDH; ++row) {
            for (int column = 0; column < Constants::BOARDW; ++column) {
                const Square* square = world().squareAt(column, row);
                if (!square || square->type == SquareType::NOTHING) continue;
                const auto [x, y] = world().tilePos(column, row);
                const platform::Point at =
                    world().localToGlobal({static_cast<double>(x), static_cast<double>(y)});
                squares.push_back({{at.x, at.y, at.x + Constants::TILEW, at.y + Constants::TILEH},
                                   square->type == SquareType::EXIT});
            }
        }
        ASSERT_FALSE(squares.empty()) << level;
        const std::vector<int> fitted = boardsFittedToHints();
        const bool fittedBoard = std::find(fitted.begin(), fitted.end(), level) != fitted.end();
        for (const auto& tip : tips()) {
            const Box words = wordsOf(*tip);
            EXPECT_TRUE(words.left >= 0 && words.top >= 0 && words.right <= Constants::CANVASW &&
                        words.bottom <= Constants::CANVASH)
                << "level " << level << ": " << tip->text;
            if (!fittedBoard) continue;
            const bool beforeAnyMove =
                !tip->showOn || tip->showOn->name == "time" || tip->showOn->name == "switch";
            for (const Covered& square : squares) {
                if ((!beforeAnyMove || mayCoverTiles(level, tip->text)) && !square.exit) continue;
                EXPECT_FALSE(words.overlaps(square.box, 4))
                    << "level " << level << ": " << tip->text << " at " << words.left << ","
                    << words.top << " over the square at " << square.box.left << ","
                    << square.box.top;
            }
        }
    }
}

// Where the words of a text field stand on the canvas.
Box textBox(const platform::TextField& tf) {
    const platform::Point corner = tf.localToGlobal({0, 0});
    return {corner.x, corner.y, corner.x + tf.textWidth() + 4, corner.y + tf.textHeight() + 4};
}

// The hover labels of the buttons on screen, where their words stand.
using Labels = std::vector<std::pair<std::string, Box>>;
void collectLabels(const platform::DisplayObject& node, Labels& out) {
    if (!node.visible()) return;
    if (const auto* button = dynamic_cast<const ButtonSprite*>(&node)) {
        const platform::TextField& tf = *button->tooltip->tf;
        if (!tf.text().empty()) out.push_back({tf.text(), textBox(tf)});
    }
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&node)) {
        for (const platform::DisplayObjectPtr& child : container->children())
            collectLabels(*child, out);
    }
}

Labels labelsOn(const platform::DisplayObject& root) {
    Labels labels;
    collectLabels(root, labels);
    return labels;
}

// Where a picture (a hint's arrow) is drawn on the canvas: its pixels not quite clear.
Box drawnPart(const platform::Bitmap& picture) {
    const platform::BitmapData& data = *picture.bitmapData();
    int left = data.width(), top = data.height(), right = 0, bottom = 0;
    for (int y = 0; y < data.height(); ++y) {
        for (int x = 0; x < data.width(); ++x) {
            if ((data.getPixel32(x, y) >> 24) < 32) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    const platform::Point a = picture.localToGlobal({double(left), double(top)});
    const platform::Point b = picture.localToGlobal({double(right), double(bottom)});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where a control is drawn, its hover label left out: the drawn part of its pictures and the
// words of its text.
void drawnParts(const platform::DisplayObject& node, const platform::DisplayObject* leaveOut,
                std::vector<Box>& out) {
    if (!node.visible() || &node == leaveOut) return;
    if (const auto* picture = dynamic_cast<const platform::Bitmap*>(&node)) {
        out.push_back(drawnPart(*picture));
    } else if (const auto* tf = dynamic_cast<const platform::TextField*>(&node)) {
        if (!tf->text().empty()) out.push_back(textBox(*tf));
    } else if (const auto* container =
                   dynamic_cast<const platform::DisplayObjectContainer*>(&node)) {
        for (const platform::DisplayObjectPtr& child : container->children())
            drawnParts(*child, leaveOut, out);
    }
}

struct Control {
    std::string name;
    std::vector<Box> parts;
};

// The buttons and the character switch on screen, each with where it is drawn.
void collectControls(const platform::DisplayObject& node, std::vector<Control>& out) {
    if (!node.visible()) return;
    if (const auto* button = dynamic_cast<const ButtonSprite*>(&node)) {
        Control control{button->tooltip->tf->text(), {}};
        drawnParts(node, button->tooltip.get(), control.parts);
        out.push_back(control);
        return;
    }
    if (dynamic_cast<const SwitchButton*>(&node)) {
        Control control{"the character switch", {}};
        drawnParts(node, nullptr, control.parts);
        out.push_back(control);
        return;
    }
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&node)) {
        for (const platform::DisplayObjectPtr& child : container->children())
            collectControls(*child, out);
    }
}

// A hint's words cover no character on a board fitted to its hints. A hint up before any move
// (a switch may come first) covers none where the characters stand at the level's start; a hint
// that a move brings covers none where the committed solution takes them while it is up. A
// character covers its square and its picture, head and all.
TEST_F(LevelTooltips, NoHintCoversACharacterWhileTheSolutionIsPlayed) {
    setStories(false);
    for (const int level : boardsFittedToHints()) {
        startLevel(level);
        const auto check = [&](const std::string& when, bool atStart) {
            for (int i = 0; i < 3; ++i) {
                const GameEntity& who = *world().players[static_cast<size_t>(i)];
                if (!who.active) continue;
                const auto [x, y] = world().tilePos(who.x, who.y);
                const platform::Point at =
                    world().localToGlobal({static_cast<double>(x), static_cast<double>(y)});
                const Box places[] = {
                    drawnPart(*who.sprite),
                    {at.x, at.y, at.x + Constants::TILEW, at.y + Constants::TILEH}};
                for (const Box& place : places) {
                    for (const auto& tip : tips()) {
                        const bool beforeAnyMove = !tip->showOn || tip->showOn->name == "time" ||
                                                   tip->showOn->name == "switch";
                        const bool up = atStart ? beforeAnyMove : !beforeAnyMove && tip->visible();
                        EXPECT_FALSE(up && wordsOf(*tip).overlaps(place, 0))
                            << "level " << level << " " << when << ": " << tip->text
                            << " covers character " << i << " at " << place.left << ","
                            << place.top;
                    }
                }
            }
        };
        check("at the start", true);
        const std::vector<std::string> moves = solution(level);
        ASSERT_FALSE(moves.empty()) << level;
        for (size_t m = 0; m < moves.size() && !world().levelIsComplete; ++m) {
            playMove(moves[m]);
            // Characters that have reached their exits rise out of the level: no longer a place.
            if (!world().levelIsComplete) check("after \"" + moves[m] + "\"", false);
        }
        EXPECT_TRUE(world().levelIsComplete) << level;
    }
}

// A button's hover label shows over whatever stands beside the button: it may meet no other
// button and not the character switch, in any situation of the level screen.
TEST_F(LevelTooltips, NoHoverLabelMeetsAButtonOrTheSwitch) {
    setStories(false);
    const auto check = [this](const std::string& situation) {
        std::vector<Control> controls;
        collectControls(harness.root(), controls);
        const Labels labels = labelsOn(harness.root());
        ASSERT_FALSE(labels.empty()) << situation;
        for (const auto& [label, box] : labels) {
            for (const Control& control : controls) {
                for (const Box& part : control.parts) {
                    EXPECT_FALSE(box.overlaps(part, 0))
                        << situation << ": \"" << label << "\" meets \"" << control.name << "\" at "
                        << part.left << "," << part.top;
                }
            }
        }
    };
    for (const int level : levelsWithHints()) {
        startLevel(level);
        check("level " + std::to_string(level));
    }
    // Custom levels, the editor and its test play, on the first level's board.
    startLevel(0);
    const std::string code = world().serialize();
    app->setMode("menu");
    game().startCustomLevel(code, false);
    step(10);
    check("custom level");
    app->setMode("menu");
    game().startCustomLevel(code, true);
    step(10);
    check("editor");
    game().testLevel();
    step(1);
    check("test play");
}

// A hint whose words name a place, and that place: a character's exit, a character, the lonely
// tile, the character switch, or the undo or skip button.
struct Aim {
    enum Kind { EXIT_OF, CHARACTER, LONELY_TILE, SWITCH, UNDO, SKIP };
    int level;
    // How the hint's words begin.
    const char* words;
    Kind kind;
    int character;
};

// The arrow of such a hint points at that place: the place lies under its tip or within half a
// square straight on from it. A hint that a move brings is judged when the committed solution
// brings it.
TEST_F(LevelTooltips, AnArrowPointsAtWhatItsWordsName) {
    setStories(false);
    const Aim aims[] = {
        {0, "Walk Vud to his exit", Aim::EXIT_OF, 0},
        {0, "Click to switch character", Aim::SWITCH, 0},
        {0, "Move Vuzeve to his exit", Aim::EXIT_OF, 2},
        {1, "Just undo", Aim::UNDO, 0},
        {1, "Try to break all tiles", Aim::EXIT_OF, 0},
        {1, "Switch (press Space) and do the same for Vuzeve", Aim::CHARACTER, 2},
        {2, "Switch", Aim::SWITCH, 0},
        {2, "Vud goes here", Aim::EXIT_OF, 0},
        {2, "Vuzeve goes here", Aim::EXIT_OF, 2},
        {2, "Undo", Aim::UNDO, 0},
        {4, "You can skip", Aim::SKIP, 0},
        {7, "Remember, you can skip", Aim::SKIP, 0},
        {41, "Walk over Vud", Aim::CHARACTER, 0},
        {49, "Only one player can stand on the Lonely Tile", Aim::LONELY_TILE, 0},
    };
    for (const Aim& aim : aims) {
        const std::string name = "level " + std::to_string(aim.level) + ": " + aim.words;
        startLevel(aim.level);
        std::shared_ptr<Tooltip> tip;
        for (const auto& candidate : tips())
            if (candidate->text.rfind(aim.words, 0) == 0) tip = candidate;
        ASSERT_TRUE(tip) << name;
        if (tip->showOn && tip->showOn->name != "time") {
            const std::vector<std::string> moves = solution(aim.level);
            for (size_t m = 0; m < moves.size() && !tip->visible(); ++m)
                playMove(moves[m]);
            ASSERT_TRUE(tip->visible()) << name << ": the solution never brings the hint";
        }
        std::vector<Box> places;
        if (aim.kind == Aim::EXIT_OF || aim.kind == Aim::LONELY_TILE) {
            const int color = world().players[static_cast<size_t>(aim.character)]->color;
            for (int row = 0; row < Constants::BOARDH; ++row) {
                for (int column = 0; column < Constants::BOARDW; ++column) {
                    const Square* square = world().squareAt(column, row);
                    if (!square) continue;
                    const bool named =
                        aim.kind == Aim::LONELY_TILE
                            ? square->type == SquareType::EXCLUSIVE
                            : square->type == SquareType::EXIT &&
                                  (square->color == color || square->color == Constants::COL_GRAY);
                    if (!named) continue;
                    const auto [x, y] = world().tilePos(column, row);
                    const platform::Point at =
                        world().localToGlobal({static_cast<double>(x), static_cast<double>(y)});
                    // The square's top face.
                    places.push_back(
                        {at.x, at.y, at.x + Constants::TILEW, at.y + Constants::TILEW});
                }
            }
        } else if (aim.kind == Aim::CHARACTER) {
            places.push_back(
                drawnPart(*world().players[static_cast<size_t>(aim.character)]->sprite));
        } else if (aim.kind == Aim::SWITCH) {
            drawnParts(*game().switchButton, nullptr, places);
        } else {
            const ButtonSprite& button =
                aim.kind == Aim::UNDO ? *game().undoButton : *game().skipButton;
            drawnParts(button, button.tooltip.get(), places);
        }
        ASSERT_FALSE(places.empty()) << name;
        const double xdir = tip->arrow.size() > 2 ? tip->arrow[2] : 1;
        const double ydir = tip->arrow.size() > 3 ? tip->arrow[3] : 0;
        ASSERT_TRUE(xdir != 0 || ydir != 0) << name << ": no arrow";
        const double length = std::hypot(xdir, ydir);
        bool reached = false;
        for (double t = 0; t <= Constants::TILEW / 2.0 && !reached; t += 1) {
            const double x = tip->arrow[0] + xdir / length * t;
            const double y = tip->arrow[1] + ydir / length * t;
            for (const Box& place : places)
                reached = reached || (x >= place.left && x <= place.right && y >= place.top &&
                                      y <= place.bottom);
        }
        EXPECT_TRUE(reached) << name << ": the arrow ends at " << tip->arrow[0] << ","
                             << tip->arrow[1] << ", away from what the words name, first at "
                             << places[0].left << "," << places[0].top;
    }
}

}  // namespace
