#include "rules/error_report.hpp"

namespace orvex::rules {

std::string WithFinalFullStop(std::string_view text) {
  std::string shown(text);
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

Message ErrorReport(std::string_view error_text) {
  return {WithFinalFullStop(error_text), std::string(kApplicationTitle), MessageIcon::kError};
}

}  // namespace orvex::rules
