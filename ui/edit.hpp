// A one-line text box; its handler runs on every change of the text (typed or set by code).
#pragma once

#include "ui/control.hpp"

namespace ui {

class Edit : public Control {
 public:
  explicit Edit(const ControlArgs& args);
  void OnChange(std::function<void()> handler) { SetHandler(std::move(handler)); }
  std::string Text() const { return Caption(); }
  void SetText(std::string_view text) { SetCaption(text); }
  void SelectAll();

  bool IsTabStop() const override { return true; }

 protected:
  void OnCommand(WORD notification) override;
  std::optional<Color> DefaultColor() const override { return colors::WindowBackground; }
};

}  // namespace ui
