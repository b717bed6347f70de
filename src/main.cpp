#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "screens/InstallGameScreens.h"
#include "screens/LevelLaunch.h"

int main(int argc, char** argv) {
    installGameScreens();
    LevelLaunch::request(CommandLine::parse(argc, argv));
    return ApplicationMain::main();
}
