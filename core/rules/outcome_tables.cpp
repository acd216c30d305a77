#include "rules/outcome_tables.hpp"

namespace orvex::rules {
namespace {

namespace code = unace::code;

constexpr OpenErrorRow kOpenErrors[] = {
    {code::kNoMemory, "Not enough memory", false, ""},
    {code::kNotFound, "File ", true, " not found"},
    {code::kCannotOpen, "Cannot open ", true, ""},
    {code::kCannotRead, "Cannot read ", true, ""},
    {code::kBrokenHeader, "Archive ", true, " has header broken"},
    {code::kNotAce, "", true, " is not ACE archive"},
    {code::kBadConstant, "Wrong constant", false, ""},
};

constexpr ExtractErrorRow kExtractErrors[] = {
    {code::kDiskFull, "Write error: disk is full", "Error"},
    {code::kCannotCreate, "Open file error", "Error"},
    {code::kReadError, "Read error", "Error"},
    {code::kWriteError, "Write error", "Error"},
    {code::kCrcError, "CRC error", "Error"},
    {code::kCannotOverwrite, "Write error: Cannot Overwrite Existing File", "Error"},
    {code::kBadHandle, "Invalid handle", "Error"},
    {code::kBadConstant, "Wrong constant", "Error"},
    {code::kEncrypted, "Sorry this File Is Encrypted", "Error"},
    {code::kNotAceData, "Arghh Shit This Aint An ACE File!", "Error"},
    {kAborted, "Installation Aborted", "Error : Installation Aborted"},
};

constexpr FinalStatusRow kFinalStatuses[] = {
    {code::kNoVolume, "Open file error"},
    {code::kReadError, "Read error"},
    {code::kBrokenHeader, "CRC error"},
    {code::kBadHandle, "Invalid handle"},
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
