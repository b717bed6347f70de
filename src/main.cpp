#include "app/ApplicationMain.h"

int main() {
    return ApplicationMain::main();
}
