/*
 * Hands over the latest asked size once, paired with that size fitted to the render limit.
 */
#include "platform/ResizeRequests.h"

namespace platform {

std::optional<ResizeRequests::Resize> ResizeRequests::take(const RenderLimit& limit) {
    if (!latest_) return std::nullopt;
    const NativeWindow::Size asked = *latest_;
    // Cleared so the next take yields nothing until another size is asked for.
    latest_.reset();
    return Resize{asked, limit.fit(asked)};
}

}  // namespace platform
