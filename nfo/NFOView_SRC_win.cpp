#include "nfo/NFOView_SRC.hpp"

#include "nfo/ansiview.hpp"

TNFOView* NFOView = nullptr;
std::string NfoFontFile;

namespace {
const ui::FormSpec kNFOViewSpec{
    .name = "NFOView", .caption = "ORVEX NFO", .clientWidth = 653, .clientHeight = 423,
    .left = 264, .top = 151, .position = ui::Position::ScreenCenter};
}  // namespace

TNFOView::TNFOView() : Form(kNFOViewSpec) {
  NFOView = this;
  ui::ControlArgs args;
  args.form = this;
  args.parent = this;
  args.name = "NFO";
  args.bounds = {0, 0, 653, 423};
  nfo_ = std::make_unique<TAnsiView>(args);
}

TNFOView::~TNFOView() = default;

void TNFOView::FormShow() {}
void TNFOView::FormClose(ui::CloseAction&) {}
void InstallNfoFont() {}
void RemoveNfoFont() {}
