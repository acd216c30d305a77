// The NFO window: the release's NFO file in the text view, drawn in the installer's own 8 x 12
// raster font. Each showing installs the font from a new temporary file and reads "orvex.nfo"
// next to the executable again; each closing removes the font and deletes that file.
#pragma once

#include <memory>
#include <string>

#include "ui/form.hpp"

class TAnsiView;

class TNFOView : public ui::Form {
 public:
  TNFOView();
  ~TNFOView() override;

  TAnsiView& NFO() const { return *nfo_; }

 protected:
  void FormShow() override;
  void FormClose(ui::CloseAction& action) override;

 private:
  std::unique_ptr<TAnsiView> nfo_;
};

// The one NFO window of the program, set when it is created.
extern TNFOView* NFOView;

// The temporary file that holds the font while the window is open ("" while it is closed).
extern std::string NfoFontFile;

// Writes the executable's ORVEX/FONT resource to a new "fon" temporary file and adds it to the
// font table. Throws ui::Error when the font cannot be written; a font that cannot be added is
// left to the system's substitute, without a message.
void InstallNfoFont();
// Removes the font from the font table and deletes its temporary file.
void RemoveNfoFont();
