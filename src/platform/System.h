#pragma once

#include <functional>
#include <string>

namespace platform {

// Leaves the program's main loop; the process then ends with this status.
void requestExit(int status);
bool exitRequested();
int exitStatus();

// The modal "Error" box (logged to standard error when no window system is there).
void showErrorBox(const std::string& message);

// Opens an http or https address in the user's browser without a shell; anything else is
// refused (false) with a line on standard error.
bool openWebPage(const std::string& url);
// Opens a page of the site packaged with the game (see PackagedPage) as a file address, through
// the same opener; a path that leaves the site's folder or names no page is refused (false).
bool openPackagedPage(const std::string& page);
// What opens an address that passed those checks; by default the system's browser. Tests put a
// recorder here so that no browser starts; null restores the default.
void setWebPageHandler(std::function<bool(const std::string&)> handler);

// Puts the text on the system's clipboard; false, with a warning, where there is none.
bool copyToClipboard(const std::string& text);

// Writes one diagnostic line to standard output.
void traceLine(const std::string& line);

// Reports bad input the platform refused or mended (standard error).
void warn(const std::string& line);

// Has SDL write its log lines, in its own form ("WARN: ..."), as warn does: they too may hold a
// path from outside, and a stalled standard error must not hold up the game.
void sendLibraryLogToWarn();

}  // namespace platform
