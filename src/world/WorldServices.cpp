/*
 * Holds one process-wide WorldServices, created as DefaultWorldServices on first use; get returns
 * it, and install replaces it, with a null argument restoring the defaults.
 */
#include "world/WorldServices.h"

#include "world/DefaultWorldServices.h"

namespace {
std::shared_ptr<WorldServices>& installed() {
    static std::shared_ptr<WorldServices> services = std::make_shared<DefaultWorldServices>();
    return services;
}
}  // namespace

WorldServices& WorldServices::get() {
    return *installed();
}

void WorldServices::install(std::shared_ptr<WorldServices> services) {
    installed() = services ? std::move(services) : std::make_shared<DefaultWorldServices>();
}
