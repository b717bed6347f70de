#include "app/ApplicationMain.h"
#include "screens/InstallGameScreens.h"

int main() {
    installGameScreens();
    return ApplicationMain::main();
}
