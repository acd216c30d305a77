// The control gallery: every control of the window library on one form, with buttons that put
// them through the states the installer uses, a modal form, and a form whose creation fails.
#pragma once

#include <memory>

#include "ui/ui.hpp"

namespace gallery {

// What the exit code reports (gallery_exit_code.hpp).
struct Facts {
  int modal_close_handler_runs = 0;
  int modal_returns = 0;
  bool modal_visible_after_return = false;
  bool main_close_handler_ran = false;
};
extern Facts facts;

// An owner-drawn list built in code, as the installer's chooser builds its folder list: two
// items of its own height, each filled with its colour. The window library hands it the
// WM_MEASUREITEM and WM_DRAWITEM its list box sends to the form.
class TSwatchList : public ui::Control {
 public:
  static constexpr int kItemHeight = 15;
  explicit TSwatchList(const ui::ControlArgs& args);

 protected:
  bool MeasureItem(MEASUREITEMSTRUCT& item) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
};

class TGallery : public ui::Form {
 public:
  TGallery();

  void Gauge0ButtonClick();
  void Gauge42ButtonClick();
  void Gauge50ButtonClick();
  void Gauge100ButtonClick();
  void Gauge150ButtonClick();
  void GaugeMinus5ButtonClick();
  void TriStateCheckClick();
  void CycleCheckButtonClick();
  void AlwaysGrayedCheckClick();
  void RadioClick();
  void NameEditChange();
  void FillMemoButtonClick();
  void StyleButtonClick();
  void TagButtonClick();
  void TickTimerTimer();
  void ErrorButtonClick();
  void DotErrorButtonClick();
  void BangErrorButtonClick();
  void ModalButtonClick();
  void BackdropButtonClick();
  void WorkButtonClick();
  void StopButtonClick();
  void QuitButtonClick();

  ui::Label& CloseCountLabel = Get<ui::Label>("CloseCountLabel");

 protected:
  void FormCreate() override;
  void FormClose(ui::CloseAction& action) override;

 private:
  ui::Gauge& Gauge = Get<ui::Gauge>("Gauge");
  ui::CheckBox& TriStateCheck = Get<ui::CheckBox>("TriStateCheck");
  ui::Label& TriStateLabel = Get<ui::Label>("TriStateLabel");
  ui::CheckBox& AlwaysGrayedCheck = Get<ui::CheckBox>("AlwaysGrayedCheck");
  ui::Label& GrayedClicksLabel = Get<ui::Label>("GrayedClicksLabel");
  ui::RadioButton& RadioTune1 = Get<ui::RadioButton>("RadioTune1");
  ui::RadioButton& RadioTune2 = Get<ui::RadioButton>("RadioTune2");
  ui::Label& RadioLabel = Get<ui::Label>("RadioLabel");
  ui::Edit& NameEdit = Get<ui::Edit>("NameEdit");
  ui::Label& EchoLabel = Get<ui::Label>("EchoLabel");
  ui::Memo& LogMemo = Get<ui::Memo>("LogMemo");
  ui::Memo& HiddenMemo = Get<ui::Memo>("HiddenMemo");
  ui::Label& StyleLabel = Get<ui::Label>("StyleLabel");
  ui::Image& Picture = Get<ui::Image>("Picture");
  ui::Label& TickLabel = Get<ui::Label>("TickLabel");
  ui::Label& ModalLabel = Get<ui::Label>("ModalLabel");
  ui::Label& WorkLabel = Get<ui::Label>("WorkLabel");

  std::unique_ptr<TSwatchList> swatches_;
  int grayed_clicks_ = 0;
  int radio_choices_ = 0;
  int tri_state_clicks_ = 0;
  int ticks_ = 0;
  bool stop_requested_ = false;
};

class TModalForm : public ui::Form {
 public:
  TModalForm();
  void CloseButtonClick();
  void TerminateButtonClick();
  void WorkButtonClick();
  void StopButtonClick();
  void TerminateTimerTimer();

 protected:
  void FormClose(ui::CloseAction& action) override;

 private:
  ui::Timer& TerminateTimer = Get<ui::Timer>("TerminateTimer");
  ui::Label& WorkLabel = Get<ui::Label>("WorkLabel");
  bool stop_requested_ = false;
};

// The installer's backdrop: borderless, maximized, a gradient with outlined text; Escape or the
// close request hides it.
class TBackdropForm : public ui::Form {
 public:
  TBackdropForm();
  void HideButtonClick();
};

// Its creation handler fails: the error is reported and start-up goes on.
class TBrokenForm : public ui::Form {
 public:
  TBrokenForm();

 protected:
  void FormCreate() override;
};

extern TGallery* Gallery;
extern TModalForm* ModalForm;
extern TBackdropForm* BackdropForm;

}  // namespace gallery
