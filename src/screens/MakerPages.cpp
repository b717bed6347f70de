#include "screens/MakerPages.h"

#include "framework/Velm.h"
#include "screens/ShareLink.h"
#include "world/Util.h"

std::string MakerPages::webHost = WF_WEB_HOST;

std::string MakerPages::page(const std::string& path) {
    return webHost + path;
}

std::string MakerPages::hints() {
    return page("/games/wrenfold/hints/");
}

std::string MakerPages::social(int which) {
    return page(which == 0 ? "/follow/twitter/" : "/follow/facebook/");
}

bool MakerPages::onWebHost(const std::string& url) {
    // The host must end where the address's path begins: "https://host.evil" is another host.
    return url.compare(0, webHost.size(), webHost) == 0 &&
           (url.size() == webHost.size() || url[webHost.size()] == '/');
}

bool MakerPages::open(const std::string& url) {
    if (!onWebHost(url)) {
        velm::Velm::log("Not opening a page off the game's web host: " + url);
        return false;
    }
    if (ShareLink::isPlaceholder(webHost)) {
        velm::Velm::log("Not opening " + url + ": this copy of the game has no web host");
        return false;
    }
    Util::openUrl(url);
    return true;
}
