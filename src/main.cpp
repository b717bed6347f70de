#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "platform/StandardOutput.h"
#include "platform/System.h"
#include "screens/InstallGameScreens.h"
#include "screens/LevelLaunch.h"

int main(int argc, char** argv) {
    const LaunchOptions options = CommandLine::parse(argc, argv);
    // Answered before the guard: an answer that cannot be written is reported, not lost.
    if (const auto status = CommandLine::exitBeforeStart(options)) return *status;
    platform::guardStandardStreams();
    platform::sendLibraryLogToWarn();
    installGameScreens();
    LevelLaunch::request(options);
    return ApplicationMain::main();
}
