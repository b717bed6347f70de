#include "screens/InstallGameScreens.h"

#include <memory>

#include "screens/ScreenServices.h"
#include "widgets/DialogInputServices.h"

void installGameScreens() {
    GameScreens::install(std::make_shared<ScreenServices>());
    DialogStoryServices::install(std::make_shared<DialogInputServices>());
}
