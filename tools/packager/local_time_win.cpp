#include "local_time.hpp"

namespace orvex::pack {

std::optional<ace::CivilTime> LocalCivilTime(std::time_t when) {
  std::tm local{};
  if (localtime_s(&local, &when) != 0) return std::nullopt;
  return ace::CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace orvex::pack
