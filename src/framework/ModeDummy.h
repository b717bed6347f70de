#pragma once

#include "framework/Mode.h"

namespace velm {

// The empty screen the application holds before the first real one is set; it ignores every
// step and key.
class ModeDummy : public Mode {};

}  // namespace velm
