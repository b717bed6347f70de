#include "widgets/NoticeDialog.h"

#include "framework/Notices.h"
#include "widgets/DialogManager.h"

bool NoticeDialog::showNext(platform::DisplayObjectContainer& screen) {
    DialogManager& dialog = *DialogManager::getInstance();
    if (dialog.dialogActive) return false;
    const auto notice = velm::Notices::getInstance().next();
    if (!notice) return false;
    const uint64_t id = notice->id;
    dialog.initDialog(
        screen, notice->text, [id](bool) { velm::Notices::getInstance().told(id); }, false, "OK");
    return true;
}
