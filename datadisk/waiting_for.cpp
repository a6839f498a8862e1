/*
 * Picks one cause by testing from the broadest to the narrowest: folder, journal, missing file,
 * then the disk as a whole. Each answer ends with the error's message, or its number when it has
 * none.
 */
#include "datadisk/waiting_for.hpp"

#include <filesystem>

#include "datadisk/disk_error.hpp"
#include "datadisk/error_messages.hpp"
#include "datadisk/file_names.hpp"

namespace fs = std::filesystem;

namespace datadisk {

std::string waiting_for(const std::string& folder, int code, std::span<const std::string> files) {
  std::optional<std::string> message = error_message_for(code);
  std::string why = " (" + (message ? *message : "error " + std::to_string(code)) + ")";
  std::error_code ec;
  fs::path where(folder);
  if (code == error::disk_not_ready || !fs::is_directory(where, ec)) return "the folder " + folder + why;
  // symlink_status does not follow links, so a journal that is a dangling link still counts as
  // present.
  if (fs::exists(fs::symlink_status(where / file::journal, ec)))
    return "the journal " + (where / file::journal).string() + " to be applied" + why;
  // If every file is there after all, control falls through to the general answer.
  if (code == error::file_not_found)
    for (const std::string& f : files)
      if (!fs::exists(where / f, ec)) return "the file " + (where / f).string() + why;
  return "the disk in " + folder + why;
}

}  // namespace datadisk
