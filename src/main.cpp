#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "screens/InstallGameScreens.h"
#include "screens/LevelLaunch.h"

int main(int argc, char** argv) {
    const LaunchOptions options = CommandLine::parse(argc, argv);
    if (const auto status = CommandLine::exitBeforeStart(options)) return *status;
    installGameScreens();
    LevelLaunch::request(options);
    return ApplicationMain::main();
}
