/*
 * Turns a disk argument into a folder path; the --drive options are read first, so a malformed one
 * is an error even for a plain path.
 */
#include "pwtool/disk/tool_context.hpp"

#include <cctype>

namespace pwtool {

std::string ToolContext::disk_folder(const std::string& word, std::string& error) const {
  datadisk::Drives drives(drives_folder);
  for (const std::string& map : drive_maps) {
    std::optional<std::pair<char, std::string>> mapping = datadisk::drive_mapping(map);
    if (!mapping) {
      error = "--drive wants X=DIR with a drive letter A to D, not \"" + map + "\"";
      return "";
    }
    drives.map(mapping->first, mapping->second);
  }
  bool letter_form = word.size() == 1 || (word.size() == 2 && word[1] == ':');
  // An empty word gives letter 0 and comes back unchanged; toupper needs the cast for bytes above
  // 127 where char is signed.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word.empty() ? 0 : word[0])));
  if (letter_form && datadisk::is_drive_letter(letter)) return drives.folder(letter);
  return word;
}

}  // namespace pwtool
