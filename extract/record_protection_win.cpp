#include "extract/record_protection_win.hpp"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace {

// The SID of the user this process runs as, in its "S-1-5-..." text form.
std::string UserSidText() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  std::string text;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    char* sid_text = nullptr;
    if (ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid_text)) {
      text = sid_text;
      LocalFree(sid_text);
    }
  }
  CloseHandle(token);
  return text;
}

}  // namespace

UninstallFileDescriptor::UninstallFileDescriptor(bool program) {
  const std::string user = UserSidText();
  if (user.empty()) return;
  // P: protected (nothing inherited); FA full access; FR read, FX execute; BA Administrators,
  // SY SYSTEM, WD everyone.
  const std::string sddl = "D:P(A;;FA;;;" + user + ")(A;;FA;;;BA)(A;;FA;;;SY)" +
                           (program ? "(A;;FRFX;;;WD)" : "(A;;FR;;;WD)");
  PSECURITY_DESCRIPTOR made = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1, &made, nullptr)) return;
  descriptor_ = made;
  attributes_ = {sizeof(SECURITY_ATTRIBUTES), descriptor_, FALSE};
}

UninstallFileDescriptor::~UninstallFileDescriptor() {
  if (descriptor_) LocalFree(descriptor_);
}

SECURITY_ATTRIBUTES* UninstallFileDescriptor::attributes() { return descriptor_ ? &attributes_ : nullptr; }

bool UninstallFileDescriptor::ApplyTo(const std::string& path) const {
  if (!descriptor_) return false;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(descriptor_, &present, &dacl, &defaulted) || !present) return false;
  std::string name = path;
  return SetNamedSecurityInfoA(name.data(), SE_FILE_OBJECT,
                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                               dacl, nullptr) == ERROR_SUCCESS;
}
