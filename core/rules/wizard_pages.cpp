#include "rules/wizard_pages.hpp"

namespace orvex::rules {
namespace {

using K = PageStepKind;

// Runs steps; false when the destination check failed and the rest was skipped.
bool RunSteps(std::span<const PageStep> steps, PageActions& actions) {
  for (const PageStep& step : steps) {
    switch (step.kind) {
      case K::EnsureDestination:
        if (!actions.EnsureDestination()) return false;
        break;
      case K::TakeInstallDir: actions.TakeInstallDir(); break;
      case K::SetCaption: actions.SetCaption(step.caption); break;
      case K::RebuildSummary: actions.RebuildSummary(); break;
      case K::SetNowInstalling: actions.SetNowInstalling(); break;
      case K::ShowNextButton: actions.SetNextButtonVisible(true); break;
      case K::HideNextButton: actions.SetNextButtonVisible(false); break;
      case K::ShowBackButton: actions.SetBackButtonVisible(true); break;
      case K::HideBackButton: actions.SetBackButtonVisible(false); break;
      case K::ShowPanel: actions.SetPanelVisible(step.panel, true); break;
      case K::HidePanel: actions.SetPanelVisible(step.panel, false); break;
      case K::StartInstallation: actions.StartInstallation(); break;
    }
  }
  return true;
}

}  // namespace

const PageTransition* FindTransition(WizardButton button, int page_index) {
  for (const PageTransition& t : kPageTransitions) {
    if (t.button == button && static_cast<int>(t.from) == page_index) return &t;
  }
  return nullptr;
}

void PressPageButton(int& page_index, WizardButton button, PageActions& actions) {
  const int from = page_index;
  const PageTransition* transition = FindTransition(button, from);
  page_index = from + (button == WizardButton::Next ? 1 : -1);
  if (transition == nullptr || !RunSteps(transition->steps, actions)) page_index = from;
}

void StepBackAfterMissingArchive(int& page_index, PageActions& actions) {
  --page_index;
  RunSteps(page_steps::kMissingArchive, actions);
}

}  // namespace orvex::rules
