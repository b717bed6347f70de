#pragma once

#include <string>

// The pages of the maker's web site that the title screen opens. Only addresses on the
// configured web host open, and only through the platform's checked opener.
class MakerPages {
  public:
    MakerPages() = delete;

    static std::string hints();
    // 0 and 1: the maker's pages on two social networks, reached through the maker's site.
    static std::string social(int which);
    // Opens the address when it lies on the web host; false, with a log line, otherwise.
    static bool open(const std::string& url);
    static bool onWebHost(const std::string& url);
};
