#pragma once
// How an extraction run ends. Each of its three ends turns the library's result code into a
// message through its own table: a failed open, a failed entry, or the header read that ended
// the loop. A code not in the end's table shows nothing; the installation ends all the same.
// Only the header read's 128 (end of archive) is success.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/message.hpp"
#include "unace_codes/result_codes.hpp"

namespace orvex::rules {

// A row of the open table: the text is before + archive path + after when with_path is set,
// else before alone.
struct OpenErrorRow {
  std::int32_t code;
  std::string_view before;
  bool with_path;
  std::string_view after;
};

struct ExtractErrorRow {
  std::int32_t code;
  std::string_view text;
  std::string_view caption;
};

struct FinalStatusRow {
  std::int32_t code;
  std::string_view text;
};

inline constexpr std::int32_t kEndOfArchive = unace::code::kEndOfArchive;  // the archive is complete
inline constexpr std::int32_t kAborted = unace::code::kStopped;  // a callback asked the library to stop

std::span<const OpenErrorRow> OpenErrorTable();
std::span<const ExtractErrorRow> ExtractErrorTable();
std::span<const FinalStatusRow> FinalStatusTable();  // without 128, which is not a message

// ShowOpenError's message for a nonzero open status; error icon, caption "Error".
std::optional<Message> OpenErrorMessage(std::int32_t code, std::string_view archive_path);

// ShowExtractError's message for a failed entry; error icon, the row's caption.
std::optional<Message> ExtractErrorMessage(std::int32_t code);

// FinishExtraction's decision for the header read that ended the loop.
struct FinalOutcome {
  bool success;                    // 128: the success path (shortcuts, record, success message)
  std::optional<Message> message;  // the failure message, when the code is listed
};
FinalOutcome FinishExtraction(std::int32_t code);

// The success path's last message: caption "Installation Successful", information icon.
Message SuccessMessage();

}  // namespace orvex::rules
