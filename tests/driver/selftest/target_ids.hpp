// Control ids, texts and colours of the self-test's target program, shared with the test.
#pragma once

namespace orvex::driver::selftest {

enum ControlId {
  kGreetId = 101,
  kRememberId = 102,
  kStatusId = 103,
  kShowErrorId = 104,
  kShowWarningId = 105,
  kNameEditId = 106,
  kOptionsId = 107,
  kHiddenId = 108,
  kDisabledId = 109,
  kArgsId = 110,
  kNestedId = 111,
  kShowInfoId = 112,
  kColourId = 113,
  kPanelId = 114,
  kFruitListId = 115,
  kCountComboId = 116,
  kDialogNameId = 201,
  kDialogEnabledId = 202,
};

inline constexpr char kTargetClass[] = "OrvexDriverTarget";
inline constexpr char kTargetCaption[] = "Driver Target";
inline constexpr int kClientWidth = 520;
inline constexpr int kClientHeight = 300;

// The colour swatch, painted in the main window's client area.
inline constexpr int kSwatchLeft = 330, kSwatchTop = 200, kSwatchSize = 60;
inline constexpr unsigned long kSwatchFirst = 0x00281EC8;   // RGB(200, 30, 40)
inline constexpr unsigned long kSwatchSecond = 0x003CA01E;  // RGB(30, 160, 60)

}  // namespace orvex::driver::selftest
