#include "rules/wizard_pages.hpp"

namespace orvex::rules {
namespace {

using K = PageStepKind;

// Runs steps; false when the destination check failed and the rest was skipped.
bool RunSteps(std::span<const PageStep> steps, PageActions& actions) {
  for (const PageStep& step : steps) {
    switch (step.kind) {
      case K::kEnsureDestination:
        if (!actions.EnsureDestination()) return false;
        break;
      case K::kTakeInstallDir: actions.TakeInstallDir(); break;
      case K::kSetCaption: actions.SetCaption(step.caption); break;
      case K::kRebuildSummary: actions.RebuildSummary(); break;
      case K::kSetNowInstalling: actions.SetNowInstalling(); break;
      case K::kShowNextButton: actions.SetNextButtonVisible(true); break;
      case K::kHideNextButton: actions.SetNextButtonVisible(false); break;
      case K::kShowBackButton: actions.SetBackButtonVisible(true); break;
      case K::kHideBackButton: actions.SetBackButtonVisible(false); break;
      case K::kShowPanel: actions.SetPanelVisible(step.panel, true); break;
      case K::kHidePanel: actions.SetPanelVisible(step.panel, false); break;
      case K::kStartInstallation: actions.StartInstallation(); break;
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
  page_index = from + (button == WizardButton::kNext ? 1 : -1);
  if (transition == nullptr || !RunSteps(transition->steps, actions)) page_index = from;
}

void StepBackAfterMissingArchive(int& page_index, PageActions& actions) {
  --page_index;
  RunSteps(page_steps::kMissingArchive, actions);
}

}  // namespace orvex::rules
