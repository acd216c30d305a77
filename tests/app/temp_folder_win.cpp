#include "temp_folder_win.hpp"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace startup_test {

namespace fs = std::filesystem;

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

}  // namespace

TempFolder::TempFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  fs::create_directories(folder_);
  // GetTempPath looks at TMP first, then TEMP.
  SetEnvironmentVariableW(L"TMP", folder_.wstring().c_str());
  SetEnvironmentVariableW(L"TEMP", folder_.wstring().c_str());
}

std::vector<TempEntry> TempFolder::List() const {
  std::vector<TempEntry> entries;
  std::error_code error;
  for (const fs::directory_entry& item : fs::directory_iterator(folder_, error)) {
    TempEntry entry;
    entry.name = item.path().filename().string();
    entry.directory = item.is_directory();
    if (entry.directory) {
      for (const fs::directory_entry& inner : fs::directory_iterator(item.path(), error))
        entry.contents.push_back(inner.path().filename().string());
      std::sort(entry.contents.begin(), entry.contents.end());
    } else {
      entry.size = item.file_size(error);
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const TempEntry& a, const TempEntry& b) { return a.name < b.name; });
  return entries;
}

std::vector<TempEntry> TempFolder::WithPrefix(const std::string& prefix) const {
  std::vector<TempEntry> found;
  for (TempEntry& entry : List()) {
    if (StartsWithIgnoringCase(entry.name, prefix)) found.push_back(std::move(entry));
  }
  return found;
}

std::string TempFolder::Describe() const {
  std::string text;
  for (const TempEntry& entry : List()) {
    if (!text.empty()) text += ", ";
    if (entry.directory) {
      text += entry.name + "/ [";
      for (std::size_t i = 0; i < entry.contents.size(); ++i) text += (i ? " " : "") + entry.contents[i];
      text += "]";
    } else {
      text += entry.name + " (" + std::to_string(entry.size) + " bytes)";
    }
  }
  return text.empty() ? "(empty)" : text;
}

}  // namespace startup_test
