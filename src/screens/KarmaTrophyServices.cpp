/*
 * Forwards trophy events and karma points unchanged to the karma screen's instance.
 */
#include "screens/KarmaTrophyServices.h"

#include "screens/ModeKarma.h"

void KarmaTrophyServices::fireTrophyEvent(const std::string& id) {
    ModeKarma::getInstance()->fireTrophyEvent(id);
}

void KarmaTrophyServices::gainKarmaPoints(int points) {
    ModeKarma::getInstance()->gainKarmaPoints(points);
}
