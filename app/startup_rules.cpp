#include "startup_rules.hpp"

namespace orvex::startup {

PrepTick NextPrepTick(int counter) {
  PrepTick tick;
  tick.counter = counter + 1;
  if (tick.counter >= 100) {
    tick.gauge = 100;
    tick.finished = true;
    return tick;
  }
  if (tick.counter >= 50) ++tick.counter;
  tick.gauge = tick.counter;
  return tick;
}

std::string PreparationText(std::string_view game_name) {
  std::string text(game_name);
  text += " Setup\r";
  text += "is preparing the ORVEX Install Wizard which will guide\r";
  text += "you though the rest of the setup process.  Please wait.";
  return text;
}

std::string BackdropText(std::string_view game_name, std::string_view publisher) {
  std::string text = " ";
  text += game_name;
  text += "\r \xA9 ";
  text += publisher;
  return text;
}

std::string WorkDirFromTempName(std::string_view temp_dir, std::string_view temp_name) {
  if (temp_name.size() < temp_dir.size() || temp_name.substr(0, temp_dir.size()) != temp_dir) return {};
  const std::size_t last_separator = temp_name.find_last_of('\\');
  const std::size_t name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  const std::size_t name_length = temp_name.size() - name_start;
  if (name_length <= 3) return {};
  return std::string(temp_dir) + std::string(temp_name.substr(temp_dir.size(), name_length - 3));
}

}  // namespace orvex::startup
