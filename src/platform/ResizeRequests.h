#pragma once

#include <optional>

#include "platform/NativeWindow.h"
#include "platform/RenderLimit.h"

namespace platform {

// The sizes other programs ask the window to take while the game holds its resizes. They may come
// far faster than frames; only the latest counts, carried out once a frame and cut to what the
// renderer can draw, so a flood of them neither holds the game nor is ever drawn beyond its limit.
class ResizeRequests {
  public:
    struct Resize {
        NativeWindow::Size asked;
        NativeWindow::Size given;
    };

    void asked(NativeWindow::Size size) { latest_ = size; }
    // The latest size asked for since the last take, and the size to give the window for it;
    // nothing when none was asked for.
    std::optional<Resize> take(const RenderLimit& limit);

  private:
    std::optional<NativeWindow::Size> latest_;
};

}  // namespace platform
