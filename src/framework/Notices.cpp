#include "framework/Notices.h"

#include <algorithm>
#include <utility>

#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/ShownText.h"

namespace velm {

Notices& Notices::getInstance() {
    static Notices* instance = new Notices();
    return *instance;
}

void Notices::post(std::vector<std::string> lines, std::function<void()> onTold) {
    std::string logged = "Notice:";
    for (const std::string& line : lines)
        logged += " " + line;
    Velm::log(logged);
    pending_.push_back({++posted_, std::move(lines), std::move(onTold)});
}

std::optional<Notices::Shown> Notices::next() const {
    if (pending_.empty()) return std::nullopt;
    const Notice& oldest = pending_.front();
    Shown shown{oldest.id, ""};
    // Marked before the look-up: a translation keeps its own line breaks.
    for (std::size_t i = 0; i < oldest.lines.size(); ++i)
        shown.text += (i > 0 ? "\n" : "") + Text::T(platform::ShownText::inLine(oldest.lines[i]));
    return shown;
}

void Notices::told(uint64_t id) {
    const auto read = std::find_if(pending_.begin(), pending_.end(),
                                   [id](const Notice& notice) { return notice.id == id; });
    if (read == pending_.end()) return;
    // Off the queue first: what it runs may post a notice of its own.
    const std::function<void()> onTold = std::move(read->onTold);
    pending_.erase(read);
    if (onTold) onTold();
}

}  // namespace velm
