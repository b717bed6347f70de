#pragma once

#include <string>

// The pages of the maker's web site that the game opens. Only addresses on the configured web
// host open, and only through the platform's checked opener. A build left on the placeholder
// host opens none: its pages do not exist, and a browser would only show an error for them.
class MakerPages {
  public:
    MakerPages() = delete;

    // The web host's address: the build's setting; tests name another.
    static std::string webHost;

    // The address of a path on the web host.
    static std::string page(const std::string& path);
    static std::string hints();
    // 0 and 1: the maker's pages on two social networks, reached through the maker's site.
    static std::string social(int which);
    // Opens the address when it lies on a real web host; false, with a log line, otherwise.
    static bool open(const std::string& url);
    static bool onWebHost(const std::string& url);
};
