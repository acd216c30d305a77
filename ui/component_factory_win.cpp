#include "ui/component_factory.hpp"

#include <stdexcept>

#include "ui/bevel.hpp"
#include "ui/button.hpp"
#include "ui/check_box.hpp"
#include "ui/edit.hpp"
#include "ui/gauge.hpp"
#include "ui/gradient.hpp"
#include "ui/group_box.hpp"
#include "ui/image.hpp"
#include "ui/label.hpp"
#include "ui/memo.hpp"
#include "ui/outlined_label.hpp"
#include "ui/panel.hpp"
#include "ui/radio_button.hpp"
#include "ui/timer.hpp"

namespace ui {

std::unique_ptr<Component> CreateComponent(Kind kind, const ControlArgs& args) {
  switch (kind) {
    case Kind::Label: return std::make_unique<Label>(args);
    case Kind::Button: return std::make_unique<Button>(args);
    case Kind::CheckBox: return std::make_unique<CheckBox>(args);
    case Kind::RadioButton: return std::make_unique<RadioButton>(args);
    case Kind::GroupBox: return std::make_unique<GroupBox>(args);
    case Kind::Panel: return std::make_unique<Panel>(args);
    case Kind::Memo: return std::make_unique<Memo>(args);
    case Kind::Edit: return std::make_unique<Edit>(args);
    case Kind::Image: return std::make_unique<Image>(args);
    case Kind::Bevel: return std::make_unique<Bevel>(args);
    case Kind::Timer: return std::make_unique<Timer>(args);
    case Kind::Gauge: return std::make_unique<Gauge>(args);
    case Kind::Gradient: return std::make_unique<Gradient>(args);
    case Kind::OutlinedLabel: return std::make_unique<OutlinedLabel>(args);
  }
  throw std::logic_error("unknown component kind for " + args.name);
}

}  // namespace ui
