// The NFO window end to end, through nfo_host.exe: the font installed from a new temporary file
// at each showing and gone after each closing (and when the program ends with the window open),
// measured 8 x 12; the default text when there is no NFO file; a coloured block-art file found
// whatever the case of its name, painted in its colours over the grey noise, whole rows only;
// scrolling by keys and scroll bar with 36 lines, none with 35; a file replaced between
// showings; and an unreadable file with its message.
//
// Usage: nfo_e2e <nfo_host.exe> <run folder>
#include <string>

#include "nfo_host_session.hpp"

using namespace orvex::driver;
using namespace nfo_test;

namespace {

constexpr char kFace[] = "ORVEX Installer NFO Font";
const std::string kEsc = "\x1b";
const std::string kBlocks(10, '\xDB');

// A cell of the view: the centre of column `col`, row `row` (8 x 12 cells, no border).
struct Cell {
  int col;
  int row;
  int x() const { return col * 8 + 4; }
  int y() const { return row * 12 + 6; }
};

// The noise texture: grey levels 0 .. 105.
bool IsBackground(COLORREF c) {
  return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) <= 105;
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// 36 lines: colour commands on the first lines, plain text, and a magenta last line that only
// shows once the view has scrolled by one line.
std::string ColouredArt(int line_count) {
  std::string text;
  auto add = [&](const std::string& line) { text += line + "\r\n"; };
  add(kEsc + "[1;31m" + kBlocks + kEsc + "[0m bright red");
  add(kEsc + "[44m" + kEsc + "[7m" + kBlocks + kEsc + "[0m reversed: the navy background");
  add(">" + kBlocks + " a quoted line is teal");
  add(kEsc + "[1;33m" + kBlocks + kEsc + "[0m bright yellow");
  add(kEsc + "[32m" + kBlocks + kEsc + "[0m green after a reset");
  add(kEsc + "[1mbright from here on, into the next line");
  add(kEsc + "[34m" + kBlocks + kEsc + "[0m bright blue: carried over");
  add(kBlocks + " the font colour");
  for (int i = 8; i < line_count - 1; ++i) add("line " + std::to_string(i) + "  \xB0\xB1\xB2\xDB\xDC\xDF");
  text += kEsc + "[1;35m" + std::string(80, '\xDB') + kEsc + "[0m\r\n";
  return text;
}

struct NfoWindow {
  Report& r;
  HostSession& host;
  Window form;
  Window view;

  // Opens the window with the host's button and waits for it.
  void Open(const std::string& what) {
    host.ClickButton("NfoButton");
    form = r.ExpectWindow(what + ": NFO window shown", host.app.pid(), {.caption = "ORVEX NFO", .visible = true});
    r.Require(bool(form));
    view = FindChild(form, {.class_name = "OrvexAnsiView"});
    r.Require(r.Check(what + ": text view found", bool(view), "OrvexAnsiView", DescribeChildren(form), form));
  }
  void Close(const std::string& what) {
    form.Close();
    r.ExpectGone(what + ": NFO window closed", form);
  }
  void ExpectColour(const std::string& name, Cell cell, COLORREF expected) {
    r.WaitEqual(name, [&] { return Hex(PixelAt(view, cell.x(), cell.y()).value_or(CLR_INVALID)); }, Hex(expected), form);
  }
  void ExpectBackground(const std::string& name, int x, int y) {
    const COLORREF seen = PixelAt(view, x, y).value_or(CLR_INVALID);
    r.Check(name, IsBackground(seen), "grey 0 .. 105", Hex(seen), form);
  }
};

void CheckDefaultTextAndFont(Report& r, HostSession& host, NfoWindow& nfo, std::string& first_font) {
  nfo.Open("no NFO file");
  r.Equal("client size", std::string("653x423"),
          std::to_string(nfo.form.ClientSize().cx) + "x" + std::to_string(nfo.form.ClientSize().cy), nfo.form);
  auto state = host.FreshState();
  first_font = state["font"];
  r.Check("font file in place while open", FileExists(first_font), "a file", first_font, nfo.form);
  r.Check("font file made with prefix fon", first_font.find("\\fon") != std::string::npos, "...\\fon*.tmp", first_font);
  r.Equal("font face installed", std::string(kFace), state["face"], nfo.form);
  r.Equal("cells measure 8 x 12", std::string("8x12"), state["cell"], nfo.form);
  r.Equal("35 whole rows", std::string("35"), state["rows"], nfo.form);
  r.Equal("default text: 9 lines", std::string("9"), state["lines"], nfo.form);
  r.Equal("default text: last line", std::string("    Orvex.nfo seems to be missing..."), state["last"], nfo.form);
  // The logo's first row: blanks, a lower half block, then full blocks from column 6.
  nfo.ExpectColour("logo block in the font colour", {6, 1}, RGB(255, 255, 255));
  nfo.ExpectBackground("empty first line shows the noise", 100, 6);
  SaveScreenshot(nfo.form, "nfo-default-text");
  nfo.Close("first showing");
  r.WaitTrue("font file deleted after closing", [&] { return !FileExists(first_font); }, "gone",
             [&] { return first_font + " still there"; });
}

void CheckColouredFile(Report& r, HostSession& host, NfoWindow& nfo, const std::string& first_font) {
  // The name in another case than "orvex.nfo": it is found all the same.
  const std::string path = host.folder + "Orvex.NFO";
  r.Require(r.Check("coloured NFO file written", WriteBytes(path, ColouredArt(36)), path, "write failed"));
  nfo.Open("coloured file");
  auto state = host.FreshState();
  r.Check("second showing: a new font file", !state["font"].empty() && state["font"] != first_font,
          "not " + first_font, state["font"], nfo.form);
  r.Check("second showing: font file in place", FileExists(state["font"]), "a file", state["font"], nfo.form);
  r.Check("first font file still gone", !FileExists(first_font), "gone", first_font);
  r.Equal("36 lines read", std::string("36"), state["lines"], nfo.form);
  r.Equal("36 lines: one line to scroll", std::string("1"), state["vmax"], nfo.form);

  nfo.ExpectColour("1;31: bright red", {0, 0}, RGB(255, 0, 0));
  nfo.ExpectColour("44 then 7: the navy background as text colour", {0, 1}, RGB(0, 0, 128));
  nfo.ExpectColour("> line: teal", {1, 2}, RGB(0, 128, 128));
  nfo.ExpectColour("1;33: bright yellow", {0, 3}, RGB(255, 255, 0));
  nfo.ExpectColour("32 after a reset: normal green", {0, 4}, RGB(0, 128, 0));
  nfo.ExpectColour("34 with bright carried from the line before: bright blue", {0, 6}, RGB(0, 0, 255));
  nfo.ExpectColour("no colour command: the font colour", {0, 7}, RGB(255, 255, 255));
  nfo.ExpectBackground("text drawn transparently: noise beside it", 60 * 8 + 4, 8 * 12 + 6);
  // Row 35 would start at pixel 420 of 423: only whole rows are drawn.
  nfo.ExpectBackground("the partial bottom row shows background", 4, 421);
  SaveScreenshot(nfo.form, "nfo-coloured-art");

  // The view has the keyboard focus: End, typed, scrolls to the last position, which shows the
  // magenta line.
  r.WaitEqual("the view has the focus", [&] { return nfo.form.Focus(); }, nfo.view, nfo.form);
  r.Check("End typed", TypeKey(nfo.form, VK_END), "typed", "could not bring the window to the front", nfo.form);
  r.Equal("End: scrolled by one line", std::string("1"), host.Field("vpos"), nfo.form);
  nfo.ExpectColour("last line now on the last whole row", {0, 34}, RGB(255, 0, 255));
  nfo.ExpectBackground("partial bottom row still background", 4, 421);
  SaveScreenshot(nfo.form, "nfo-coloured-art-scrolled");
  nfo.view.Post(WM_VSCROLL, SB_LINEUP);
  r.Equal("scroll bar line up: back to the first line", std::string("0"), host.Field("vpos"), nfo.form);
  nfo.view.Post(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1));
  r.Equal("scroll bar thumb to 1", std::string("1"), host.Field("vpos"), nfo.form);
  PostKey(nfo.view, VK_HOME);
  r.Equal("Home: the first line", std::string("0"), host.Field("vpos"), nfo.form);
  nfo.Close("coloured file");

  // Replaced while the window is closed: 35 lines fit, so nothing scrolls.
  r.Require(r.Check("NFO file replaced", WriteBytes(path, ColouredArt(35)), path, "write failed"));
  nfo.Open("replaced file");
  state = host.FreshState();
  r.Equal("replaced file read: 35 lines", std::string("35"), state["lines"], nfo.form);
  r.Equal("35 lines: nothing to scroll", std::string("0"), state["vmax"], nfo.form);
  PostKey(nfo.view, VK_END);
  nfo.view.Post(WM_VSCROLL, SB_BOTTOM);
  r.Equal("End and scroll bar bottom leave the first line", std::string("0"), host.Field("vpos"), nfo.form);
  nfo.ExpectColour("its last line on the last whole row", {0, 34}, RGB(255, 0, 255));
  nfo.Close("replaced file");
}

void CheckUnreadableFile(Report& r, HostSession& host, NfoWindow& nfo) {
  const std::string path = host.folder + "Orvex.NFO";
  // Held open without sharing by this process, the file cannot be read by the host.
  const HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  r.Require(r.Check("NFO file locked", lock != INVALID_HANDLE_VALUE, "locked", "could not open " + path));
  host.ClickButton("NfoButton");
  Window box = r.ExpectWindow("unreadable file reported", host.app.pid(), {.class_name = "#32770", .caption = "Error"});
  if (box) {
    const MessageBoxInfo info = ReadMessageBox(box);
    r.Equal("its text", std::string("Can`t load document from file !"), info.text, box);
    r.WaitEqual("its icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
    r.Equal("its one button", std::vector<std::string>{"OK"}, info.buttons, box);
    FindChild(box, {.class_name = "Button"}).Click();
    r.ExpectGone("message closed", box);
  }
  CloseHandle(lock);
  nfo.form = r.ExpectWindow("NFO window shown after the message", host.app.pid(), {.caption = "ORVEX NFO", .visible = true});
  r.Equal("the view is empty", std::string("0"), host.Field("lines"), nfo.form);
  nfo.Close("unreadable file");
}

// The font cannot be written (the temporary directory does not exist): the general error report
// tells why, and the window does not show with a substitute font.
void CheckFontCannotBeWritten(Report& r, const std::string& host_exe, const std::string& run_folder) {
  char tmp[MAX_PATH] = {}, temp[MAX_PATH] = {};
  GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
  GetEnvironmentVariableA("TEMP", temp, MAX_PATH);
  // The host inherits this environment.
  SetEnvironmentVariableA("TMP", "C:\\orvex-no-such-folder\\");
  SetEnvironmentVariableA("TEMP", "C:\\orvex-no-such-folder\\");
  HostSession host(r, host_exe, run_folder);
  SetEnvironmentVariableA("TMP", tmp[0] ? tmp : nullptr);
  SetEnvironmentVariableA("TEMP", temp[0] ? temp : nullptr);
  host.ClickButton("NfoButton");
  Window box = r.ExpectWindow("font failure reported", host.app.pid(), {.class_name = "#32770", .caption = "Setup"});
  if (box) {
    const MessageBoxInfo info = ReadMessageBox(box);
    const std::string lead = "Cannot create a temporary file for the NFO font in C:\\orvex-no-such-folder\\";
    r.Check("its text says why", info.text.rfind(lead, 0) == 0, lead + "...", info.text, box);
    r.WaitEqual("its icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
    FindChild(box, {.class_name = "Button"}).Click();
    r.ExpectGone("message closed", box);
  }
  r.Equal("no font file", std::string(""), host.Field("font"), host.host);
  r.Check("NFO window not shown", !FindWindowOf(host.app.pid(), {.caption = "ORVEX NFO", .visible = true}),
          "hidden", "shown", host.host);
  host.host.Close();
  r.ExpectExit("host ends", host.app, 0);
}

void CheckEndWhileOpen(Report& r, HostSession& host, NfoWindow& nfo) {
  DeleteFileA((host.folder + "Orvex.NFO").c_str());
  nfo.Open("program ends while open");
  const std::string font = host.Field("font");
  r.Check("font file in place", FileExists(font), "a file", font, nfo.form);
  host.host.Close();
  r.ExpectExit("host ends", host.app, 0);
  r.Check("font file deleted when the program ends", !FileExists(font), "gone", font + " still there");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  return RunTest("nfo_e2e", [&](Report& r) {
    HostSession host(r, argv[1], argv[2]);
    NfoWindow nfo{r, host, {}, {}};
    std::string first_font;
    CheckDefaultTextAndFont(r, host, nfo, first_font);
    CheckColouredFile(r, host, nfo, first_font);
    CheckUnreadableFile(r, host, nfo);
    CheckEndWhileOpen(r, host, nfo);
    CheckFontCannotBeWritten(r, argv[1], argv[2]);
  });
}
