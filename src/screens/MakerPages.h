#pragma once

#include <string>

#include "platform/DisplayObjectContainer.h"

// The pages of the maker's web site that the game opens. A build with a real web host opens
// them there; a copy of the game without one opens the same pages packaged with it, as local
// files. Both go only through the platform's checked opener, and when nothing can open a page
// the player is told so in a dialog.
class MakerPages {
  public:
    MakerPages() = delete;

    static constexpr const char* HINTS = "/games/wrenfold/hints/";
    static constexpr const char* HOW_TO_PLAY = "/wrenfold/how-to-play/";
    static constexpr const char* EDITOR_HELP = "/wrenfold/puzzle-editor/";

    // The web host's address: the build's setting; tests name another.
    static std::string webHost;

    // Whether the web host is a real one, with the maker's pages, social ones too, on it.
    static bool hasWebHost();
    // The address of a path on the web host.
    static std::string page(const std::string& path);
    // The path of the maker's page on a social network: 0 and 1, reached through the maker's
    // site.
    static std::string social(int which);
    // The packaged file of a page's path: the path's folder in the packaged site, and its
    // "index.html".
    static std::string packagedPage(const std::string& path);
    // Opens the page of the path, on the web host or packaged; tells the player, in a dialog
    // over the screen, when it cannot be opened.
    static void show(platform::DisplayObjectContainer& screen, const std::string& path);
    // The social page: shown as above where there is a web host; otherwise a dialog says that
    // this copy has none.
    static void showSocial(platform::DisplayObjectContainer& screen, int which);
    // Opens an address when it lies on a real web host; false, with a log line, otherwise.
    static bool open(const std::string& url);
    static bool onWebHost(const std::string& url);
};
