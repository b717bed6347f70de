/*
 * The default trophy handler only writes the event id to the log.
 */
#include "world/TrophyServices.h"

#include "framework/Velm.h"

void TrophyServices::fireTrophyEvent(const std::string& id) {
    velm::Velm::log("Trophy Event: " + id);
}
