#include "rules/wizard_pages.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

const char* PanelName(PagePanel panel) {
  switch (panel) {
    case PagePanel::Welcome: return "Setup_1";
    case PagePanel::SelectComponents: return "Setup_2";
    case PagePanel::StartCopying: return "Setup_3";
    case PagePanel::CopyingFiles: return "Setup_4";
  }
  return "?";
}

// A wizard window that writes down what it is told to do.
class RecordingWizard : public PageActions {
 public:
  std::vector<std::string> log;
  bool destination_ok = true;
  std::function<void()> on_start_installation;

  bool EnsureDestination() override {
    log.push_back(destination_ok ? "destination ok" : "destination failed");
    return destination_ok;
  }
  void TakeInstallDir() override { log.push_back("InstallDir"); }
  void SetCaption(std::string_view caption) override {
    log.push_back("caption " + std::string(caption));
  }
  void RebuildSummary() override { log.push_back("summary"); }
  void SetNowInstalling() override { log.push_back("now installing"); }
  void SetNextButtonVisible(bool visible) override { log.push_back(visible ? "show Next" : "hide Next"); }
  void SetBackButtonVisible(bool visible) override { log.push_back(visible ? "show Back" : "hide Back"); }
  void SetPanelVisible(PagePanel panel, bool visible) override {
    log.push_back(std::string(visible ? "show " : "hide ") + PanelName(panel));
  }
  void StartInstallation() override {
    log.push_back("start installation");
    if (on_start_installation) on_start_installation();
  }

  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST(WizardPages, NextWalksForwardInTheWindowsOrder) {
  RecordingWizard wizard;
  int page = 0;

  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(wizard.Take(), (Log{"caption Select Components", "show Back", "show Setup_2"}));

  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(wizard.Take(), (Log{"destination ok", "InstallDir", "caption Start Copying Files",
                                "summary", "show Setup_3"}));

  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 3);
  EXPECT_EQ(wizard.Take(), (Log{"caption Copying Files", "now installing", "hide Next", "hide Back",
                                "show Setup_4", "start installation"}));
}

TEST(WizardPages, BackUncoversThePageBeneath) {
  RecordingWizard wizard;
  int page = 2;
  PressPageButton(page, WizardButton::Back, wizard);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(wizard.Take(), (Log{"caption Select Components", "hide Setup_3"}));

  PressPageButton(page, WizardButton::Back, wizard);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(wizard.Take(), (Log{"caption Welcome", "hide Back", "hide Setup_2"}));
}

TEST(WizardPages, ADestinationThatCannotBeMadeKeepsPageOneUnchanged) {
  RecordingWizard wizard;
  wizard.destination_ok = false;
  int page = 1;
  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(wizard.Take(), (Log{"destination failed"}));

  wizard.destination_ok = true;  // the user chose again
  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 2);
}

TEST(WizardPages, ButtonsWithoutATransitionLeaveEverythingAlone) {
  struct Case { WizardButton button; int page; };
  const Case cases[] = {
      {WizardButton::Next, 3}, {WizardButton::Back, 0}, {WizardButton::Back, 3},
      {WizardButton::Next, 7}, {WizardButton::Back, -1},
  };
  for (const Case& c : cases) {
    RecordingWizard wizard;
    int page = c.page;
    PressPageButton(page, c.button, wizard);
    EXPECT_EQ(page, c.page);
    EXPECT_TRUE(wizard.log.empty());
    EXPECT_EQ(FindTransition(c.button, c.page), nullptr);
  }
}

TEST(WizardPages, EveryTransitionMovesOnePageAndTheFirstPanelIsNeverHidden) {
  for (const PageTransition& t : kPageTransitions) {
    const int step = t.button == WizardButton::Next ? 1 : -1;
    EXPECT_EQ(static_cast<int>(t.to), static_cast<int>(t.from) + step);
    EXPECT_EQ(FindTransition(t.button, static_cast<int>(t.from)), &t);
    for (const PageStep& s : t.steps) {
      EXPECT_FALSE(s.kind == PageStepKind::HidePanel && s.panel == PagePanel::Welcome);
    }
  }
}

TEST(WizardPages, AMissingArchiveStepsBackToTheSummaryFromInsideTheInstallation) {
  RecordingWizard wizard;
  int page = 2;
  wizard.on_start_installation = [&] { StepBackAfterMissingArchive(page, wizard); };
  PressPageButton(page, WizardButton::Next, wizard);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(wizard.Take(), (Log{"caption Copying Files", "now installing", "hide Next", "hide Back",
                                "show Setup_4", "start installation", "hide Setup_4", "show Next",
                                "show Back"}));
}

}  // namespace
}  // namespace orvex::rules
