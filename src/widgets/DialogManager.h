#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "widgets/ButtonText.h"

// The game's one modal message box: the screen dimmed, a framed message and an OK button, or OK
// and Cancel. While it is open `dialogActive` is true and the screens and the input mapper hold
// back every other input; Enter and Space answer OK, Escape Cancel, through them.
//
// A dialog answers once: a second answer, and an answer from the buttons of a dialog that has
// since been replaced, reach nobody. When the container it was opened on leaves the stage (its
// screen has gone) the dialog closes without an answer.
class DialogManager : public platform::Sprite {
  public:
    using Handler = std::function<void(bool ok)>;

    static constexpr const char* DEFAULT_LABELS = "OK|Cancel";
    // Messages longer than these many characters get the wide and the tall layout; labels
    // longer than LONG_LABELS the wide layout and fixed button places.
    static constexpr int WIDE_MESSAGE = 100;
    static constexpr int HIGH_MESSAGE = 200;
    static constexpr int LONG_LABELS = 30;
    static constexpr double CANVAS_WIDTH = 1280;
    static constexpr double CANVAS_HEIGHT = 800;

    static const std::shared_ptr<DialogManager>& getInstance();
    DialogManager();
    ~DialogManager() override;

    // Closes the dialog without calling the handler.
    virtual void dismissDialog();
    virtual void onCancel();
    virtual void onOK();
    // Opens a dialog on top of the container; empty labels mean "OK|Cancel", a missing handler
    // one that does nothing. A dialog already open is replaced and its handler never called.
    virtual void initDialog(platform::DisplayObjectContainer& container, const std::string& text,
                            Handler resultHandler, bool hasCancel, const std::string& labels = "");
    virtual void setBitmap(platform::DisplayObjectPtr picture);
    // Lays out the box, text and (not yet added) buttons for the size.
    virtual void setup(bool isWide, bool isHigh, const std::string& labels);

    // Index in textBox of the box picture shown: 0 small, 1 big, 2 medium.
    int bg = 0;
    bool high = false;
    bool wide = false;
    std::array<std::shared_ptr<platform::Bitmap>, 3> textBox;
    platform::DisplayObjectPtr bitmap;
    // The text area.
    double dh = 0;
    double dw = 0;
    double dy = 0;
    double dx = 0;
    // The layout's offset from the centre of the canvas; kept across openings.
    int ydisp = 0;
    int xdisp = 0;
    std::shared_ptr<ButtonText> buttCancel;
    std::shared_ptr<ButtonText> buttOk;
    Handler handler;
    std::shared_ptr<platform::TextField> tf;
    bool cancelled = false;
    bool dialogActive = false;

  private:
    void answer(bool ok);
    void leftStage();
    void removeOwnChild(const platform::DisplayObjectPtr& child);
    std::shared_ptr<ButtonText> makeButton(const std::string& label, double x, bool ok);
    void placeButtons(bool hasCancel, const std::string& labels);

    // Counts openings; a button answers only the opening it was made for.
    uint64_t opening_ = 0;
    // Set while initDialog moves the dialog between containers.
    bool moving_ = false;
};
