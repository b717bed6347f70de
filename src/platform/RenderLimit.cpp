/*
 * Turns a renderer's reported texture limits into a RenderLimit, taking each side reported as zero
 * or less as LARGEST_SIDE, and clamps sizes into it.
 */
#include "platform/RenderLimit.h"

#include <algorithm>

namespace platform {

RenderLimit RenderLimit::of(const SDL_RendererInfo& info) {
    auto side = [](int reported) { return reported > 0 ? reported : LARGEST_SIDE; };
    return {side(info.max_texture_width), side(info.max_texture_height)};
}

RenderLimit RenderLimit::of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // No renderer, or a failed query, gives the default 16384 square.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {};
    return of(info);
}

NativeWindow::Size RenderLimit::fit(NativeWindow::Size size) const {
    // For example, 0 by 20000 becomes 1 by 16384 at the default limit.
    return {std::clamp(size.width, 1, width), std::clamp(size.height, 1, height)};
}

}  // namespace platform
