// The credits picture of the About window: a 400 x 300 progressive JPEG with three colour
// components, drawn at build time (picture/make_credits_picture.cmake) and compiled in.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::about {

std::span<const std::uint8_t> CreditsPicture();

}  // namespace orvex::about
