/*
 * Turns command-line words into a mapping from drive letters to folders, and writes such a mapping
 * back out as words. The parser gathers the base folder and the single mappings separately and
 * joins them only after the last word, so --drives and --drive may come in either order. Lookup
 * prefers a mapped folder and otherwise appends the letter to the base.
 */
#include "datadisk/drives.hpp"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace datadisk {

namespace {
std::string absolute(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(folder, ec);
  // Normalising works on the text alone: /d/x/../B becomes /d/B without a look at the disk. On an
  // error the folder comes back as given.
  return ec ? folder : p.lexically_normal().string();
}
}  // namespace

bool is_drive_letter(char c) { return c >= 'A' && c <= 'D'; }

std::string Drives::folder(char letter) const {
  auto it = mapped_.find(letter);
  if (it != mapped_.end()) return it->second;
  return (std::filesystem::path(base_) / std::string(1, letter)).string();
}

std::string Drives::path(char letter, const std::string& file) const {
  // A name without a usable drive letter names no folder at all.
  if (!is_drive_letter(letter)) return "";
  return (std::filesystem::path(folder(letter)) / file).string();
}

std::vector<std::string> Drives::as_arguments() const {
  std::vector<std::string> out{"--drives", absolute(base_)};
  // The map is ordered by letter, so equal mappings give equal argument lists whatever order they
  // were entered in.
  for (const auto& [letter, folder] : mapped_) {
    out.push_back("--drive");
    out.push_back(std::string(1, letter) + "=" + absolute(folder));
  }
  return out;
}

std::optional<std::pair<char, std::string>> drive_mapping(const std::string& value) {
  // "A=" has only two characters and is refused here, so an accepted mapping has a folder of at
  // least one character.
  if (value.size() < 3 || value[1] != '=') return std::nullopt;
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  if (!is_drive_letter(letter)) return std::nullopt;
  return std::pair{letter, value.substr(2)};
}

CommandLine parse_command_line(const std::vector<std::string>& args, const std::string& default_base) {
  CommandLine cl;
  std::string base = default_base;
  std::map<char, std::string> mapped;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::optional<std::string> joined;  // --drives=DIR, --drive=X=DIR
    // Only the first '=' splits, so --drive=c=/x becomes --drive with the value c=/x.
    if (std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      joined = a.substr(eq + 1);
      a.resize(eq);
    }
    if (joined && a != "--drives" && a != "--drive") {
      // Every error returns before the drives are set, so a caller must look at error before using
      // them.
      cl.error = a + " takes no value";
      return cl;
    }
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--drives" || a == "--drive") {
      if (!joined && i + 1 >= args.size()) {
        cl.error = a + " needs a value";
        return cl;
      }
      // The increment consumes the next word as the value, even when it begins with a dash.
      const std::string v = joined ? *joined : args[++i];
      if (a == "--drives") {
        base = v;
        cl.drives_given = true;
      } else {
        std::optional<std::pair<char, std::string>> mapping = drive_mapping(v);
        if (!mapping) {
          cl.error = "--drive takes X=DIR with X one of A, B, C, D: " + v;
          return cl;
        }
        // A later mapping for the same letter replaces the earlier one.
        mapped[mapping->first] = mapping->second;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" fails the size test and counts as positional.
      cl.error = "unknown option " + a;
      return cl;
    } else {
      cl.positional.push_back(a);
    }
  }
  cl.drives = Drives(base);
  for (auto& [letter, folder] : mapped) cl.drives.map(letter, folder);
  return cl;
}

std::string default_drives_folder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative XDG_DATA_HOME falls through to HOME.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/pennywort";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/pennywort";
}

}  // namespace datadisk
