/*
 * Gives tests a throwaway folder and a way to run shell commands and see what they wrote.
 * run_program sends both streams to files in a TempFolder of its own and reads them back before
 * that folder is removed on return.
 */
#include "pwtool/export/program_run_test_support.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pwtool_testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "pwtool-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::string file = (path / name).string();
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool have_program(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

ProgramRun run_program(const std::string& command_line) {
  TempFolder streams;
  std::string out = (streams.path / "out").string(), err = (streams.path / "err").string();
  int raw = std::system((command_line + " >'" + out + "' 2>'" + err + "'").c_str());
  // A shell that did not exit normally has no exit status and counts as 128.
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
  return {status, streams.read("out"), streams.read("err")};
}

}  // namespace pwtool_testing
