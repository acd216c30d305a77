// Benchmark of the ACE codec on a corpus of this machine's own files (text from /usr/share/doc,
// binaries from /usr/lib and /usr/bin), in one run against zlib -9 file by file and xz -6 and
// zstd -19 on the whole corpus as one stream: compression ratio, compression speed, decode
// speed (best of five runs each), and the peak memory of an extraction to disk. Every archive
// it makes is read back and compared byte for byte. Not a test: it prints figures. See README.md.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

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

// Speeds are taken from this thread's CPU time, not the wall clock: the machine is shared, and
// other work would otherwise count against whichever coder happened to run beside it.
double CpuNow() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
double CpuSeconds(double since) { return CpuNow() - since; }
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
double MiB(std::uint64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Decode figures are the best of several runs, for both decoders alike: a single run on a
// shared machine mostly measures whatever else was running.
constexpr int kDecodeRuns = 5;

template <typename Run>
double BestOf(Run run) {
  double best = 0;
  for (int i = 0; i < kDecodeRuns; ++i) {
    const double start = CpuNow();
    run();
    const double seconds = CpuSeconds(start);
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

// Compares what the reader extracts with the corpus file it came from, byte for byte.
class VerifyingSink final : public orvex::ace::ByteSink {
 public:
  explicit VerifyingSink(const Bytes& expected) : expected_(expected) {}
  orvex::ace::Result Write(std::span<const std::uint8_t> data) override {
    if (at_ + data.size() > expected_.size() || std::memcmp(expected_.data() + at_, data.data(), data.size()) != 0) {
      same = false;
    }
    at_ += data.size();
    return orvex::ace::Result::Ok;
  }
  bool Complete() const { return same && at_ == expected_.size(); }
  bool same = true;

 private:
  const Bytes& expected_;
  std::size_t at_ = 0;
};

struct AceFigures {
  std::uint64_t packed = 0;
  std::uint64_t member_data = 0;  // the members' packed data alone, without the headers
  double compress_seconds = 0;
  double decode_seconds = 0;
  std::vector<Bytes> volumes;
};

struct AceSettings {
  const char* label;
  int level;
  bool solid;
  unsigned dictionary_bits;
};

// Returns the members' packed data in all.
std::uint64_t VerifyAce(const std::vector<CorpusFile>& corpus, const std::vector<Bytes>& archive, const char* label) {
  orvex::ace::MemoryVolumeSet volumes(archive);
  orvex::ace::Reader reader(volumes);
  bool good = reader.Open() == orvex::ace::Result::Ok;
  orvex::ace::EntryInfo entry;
  std::size_t i = 0;
  std::uint64_t member_data = 0;
  for (; good && reader.NextEntry(entry) == orvex::ace::Result::Ok; ++i) {
    good = i < corpus.size() && entry.name == corpus[i].name;
    if (!good) break;
    member_data += entry.packed_size;
    VerifyingSink sink(corpus[i].data);
    good = reader.Extract(sink) == orvex::ace::Result::Ok && sink.Complete();
  }
  if (!good || i != corpus.size()) {
    std::fprintf(stderr, "ace_bench: %s: the archive does not read back as the corpus (entry %zu)\n", label, i);
    std::exit(1);
  }
  return member_data;
}

AceFigures RunAce(const std::vector<CorpusFile>& corpus, const AceSettings& settings) {
  AceFigures figures;
  orvex::ace::MemoryVolumeTarget target;
  orvex::ace::WriterOptions options;
  options.solid = settings.solid;
  options.level = settings.level;
  options.dictionary_bits = settings.dictionary_bits;
  {
    orvex::ace::Writer writer(target, options);
    const double start = CpuNow();
    for (const CorpusFile& f : corpus) {
      if (writer.AddFile(f.name, std::span<const std::uint8_t>(f.data)) != orvex::ace::Result::Ok) {
        std::fprintf(stderr, "ace_bench: writing %s failed\n", f.name.c_str());
        std::exit(1);
      }
    }
    if (writer.Finish() != orvex::ace::Result::Ok) std::exit(1);
    figures.compress_seconds = CpuSeconds(start);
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
  figures.member_data = VerifyAce(corpus, target.volumes, settings.label);
  figures.volumes = std::move(target.volumes);
  return figures;
}

struct StreamFigures {
  std::uint64_t packed = 0;
  std::uint64_t data = 0;  // file by file: the compressed data alone, without any container
  double compress_seconds = 0;
  double decode_seconds = 0;
};

// One deflate stream per file at level 9 (gzip -9's setting), as a non-solid archive
// compresses each member alone. `packed` counts them as the files `gzip -9` makes: each with
// its 10-byte header, the file's name (gzip keeps the last part of the path) and its 8-byte
// trailer, as the archive counts its headers and paths; `data` counts the deflate data alone.
StreamFigures RunZlib(const std::vector<CorpusFile>& corpus) {
  StreamFigures figures;
  std::vector<Bytes> packed;
  const double start = CpuNow();
  for (const CorpusFile& f : corpus) {
    uLongf size = compressBound(f.data.size());
    Bytes out(size);
    if (compress2(out.data(), &size, f.data.data(), f.data.size(), 9) != Z_OK) std::exit(1);
    out.resize(size);
    constexpr std::size_t kZlibWrapper = 2 + 4;  // header, Adler-32
    constexpr std::size_t kGzipWrapper = 10 + 8;
    const std::size_t name = f.name.size() - f.name.rfind('\\') - 1;
    figures.data += size - kZlibWrapper;
    figures.packed += size - kZlibWrapper + kGzipWrapper + name + 1;
    packed.push_back(std::move(out));
  }
  figures.compress_seconds = CpuSeconds(start);
  Bytes buffer(kLargestFile);
  figures.decode_seconds = BestOf([&] {
    for (size_t i = 0; i < corpus.size(); ++i) {
      uLongf size = buffer.size();
      if (uncompress(buffer.data(), &size, packed[i].data(), packed[i].size()) != Z_OK || size != corpus[i].data.size() ||
          std::memcmp(buffer.data(), corpus[i].data.data(), size) != 0) {
        std::exit(1);
      }
    }
  });
  return figures;
}

// The whole corpus as one stream, as a solid archive sees it.
Bytes Concatenated(const std::vector<CorpusFile>& corpus) {
  Bytes all;
  for (const CorpusFile& f : corpus) all.insert(all.end(), f.data.begin(), f.data.end());
  return all;
}

StreamFigures RunXz(const Bytes& all) {
  StreamFigures figures;
  Bytes packed(lzma_stream_buffer_bound(all.size()));
  std::size_t size = 0;
  const double start = CpuNow();
  if (lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, all.data(), all.size(), packed.data(), &size,
                              packed.size()) != LZMA_OK) {
    std::exit(1);
  }
  figures.compress_seconds = CpuSeconds(start);
  figures.packed = size;
  Bytes out(all.size());
  figures.decode_seconds = BestOf([&] {
    std::uint64_t limit = UINT64_MAX;
    std::size_t in_pos = 0, out_pos = 0;
    if (lzma_stream_buffer_decode(&limit, 0, nullptr, packed.data(), &in_pos, size, out.data(), &out_pos,
                                  out.size()) != LZMA_OK || out != all) {
      std::exit(1);
    }
  });
  return figures;
}

StreamFigures RunZstd(const Bytes& all) {
  StreamFigures figures;
  Bytes packed(ZSTD_compressBound(all.size()));
  const double start = CpuNow();
  const std::size_t size = ZSTD_compress(packed.data(), packed.size(), all.data(), all.size(), 19);
  if (ZSTD_isError(size)) std::exit(1);
  figures.compress_seconds = CpuSeconds(start);
  figures.packed = size;
  Bytes out(all.size());
  figures.decode_seconds = BestOf([&] {
    if (ZSTD_decompress(out.data(), out.size(), packed.data(), size) != all.size() || out != all) std::exit(1);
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
    if (session->Process(orvex::unace::Operation::Extract, dest) != 0) return 1;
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
  std::printf("speeds: CPU time of the benchmark's thread (MiB of the corpus per CPU second)\n");
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::current_path() / "ace-bench-work";
  fs::remove_all(work);
  fs::create_directories(work);

  const std::vector<CorpusFile> corpus = BuildCorpus();
  const double total = MiB(TotalSize(corpus));

  const auto line = [&](const char* label, std::uint64_t packed, double compress_s, double decode_s) {
    std::printf("%-26s %10.3f MB  ratio %.3f  compress %6.1f MiB/s  decode %6.1f MiB/s\n", label, packed / 1e6,
                MiB(packed) / total, total / compress_s, total / decode_s);
    std::fflush(stdout);
  };
  const StreamFigures zlib = RunZlib(corpus);
  line("gzip -9, file by file", zlib.packed, zlib.compress_seconds, zlib.decode_seconds);
  const Bytes all = Concatenated(corpus);
  const StreamFigures xz = RunXz(all);
  line("xz -6, one stream", xz.packed, xz.compress_seconds, xz.decode_seconds);
  const StreamFigures zstd = RunZstd(all);
  line("zstd -19, one stream", zstd.packed, zstd.compress_seconds, zstd.decode_seconds);

  const AceSettings settings[] = {
      {"ACE -m1", 1, false, 20},
      {"ACE -m1 -s -d22", 1, true, 22},
      {"ACE -m5", 5, false, 22},
      {"ACE -m5 -s -d22", 5, true, 22},
  };
  std::vector<AceFigures> ace;
  for (const AceSettings& s : settings) {
    ace.push_back(RunAce(corpus, s));
    line(s.label, ace.back().packed, ace.back().compress_seconds, ace.back().decode_seconds);
  }
  std::printf("every archive read back byte for byte\n");
  std::printf("ACE -m1 / gzip -9 file by file:  %.3f\n", double(ace[0].packed) / zlib.packed);
  std::printf("ACE -m5 / gzip -9 file by file:  %.3f   (target 0.93 at most)\n", double(ace[2].packed) / zlib.packed);
  std::printf("compressed data alone, without headers and names: ACE -m1 / deflate %.3f, ACE -m5 / deflate %.3f\n",
              double(ace[0].member_data) / zlib.data, double(ace[2].member_data) / zlib.data);
  std::printf("ACE -m1 -s / xz -6:              %.3f\n", double(ace[1].packed) / xz.packed);
  std::printf("ACE -m5 -s / xz -6:              %.3f   (target 1.10 at most)\n", double(ace[3].packed) / xz.packed);
  for (std::size_t i = 0; i < ace.size(); ++i) {
    std::printf("decode speed, %s / zlib inflate: %.2f\n", settings[i].label, zlib.decode_seconds / ace[i].decode_seconds);
  }
  std::printf("compression speed, ACE -m5 -s: %.2f MiB/s (target 2 at least)\n", total / ace[3].compress_seconds);

  // Peak memory of extracting the strongest solid archive (4 MiB dictionary) to disk, in a
  // fresh process of its own.
  const fs::path archive = work / "corpus.ace";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(ace[3].volumes[0].data()), static_cast<std::streamsize>(ace[3].volumes[0].size()));
  ace.clear();
  const std::string command = "'" + std::string(argv[0]) + "' --extract '" + archive.string() + "' '" +
                              (work / "out").string() + "/'";
  const auto start = Clock::now();
  std::printf("extraction to disk: ");
  std::fflush(stdout);
  const int rc = std::system(command.c_str());
  std::printf("extraction of %.1f MiB took %.2f s wall time (exit %d)\n", total, Seconds(start), rc);
  fs::remove_all(work);
  return rc == 0 ? 0 : 1;
}
