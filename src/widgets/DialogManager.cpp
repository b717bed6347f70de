/*
 * Runs the single modal dialog. initDialog lays out the box, the text and fresh buttons through
 * setup and placeButtons, stores the handler and adds the dialog to the container. answer, reached
 * from onOK, onCancel or a button, closes the dialog and calls the handler once. Each opening
 * increments opening_, and every button remembers the count it was made under, so a press from an
 * earlier opening is ignored. leftStage closes an open dialog without an answer when its container
 * goes, except while initDialog is moving the dialog.
 */
#include "widgets/DialogManager.h"

#include "app/WrenfoldApp.h"
#include "framework/Velm.h"
#include "platform/Stage.h"

namespace {

void focusStage() {
    // Returns keyboard focus to the stage after the dialog or one of its parts is removed.
    if (platform::Stage* stage = platform::Stage::current()) stage->setFocus(stage);
}

std::shared_ptr<platform::Bitmap> boxPicture(const std::string& name) {
    return std::make_shared<platform::Bitmap>(velm::Velm::getImage(name),
                                              platform::PixelSnapping::AUTO, true);
}

}  // namespace

const std::shared_ptr<DialogManager>& DialogManager::getInstance() {
    // Never destroyed: the one dialog lives as long as the program.
    static auto* instance = new std::shared_ptr<DialogManager>(std::make_shared<DialogManager>());
    return *instance;
}

DialogManager::DialogManager()
    : textBox{boxPicture("text-box-small.png"), boxPicture("text-box-big.png"),
              boxPicture("text-box-medium.png")},
      handler([](bool) {}) {
    addEventListener(platform::Event::REMOVED_FROM_STAGE,
                     [this](platform::Event&) { leftStage(); });
}

DialogManager::~DialogManager() = default;

void DialogManager::removeOwnChild(const platform::DisplayObjectPtr& child) {
    // Null pointers and objects that are not this dialog's children are ignored, so callers need
    // no check of their own.
    if (!child || child->parent() != this) return;
    removeChild(child.get());
    focusStage();
}

void DialogManager::dismissDialog() {
    // Closed before it leaves, so that leaving is no closing unanswered.
    dialogActive = false;
    // If removal fires leftStage, leftStage returns at once, because dialogActive is already
    // false.
    if (platform::DisplayObjectContainer* container = parent()) container->removeChild(this);
    focusStage();
}

void DialogManager::onCancel() {
    answer(false);
}

void DialogManager::onOK() {
    answer(true);
}

void DialogManager::answer(bool ok) {
    // A second answer, or one after dismissDialog or leftStage, is only logged.
    if (!dialogActive) {
        velm::Velm::log("Dialog: no dialog open to answer");
        return;
    }
    dismissDialog();
    // Set before the handler runs, so the handler can read it.
    cancelled = !ok;
    // A copy: the handler may open the next dialog, which replaces it.
    const Handler resultHandler = handler;
    // The stored handler is cleared before the call, so if the handler opens a new dialog, that
    // dialog's handler is the one left stored.
    handler = [](bool) {};
    if (resultHandler) resultHandler(ok);
}

void DialogManager::leftStage() {
    // moving_ covers the removal from an old container that can happen inside initDialog's
    // addChild.
    if (moving_ || !dialogActive) return;
    velm::Velm::log("Dialog: closed unanswered, its screen has gone");
    dialogActive = false;
    // Incrementing opening_ makes the dropped dialog's buttons do nothing when pressed.
    ++opening_;
    handler = [](bool) {};
    if (platform::DisplayObjectContainer* container = parent()) container->removeChild(this);
}

void DialogManager::initDialog(platform::DisplayObjectContainer& container, const std::string& text,
                               Handler resultHandler, bool hasCancel, const std::string& labels) {
    const std::string shownLabels = labels.empty() ? DEFAULT_LABELS : labels;
    const int length = velm::Velm::textLength(text);
    // Incremented before setup makes the buttons, so they capture the new count.
    ++opening_;
    // Example: a 150-character message with the default labels is wide but not high; a
    // 250-character one is both wide and high.
    setup(length > WIDE_MESSAGE || velm::Velm::textLength(shownLabels) > LONG_LABELS,
          length > HIGH_MESSAGE, shownLabels);
    tf->setText(text);
    cancelled = false;
    dialogActive = true;
    // A missing handler becomes one that does nothing, so answer always has something to call.
    handler = resultHandler ? std::move(resultHandler) : [](bool) {};
    if (buttOk->parent() != this) addChild(buttOk);
    if (hasCancel) {
        if (buttCancel->parent() != this) addChild(buttCancel);
    } else {
        removeOwnChild(buttCancel);
    }
    placeButtons(hasCancel, shownLabels);
    // If adding the dialog takes it out of another container, moving_ keeps leftStage from
    // treating that as its screen going.
    moving_ = true;
    // The container receives a shared pointer to the instance itself.
    container.addChild(std::static_pointer_cast<DialogManager>(shared_from_this()));
    moving_ = false;
}

void DialogManager::placeButtons(bool hasCancel, const std::string& labels) {
    // Long labels get fixed places measured from the right of the text area: Cancel 330 pixels in,
    // and OK 600 pixels in beside Cancel or in Cancel's place alone.
    if (velm::Velm::textLength(labels) > LONG_LABELS) {
        const double y = dy + dh - 70;
        buttCancel->setPos(dx + dw - 330, y);
        buttOk->setPos(dx + dw - (hasCancel ? 600 : 330), y);
        return;
    }
    // Takes the button width from the background picture: 170 for small, 250 for big. Example: a
    // narrow dialog with zero offsets has dx 390 and dw 500, so Cancel goes at 720 and OK at 530.
    const double w = buttOk->isSmall() ? 170 : 250;
    const double shiftX = wide ? 30 : 0;
    const double shiftY = wide ? 10 : 0;
    const double y = dy + dh - 60 - shiftY;
    buttCancel->setPos(dx + dw - w - shiftX, y);
    // OK stands left of Cancel, or in Cancel's place alone.
    buttOk->setPos(dx + dw - (hasCancel ? 2 * w + 20 : w) - shiftX, y);
}

void DialogManager::setBitmap(platform::DisplayObjectPtr picture) {
    removeOwnChild(bitmap);
    bitmap = std::move(picture);
    if (!bitmap) return;
    // Places the picture near the top-right corner of the text area.
    bitmap->setX(dx + dw - 120);
    bitmap->setY(dy + 20);
    addChild(bitmap);
}

void DialogManager::setup(bool isWide, bool isHigh, const std::string& labels) {
    high = isHigh;
    wide = isWide;
    cancelled = false;
    dialogActive = false;
    dw = wide ? 800 : 500;
    dh = high ? 600 : 250;
    // Example: a narrow, short dialog with zero offsets has its text area at 390, 275, sized 500
    // by 250.
    dx = xdisp + (CANVAS_WIDTH - dw) / 2;
    dy = ydisp + (CANVAS_HEIGHT - dh) / 2;

    // Dims the screen below and takes the clicks that would reach it.
    graphics().clear();
    graphics().beginFill(0x000000, 0.6);
    graphics().drawRect(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT);
    graphics().endFill();

    // A narrow dialog gets the small box, wide and high the big one, and wide only the medium one.
    bg = !wide ? 0 : (high ? 1 : 2);
    for (std::size_t i = 0; i < textBox.size(); ++i) {
        if (static_cast<int>(i) != bg) removeOwnChild(textBox[i]);
    }
    const std::shared_ptr<platform::Bitmap>& box = textBox[static_cast<std::size_t>(bg)];
    // Inserted at index 0, below the text and the buttons.
    if (box->parent() != this) addChildAt(box, 0);
    // The frame reaches 70 pixels past the text area on each side and 50 pixels above and below
    // it.
    box->setX(dx - 70);
    box->setY(dy - 50);
    box->setWidth(dw + 140);
    box->setHeight(dh + 100);

    removeOwnChild(tf);
    // A new field is made on each setup, so no earlier text or format carries over.
    tf = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = 26;
    format.color = 0xFFFFFF;
    format.leading = 10;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setAutoSize(platform::TextAutoSize::LEFT);
    tf->setBoxWidth(dw - 20);
    tf->setX(dx + 10);
    tf->setY(dy + 10);
    tf->setCacheAsBitmap(true);
    addChild(tf);

    // Example: "Yes|No" gives OK "Yes" and Cancel "No". A string with no bar is all OK label, with
    // Cancel left as "Cancel". Anything after a second bar is ignored.
    const std::size_t bar = labels.find('|');
    const std::string okLabel = labels.substr(0, bar);
    std::string cancelLabel = "Cancel";
    if (bar != std::string::npos) {
        const std::size_t next = labels.find('|', bar + 1);
        cancelLabel = labels.substr(bar + 1, next == std::string::npos ? next : next - bar - 1);
    }
    removeOwnChild(buttOk);
    removeOwnChild(buttCancel);
    // These places are provisional, since placeButtons moves the buttons. Each button captures the
    // current opening_, which initDialog has already incremented.
    buttOk = makeButton(okLabel, dx + dw - 400, true);
    buttCancel = makeButton(cancelLabel, dx + dw - 200, false);
}

std::shared_ptr<ButtonText> DialogManager::makeButton(const std::string& label, double x, bool ok) {
    auto made = std::make_shared<ButtonText>(label, x, dy + dh - 60);
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    made->onpress = [this, weak, ok, opening = opening_] {
        auto hold = weak.lock();
        // A press after the dialog is freed, or after it has been reopened or dropped, does
        // nothing.
        if (!hold || opening != opening_) return;
        answer(ok);
    };
    return made;
}
