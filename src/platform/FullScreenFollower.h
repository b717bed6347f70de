#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// Tells when a window manager has switched full screen on or off by its own means (a shortcut,
// a request from another program), which SDL does not notice. A switch of our own reaches the
// manager only some moments after SDL takes it as made, and until the manager has carried it out
// the two disagree; so the manager is followed only where it differs from a state SDL has held
// for a while or that the manager has already shown.
class FullScreenFollower {
  public:
    // How long a switch of our own is given to be carried out.
    static constexpr Uint32 CARRY_OUT_MS = 3000;

    // What SDL believes and what the manager holds, as seen now: the state to take over from the
    // manager, or nothing while the two agree or a switch of our own is under way. The manager's
    // state is nothing while the window is out of sight, where it says nothing of full screen;
    // SDL asks for its own state again once the window is shown, a switch of ours like the one
    // at the start.
    std::optional<bool> look(bool believed, std::optional<bool> managerHolds, Uint32 now);

  private:
    std::optional<bool> believed_;
    bool underWay_ = false;
    Uint32 since_ = 0;
};

}  // namespace platform
