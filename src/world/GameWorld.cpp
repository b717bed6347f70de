/*
 * Builds the board's display side and its grid of squares: the shared instance, the mouse wiring,
 * the owner-dependent layout, the five display layers, the text overlays and the square storage.
 * init rebuilds the layers in a fixed order, then the texts, then stops pending tweens; clear runs
 * init and then the level-building steps with an empty record. Squares live in board[row][column]
 * and change through placeSquare, which finalizes the square it replaces. The add and remove
 * helpers route each display object to one named layer, and mouse events reach the shared instance
 * through listeners on the stage root.
 */
#include "world/GameWorld.h"

#include <nlohmann/json.hpp>

#include "platform/Stage.h"
#include "platform/Tween.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameEntity.h"
#include "world/GameWorldOwner.h"
#include "world/LevelScreenServices.h"
#include "world/LookServices.h"
#include "world/Square.h"
#include "world/Tick.h"

namespace {
// Level-screen and other-screen layouts of the board.
constexpr int LEVEL_SCREEN_GUI_WIDTH = 270;
constexpr int LEVEL_SCREEN_OFFSET_Y = 120;
constexpr int OTHER_GUI_WIDTH = 130;
constexpr int OTHER_OFFSET_Y = 170;
// The warning text sits this far right of the GUI width: 270 + 150 = 420 on the level screen, 130
// + 150 = 280 elsewhere.
constexpr int WARNING_FIELD_OFFSET = 150;

// A black glow of strength 2 with a 4-pixel blur, applied to each board text so the white letters
// have a dark edge.
platform::GlowFilter textGlow() {
    platform::GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = 4;
    glow.blurY = 4;
    glow.strength = 2;
    glow.quality = 2;
    return glow;
}

// Gives a white, empty, non-selectable field in the given font and size, with the glow and bitmap
// caching; callers set position, alignment and box size.
std::shared_ptr<platform::TextField> makeBoardText(const std::string& font, double size) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0xffffff;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setText("");
    field->setFilters({textGlow()});
    field->setCacheAsBitmap(true);
    return field;
}
}  // namespace

// With no owner the layout takes the other-screen values (GUI width 130, offset Y 170, warning X
// 280); if no stage exists yet the mouse hookup is left for init to retry.
GameWorld::GameWorld()
    : tiled(std::string(Constants::TILE_FILE), Constants::TILEW, Constants::TILEH, 1) {
    setSpecialMode(Constants::SPECMODE_NORMAL);
    setOwner(nullptr);
    listenToMouse();
}

// Stops the tweens registered against this board before it goes.
GameWorld::~GameWorld() {
    platform::Tween::stop(this);
}

std::shared_ptr<GameWorld> GameWorld::getInstance() {
    // Never destroyed: squares and entities outlive the program's other singletons otherwise.
    static auto* instance = new std::shared_ptr<GameWorld>(std::make_shared<GameWorld>());
    return *instance;
}

char GameWorld::getCharCodeFromColAndType(int color, SquareType type) {
    return LevelCode::getCharCodeFromColAndType(color, type);
}

ColAndType GameWorld::getColAndType(const std::string& letter, bool swapHumans) {
    return LevelCode::getColAndType(letter, swapHumans);
}

// Registers the four handlers at most once; a missing stage leaves the flag clear so a later call
// can try again. Handlers reach the board through getInstance instead of capturing this, and
// events that are not mouse events are ignored.
void GameWorld::listenToMouse() {
    platform::Stage* stage = platform::Stage::current();
    if (listeningToMouse_ || !stage) return;
    listeningToMouse_ = true;
    platform::Sprite& root = *stage->root();
    using Handler = void (GameWorld::*)(const platform::MouseEvent&);
    const auto forward = [](Handler handler) {
        return [handler](platform::Event& event) {
            if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event))
                (getInstance().get()->*handler)(*mouse);
        };
    };
    root.addEventListener(platform::MouseEvent::MOUSE_DOWN, forward(&GameWorld::mouseDown));
    root.addEventListener(platform::MouseEvent::MOUSE_UP, forward(&GameWorld::mouseUp));
    root.addEventListener(platform::MouseEvent::MOUSE_WHEEL, forward(&GameWorld::mouseWheel));
    root.addEventListener(platform::MouseEvent::MOUSE_MOVE, forward(&GameWorld::mouseMove));
}

// A level-screen owner gives GUI width 270 and board offset Y 120; any other owner, null included,
// gives 130 and 170. The warning field X follows as width + 150.
GameWorldOwner* GameWorld::setOwner(GameWorldOwner* newOwner) {
    owner = newOwner;
    const bool levelScreen = newOwner && LevelScreenServices::get().isLevelScreen(newOwner);
    GAMEGUIWIDTH = levelScreen ? LEVEL_SCREEN_GUI_WIDTH : OTHER_GUI_WIDTH;
    BOARDOFFSETY = levelScreen ? LEVEL_SCREEN_OFFSET_Y : OTHER_OFFSET_Y;
    WARNING_FIELD_X = GAMEGUIWIDTH + WARNING_FIELD_OFFSET;
    return owner;
}

// Creates the layer on first use, otherwise empties it, then adds it to the board; init calls this
// for the layers in one fixed order.
void GameWorld::makeLayer(std::shared_ptr<platform::Sprite>& layer) {
    if (!layer) layer = std::make_shared<platform::Sprite>();
    DisplayObjectUtil::clear(*layer);
    addChild(layer);
}

// Faint white lines for the editor, starting at the pixel position of tile (0, 0): BOARDW + 1
// vertical lines TILEW apart and BOARDH + 1 horizontal lines TILEYREPEAT apart, so rows are spaced
// by TILEYREPEAT rather than TILEH.
void GameWorld::drawEditorGrid() {
    platform::Graphics& g = boardDrawablesGroup->graphics();
    const auto [x0, y0] = tilePos(0, 0);
    const int width = Constants::BOARDW * Constants::TILEW;
    const int height = Constants::BOARDH * Constants::TILEYREPEAT;
    g.lineStyle(1, 0xffffff, 0.3);
    for (int i = 0; i <= Constants::BOARDW; ++i) {
        g.moveTo(x0 + Constants::TILEW * i, y0);
        g.lineTo(x0 + Constants::TILEW * i, y0 + height);
    }
    for (int i = 0; i <= Constants::BOARDH; ++i) {
        g.moveTo(x0, y0 + Constants::TILEYREPEAT * i);
        g.lineTo(x0 + width, y0 + Constants::TILEYREPEAT * i);
    }
}

// Each overlay is built once and added again on every call, after the layers. The warning field's
// X is set only when it is created, from the WARNING_FIELD_X current at that moment.
void GameWorld::makeTexts() {
    const std::string font = LookServices::get().komikaFont();
    if (!tfTested) {
        tfTested = makeBoardText(font, 26);
        platform::TextFormat format = tfTested->defaultTextFormat();
        format.align = platform::TextAlign::RIGHT;
        tfTested->setDefaultTextFormat(format);
        tfTested->setX(930);
        tfTested->setY(720);
        tfTested->setBoxWidth(300);
    }
    addChild(tfTested);
    if (!warningField) {
        warningField = makeBoardText(font, 36);
        warningField->setX(WARNING_FIELD_X);
        warningField->setY(100);
        warningField->setAutoSize(platform::TextAutoSize::LEFT);
    }
    addChild(warningField);
    if (!whiteFlash) {
        whiteFlash = std::make_shared<platform::Sprite>();
        whiteFlash->graphics().beginFill(0xffffff);
        whiteFlash->graphics().drawRect(0, 0, Constants::CANVASW, Constants::CANVASH);
        whiteFlash->graphics().endFill();
        whiteFlash->setAlpha(0);
    }
    addChild(whiteFlash);
}

// Mouse listeners are tried again here for the case where the constructor ran before a stage
// existed.
void GameWorld::init() {
    listenToMouse();
    makeLayer(particlesGroup);
    makeLayer(boardDrawablesGroup);
    boardDrawablesGroup->graphics().clear();
    if (LevelScreenServices::get().editMode()) drawEditorGrid();
    makeLayer(exitEffectGroup);
    makeLayer(entityDrawablesGroup);
    makeLayer(topEffectGroup);
    makeTexts();
    // The step counter restarts with each board.
    Tick::getInstance().reset();
    // The editor runs without animations.
    doAnimations = !LevelScreenServices::get().editMode();
    if (shakeTween_) platform::Tween::stop(shakeTween_, true);
    // Clearing the id means a later init does not stop a tween that is already gone.
    shakeTween_ = 0;
    // A level left within the final level's last seconds must not have its mass pop land on
    // the next board.
    if (finalLightCall_) platform::Tween::stop(finalLightCall_);
    // With the id cleared, finalLightPending reports false.
    finalLightCall_ = 0;
}

// The empty record is built once and reused. deserialize relies on this call leaving every square
// present, since it writes into squareAt without a null check.
void GameWorld::clear() {
    static const LevelRecord empty = emptyLevelRecord();
    init();
    setupLevelBoard(empty);
    setTested(false);
    afterSetupLevelBoard(empty);
    setupLevelResources();
}

// Positions off the board or rows not yet built are ignored. A short row is padded with null cells
// up to BOARDW before writing; the old square is finalized before the new one, possibly null,
// takes its place.
void GameWorld::placeSquare(int column, int row, std::shared_ptr<Square> square) {
    if (!valid(column, row) || row >= static_cast<int>(board.size())) return;
    auto& cells = board[static_cast<std::size_t>(row)];
    if (cells.size() < static_cast<std::size_t>(Constants::BOARDW))
        cells.resize(static_cast<std::size_t>(Constants::BOARDW));
    auto& cell = cells[static_cast<std::size_t>(column)];
    if (cell) cell->finalize();
    cell = std::move(square);
}

// The pointer does not own the square and goes stale once placeSquare replaces that cell.
Square* GameWorld::squareAt(int column, int row) const {
    if (!valid(column, row) || row >= static_cast<int>(board.size())) return nullptr;
    const auto& cells = board[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(column)].get();
}

bool GameWorld::valid(int column, int row) {
    return column >= 0 && column < Constants::BOARDW && row >= 0 && row < Constants::BOARDH;
}

namespace {
// A null layer or object does nothing; otherwise DisplayObjectUtil::depthSortObject places the
// object in that layer.
void addSorted(const std::shared_ptr<platform::Sprite>& layer,
               const platform::DisplayObjectPtr& object) {
    if (layer && object) DisplayObjectUtil::depthSortObject(*layer, object);
}
void removeFrom(const std::shared_ptr<platform::Sprite>& layer,
                const platform::DisplayObjectPtr& object) {
    // Removes only when this exact layer is the parent, so a second removal, or one aimed at the
    // wrong layer, does nothing.
    if (layer && object && object->parent() == layer.get()) layer->removeChild(object.get());
}
}  // namespace

void GameWorld::removeBoardSprite(const platform::DisplayObjectPtr& object) {
    removeFrom(boardDrawablesGroup, object);
}

void GameWorld::addBoardSprite(const platform::DisplayObjectPtr& object) {
    addSorted(boardDrawablesGroup, object);
}

void GameWorld::removeTopEffect(const platform::DisplayObjectPtr& object) {
    removeFrom(topEffectGroup, object);
}

void GameWorld::addTopEffect(const platform::DisplayObjectPtr& object) {
    addSorted(topEffectGroup, object);
}

void GameWorld::removeExitEffect(const platform::DisplayObjectPtr& object) {
    removeFrom(exitEffectGroup, object);
}

void GameWorld::addExitEffect(const platform::DisplayObjectPtr& object) {
    addSorted(exitEffectGroup, object);
}

void GameWorld::removeEntitySprite(const platform::DisplayObjectPtr& object) {
    removeFrom(entityDrawablesGroup, object);
}

void GameWorld::addOrDepthSortEntitySprite(const platform::DisplayObjectPtr& object) {
    addSorted(entityDrawablesGroup, object);
}

void GameWorld::addToParticleLayer(const platform::DisplayObjectPtr& object) {
    addSorted(particlesGroup, object);
}
