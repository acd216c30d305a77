// Benchmark of the ACE codec against zlib on a corpus of this machine's own files (text from
// /usr/share/doc, binaries from /usr/lib and /usr/bin): compression ratio, compression speed,
// decode speed of our LZ77 decoder vs zlib's inflate (best of five runs each), and the peak memory of an extraction to
// disk. Not a test: it prints figures. See README.md.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ace_reader.hpp"
#include "ace_writer.hpp"
#include "extract_session.hpp"
#include "file_source.hpp"
#include "memory_io.hpp"
#include "../build_name.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kCorpusBytes = 64ull << 20;
constexpr std::uint64_t kLargestFile = 4ull << 20;

struct CorpusFile {
  std::string name;
  Bytes data;
};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
double MiB(std::uint64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Decode figures are the best of several runs, for both decoders alike: a single run on a
// shared machine mostly measures whatever else was running.
constexpr int kDecodeRuns = 5;

template <typename Run>
double BestOf(Run run) {
  double best = 0;
  for (int i = 0; i < kDecodeRuns; ++i) {
    const auto start = Clock::now();
    run();
    const double seconds = Seconds(start);
    if (i == 0 || seconds < best) best = seconds;
  }
  return best;
}

std::vector<fs::path> RegularFilesUnder(const fs::path& root, bool skip_compressed) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const std::string ext = it->path().extension().string();
    if (skip_compressed && (ext == ".gz" || ext == ".xz" || ext == ".bz2" || ext == ".zip")) continue;
    const auto size = it->file_size(ec);
    if (!ec && size > 0 && size <= kLargestFile) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Half text, half binaries, taken in sorted order from each list until the corpus is full.
std::vector<CorpusFile> BuildCorpus() {
  std::vector<fs::path> text = RegularFilesUnder("/usr/share/doc", true);
  for (const fs::path& p : RegularFilesUnder("/usr/share/common-licenses", true)) text.push_back(p);
  std::vector<fs::path> binaries = RegularFilesUnder("/usr/lib", false);
  for (const fs::path& p : RegularFilesUnder("/usr/bin", false)) binaries.push_back(p);

  std::vector<CorpusFile> corpus;
  std::uint64_t text_bytes = 0, binary_bytes = 0;
  size_t ti = 0, bi = 0;
  while (text_bytes + binary_bytes < kCorpusBytes && (ti < text.size() || bi < binaries.size())) {
    const bool take_text = ti < text.size() && (text_bytes <= binary_bytes || bi >= binaries.size());
    const fs::path& path = take_text ? text[ti++] : binaries[bi++];
    std::ifstream in(path, std::ios::binary);
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) continue;
    (take_text ? text_bytes : binary_bytes) += data.size();
    std::string name = "corpus" + path.string();
    std::replace(name.begin(), name.end(), '/', '\\');
    corpus.push_back({name, std::move(data)});
  }
  std::printf("corpus: %zu files, %.1f MiB (%.1f MiB text, %.1f MiB binaries)\n", corpus.size(),
              MiB(text_bytes + binary_bytes), MiB(text_bytes), MiB(binary_bytes));
  return corpus;
}

std::uint64_t TotalSize(const std::vector<CorpusFile>& corpus) {
  std::uint64_t total = 0;
  for (const CorpusFile& f : corpus) total += f.data.size();
  return total;
}

// Counts decoded bytes without keeping them, so decode speed excludes any output cost.
class CountingSink final : public orvex::ace::ByteSink {
 public:
  orvex::ace::Result Write(std::span<const std::uint8_t> data) override {
    bytes += data.size();
    return orvex::ace::Result::Ok;
  }
  std::uint64_t bytes = 0;
};

struct AceFigures {
  std::uint64_t packed = 0;
  double compress_seconds = 0;
  double decode_seconds = 0;
  std::vector<Bytes> volumes;
};

AceFigures RunAce(const std::vector<CorpusFile>& corpus, bool solid) {
  AceFigures figures;
  orvex::ace::MemoryVolumeTarget target;
  orvex::ace::WriterOptions options;
  options.solid = solid;
  {
    orvex::ace::Writer writer(target, options);
    const auto start = Clock::now();
    for (const CorpusFile& f : corpus) {
      if (writer.AddFile(f.name, std::span<const std::uint8_t>(f.data)) != orvex::ace::Result::Ok) {
        std::fprintf(stderr, "ace_bench: writing %s failed\n", f.name.c_str());
        std::exit(1);
      }
    }
    if (writer.Finish() != orvex::ace::Result::Ok) std::exit(1);
    figures.compress_seconds = Seconds(start);
  }
  for (const Bytes& v : target.volumes) figures.packed += v.size();

  orvex::ace::MemoryVolumeSet volumes(target.volumes);
  figures.decode_seconds = BestOf([&] {
    orvex::ace::Reader reader(volumes);
    CountingSink sink;
    if (reader.Open() != orvex::ace::Result::Ok) std::exit(1);
    orvex::ace::EntryInfo entry;
    while (reader.NextEntry(entry) == orvex::ace::Result::Ok) {
      const orvex::ace::Result result = reader.Extract(sink);
      if (result != orvex::ace::Result::Ok) {
        std::fprintf(stderr, "ace_bench: decoding %s failed: %s\n", entry.name.c_str(), std::string(orvex::ace::Describe(result)).c_str());
        std::exit(1);
      }
    }
    if (sink.bytes != TotalSize(corpus)) std::exit(1);
  });
  figures.volumes = std::move(target.volumes);
  return figures;
}

struct ZlibFigures {
  std::uint64_t packed = 0;
  double compress_seconds = 0;
  double decode_seconds = 0;
};

// One deflate stream per file at level 6, as a non-solid archive compresses each member alone.
ZlibFigures RunZlib(const std::vector<CorpusFile>& corpus) {
  ZlibFigures figures;
  std::vector<Bytes> packed;
  auto start = Clock::now();
  for (const CorpusFile& f : corpus) {
    uLongf size = compressBound(f.data.size());
    Bytes out(size);
    if (compress2(out.data(), &size, f.data.data(), f.data.size(), 6) != Z_OK) std::exit(1);
    out.resize(size);
    figures.packed += size;
    packed.push_back(std::move(out));
  }
  figures.compress_seconds = Seconds(start);
  Bytes buffer(kLargestFile);
  figures.decode_seconds = BestOf([&] {
    for (size_t i = 0; i < corpus.size(); ++i) {
      uLongf size = buffer.size();
      if (uncompress(buffer.data(), &size, packed[i].data(), packed[i].size()) != Z_OK || size != corpus[i].data.size()) {
        std::exit(1);
      }
    }
  });
  return figures;
}

// --extract ARCHIVE DEST: extracts through the extraction session (as acetool and the DLL do)
// and prints this process's peak resident memory.
int ExtractOnly(const char* archive, const char* dest) {
  std::unique_ptr<orvex::unace::ExtractSession> session;
  const int opened = orvex::unace::ExtractSession::Open(std::make_unique<orvex::ace::FileVolumeSet>(archive),
                                                        orvex::unace::MakeFileSystemOutputTree(), nullptr, session);
  if (opened != 0) return 1;
  while (session->ReadHeader() == 0) {
    if (session->Process(orvex::unace::Operation::extract, dest) != 0) return 1;
  }
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("%s\n", line.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--extract") == 0) return ExtractOnly(argv[2], argv[3]);
  PrintBenchBuild();
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::current_path() / "ace-bench-work";
  fs::remove_all(work);
  fs::create_directories(work);

  const std::vector<CorpusFile> corpus = BuildCorpus();
  const double total = MiB(TotalSize(corpus));

  const ZlibFigures zlib = RunZlib(corpus);
  std::printf("zlib -6:        ratio %.3f  compress %6.1f MiB/s  decode %6.1f MiB/s\n", MiB(zlib.packed) / total,
              total / zlib.compress_seconds, total / zlib.decode_seconds);
  AceFigures ace = RunAce(corpus, false);
  std::printf("ACE LZ77:       ratio %.3f  compress %6.1f MiB/s  decode %6.1f MiB/s\n", MiB(ace.packed) / total,
              total / ace.compress_seconds, total / ace.decode_seconds);
  const AceFigures solid = RunAce(corpus, true);
  std::printf("ACE LZ77 solid: ratio %.3f  compress %6.1f MiB/s  decode %6.1f MiB/s\n", MiB(solid.packed) / total,
              total / solid.compress_seconds, total / solid.decode_seconds);
  std::printf("decode speed, ACE / zlib: %.2f\n", zlib.decode_seconds / ace.decode_seconds);

  // Peak memory of extracting the non-solid archive to disk, in a fresh process of its own.
  const fs::path archive = work / "corpus.ace";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(ace.volumes[0].data()), static_cast<std::streamsize>(ace.volumes[0].size()));
  ace.volumes.clear();
  const std::string command = "'" + std::string(argv[0]) + "' --extract '" + archive.string() + "' '" +
                              (work / "out").string() + "/'";
  const auto start = Clock::now();
  std::printf("extraction to disk: ");
  std::fflush(stdout);
  const int rc = std::system(command.c_str());
  std::printf("extraction of %.1f MiB took %.2f s (exit %d)\n", total, Seconds(start), rc);
  fs::remove_all(work);
  return rc == 0 ? 0 : 1;
}
