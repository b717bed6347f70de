#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

// One trophy on the achievements screen: its icon, name and description when held; the
// question mark, the name alone and a dim look when not.
class TrophyPlaque : public platform::Sprite {
  public:
    static constexpr double DIM_ALPHA = 0.4;
    static constexpr double TEXT_WIDTH = 215;

    TrophyPlaque(std::string label, nlohmann::json tr, bool held);

    virtual void setActivated(bool held);

    std::shared_ptr<platform::Bitmap> icon;
    platform::BitmapDataPtr img;
    bool gotIt = false;
    std::shared_ptr<platform::TextField> tfDesc;
    std::shared_ptr<platform::TextField> tfTitle;
    nlohmann::json tr;
    std::string label;
};
