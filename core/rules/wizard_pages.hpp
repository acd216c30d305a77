#pragma once
// The install wizard's pages as a state machine. The window keeps PageIndex and performs the
// steps; which steps, in which order, on which button, is decided here.
//
//   Welcome (0) --Next--> Select Components (1) --Next--> Start Copying Files (2) --Next--> Copying Files (3)
//   Welcome (0) <--Back-- Select Components (1) <--Back-- Start Copying Files (2)
//
// Pages are panels stacked in page order: going forward shows the next panel over the current
// one, going back hides the current panel and uncovers the one beneath. The first panel is never
// hidden. Going back clears nothing (summary, InstallDir and a created directory stay).

#include <span>
#include <string_view>

namespace orvex::rules {

enum class WizardPage { Welcome = 0, SelectComponents = 1, StartCopying = 2, CopyingFiles = 3 };
enum class WizardButton { Next, Back };
// The page panels, named after their page.
enum class PagePanel { Welcome, SelectComponents, StartCopying, CopyingFiles };

enum class PageStepKind {
  EnsureDestination,  // destination exists or was created; on failure the window has shown
                       // the "Cannot Create Directory" message and the transition is undone
  TakeInstallDir,     // InstallDir := the destination line of Select Components
  SetCaption,         // window caption := caption
  RebuildSummary,     // the settings summary emptied and its eleven lines added
  SetNowInstalling,   // Copying Files' first line := NowInstallingText(GameName)
  ShowNextButton,
  HideNextButton,
  ShowBackButton,
  HideBackButton,
  ShowPanel,          // panel
  HidePanel,          // panel
  StartInstallation,  // load the extraction library, GetSettings, CountFiles (returns when the
                       // installation has ended)
};

struct PageStep {
  PageStepKind kind;
  std::string_view caption{};
  PagePanel panel{};
};

struct PageTransition {
  WizardButton button;
  WizardPage from;
  WizardPage to;
  std::span<const PageStep> steps;  // in the order they run; PageIndex is set before the first
};

namespace page_steps {
using K = PageStepKind;
using P = PagePanel;

inline constexpr PageStep kWelcomeToComponents[] = {
    {K::SetCaption, "Select Components"},
    {K::ShowBackButton},
    {K::ShowPanel, {}, P::SelectComponents},
};

// The check comes first: when it fails nothing else may have changed.
inline constexpr PageStep kComponentsToStartCopying[] = {
    {K::EnsureDestination},
    {K::TakeInstallDir},
    {K::SetCaption, "Start Copying Files"},
    {K::RebuildSummary},
    {K::ShowPanel, {}, P::StartCopying},
};

inline constexpr PageStep kStartCopyingToCopying[] = {
    {K::SetCaption, "Copying Files"},
    {K::SetNowInstalling},
    {K::HideNextButton},
    {K::HideBackButton},
    {K::ShowPanel, {}, P::CopyingFiles},
    {K::StartInstallation},
};

inline constexpr PageStep kComponentsBackToWelcome[] = {
    {K::SetCaption, "Welcome"},
    {K::HideBackButton},
    {K::HidePanel, {}, P::SelectComponents},
};

inline constexpr PageStep kStartCopyingBackToComponents[] = {
    {K::SetCaption, "Select Components"},
    {K::HidePanel, {}, P::StartCopying},
};

// Not a button's transition: the installation found no archive (StepBackAfterMissingArchive).
inline constexpr PageStep kMissingArchive[] = {
    {K::HidePanel, {}, P::CopyingFiles},
    {K::ShowNextButton},
    {K::ShowBackButton},
};
}  // namespace page_steps

// Every transition the two buttons make. Other (button, page) pairs are not offered: the button
// is hidden there.
inline constexpr PageTransition kPageTransitions[] = {
    {WizardButton::Next, WizardPage::Welcome, WizardPage::SelectComponents,
     page_steps::kWelcomeToComponents},
    {WizardButton::Next, WizardPage::SelectComponents, WizardPage::StartCopying,
     page_steps::kComponentsToStartCopying},
    {WizardButton::Next, WizardPage::StartCopying, WizardPage::CopyingFiles,
     page_steps::kStartCopyingToCopying},
    {WizardButton::Back, WizardPage::SelectComponents, WizardPage::Welcome,
     page_steps::kComponentsBackToWelcome},
    {WizardButton::Back, WizardPage::StartCopying, WizardPage::SelectComponents,
     page_steps::kStartCopyingBackToComponents},
};

// The transition of button on page_index, or nullptr when there is none.
const PageTransition* FindTransition(WizardButton button, int page_index);

// What the wizard window does for each step.
class PageActions {
 public:
  virtual ~PageActions() = default;
  virtual bool EnsureDestination() = 0;  // shows the failure message itself
  virtual void TakeInstallDir() = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void RebuildSummary() = 0;
  virtual void SetNowInstalling() = 0;
  virtual void SetNextButtonVisible(bool visible) = 0;
  virtual void SetBackButtonVisible(bool visible) = 0;
  virtual void SetPanelVisible(PagePanel panel, bool visible) = 0;
  virtual void StartInstallation() = 0;
};

// A click on Next or Back: PageIndex moves first (+1 or -1) and the new page's steps run. With
// no transition, or when the destination check fails, PageIndex goes back to where it was and
// no further step runs, so it never leaves 0..3.
void PressPageButton(int& page_index, WizardButton button, PageActions& actions);

// When the installation finds no archive: PageIndex one back (to Start Copying Files), the
// Copying Files panel hidden so the summary shows again, Next and Back visible. The caption
// stays "Copying Files".
void StepBackAfterMissingArchive(int& page_index, PageActions& actions);

}  // namespace orvex::rules
