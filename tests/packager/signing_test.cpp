// Signing what a release ships: the command template's words and placeholders, and whole runs
// with a stand-in signer (fake_signer.sh) that signs, fails, or makes something else than a
// signed copy. A failed signing leaves nothing behind.
#include "signing.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "../payload/minimal_pe.hpp"
#include "pack_error.hpp"
#include "pack_release.hpp"
#include "payload/certificate_table.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"
#include "release_fixture.hpp"

namespace orvex::pack {
namespace {

using namespace testing;
using orvex::testing::MinimalPe;

TEST(SignCommandTemplate, SplitsAtBlanksKeepsQuotedBlanksAndNothingElseIsSpecial) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"signtool sign /fd sha256 {file}", {"signtool", "sign", "/fd", "sha256", "{file}"}},
      {"  'C:\\Program Files\\Kits\\signtool.exe'  sign\t{file} ", {"C:\\Program Files\\Kits\\signtool.exe", "sign", "{file}"}},
      {"sign \"--name={description} (release)\" --in={file}", {"sign", "--name={description} (release)", "--in={file}"}},
      {"sign \"it's\" '\"quoted\"' {file}", {"sign", "it's", "\"quoted\"", "{file}"}},  // one kind in the other
      {"sign $HOME `id` *.exe {file};rm -rf / >x", {"sign", "$HOME", "`id`", "*.exe", "{file};rm", "-rf", "/", ">x"}},
      {"sign '' {file}", {"sign", "", "{file}"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandTemplate(c.text), c.words) << c.text;

  for (const char* bad : {"", "   ", "signtool sign", "sign 'unclosed {file}", "{file} sign"}) {
    EXPECT_THROW(SplitCommandTemplate(bad), PackError) << bad;
  }
}

TEST(SignCommandTemplate, PlaceholdersFillWordsWithoutSplittingThem) {
  const std::vector<std::string> words = {"sign", "--in={file}", "{description}", "{file}{file}", "{other}"};
  EXPECT_EQ(FillCommandTemplate(words, "/out dir/it's \"x\".exe", "A $B; C"),
            (std::vector<std::string>{"sign", "--in=/out dir/it's \"x\".exe", "A $B; C",
                                      "/out dir/it's \"x\".exe/out dir/it's \"x\".exe", "{other}"}));
}

TEST(SignCommandTemplate, OsslsigncodeIsToldTheKeyPasswordFileDescriptionAndTimestamp) {
  SigningOptions options;
  options.certificate = "c.pem";
  options.key = "k.pem";
  EXPECT_EQ(OsslsigncodeArguments(options, "/i", "/o", "G Setup"),
            (std::vector<std::string>{"osslsigncode", "sign", "-certs", "c.pem", "-key", "k.pem", "-h", "sha256", "-n",
                                      "G Setup", "-in", "/i", "-out", "/o"}));
  options.pass_file = "p.txt";
  options.timestamp_url = "http://tsa.example/";
  EXPECT_EQ(OsslsigncodeArguments(options, "/i", "/o", "G Setup"),
            (std::vector<std::string>{"osslsigncode", "sign", "-certs", "c.pem", "-key", "k.pem", "-readpass", "p.txt",
                                      "-h", "sha256", "-n", "G Setup", "-ts", "http://tsa.example/", "-in", "/i",
                                      "-out", "/o"}));
}

// The fixture's release with programs the certificate-table rules can read, a game name with
// characters a shell would act on, the stand-in signer in a folder with a blank in its name,
// and an output folder with one too.
struct SigningFixture : ReleaseFixture {
  fs::path signer = root / "signer tools" / "sign.sh";
  fs::path log = root / "signer tools" / "calls.log";
  PackOptions options;

  SigningFixture() {
    std::string body(reinterpret_cast<const char*>(FakeTemplate().data()), FakeTemplate().size());
    write(templ, MinimalPe(body));
    write(release / "UnInstall.exe", MinimalPe(std::string(600, 'u')));
    write(release / "setup.ini",
          BytesOf("[Release_Info]\r\nGame_Name=Demo's $HOME Game\r\nPublisher=Orvex\r\nDiskSpace=1 MB\r\n"
                  "ModAuth_1=A\r\nModAuth_2=B\r\nModAuth_3=C\r\nGameEXEFile=game.exe\r\n"));
    fs::create_directories(signer.parent_path());
    fs::copy_file(ORVEX_FAKE_SIGNER, signer);
    fs::permissions(signer, fs::perms::owner_all);
    output = root / "out dir";
    options.release_folder = release;
    options.template_exe = templ;
    options.output_folder = output;
    options.archive_name = "game";
  }
  void SignWith(const std::string& mode) {
    options.signing.command = "'" + signer.string() + "' " + mode + " '" + log.string() +
                              "' {file} \"--description={description}\" *";
  }
  // The stand-in signer's calls, each its arguments after the mode.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> calls;
    std::ifstream in(log);
    bool next_is_mode = false;
    for (std::string line; std::getline(in, line);) {
      if (line == "--") {
        calls.emplace_back();
        next_is_mode = true;
      } else if (next_is_mode) {
        next_is_mode = false;
      } else if (!calls.empty()) {
        calls.back().push_back(line);
      }
    }
    return calls;
  }
};

std::vector<std::uint8_t> PayloadOf(const std::vector<std::uint8_t>& setup) {
  const auto found = payload::LocateFields(setup);
  EXPECT_EQ(found.error, payload::LocateError::None);
  const auto field = [&](std::size_t at, payload::FieldSpec layout) {
    return *payload::ParseField(layout,
                                std::string_view(reinterpret_cast<const char*>(setup.data()) + at, layout.digits));
  };
  const std::uint32_t offset = field(found.positions.offset_digits, payload::kOffsetField);
  const std::uint32_t length = field(found.positions.length_digits, payload::kLengthField);
  return {setup.begin() + offset, setup.begin() + offset + length};
}

TEST(PackSigning, SignsTheUninstallerBeforeThePayloadAndSetupExeAfterIt) {
  SigningFixture f;
  f.SignWith("sign");
  const PackReport report = PackRelease(f.options);
  EXPECT_EQ(report.signed_files, (std::vector<std::string>{"UnInstall.exe", "setup.exe"}));

  // Each file once, every word whole: the file an absolute path, the description naming the
  // game exactly, the '*' not expanded.
  const auto calls = f.Calls();
  ASSERT_EQ(calls.size(), 2u);
  const char* const files[] = {"UnInstall.exe", "setup.exe"};
  const char* const descriptions[] = {"Demo's $HOME Game Uninstall", "Demo's $HOME Game Setup"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(calls[i].size(), 4u);
    EXPECT_EQ(calls[i][0], f.log.string());
    const fs::path signed_file = calls[i][1];
    EXPECT_TRUE(signed_file.is_absolute()) << signed_file;
    EXPECT_EQ(fs::weakly_canonical(signed_file.parent_path()), fs::weakly_canonical(f.output));
    EXPECT_TRUE(signed_file.filename().string().ends_with(files[i])) << signed_file;
    EXPECT_EQ(calls[i][2], std::string("--description=") + descriptions[i]);
    EXPECT_EQ(calls[i][3], "*");
  }

  // setup.exe: image, payload, the table right after it; the uninstaller inside it signed.
  const std::vector<std::uint8_t> setup = read(f.output / "setup.exe");
  const payload::CertificateTable table = payload::FindCertificateTable(setup);
  ASSERT_EQ(table.state, payload::CertificateState::Present) << table.problem;
  EXPECT_EQ(table.offset, (report.image_size + report.payload_length + 7) / 8 * 8);
  EXPECT_EQ(payload::TableStartProblem(setup, table, report.image_size + report.payload_length, "the payload"), "");
  const std::vector<std::uint8_t> uninstaller_source = read(f.release / "UnInstall.exe");
  bool found = false;
  for (const ArchivedEntry& entry : ReadArchive({PayloadOf(setup)})) {
    if (entry.name != "UnInstall.exe") continue;
    found = true;
    EXPECT_EQ(payload::SignedCopyProblem(uninstaller_source, entry.bytes), "");
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(read(f.release / "UnInstall.exe"), uninstaller_source) << "the release's own file is left as it was";
  EXPECT_TRUE(LeftoverTemporaries(f.output).empty());
}

TEST(PackSigning, AFailedOrFalseSigningStopsThePackagingAndLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void(SigningFixture&)> setup;
    PackErrorKind kind;
    const char* message_part;
  };
  const Case cases[] = {
      {"the signer fails", [](auto& f) { f.SignWith("fail"); }, PackErrorKind::SigningFailed,
       "signing UnInstall.exe: " },
      {"the signer fails on setup.exe only", [](auto& f) { f.SignWith("fail-setup"); }, PackErrorKind::SigningFailed,
       "signing setup.exe: "},
      {"the signer reports success but signs nothing", [](auto& f) { f.SignWith("nothing"); },
       PackErrorKind::SigningFailed, "reported success, but it carries no signature"},
      {"the signer changes a byte before its signature", [](auto& f) { f.SignWith("tamper"); },
       PackErrorKind::SigningFailed, "changed byte 400"},
      {"the signer is missing",
       [](auto& f) { f.options.signing.command = "'" + (f.root / "no-signer").string() + "' {file}"; },
       PackErrorKind::MissingInput, "no-signer of --sign-command was not found"},
      {"the key is missing",
       [](auto& f) {
         f.options.signing.certificate = f.templ;
         f.options.signing.key = f.root / "missing.key";
       },
       PackErrorKind::MissingInput, "missing.key does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SigningFixture f;
    c.setup(f);
    try {
      PackRelease(f.options);
      ADD_FAILURE() << "packaging succeeded";
    } catch (const PackError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(f.output)) << "the output folder the run created is removed with everything in it";
  }
  // The exit status is named.
  SigningFixture f;
  f.SignWith("fail");
  EXPECT_THROW(
      {
        try {
          PackRelease(f.options);
        } catch (const PackError& error) {
          EXPECT_NE(std::string(error.what()).find("failed (exit status 3)"), std::string::npos) << error.what();
          throw;
        }
      },
      PackError);
}

TEST(PackSigning, WithoutOsslsigncodeOnPathTheMessageSaysWhatToDo) {
  SigningFixture f;
  f.options.signing.certificate = f.templ;
  f.options.signing.key = f.templ;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (f.root / "signer tools").c_str(), 1);
  try {
    PackRelease(f.options);
    ADD_FAILURE() << "packaging succeeded";
  } catch (const PackError& error) {
    EXPECT_EQ(error.kind(), PackErrorKind::MissingInput);
    EXPECT_NE(std::string(error.what()).find("osslsigncode was not found on PATH: install it"), std::string::npos)
        << error.what();
  }
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(fs::exists(f.output));
}

TEST(PackSigning, ASignedSetupExeUsedAsTemplateLosesItsSignatureUnlessItIsDamaged) {
  SigningFixture f;
  f.SignWith("sign");
  const PackReport first = PackRelease(f.options);
  const fs::path again = f.root / "again";
  PackOptions unsigned_run = f.options;
  unsigned_run.signing = {};
  unsigned_run.template_exe = f.output / "setup.exe";
  unsigned_run.output_folder = again;
  const PackReport second = PackRelease(unsigned_run);
  EXPECT_EQ(second.image_size, first.image_size);
  const auto notes = ::testing::PrintToString(second.notes);
  EXPECT_NE(notes.find("was signed: its signature is dropped"), std::string::npos) << notes;
  const std::vector<std::uint8_t> setup = read(again / "setup.exe");
  EXPECT_EQ(payload::FindCertificateTable(setup).state, payload::CertificateState::Absent);
  EXPECT_EQ(setup.size(), second.image_size + second.payload_length);

  // A template whose table was cut short cannot be taken back safely.
  std::vector<std::uint8_t> cut = read(f.output / "setup.exe");
  cut.resize(cut.size() - 3);
  write(f.root / "cut.exe", cut);
  unsigned_run.template_exe = f.root / "cut.exe";
  try {
    PackRelease(unsigned_run);
    ADD_FAILURE() << "packaged with a damaged template";
  } catch (const PackError& error) {
    EXPECT_EQ(error.kind(), PackErrorKind::BadTemplate);
    EXPECT_NE(std::string(error.what()).find("carries a damaged signature: the certificate table of 16 bytes at"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace orvex::pack
