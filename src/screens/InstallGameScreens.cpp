#include "screens/InstallGameScreens.h"

#include <memory>

#include "screens/ScreenServices.h"

void installGameScreens() {
    GameScreens::install(std::make_shared<ScreenServices>());
}
