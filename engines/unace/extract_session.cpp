#include "extract_session.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "data_reports.hpp"
#include "temporary_name.hpp"

namespace orvex::unace {
namespace {

using ace::Result;

int OpenCode(Result result) {
  switch (result) {
    case Result::Ok: return code::kOpened;
    case Result::MissingVolume: return code::kNotFound;
    case Result::OpenError: return code::kCannotOpen;
    case Result::ReadError:
    case Result::Truncated: return code::kCannotRead;
    case Result::BadHeader:
    case Result::BadVolume: return code::kBrokenHeader;
    case Result::OutOfMemory: return code::kNoMemory;
    default: return code::kNotAce;
  }
}

int ReadCode(Result result) {
  switch (result) {
    case Result::Ok: return code::kNextEntry;
    case Result::EndOfArchive: return code::kEndOfArchive;
    case Result::MissingVolume:
    case Result::OpenError: return code::kNoVolume;
    case Result::ReadError:
    case Result::Truncated: return code::kReadError;
    case Result::Cancelled: return code::kStopped;
    case Result::OutOfMemory: return code::kNoMemory;
    default: return code::kBrokenHeader;
  }
}

int ProcessCode(Result result) {
  switch (result) {
    case Result::Ok: return code::kOk;
    case Result::DiskFull: return code::kDiskFull;
    case Result::WriteError: return code::kWriteError;
    case Result::MissingVolume:
    case Result::OpenError: return code::kCannotCreate;
    case Result::ReadError:
    case Result::Truncated: return code::kReadError;
    case Result::Encrypted: return code::kEncrypted;
    case Result::Unsupported: return code::kNotAceData;
    case Result::Cancelled: return code::kStopped;
    case Result::OutOfMemory: return code::kNoMemory;
    case Result::InvalidArgument: return code::kBadHandle;
    default: return code::kCrcError;  // CrcMismatch, CorruptData, SolidBroken, BadHeader, BadVolume
  }
}

int OutputCode(OutputStatus status) {
  switch (status) {
    case OutputStatus::Ok: return code::kOk;
    case OutputStatus::CannotCreate: return code::kCannotCreate;
    case OutputStatus::DiskFull: return code::kDiskFull;
    case OutputStatus::WriteError: return code::kWriteError;
    case OutputStatus::CannotReplace: return code::kCannotOverwrite;
    case OutputStatus::PassesLink: return code::kCannotCreate;  // as a name leading outside
    case OutputStatus::NameTaken: return code::kCannotCreate;
  }
  return code::kWriteError;
}

std::string FoldedAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> FileKey(const TreePlace& folder, const std::string& name) {
  std::vector<std::string> key;
  key.reserve(folder.below.size() + 2);
  key.push_back(folder.destination);
  for (const std::string& part : folder.below) key.push_back(FoldedAscii(part));
  key.push_back(FoldedAscii(name));
  return key;
}

// True when the first volume carries the ACE signature where a main header at its start has
// it: the reader found no valid header, so that one is damaged rather than absent.
bool StartsWithSignature(ace::VolumeSet& volumes) {
  std::unique_ptr<ace::VolumeFile> file;
  if (volumes.Open(0, file) != Result::Ok) return false;
  std::uint8_t bytes[7] = {};
  std::size_t got = 0;
  if (file->ReadAt(7, bytes, got) != Result::Ok || got != sizeof bytes) return false;
  return std::memcmp(bytes, "**ACE**", sizeof bytes) == 0;
}

}  // namespace

// Forwards the reader's volume events to the caller. The first volume is opened inside Open,
// where no callback may run; its announcement waits for the first ReadHeader.
class ExtractSession::Observer final : public ace::VolumeObserver {
 public:
  explicit Observer(SessionCallbacks* callbacks) : callbacks_(callbacks) {}

  bool OnVolume(ace::VolumeEvent event, unsigned /*index*/, const std::string& path) override {
    const int mode = event == ace::VolumeEvent::Starting ? 1 : 0;
    if (holding_) {
      held_.push_back({path, mode});
      return true;
    }
    const bool go_on = callbacks_ == nullptr || callbacks_->OnVolume(path, mode);
    stopped_ = stopped_ || !go_on;
    return go_on;
  }
  // Whether the caller's answer to a volume event was to stop.
  bool Stopped() const { return stopped_; }

  void Hold() { holding_ = true; }
  // Delivers what was held back; false when the caller asked to stop.
  bool Release() {
    holding_ = false;
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (const Held& h : held) {
      if (callbacks_ != nullptr && !callbacks_->OnVolume(h.path, h.mode)) {
        stopped_ = true;
        return false;
      }
    }
    return true;
  }

 private:
  struct Held {
    std::string path;
    int mode;
  };
  SessionCallbacks* callbacks_;
  bool holding_ = false;
  bool stopped_ = false;
  std::vector<Held> held_;
};

// Receives decoded pieces and gathers them into data reports (data_reports.hpp): each report is
// written (extract) or only counted (test), then reported to the caller, who may stop.
class ExtractSession::DataSink final : public ace::ByteSink {
 public:
  DataSink(SessionCallbacks* callbacks, OutputFile* file, std::uint64_t entry_size, const Observer* observer)
      : reports_(
            [file](std::span<const std::uint8_t> piece) {
              if (file == nullptr) return Result::Ok;
              const OutputStatus status = file->Write(piece);
              if (status == OutputStatus::DiskFull) return Result::DiskFull;
              return status == OutputStatus::Ok ? Result::Ok : Result::WriteError;
            },
            [callbacks](std::span<const std::uint8_t> report) {
              if (callbacks != nullptr && !callbacks->OnData(report)) return Result::Cancelled;
              return Result::Ok;
            },
            entry_size),
        observer_(observer) {}

  Result Write(std::span<const std::uint8_t> data) override {
    try {
      const Result r = reports_.Add(data);
      failed_ = r != Result::Ok;
      return r;
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return Result::OutOfMemory;
    }
  }

  // What the entry's extraction comes to once the reader has returned `read`: the rest of the
  // data is written and reported first, as if it had been on its own (so a write failure there
  // comes before a damage the reader found at the end), unless writing already failed.
  Result Finish(Result read) {
    // After the volume callback asked to stop, nothing more is written or reported.
    if (failed_ || (observer_ != nullptr && observer_->Stopped())) return read;
    try {
      const Result r = reports_.Finish();
      return r != Result::Ok ? r : read;
    } catch (const std::bad_alloc&) {
      return Result::OutOfMemory;
    }
  }

 private:
  DataReports reports_;
  const Observer* observer_;
  bool failed_ = false;
};

ExtractSession::ExtractSession() = default;

ExtractSession::~ExtractSession() {
  try {
    StampDirectories();
  } catch (...) {
    // Out of memory while sorting: the directories keep the time of extraction.
  }
}

// Deepest first, as the trusted archivers finish directories: a parent is settled only after
// everything below it, so nothing done to it (its attributes) can stand in the way of a child.
void ExtractSession::StampDirectories() {
  std::vector<std::pair<std::pair<std::string, std::vector<std::string>>, EntryStamp>> order(directories_.begin(),
                                                                                          directories_.end());
  directories_.clear();
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first.second.size() > b.first.second.size(); });
  for (const auto& [place, stamp] : order) output_->StampDirectory({place.first, place.second}, stamp);
}

int ExtractSession::Open(std::unique_ptr<ace::VolumeSet> volumes, std::unique_ptr<OutputTree> output,
                         SessionCallbacks* callbacks, std::unique_ptr<ExtractSession>& out) {
  try {
    std::unique_ptr<ExtractSession> session(new ExtractSession());
    session->volumes_ = std::move(volumes);
    session->output_ = std::move(output);
    session->callbacks_ = callbacks;
    session->observer_ = std::make_unique<Observer>(callbacks);
    session->observer_->Hold();
    session->reader_ = std::make_unique<ace::Reader>(*session->volumes_, session->observer_.get());
    const Result opened = session->reader_->Open();
    int status = OpenCode(opened);
    if (opened == Result::NotAce && StartsWithSignature(*session->volumes_)) status = code::kBrokenHeader;
    if (status == code::kOpened) out = std::move(session);
    return status;
  } catch (const std::bad_alloc&) {
    return code::kNoMemory;
  }
}

int ExtractSession::ReadHeader() {
  entry_pending_ = false;
  // A stop asked for by the volume callback is final, as it is inside the reader.
  if (stopped_) return code::kStopped;
  if (!observer_->Release()) {
    stopped_ = true;
    return code::kStopped;
  }
  const Result result = reader_->NextEntry(entry_);
  entry_pending_ = result == Result::Ok;
  if (result == Result::EndOfArchive) StampDirectories();
  return ReadCode(result);
}

int ExtractSession::Process(Operation operation, const std::string& destination) {
  if (!entry_pending_) return code::kBadHandle;
  entry_pending_ = false;
  last_refusal_ = ace::NameVerdict::Safe;
  switch (operation) {
    case Operation::Skip: return ProcessCode(reader_->Skip());
    case Operation::Test: {
      if (entry_.is_encrypted) return code::kEncrypted;
      DataSink sink(callbacks_, nullptr, entry_.unpacked_size, observer_.get());
      return ProcessCode(sink.Finish(reader_->Extract(sink)));
    }
    case Operation::Extract: return Extract(destination);
  }
  return code::kBadConstant;
}

int ExtractSession::Extract(const std::string& destination) {
  const ace::SafeName name = ace::SafeNameOf(entry_.name);
  if (!name.ok()) {
    last_refusal_ = name.verdict;
    return code::kCannotCreate;
  }
  // Checked before anything is created: an encrypted entry leaves no trace.
  if (entry_.is_encrypted) return code::kEncrypted;

  TreePlace folder{destination.empty() ? std::string(".") : destination, name.components};
  if (!entry_.is_directory) folder.below.pop_back();
  const OutputStatus made = output_->MakeDirectories(folder);
  if (made == OutputStatus::PassesLink) last_refusal_ = ace::NameVerdict::PassesLink;
  if (made != OutputStatus::Ok) return OutputCode(made);
  NoteFolders(folder);
  if (!entry_.is_directory) return ExtractFile(folder, name.components.back());
  DataSink none(nullptr, nullptr, 0, nullptr);
  const int result = ProcessCode(reader_->Extract(none));
  if (result == code::kOk) directories_[{folder.destination, folder.below}] = Stamp();
  return result;
}

void ExtractSession::NoteFolders(const TreePlace& folder) {
  TreePlace parent{folder.destination, {}};
  for (const std::string& name : folder.below) {
    taken_names_.insert(FileKey(parent, name));
    parent.below.push_back(name);
  }
}

// The entry's `attempt`th usable temporary name: its names in turn, passing over the names this
// run has already given files and folders in the same folder.
std::string ExtractSession::TemporaryNameIn(const TreePlace& folder, const std::string& final_name,
                                            unsigned& attempt) const {
  for (;; ++attempt) {
    std::string temporary = TemporaryNameFor(final_name, attempt);
    if (taken_names_.count(FileKey(folder, temporary)) == 0) return temporary;
  }
}

int ExtractSession::ExtractFile(const TreePlace& folder, const std::string& final_name) {
  // A few of the entry's names are tried when something that must stay lies under one.
  constexpr unsigned kNamesTried = 8;
  std::unique_ptr<OutputFile> file;
  OutputStatus created = OutputStatus::NameTaken;
  for (unsigned attempt = 0; attempt < kNamesTried && created == OutputStatus::NameTaken; ++attempt) {
    created = output_->CreateTemporary(folder, TemporaryNameIn(folder, final_name, attempt), final_name, file);
  }
  if (created == OutputStatus::PassesLink) last_refusal_ = ace::NameVerdict::PassesLink;
  if (created != OutputStatus::Ok) return OutputCode(created);
  DataSink sink(callbacks_, file.get(), entry_.unpacked_size, observer_.get());
  const int extracted = ProcessCode(sink.Finish(reader_->Extract(sink)));
  // On any failure the temporary file is deleted with `file`; the final name is never touched.
  if (extracted != code::kOk) return extracted;
  const int committed = OutputCode(file->Commit(Stamp()));
  if (committed == code::kOk) taken_names_.insert(FileKey(folder, final_name));
  return committed;
}

}  // namespace orvex::unace
