#include "rules/outcome_tables.hpp"

namespace orvex::rules {
namespace {

constexpr OpenErrorRow kOpenErrors[] = {
    {1, "Not enough memory", false, ""},
    {3, "File ", true, " not found"},
    {5, "Cannot open ", true, ""},
    {6, "Cannot read ", true, ""},
    {9, "Archive ", true, " has header broken"},
    {128, "", true, " is not ACE archive"},
    {130, "Wrong constant", false, ""},
};

constexpr ExtractErrorRow kExtractErrors[] = {
    {4, "Write error: disk is full", "Error"},
    {5, "Open file error", "Error"},
    {6, "Read error", "Error"},
    {7, "Write error", "Error"},
    {9, "CRC error", "Error"},
    {11, "Write error: Cannot Overwrite Existing File", "Error"},
    {129, "Invalid handle", "Error"},
    {130, "Wrong constant", "Error"},
    {131, "Sorry this File Is Encrypted", "Error"},
    {132, "Arghh Shit This Aint An ACE File!", "Error"},
    {kAborted, "Installation Aborted", "Error : Installation Aborted"},
};

constexpr FinalStatusRow kFinalStatuses[] = {
    {5, "Open file error"},
    {6, "Read error"},
    {9, "CRC error"},
    {129, "Invalid handle"},
};

template <class Row>
const Row* FindRow(std::span<const Row> table, std::int32_t code) {
  for (const Row& row : table) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

}  // namespace

std::span<const OpenErrorRow> OpenErrorTable() { return kOpenErrors; }
std::span<const ExtractErrorRow> ExtractErrorTable() { return kExtractErrors; }
std::span<const FinalStatusRow> FinalStatusTable() { return kFinalStatuses; }

std::optional<Message> OpenErrorMessage(std::int32_t code, std::string_view archive_path) {
  const OpenErrorRow* row = FindRow(OpenErrorTable(), code);
  if (row == nullptr) return std::nullopt;
  std::string text(row->before);
  if (row->with_path) {
    text += archive_path;
    text += row->after;
  }
  return Message{text, "Error", MessageIcon::Error};
}

std::optional<Message> ExtractErrorMessage(std::int32_t code) {
  const ExtractErrorRow* row = FindRow(ExtractErrorTable(), code);
  if (row == nullptr) return std::nullopt;
  return Message{std::string(row->text), std::string(row->caption), MessageIcon::Error};
}

FinalOutcome FinishExtraction(std::int32_t code) {
  if (code == kEndOfArchive) return {true, std::nullopt};
  const FinalStatusRow* row = FindRow(FinalStatusTable(), code);
  if (row == nullptr) return {false, std::nullopt};
  return {false, Message{std::string(row->text), "Error", MessageIcon::Error}};
}

Message SuccessMessage() {
  return {"Installation successful.\r\rRemember, to read the NFO for further information.\r\r"
          "If you like this game, please buy it.\rQuality software companies deserve your support.",
          "Installation Successful", MessageIcon::Information};
}

}  // namespace orvex::rules
