#include "platform/System.h"

#include <SDL.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/PackagedPage.h"
#include "platform/ShownText.h"

namespace platform {

namespace {

bool gExitRequested = false;
int gExitStatus = 0;
std::function<bool(const std::string&)> gWebPageHandler;

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Where SDL opens addresses through xdg-open it reports success even when there is none to start,
// and the player would wait for a page that never comes.
bool openerMissing() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// SDL hands the address to the system's opener as one argument of its own: no shell reads it.
bool launch(const std::string& url) {
    if (gWebPageHandler) return gWebPageHandler(url);
    if (openerMissing()) {
        warn("Cannot open " + url + ": no program to open it with (xdg-open) on this system");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        warn("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// Writes the line, its controls masked, whole or not at all, and never waits: a reader that has
// stopped reading or gone, or a terminal its user holds, must not hold up the game, so the line
// is dropped instead. A pipe takes up to PIPE_BUF bytes in one write once it has room.
void writeLine(int fd, const std::string& line) {
    std::string text = ShownText::masked(line);
    // Cut before a character's first byte: masked, the text holds no stray one.
    size_t end = std::min(text.size(), size_t{PIPE_BUF} - 1);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    text += '\n';
    pollfd ready{fd, POLLOUT, 0};
    if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) return;
    ssize_t written = 0;
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
}

}  // namespace

void requestExit(int status) {
    gExitRequested = true;
    gExitStatus = status;
}

bool exitRequested() {
    return gExitRequested;
}
int exitStatus() {
    return gExitStatus;
}

void showErrorBox(const std::string& message) {
    // Always on standard error too: the box is gone once closed, and there may be no window system.
    warn("Error: " + message);
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver()
                                                          : SDL_getenv("SDL_VIDEODRIVER");
    bool headless =
        driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen");
    if (!headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
}

bool openWebPage(const std::string& url) {
    bool webScheme = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!webScheme || !clean) {
        warn("openWebPage: refused \"" + url + "\" (only plain http and https addresses open)");
        return false;
    }
    return launch(url);
}

bool openPackagedPage(const std::string& page) {
    const std::optional<std::string> address =
        PackagedPage::address(PackagedPage::siteFolder(), page);
    return address && launch(*address);
}

void setWebPageHandler(std::function<bool(const std::string&)> handler) {
    gWebPageHandler = std::move(handler);
}

bool copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        warn(std::string("copyToClipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void traceLine(const std::string& line) {
    writeLine(STDOUT_FILENO, line);
}

void warn(const std::string& line) {
    writeLine(STDERR_FILENO, line);
}

void sendLibraryLogToWarn() {
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority priority, const char* message) {
            static constexpr const char* PREFIX[SDL_NUM_LOG_PRIORITIES] = {
                "", "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"};
            const bool known = priority > 0 && priority < SDL_NUM_LOG_PRIORITIES;
            warn(std::string(known ? PREFIX[priority] : "LOG") + ": " + message);
        },
        nullptr);
}

}  // namespace platform
