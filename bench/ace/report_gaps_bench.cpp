// Benchmark of the data reports on a slow destination: an archive of 6 MiB (one compressed
// member of text and one stored member of noise) extracted through the extraction session into
// an output whose files sleep as a destination writing 1 MB/s would (a network share, a slow
// stick), and at 250 KB/s. It prints, for each speed, the reports made and the longest gap
// between two of them (the caller's window is live only at reports), against the 100 ms a
// destination of 1 MB/s may take. Not a test: it prints figures. See README.md.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ace_writer.hpp"
#include "extract_session.hpp"
#include "memory_io.hpp"
#include "../build_name.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using orvex::unace::OutputFile;
using orvex::unace::OutputStatus;
using orvex::unace::OutputTree;
using orvex::unace::TreePlace;

// An output file that takes as long to write as the destination's speed says, then writes.
class ThrottledFile final : public OutputFile {
 public:
  ThrottledFile(std::unique_ptr<OutputFile> file, double bytes_per_second)
      : file_(std::move(file)), bytes_per_second_(bytes_per_second) {}
  OutputStatus Write(std::span<const std::uint8_t> data) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(data.size()) / bytes_per_second_));
    return file_->Write(data);
  }
  OutputStatus Commit(const orvex::unace::EntryStamp& stamp) override { return file_->Commit(stamp); }

 private:
  std::unique_ptr<OutputFile> file_;
  double bytes_per_second_;
};

class ThrottledTree final : public OutputTree {
 public:
  explicit ThrottledTree(double bytes_per_second)
      : tree_(orvex::unace::MakeFileSystemOutputTree()), bytes_per_second_(bytes_per_second) {}
  OutputStatus MakeDirectories(const TreePlace& folder) override { return tree_->MakeDirectories(folder); }
  OutputStatus CreateTemporary(const TreePlace& folder, const std::string& temporary_name, const std::string& final_name,
                               std::unique_ptr<OutputFile>& out) override {
    std::unique_ptr<OutputFile> file;
    const OutputStatus status = tree_->CreateTemporary(folder, temporary_name, final_name, file);
    if (status == OutputStatus::Ok) out = std::make_unique<ThrottledFile>(std::move(file), bytes_per_second_);
    return status;
  }
  void StampDirectory(const TreePlace& folder, const orvex::unace::EntryStamp& stamp) override {
    tree_->StampDirectory(folder, stamp);
  }

 private:
  std::unique_ptr<OutputTree> tree_;
  double bytes_per_second_;
};

// Notes the time of every report, from the start of each entry.
class GapRecorder final : public orvex::unace::SessionCallbacks {
 public:
  bool OnVolume(const std::string&, int) override { return true; }
  bool OnData(std::span<const std::uint8_t>) override {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    ++reports_;
    return true;
  }
  void EntryStarts() { last_ = Clock::now(); }
  double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }
  int Reports() const { return reports_; }

 private:
  Clock::time_point last_ = Clock::now();
  Clock::duration longest_{};
  int reports_ = 0;
};

Bytes MakeArchive() {
  Bytes text;
  for (int i = 0; text.size() < (3u << 20); ++i) {
    const std::string line = "line " + std::to_string(i) + ": the installer writes to a slow destination\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  Bytes noise(3u << 20);
  std::uint32_t x = 12345;
  for (auto& b : noise) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  orvex::ace::MemoryVolumeTarget target;
  orvex::ace::WriterOptions options;
  orvex::ace::Writer writer(target, options);
  if (writer.AddFile("text.txt", std::span<const std::uint8_t>(text)) != orvex::ace::Result::Ok ||
      writer.AddFile("noise.bin", std::span<const std::uint8_t>(noise)) != orvex::ace::Result::Ok ||
      writer.Finish() != orvex::ace::Result::Ok) {
    std::exit(1);
  }
  return target.volumes.at(0);
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::current_path() / "report-gaps-work";
  const Bytes archive = MakeArchive();
  for (const double speed : {1e6, 250e3}) {
    fs::remove_all(work);
    fs::create_directories(work);
    GapRecorder gaps;
    std::unique_ptr<orvex::unace::ExtractSession> session;
    if (orvex::unace::ExtractSession::Open(std::make_unique<orvex::ace::MemoryVolumeSet>(std::vector<Bytes>{archive}),
                                           std::make_unique<ThrottledTree>(speed), &gaps, session) != 0) {
      return 1;
    }
    const Clock::time_point start = Clock::now();
    while (session->ReadHeader() == 0) {
      gaps.EntryStarts();
      if (session->Process(orvex::unace::Operation::Extract, work.string()) != 0) return 1;
    }
    std::printf("destination writing %4.0f KB/s: 6 MiB in %.1f s, %d reports, longest gap %.1f ms "
                "(one write piece takes %.1f ms)\n",
                speed / 1e3, std::chrono::duration<double>(Clock::now() - start).count(), gaps.Reports(),
                gaps.LongestMs(), 65536.0 / speed * 1e3);
  }
  fs::remove_all(work);
  return 0;
}
