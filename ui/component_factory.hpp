// Makes the component a layout row describes.
#pragma once

#include <memory>

#include "ui/control.hpp"

namespace ui {

std::unique_ptr<Component> CreateComponent(Kind kind, const ControlArgs& args);

}  // namespace ui
