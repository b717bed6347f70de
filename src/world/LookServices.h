#pragma once

#include <string>

#include "world/InstalledService.h"

// The application's text face and the characters' look. The default is the packaged face at the
// game's size factor and the everyday look.
class LookServices : public InstalledService<LookServices> {
  public:
    virtual ~LookServices() = default;

    // The font's file path and the factor text in it multiplies its sizes by.
    virtual std::string komikaFont() const;
    virtual double komikaMultiplier() const { return 1.2; }
    // The characters wear their alternative sheets.
    virtual bool charactersDressedUp() const { return false; }
};
