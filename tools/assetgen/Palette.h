#pragma once

#include "Color.h"

// The game's colours, shared by every family of pictures so that they read as one set.
namespace assetgen::palette {

// Vud's brown and Virovave's blue, as tiles and accents.
inline constexpr Color brown = Color::hex(0xb87a45);
inline constexpr Color brownLight = Color::hex(0xdcaa72);
inline constexpr Color brownDark = Color::hex(0x6e4426);
inline constexpr Color blue = Color::hex(0x4a8fd6);
inline constexpr Color blueLight = Color::hex(0x8cc4f2);
inline constexpr Color blueDark = Color::hex(0x23508a);
inline constexpr Color gray = Color::hex(0x8d939c);
inline constexpr Color grayLight = Color::hex(0xc3c8cf);
inline constexpr Color grayDark = Color::hex(0x4f545c);

// Light: orbs, beams, glows and stars.
inline constexpr Color gold = Color::hex(0xffd65a);
inline constexpr Color goldLight = Color::hex(0xfff2b8);
inline constexpr Color goldDark = Color::hex(0xc98a1c);
inline constexpr Color glowWhite = Color::hex(0xf4f8ff);
inline constexpr Color dogGlow = Color::hex(0xdfeeff);

// The dreamlike night: backgrounds, panels and the black cloud.
inline constexpr Color night = Color::hex(0x0b1024);
inline constexpr Color nightBlue = Color::hex(0x16244a);
inline constexpr Color nightBrown = Color::hex(0x2a170f);
inline constexpr Color panel = Color::hex(0x101a33);
inline constexpr Color cloudDark = Color::hex(0x1c1624);
inline constexpr Color cloudMid = Color::hex(0x3a3047);

// Outlines of characters and icons.
inline constexpr Color ink = Color::hex(0x2a1d1a);
inline constexpr Color skin = Color::hex(0xf3c9a4);
inline constexpr Color skinShade = Color::hex(0xdca382);
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color black = Color::hex(0x000000);

}  // namespace assetgen::palette
