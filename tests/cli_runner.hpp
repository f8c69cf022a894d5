// Runs velldoc-cli as a user runs it, in a temporary folder of its own, and keeps what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temporary_folder.hpp"

namespace velldoc {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string Quoted(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class CliTest : public testing::Test {
 protected:
  CliResult Run(const std::vector<std::string>& arguments) {
    std::string command = Quoted(VELLDOC_CLI_PATH);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const auto out = folder_.path() / "stdout.txt";
    const auto err = folder_.path() / "stderr.txt";
    // A run that hangs (on a FIFO, say) is stopped, and fails the test, instead of the whole suite.
    command = "timeout 60 " + command + " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TemporaryFolder::Read(out), TemporaryFolder::Read(err)};
  }
  // The same with standard input from the file input.
  CliResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
    std::string command = Quoted(VELLDOC_CLI_PATH);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const auto out = folder_.path() / "stdout.txt";
    const auto err = folder_.path() / "stderr.txt";
    command = "timeout 60 " + command + " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " <" +
              Quoted(input);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TemporaryFolder::Read(out), TemporaryFolder::Read(err)};
  }
  // What a shell command prints on standard output.
  std::string RunShell(const std::string& command) {
    const auto out = folder_.path() / "shell.txt";
    [[maybe_unused]] const int status = std::system((command + " >" + Quoted(out.string())).c_str());
    return TemporaryFolder::Read(out);
  }
  std::string Document(const std::string& name, const std::string& bytes) { return folder_.Write(name, bytes).string(); }
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  TemporaryFolder folder_;
};

}  // namespace velldoc
