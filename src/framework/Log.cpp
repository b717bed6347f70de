/*
 * Builds and runs the log pane. initInstance attaches the single instance to a container and waits
 * for ADDED_TO_STAGE; addedToStage then draws the background and text field, measures how many
 * lines fit and marks the log ready. write splits text into lines, appends them and scrolls one
 * step. showWindow copies into the text field only the lines from scrollV_ that fit. Until
 * logReady is set, write drops everything.
 */
#include "framework/Log.h"

#include <algorithm>

#include "framework/Settings.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace velm {

namespace {
constexpr uint32_t BACKGROUND_COLOR = 0x444444;
constexpr double BACKGROUND_ALPHA = 0.8;
constexpr uint32_t TEXT_COLOR = 0xffffff;
}  // namespace

Log& Log::getInstance() {
    // Never destroyed: lines may be logged until the very end of the program.
    static auto* instance = new std::shared_ptr<Log>(new Log());
    return **instance;
}

Log::Log() {
    setName("logPane");
    lines_.emplace_back("Testing");
}

void Log::initInstance(platform::DisplayObjectContainer& container) {
    Log& log = getInstance();
    // The listener is added only once. A repeated call, whether before the pane reaches the stage
    // or after it is built, only adds the pane to the container again.
    if (!log.logReady && !log.listening_) {
        log.listening_ = true;
        log.addedListener_ = log.addEventListener(platform::Event::ADDED_TO_STAGE,
                                                  [&log](platform::Event&) { log.addedToStage(); });
    }
    container.addChild(std::static_pointer_cast<Log>(log.shared_from_this()));
}

void Log::addedToStage() {
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    listening_ = false;
    platform::Stage* s = stage();
    // stage() is used without a null check, because this runs on arrival at the stage.
    const double height = s->canvasHeight();

    setMouseEnabled(false);
    setMouseChildren(false);

    auto background = std::make_shared<platform::Shape>();
    background->graphics().beginFill(BACKGROUND_COLOR, 1.0);
    background->graphics().drawRect(0, 0, PANE_WIDTH, height);
    background->graphics().endFill();
    background->setAlpha(BACKGROUND_ALPHA);
    addChild(background);

    logPane = std::make_shared<platform::TextField>();
    platform::TextFormat format = logPane->defaultTextFormat();
    format.color = TEXT_COLOR;
    logPane->setDefaultTextFormat(format);
    logPane->setMultiline(true);
    logPane->setWordWrap(true);
    logPane->setBoxWidth(PANE_WIDTH);
    logPane->setBoxHeight(height);
    logPane->setSelectable(false);
    logPane->setMouseEnabled(false);
    logPane->setCacheAsBitmap(true);
    addChild(logPane);
    // The box and font never change, so neither does the number of lines in view.
    visibleLines_ = logPane->layout().linesInView;
    showWindow();

    // The pane lives in canvas coordinates, so it sits at the canvas's right edge.
    setX(s->canvasWidth() - PANE_WIDTH);
    setY(0);

    setShow(Settings::getInstance().getBool("showLogPane", !skipLogging));
    logReady = true;
}

int Log::maxScrollV() const {
    return std::max(1, numLines() - visibleLines_ + 1);
}

void Log::showWindow() {
    if (!logPane) return;
    // scrollV_ counts from 1, so the window starts at index scrollV_ - 1 and stops at the end of
    // the log when fewer than visibleLines_ lines remain.
    const int first = scrollV_ - 1;
    const int last = std::min(numLines(), first + visibleLines_);
    std::string window;
    for (int i = first; i < last; ++i) {
        window += lines_[i];
        window += '\n';
    }
    logPane->setText(window);
}

void Log::write(const std::string& line) {
    if (skipLogging || !logReady) return;
    size_t start = 0;
    // Each "\n" ends a line, and the text after the last one becomes a line of its own even when
    // it is empty. So "a\nb" adds two lines, and "a\n" adds "a" and "".
    for (size_t end; (end = line.find('\n', start)) != std::string::npos; start = end + 1) {
        lines_.push_back(line.substr(start, end - start));
    }
    lines_.push_back(line.substr(start));
    // Moves the view one line down, within maxScrollV(), however many lines were just added.
    scrollV_ = std::clamp(scrollV_ + 1, 1, maxScrollV());
    showWindow();
    if (show) bringToFront();
}

void Log::scroll(int lines) {
    if (!logPane) return;
    const int next = std::clamp(scrollV_ + lines, 1, maxScrollV());
    // An unchanged position skips redrawing the text field.
    if (next == scrollV_) return;
    scrollV_ = next;
    showWindow();
}

void Log::bringToFront() {
    platform::DisplayObjectContainer* owner = parent();
    if (!owner) return;
    const int index = owner->getChildIndex(this);
    // Nothing to move when the pane is not found or is already the last child. Otherwise the pane
    // is added to its own parent again to move it to the top.
    if (index < 0 || index == owner->numChildren() - 1) return;
    owner->addChild(shared_from_this());
}

bool Log::setShow(bool visible) {
    show = visible;
    Settings::getInstance().set("showLogPane", visible);
    // Hidden by alpha rather than removed, so the pane stays on the display list and keeps taking
    // lines.
    setAlpha(visible ? 1.0 : 0.0);
    if (visible) bringToFront();
    return visible;
}

void Log::toggle() {
    setShow(!show);
}

std::string Log::toString() const {
    return show ? "LOG active" : "LOG not active";
}

std::string Log::text() const {
    std::string all;
    for (const std::string& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace velm
