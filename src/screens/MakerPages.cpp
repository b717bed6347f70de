#include "screens/MakerPages.h"

#include "framework/Velm.h"
#include "world/Util.h"

std::string MakerPages::hints() {
    return std::string(WF_WEB_HOST) + "/games/wrenfold/hints/";
}

std::string MakerPages::social(int which) {
    return std::string(WF_WEB_HOST) + (which == 0 ? "/follow/twitter/" : "/follow/facebook/");
}

bool MakerPages::onWebHost(const std::string& url) {
    const std::string host = WF_WEB_HOST;
    // The host must end where the address's path begins: "https://host.evil" is another host.
    return url.compare(0, host.size(), host) == 0 &&
           (url.size() == host.size() || url[host.size()] == '/');
}

bool MakerPages::open(const std::string& url) {
    if (!onWebHost(url)) {
        velm::Velm::log("Not opening a page off the game's web host: " + url);
        return false;
    }
    Util::openUrl(url);
    return true;
}
