/*
 * Turns site paths into an opened page. With a real web host the address is the host followed by
 * the path; without one the path becomes a packaged index.html that is opened locally. Each
 * failure ends in a notice dialog over the given screen that names the address or file, so the
 * player can open it by hand. open() is the separate entry point for full addresses, and it
 * refuses any address that is not under the host or any call made when there is no real host.
 */
#include "screens/MakerPages.h"

#include "app/WebHost.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/PackagedPage.h"
#include "platform/ShownText.h"
#include "platform/System.h"
#include "widgets/NoticeDialog.h"
#include "world/Util.h"

namespace {

void tell(platform::DisplayObjectContainer& screen, const std::string& text) {
    NoticeDialog::open(screen, text, nullptr);
}

}  // namespace

std::string MakerPages::webHost = std::string(WebHost::CONFIGURED);

bool MakerPages::hasWebHost() {
    return WebHost::hasPages(webHost);
}

std::string MakerPages::page(const std::string& path) {
    return webHost + path;
}

// Any value other than 0 gives the second path, so an out-of-range index still yields a page.
std::string MakerPages::social(int which) {
    return which == 0 ? "/follow/twitter/" : "/follow/facebook/";
}

std::string MakerPages::packagedPage(const std::string& path) {
    // Example: "/wrenfold/how-to-play/" loses its leading slash and becomes
    // "wrenfold/how-to-play/index.html".
    std::string page = path;
    while (!page.empty() && page.front() == '/')
        page.erase(page.begin());
    return page + "index.html";
}

void MakerPages::show(platform::DisplayObjectContainer& screen, const std::string& path) {
    if (hasWebHost()) {
        const std::string address = page(path);
        if (!platform::openWebPage(address))
            tell(screen, velm::Text::T("No program on this computer could open the page:") + "\n" +
                             address);
        return;
    }
    const std::string packaged = packagedPage(path);
    // When the platform opens the file there is nothing to tell; the file's full path is looked up
    // only for the message.
    if (platform::openPackagedPage(packaged)) return;
    const std::string file =
        platform::PackagedPage::filePath(platform::PackagedPage::siteFolder(), packaged);
    // An empty path leaves nothing to point the player to, so only the missing-page notice is
    // shown.
    if (file.empty()) {
        tell(screen, velm::Text::T("This page is missing from the game's folder."));
        return;
    }
    // The game's folder is named outside the game: no line break in it may start a line.
    tell(screen, velm::Text::T("No program on this computer could open the page. You will find "
                               "it in the game's folder:") +
                     "\n" + platform::ShownText::inLine(file));
}

void MakerPages::showSocial(platform::DisplayObjectContainer& screen, int which) {
    if (hasWebHost()) {
        show(screen, social(which));
        return;
    }
    velm::Velm::log("No social page: this copy of the game has no web host");
    tell(screen, velm::Text::T("This copy of the game has no social pages. If you enjoy it, make a "
                               "puzzle in the editor and share it with a friend!"));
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
    if (!hasWebHost()) {
        velm::Velm::log("Not opening " + url + ": this copy of the game has no web host");
        return false;
    }
    Util::openUrl(url);
    return true;
}
