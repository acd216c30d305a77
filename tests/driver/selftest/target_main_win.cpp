// The self-test's target: a small window with the kinds of controls the driver must handle, a
// message box of each icon, and a modal dialog. It reports what happened in its status label.
//   driver_target.exe [--exit-code N] [other arguments, echoed in a label]
#include "dialog_template_win.hpp"
#include "target_ids.hpp"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace orvex::driver::selftest {
namespace {

HINSTANCE g_instance;
int g_exit_code = 0;
int g_greetings = 0;
COLORREF g_swatch = kSwatchFirst;
std::wstring g_arguments;

HWND Control(HWND parent, const wchar_t* cls, const wchar_t* text, int id, DWORD style, int x, int y, int w,
             int h, DWORD ex_style = 0) {
  HWND hwnd = CreateWindowExW(ex_style, cls, text, style | WS_CHILD, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return hwnd;
}

void SetStatus(HWND main, const std::wstring& text) { SetDlgItemTextW(main, kStatusId, text.c_str()); }

struct OptionsResult {
  wchar_t name[128] = {};
  bool enabled = false;
};

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        auto* result = reinterpret_cast<OptionsResult*>(GetWindowLongPtrW(dialog, DWLP_USER));
        GetDlgItemTextW(dialog, kDialogNameId, result->name, 128);
        result->enabled = IsDlgButtonChecked(dialog, kDialogEnabledId) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void ShowOptions(HWND main) {
  DialogTemplate t(L"Options", 180, 80);
  t.Add(0x81, L"", kDialogNameId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 164, 14);
  t.Add(0x80, L"&Enabled", kDialogEnabledId, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 28, 100, 12);
  t.Add(0x80, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 66, 58, 50, 14);
  t.Add(0x80, L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 122, 58, 50, 14);
  OptionsResult result;
  const INT_PTR answer = DialogBoxIndirectParamW(g_instance, t.get(), main, OptionsProc,
                                                 reinterpret_cast<LPARAM>(&result));
  if (answer == IDOK) {
    SetStatus(main, std::wstring(L"Options: ") + result.name + (result.enabled ? L", enabled" : L", disabled"));
  } else {
    SetStatus(main, L"Options cancelled");
  }
}

void CreateControls(HWND main) {
  const DWORD shown = WS_VISIBLE;
  Control(main, L"Static", L"Ready", kStatusId, shown, 10, 10, 400, 20);
  Control(main, L"Button", L"&Greet", kGreetId, shown | WS_TABSTOP | BS_PUSHBUTTON, 10, 40, 100, 26);
  Control(main, L"Button", L"&Remember", kRememberId, shown | WS_TABSTOP | BS_AUTO3STATE, 120, 40, 120, 26);
  Control(main, L"Edit", L"", kNameEditId, shown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 76, 200, 22);
  Control(main, L"Button", L"Show &Error", kShowErrorId, shown | WS_TABSTOP, 10, 110, 100, 26);
  Control(main, L"Button", L"Show &Warning", kShowWarningId, shown | WS_TABSTOP, 120, 110, 100, 26);
  Control(main, L"Button", L"Show &Info", kShowInfoId, shown | WS_TABSTOP, 230, 110, 100, 26);
  Control(main, L"Button", L"&Options...", kOptionsId, shown | WS_TABSTOP, 10, 146, 100, 26);
  Control(main, L"Button", L"&Colour", kColourId, shown | WS_TABSTOP, 120, 146, 100, 26);
  Control(main, L"Button", L"Disabled", kDisabledId, shown | WS_DISABLED, 230, 146, 100, 26);
  Control(main, L"Static", L"Hidden", kHiddenId, 0, 10, 180, 100, 20);
  HWND panel = Control(main, L"Static", L"", kPanelId, shown, 10, 200, 200, 60);
  Control(panel, L"Button", L"Nested", kNestedId, shown, 10, 10, 80, 24);
  Control(main, L"Static", g_arguments.c_str(), kArgsId, shown, 10, 270, 500, 20);
  HWND list = Control(main, L"ListBox", L"", kFruitListId, shown | WS_VSCROLL | LBS_NOTIFY, 420, 10, 90,
                      80, WS_EX_CLIENTEDGE);
  for (const wchar_t* item : {L"apple", L"banana", L"cherry"}) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  HWND combo = Control(main, L"ComboBox", L"", kCountComboId, shown | CBS_DROPDOWNLIST | WS_VSCROLL, 420, 100, 90,
                       100);
  for (const wchar_t* item : {L"one", L"two", L"three"}) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void PaintSwatch(HDC dc) {
  HBRUSH brush = CreateSolidBrush(g_swatch);
  const RECT r = {kSwatchLeft, kSwatchTop, kSwatchLeft + kSwatchSize, kSwatchTop + kSwatchSize};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Echoes the chosen item of a list or combo box.
void OnSelectionChange(HWND main, HWND box, bool combo) {
  const LRESULT index = SendMessageW(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  wchar_t text[64] = {};
  SendMessageW(box, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  SetStatus(main, std::wstring(combo ? L"Combo: " : L"List: ") + text);
}

void OnCommand(HWND main, int id, int code, HWND from) {
  if ((id == kFruitListId && code == LBN_SELCHANGE) || (id == kCountComboId && code == CBN_SELCHANGE)) {
    OnSelectionChange(main, from, id == kCountComboId);
    return;
  }
  switch (id) {
    case kGreetId:
      SetStatus(main, L"Clicked " + std::to_wstring(++g_greetings));
      break;
    case kShowErrorId:
      MessageBoxW(main, L"Something failed.\rSee the log.", L"Error", MB_OK | MB_ICONERROR);
      SetStatus(main, L"Error box closed");
      break;
    case kShowWarningId:
      MessageBoxW(main, L"Disk space is low.", L"Warning", MB_OK | MB_ICONWARNING);
      SetStatus(main, L"Warning box closed");
      break;
    case kShowInfoId:
      MessageBoxW(main, L"All done.", L"Setup", MB_OK | MB_ICONINFORMATION);
      SetStatus(main, L"Info box closed");
      break;
    case kOptionsId:
      ShowOptions(main);
      break;
    case kColourId:
      g_swatch = g_swatch == kSwatchFirst ? kSwatchSecond : kSwatchFirst;
      InvalidateRect(main, nullptr, TRUE);
      break;
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      CreateControls(hwnd);
      return 0;
    case WM_COMMAND:
      OnCommand(hwnd, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintSwatch(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(g_exit_code);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Echoes the arguments as [a][b] and the working directory, so that the test can check both.
void ReadArguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    if (std::wstring(argv[i]) == L"--exit-code" && i + 1 < count) {
      g_exit_code = _wtoi(argv[++i]);
      continue;
    }
    g_arguments += L"[" + std::wstring(argv[i]) + L"]";
  }
  LocalFree(argv);
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  g_arguments += L" in ";
  g_arguments += dir;
}

int Run(HINSTANCE instance) {
  g_instance = instance;
  ReadArguments();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"OrvexDriverTarget";
  RegisterClassW(&wc);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&frame, style, FALSE);
  HWND main = CreateWindowExW(0, wc.lpszClassName, L"Driver Target", style, 40, 40, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(main, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace
}  // namespace orvex::driver::selftest

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return orvex::driver::selftest::Run(instance);
}
