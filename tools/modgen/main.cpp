// modgen: writes the demo release's three tunes, setup_1.mod .. setup_3.mod, into a folder.
// Usage: modgen OUTPUT_DIR. The output is the same, byte for byte, on every run.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "protracker.h"
#include "tunes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modgen OUTPUT_DIR\n");
    return 2;
  }
  try {
    for (int number = 1; number <= modgen::kTuneCount; ++number) {
      const std::string path = std::string(argv[1]) + "/setup_" + std::to_string(number) + ".mod";
      const auto bytes = modgen::Serialise(modgen::MakeTune(number));
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) {
        std::fprintf(stderr, "modgen: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "modgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
