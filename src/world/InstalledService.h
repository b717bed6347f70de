#pragma once

#include <memory>
#include <utility>

// The slot through which the board reaches one role of the screens above it. Role is itself the
// do-nothing default: it answers until a screen installs its own, and again after install(null).
template <class Role>
class InstalledService {
  public:
    static Role& get() { return *slot(); }
    static void install(std::shared_ptr<Role> services) {
        slot() = services ? std::move(services) : std::make_shared<Role>();
    }

  private:
    static std::shared_ptr<Role>& slot() {
        static std::shared_ptr<Role> installed = std::make_shared<Role>();
        return installed;
    }
};
