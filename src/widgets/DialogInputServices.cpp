/*
 * Forwards the dialog queries to the DialogManager instance: dialogActive reads its flag, and
 * dialogOK answers OK.
 */
#include "widgets/DialogInputServices.h"

#include "widgets/DialogManager.h"

bool DialogInputServices::dialogActive() const {
    return DialogManager::getInstance()->dialogActive;
}

void DialogInputServices::dialogOK() {
    DialogManager::getInstance()->onOK();
}
