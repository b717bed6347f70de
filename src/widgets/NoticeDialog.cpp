#include "widgets/NoticeDialog.h"

#include "framework/Notices.h"
#include "platform/PathText.h"
#include "widgets/DialogManager.h"

bool NoticeDialog::showNext(platform::DisplayObjectContainer& screen) {
    DialogManager& dialog = *DialogManager::getInstance();
    if (dialog.dialogActive) return false;
    const auto notice = velm::Notices::getInstance().next();
    if (!notice) return false;
    const uint64_t id = notice->id;
    // A store's folder has spaces ("Vantrel Games"): its path must still read whole.
    dialog.initDialog(
        screen, platform::PathText::wholePaths(notice->text),
        [id](bool) { velm::Notices::getInstance().told(id); }, false, "OK");
    return true;
}
