#include "screens/ShareLink.h"

#include "app/WebHost.h"
#include "platform/UrlText.h"

std::optional<std::string> ShareLink::make(std::string_view host, std::string_view code) {
    if (!WebHost::hasPages(host)) return std::nullopt;
    std::string base(host);
    // One slash between the host and the path.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(PATH) + platform::percentEncode(code);
}
