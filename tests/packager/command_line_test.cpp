#include <gtest/gtest.h>

#include "command_line.hpp"
#include "pack_error.hpp"

namespace orvex::pack {
namespace {

const std::vector<std::string> kRequired = {"--release", "r", "--template", "t.exe",
                                            "--output", "o", "--name", "game"};

TEST(PackCommandLine, ReadsEveryOption) {
  auto args = kRequired;
  for (const char* extra : {"--game", "g", "--volume-size", "1440k", "--method", "1", "--solid", "no",
                            "--dictionary", "18", "-j", "3"}) {
    args.push_back(extra);
  }
  const CommandLine line = ParseCommandLine(args);
  EXPECT_FALSE(line.show_help);
  EXPECT_EQ(line.options.release_folder, "r");
  EXPECT_EQ(line.options.template_exe, "t.exe");
  EXPECT_EQ(line.options.output_folder, "o");
  EXPECT_EQ(line.options.archive_name, "game");
  EXPECT_EQ(line.options.game_folder, "g");
  EXPECT_EQ(line.options.volume_size, 1440u * 1024);
  EXPECT_EQ(line.options.method, 1);
  EXPECT_FALSE(line.options.solid);
  EXPECT_EQ(line.options.dictionary_bits, 18u);
  EXPECT_EQ(line.options.threads, 3u);
  // The defaults: the smallest release (strongest, solid, 4 MiB dictionary), one volume.
  const PackOptions defaults = ParseCommandLine(kRequired).options;
  EXPECT_EQ(defaults.volume_size, 0u);
  EXPECT_EQ(defaults.method, 5);
  EXPECT_TRUE(defaults.solid);
  EXPECT_EQ(defaults.dictionary_bits, 22u);
  EXPECT_EQ(defaults.threads, 0u) << "one per processor";
}

TEST(PackCommandLine, TakesTheTwoFoldersAsArgumentsAndTheRestFromDefaults) {
  const CommandLine line = ParseCommandLine({"my release", "out"});
  EXPECT_FALSE(line.init);
  EXPECT_EQ(line.options.release_folder, "my release");
  EXPECT_EQ(line.options.output_folder, "out");
  EXPECT_TRUE(line.options.template_exe.empty());  // the kit's
  EXPECT_TRUE(line.options.archive_name.empty());  // from the release folder's name
  EXPECT_EQ(ParseCommandLine({"--output", "o", "r"}).options.release_folder, "r");

  const CommandLine init = ParseCommandLine({"init", "new release", "--kit", "k"});
  EXPECT_TRUE(init.init);
  EXPECT_EQ(init.init_folder, "new release");
  EXPECT_EQ(init.options.kit_folder, "k");
}

TEST(PackCommandLine, HelpWinsOverEverythingElse) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).show_help);
  EXPECT_TRUE(ParseCommandLine({"--name", "x", "-h"}).show_help);
  EXPECT_NE(std::string(kUsage).find("--volume-size"), std::string::npos);
}

TEST(PackCommandLine, RefusesIncompleteOrUnknownArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--release", "r", "--template", "t"},  // no output folder
      {"--release"},                          // no value
      {"--relase", "r"},
      {"stray"},                              // a release folder, but no output folder
      {"r", "o", "third"},
      {"init"},
      {"init", "a", "b"},
  };
  for (const auto& args : bad) {
    try {
      ParseCommandLine(args);
      ADD_FAILURE() << "accepted " << args.size() << " arguments";
    } catch (const PackError& error) {
      EXPECT_EQ(error.kind(), PackErrorKind::BadArguments);
    }
  }
  const std::pair<const char*, const char*> bad_values[] = {
      {"--volume-size", "1000"}, {"--volume-size", "2048M"}, {"--volume-size", "x"},
      {"--method", "2"},         {"--method", "m5"},         {"--solid", "1"},
      {"--dictionary", "9"},     {"--dictionary", "23"},     {"--dictionary", "4M"},
      {"--jobs", "0"},           {"-j", "x"},                {"--jobs", "257"}};
  for (const auto& [option, value] : bad_values) {
    auto args = kRequired;
    args.insert(args.end(), {option, value});
    EXPECT_THROW(ParseCommandLine(args), PackError) << option << " " << value;
  }
  auto largest = kRequired;
  largest.insert(largest.end(), {"--volume-size", "2047M"});
  EXPECT_EQ(ParseCommandLine(largest).options.volume_size, 2047ull * 1024 * 1024);
}

TEST(PackCommandLine, SigningTakesACertificateAndKeyOrACommandTemplate) {
  auto args = kRequired;
  args.insert(args.end(), {"--sign", "--sign-cert", "c.pem", "--sign-key", "k.pem", "--sign-pass-file", "p.txt",
                           "--timestamp", "https://tsa.example/"});
  const SigningOptions with_key = ParseCommandLine(args).options.signing;
  EXPECT_TRUE(with_key.enabled());
  EXPECT_EQ(with_key.certificate, "c.pem");
  EXPECT_EQ(with_key.key, "k.pem");
  EXPECT_EQ(with_key.pass_file, "p.txt");
  EXPECT_EQ(with_key.timestamp_url, "https://tsa.example/");
  args = kRequired;
  args.insert(args.end(), {"--sign-command", "signer --in {file}"});
  EXPECT_EQ(ParseCommandLine(args).options.signing.command, "signer --in {file}");
  EXPECT_FALSE(ParseCommandLine(kRequired).options.signing.enabled());

  struct Bad {
    std::vector<std::string> extra;
    const char* message_part;
  };
  const Bad bad[] = {
      {{"--sign"}, "--sign needs --sign-cert and --sign-key, or --sign-command"},
      {{"--sign-cert", "c.pem"}, "--sign-cert needs --sign-key"},
      {{"--sign-key", "k.pem"}, "--sign-key needs --sign-cert"},
      {{"--sign-pass-file", "p.txt"}, "--sign-pass-file goes with --sign-cert"},
      {{"--sign-command", "s {file}", "--timestamp", "http://t/"}, "--timestamp goes with --sign-cert"},
      {{"--sign-cert", "c", "--sign-key", "k", "--sign-command", "s {file}"}, "not both"},
      {{"--sign-cert", "c", "--sign-key", "k", "--timestamp", "tsa.example"}, "is not an http:// or https://"},
      {{"--sign-command", "signer --in file.exe"}, "has no {file}"},
      {{"--sign-command", "signer '{file}"}, "is not closed"},
  };
  for (const Bad& b : bad) {
    auto line = kRequired;
    line.insert(line.end(), b.extra.begin(), b.extra.end());
    try {
      ParseCommandLine(line);
      ADD_FAILURE() << "accepted " << b.message_part;
    } catch (const PackError& error) {
      EXPECT_EQ(error.kind(), PackErrorKind::BadArguments);
      EXPECT_NE(std::string(error.what()).find(b.message_part), std::string::npos) << error.what();
    }
  }
}

TEST(PackCommandLine, SizesTakeBytesKibibytesOrMebibytes) {
  EXPECT_EQ(ParseSize("1474560"), 1474560u);
  EXPECT_EQ(ParseSize("64k"), 65536u);
  EXPECT_EQ(ParseSize("2M"), 2u * 1024 * 1024);
  for (const char* bad : {"", "k", "1.5M", "-5", "10 k", "3G", "99999999999999"}) {
    EXPECT_FALSE(ParseSize(bad)) << bad;
  }
}

}  // namespace
}  // namespace orvex::pack
