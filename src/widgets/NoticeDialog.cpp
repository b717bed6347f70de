#include "widgets/NoticeDialog.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Notices.h"
#include "platform/PathText.h"
#include "widgets/DialogManager.h"

namespace {

// Lines of a text as the dialog's field lays it out; each text is laid out once, however often
// a path is shortened again for fewer lines.
class DialogLines {
  public:
    explicit DialogLines(const platform::TextField& like) {
        field_.setDefaultTextFormat(like.defaultTextFormat());
        field_.setMultiline(true);
        field_.setWordWrap(true);
        field_.setBoxWidth(like.boxWidth());
    }
    int of(const std::string& text) {
        const auto [known, added] = counted_.try_emplace(text, 0);
        if (added) {
            field_.setText(text);
            known->second = field_.numLines();
        }
        return known->second;
    }

  private:
    platform::TextField field_;
    std::unordered_map<std::string, int> counted_;
};

bool clearsTheButtons(const DialogManager& dialog) {
    const platform::TextField& tf = *dialog.tf;
    return tf.y() + tf.boxHeight() <= dialog.buttOk->getBounds(&dialog).y;
}

// Puts the notice into the dialog's field with every path readable: in faces that have its
// characters, and shortened to a few lines each, fewer while the text would reach the buttons.
void showPaths(DialogManager& dialog, const std::string& shown) {
    platform::TextField& tf = *dialog.tf;
    platform::TextFormat format = tf.defaultTextFormat();
    format.anyScript = true;
    tf.setDefaultTextFormat(format);
    // Emptied first, so that its width is had without laying out a long path whole.
    tf.setText("");
    const std::vector<platform::PathText::Span> paths = platform::PathText::paths(shown);
    DialogLines lines(tf);
    std::vector<int> allowed(paths.size(), NoticeDialog::PATH_LINES);
    for (;;) {
        std::string text;
        std::size_t done = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            text.append(shown, done, paths[i].at - done);
            text += platform::PathText::shortened(
                std::string_view(shown).substr(paths[i].at, paths[i].size),
                [&](const std::string& path) { return lines.of(path) <= allowed[i]; });
            done = paths[i].at + paths[i].size;
        }
        text.append(shown, done);
        tf.setText(text);
        const auto most = std::max_element(allowed.begin(), allowed.end());
        if (clearsTheButtons(dialog) || most == allowed.end() || *most == 1) return;
        --*most;
    }
}

}  // namespace

void NoticeDialog::open(platform::DisplayObjectContainer& screen, const std::string& text,
                        DialogManager::Handler onClose, const std::string& labels) {
    DialogManager& dialog = *DialogManager::getInstance();
    // A store's folder has spaces ("Vantrel Games"): its path must still read whole.
    const std::string shown = platform::PathText::wholePaths(text);
    dialog.initDialog(screen, shown, std::move(onClose), false, labels);
    showPaths(dialog, shown);
}

bool NoticeDialog::showNext(platform::DisplayObjectContainer& screen) {
    if (DialogManager::getInstance()->dialogActive) return false;
    const auto notice = velm::Notices::getInstance().next();
    if (!notice) return false;
    const uint64_t id = notice->id;
    open(
        screen, notice->text, [id](bool) { velm::Notices::getInstance().told(id); }, "OK");
    return true;
}
