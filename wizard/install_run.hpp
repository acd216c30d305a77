// The installation run, as the wizard starts it when Next leaves Start Copying Files (after the
// Copying Files page is shown), in this order:
//
//   InitExtractingEngine();   // load the extractor for the installation; when it cannot be
//                             // loaded it says so and ends the program (Application Terminated)
//   Settings->GetSettings();  // find the release archive next to the program
//   Settings->CountFiles();   // count its volumes, clear the cancel request, extract; returns
//                             // when the installation has ended
//
// GetSettings, CountFiles and ExtractRelease are TSettings methods (wizard/SettingsSRC.hpp). All
// of it is built in extract/.
#pragma once

void InitExtractingEngine();
