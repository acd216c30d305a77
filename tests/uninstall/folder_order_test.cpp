#include "uninstall/folder_order.hpp"

#include <gtest/gtest.h>

namespace orvex::uninstall {
namespace {

WinPath P(const char* text) { return ParseAbsolutePath(text).path; }

std::vector<std::string> Texts(const std::vector<WinPath>& folders) {
  std::vector<std::string> texts;
  for (const WinPath& folder : folders) texts.push_back(folder.Text());
  return texts;
}

TEST(UninstallFolders, DeepestFirstEachOnceUpToTheStopFolder) {
  const WinPath game = P("C:\\Games\\Demo");
  const WinPath programs = P("C:\\Start Menu\\Programs");
  const std::vector<HandledEntry> handled = {
      {P("C:\\Games\\Demo\\game.exe"), game},
      {P("C:\\Games\\Demo\\data\\maps\\m1.map"), game},
      {P("C:\\Games\\Demo\\data\\level1.dat"), game},
      {P("C:\\games\\demo\\DATA\\maps\\m2.map"), game},  // the same folders in another case
      {P("C:\\Games\\Demo\\saves\\slot1.sav"), game},
      {P("C:\\Games\\Demo\\data\\sounds"), game, true},  // a listed folder is tried itself
      {P("C:\\Start Menu\\Programs\\Pub\\Demo.lnk"), programs},
      {P("C:\\Start Menu\\Programs\\Top.lnk"), programs},  // directly in Programs: no folder
  };
  EXPECT_EQ(Texts(FoldersToTry(handled)),
            (std::vector<std::string>{"C:\\Games\\Demo\\data\\maps", "C:\\Games\\Demo\\data\\sounds",
                                      "C:\\Games\\Demo\\data", "C:\\Games\\Demo\\saves",
                                      "C:\\Start Menu\\Programs\\Pub"}));
}

TEST(UninstallFolders, NothingAboveOrBesideTheStopFolder) {
  // An entry that is not below its stop folder gives no folder at all (the plan never makes one,
  // but the order must not walk up to the drive if it did).
  const std::vector<HandledEntry> handled = {
      {P("C:\\Games\\Other\\a.txt"), P("C:\\Games\\Demo")},
      {P("C:\\Games\\Demo\\b.txt"), P("C:\\Games\\Demo")},
  };
  EXPECT_TRUE(FoldersToTry(handled).empty());
}

}  // namespace
}  // namespace orvex::uninstall
