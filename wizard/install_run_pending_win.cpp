// Stands in for the installation run until extract/ provides it: the wizard shows the Copying
// Files page and nothing is loaded, searched or extracted. No outcome is reported, so the wizard
// stays on that page, where Cancel still leads to the exit confirmation.
#include "wizard/SettingsSRC.hpp"
#include "wizard/install_run.hpp"

void InitExtractingEngine() {}
void TSettings::GetSettings() {}
void TSettings::CountFiles() {}
void TSettings::ExtractRelease() {}
