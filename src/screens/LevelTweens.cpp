#include "screens/LevelTweens.h"

#include <algorithm>

platform::TweenId LevelTweens::add(platform::TweenId id) {
    if (id == 0) return id;
    // Finished tweens go, so the list stays as short as what runs.
    std::erase_if(ids_, [](platform::TweenId kept) { return !platform::Tween::isRunning(kept); });
    ids_.push_back(id);
    return id;
}

void LevelTweens::stopAll() {
    const std::vector<platform::TweenId> ids = std::move(ids_);
    ids_.clear();
    for (const platform::TweenId id : ids)
        platform::Tween::stop(id);
}

int LevelTweens::running() const {
    return static_cast<int>(std::count_if(ids_.begin(), ids_.end(), platform::Tween::isRunning));
}
