#include "rules/wizard_pages.hpp"

namespace orvex::rules {
namespace {

using K = PageStepKind;
using P = PagePanel;

constexpr PageStep kWelcomeToComponents[] = {
    {K::kSetCaption, "Select Components"},
    {K::kShowBackButton},
    {K::kShowPanel, {}, P::kSelectComponents},
};

// The check comes first: when it fails nothing else may have changed.
constexpr PageStep kComponentsToStartCopying[] = {
    {K::kEnsureDestination},
    {K::kTakeInstallDir},
    {K::kSetCaption, "Start Copying Files"},
    {K::kRebuildSummary},
    {K::kShowPanel, {}, P::kStartCopying},
};

constexpr PageStep kStartCopyingToCopying[] = {
    {K::kSetCaption, "Copying Files"},
    {K::kSetNowInstalling},
    {K::kHideNextButton},
    {K::kHideBackButton},
    {K::kShowPanel, {}, P::kCopyingFiles},
    {K::kStartInstallation},
};

constexpr PageStep kComponentsBackToWelcome[] = {
    {K::kSetCaption, "Welcome"},
    {K::kHideBackButton},
    {K::kHidePanel, {}, P::kSelectComponents},
};

constexpr PageStep kStartCopyingBackToComponents[] = {
    {K::kSetCaption, "Select Components"},
    {K::kHidePanel, {}, P::kStartCopying},
};

constexpr PageStep kMissingArchiveSteps[] = {
    {K::kHidePanel, {}, P::kCopyingFiles},
    {K::kShowNextButton},
    {K::kShowBackButton},
};

using B = WizardButton;
using W = WizardPage;

constexpr PageTransition kTransitions[] = {
    {B::kNext, W::kWelcome, W::kSelectComponents, kWelcomeToComponents},
    {B::kNext, W::kSelectComponents, W::kStartCopying, kComponentsToStartCopying},
    {B::kNext, W::kStartCopying, W::kCopyingFiles, kStartCopyingToCopying},
    {B::kBack, W::kSelectComponents, W::kWelcome, kComponentsBackToWelcome},
    {B::kBack, W::kStartCopying, W::kSelectComponents, kStartCopyingBackToComponents},
};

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

std::span<const PageTransition> PageTransitions() { return kTransitions; }

const PageTransition* FindTransition(WizardButton button, int page_index) {
  for (const PageTransition& t : kTransitions) {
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
  RunSteps(kMissingArchiveSteps, actions);
}

}  // namespace orvex::rules
