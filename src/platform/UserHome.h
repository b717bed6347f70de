#pragma once

#include <string>

namespace platform {

// The home folder that the system's user record (the password database) gives the user running
// the game; empty when there is no record, or its home is not an absolute path.
std::string userRecordHome();

}  // namespace platform
