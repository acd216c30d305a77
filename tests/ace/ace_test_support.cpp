#include "ace_test_support.hpp"

#include <fstream>
#include <iterator>

#include "memory_io.hpp"

namespace orvex::ace::test {

std::filesystem::path SamplesDir() {
#ifdef _WIN32
  const std::filesystem::path dir = ORVEX_SAMPLES_DIR_WIN;  // the same folder, seen from Wine
#else
  const std::filesystem::path dir = ORVEX_SAMPLES_DIR;
#endif
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ExtractionLog ExtractAll(VolumeSet& volumes, VolumeObserver* observer) {
  ExtractionLog log;
  Reader reader(volumes, observer);
  log.open = reader.Open();
  if (log.open != Result::Ok) return log;
  for (;;) {
    ExtractedEntry e;
    log.end = reader.NextEntry(e.info);
    if (log.end != Result::Ok) break;
    VectorSink sink;
    e.result = reader.Extract(sink);
    e.bytes = std::move(sink.bytes);
    log.entries.push_back(std::move(e));
  }
  return log;
}

std::string SlashName(const std::string& stored) {
  std::string s = stored;
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

}  // namespace orvex::ace::test
