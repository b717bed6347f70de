#pragma once

#include <string>
#include <vector>

#include "framework/Notices.h"

// The notices posted for the player since the last call, in order and as they would be shown,
// taken off the queue as if read.
inline std::vector<std::string> takePostedNotices() {
    std::vector<std::string> texts;
    velm::Notices& notices = velm::Notices::getInstance();
    while (const auto notice = notices.next()) {
        texts.push_back(notice->text);
        notices.told(notice->id);
    }
    return texts;
}
