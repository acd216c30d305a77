// Finding windows and controls: by class, caption (with and without "&" markers), id, owner,
// z-order index, state; and the launch's arguments and working directory.
#include "selftest.hpp"

namespace orvex::driver::selftest {

void CheckFinding(Report& r, const Paths& paths, Target& t) {
  const DWORD pid = t.process.pid();
  r.Check("the main window is top-level and unowned", !t.main.Parent() && !t.main.Owner());
  r.Equal("the main window belongs to the target", t.process.pid(), t.main.ProcessId());
  r.Check("the main window's thread is known", t.main.ThreadId() != 0);
  r.Equal("by class alone", t.main, FindWindowOf(pid, {.class_name = "orvexdrivertarget"}));
  r.Check("a caption that differs finds nothing", !FindWindowOf(pid, {.caption = "Driver target"}));
  r.Check("a second match of a single window is nothing", !FindWindowOf(pid, {.class_name = kTargetClass, .index = 1}));
  r.Check("windows of the target include the main window",
          [&] { for (Window w : WindowsOf(pid)) if (w == t.main) return true; return false; }());
  r.Check("another process's windows are not the target's", !FindWindowOf(GetCurrentProcessId() + 1000000, {}));

  // Accelerator markers: exact captions keep them, IgnoreAccel strips them.
  const Window greet = FindChild(t.main, {.caption = "&Greet"});
  r.Equal("exact caption with its marker", kGreetId, greet.Id());
  r.Equal("caption without markers", greet, FindChild(t.main, {.caption = "Greet", .caption_match = CaptionMatch::IgnoreAccel}));
  r.Check("exact caption without the marker finds nothing", !FindChild(t.main, {.caption = "Greet"}));
  r.Equal("markers stripped", std::string("Save & Exit >"), StripAccelMarkers("&Save && E&xit >"));

  // Ids, classes, z-order and nesting.
  const Window nested = FindChild(t.main, {.id = kNestedId});
  r.Equal("a nested control is found among the descendants", std::string("Nested"), nested.Text());
  r.Equal("its parent is the panel", kPanelId, nested.Parent().Id());
  bool nested_is_direct = false;
  for (Window w : ChildrenOf(t.main)) nested_is_direct |= w == nested;
  r.Check("direct children exclude the nested control", !nested_is_direct);
  r.Equal("children in creation order: the second is the greet button", kGreetId, ChildrenOf(t.main).at(1).Id());
  r.Equal("the n-th button by z-order", kRememberId, FindChild(t.main, {.class_name = "BUTTON", .index = 1}).Id());
  r.Equal("the first disabled button", kDisabledId, FindChild(t.main, {.class_name = "Button", .enabled = false}).Id());
  r.Equal("the first hidden static", kHiddenId, FindChild(t.main, {.class_name = "Static", .visible = false}).Id());
  r.Check("a control id that is not there", !FindChild(t.main, {.id = 999}));
  r.Check("descriptions name class, caption and id",
          Describe(greet).find("Button \"&Greet\" id=101 visible") == 0 &&
              DescribeChildren(t.main).find("      Button \"Nested\"") != std::string::npos);

  // The launch: arguments with spaces, quotes, trailing backslashes and an empty one arrive
  // unchanged, and the program runs in the working directory given (a Unix path under Wine).
  const std::string args = FindChild(t.main, {.id = kArgsId}).Text();
  r.Equal("arguments", std::string("[one two][quote\"d][back\\slash\\][] in ") + WindowsPath(paths.working_dir),
          args);
  r.Check("the working directory is a Windows path", WindowsPath(paths.working_dir).find(":\\") == 1,
          "a drive letter path", WindowsPath(paths.working_dir));
}

}  // namespace orvex::driver::selftest
