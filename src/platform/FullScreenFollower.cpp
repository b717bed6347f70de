/*
 * Reports the manager's full-screen state only when it differs from SDL's, after SDL's belief has
 * stood CARRY_OUT_MS or was already matched.
 */
#include "platform/FullScreenFollower.h"

namespace platform {

std::optional<bool> FullScreenFollower::look(bool believed, std::optional<bool> managerHolds,
                                             Uint32 now) {
    if (!managerHolds) {
        believed_.reset();
        return std::nullopt;
    }
    if (believed_ != believed) {
        believed_ = believed;
        underWay_ = true;
        since_ = now;
    }
    if (believed == *managerHolds) {
        underWay_ = false;
        return std::nullopt;
    }
    // Unsigned subtraction keeps the elapsed time right across tick wraparound.
    if (underWay_ && now - since_ < CARRY_OUT_MS) return std::nullopt;
    underWay_ = false;
    return managerHolds;
}

}  // namespace platform
