#include "pwtool/disk/steady_read.hpp"

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"

namespace pwtool {

namespace {

constexpr int ref_steady = 9050;
constexpr int save_wait_ms = 1000;

std::string holder_of(NamedDisk& hold) {
  std::string holder = hold.disk().holder(ref_steady);
  return holder.empty() ? "another program" : holder;
}

}  // namespace

DiskPicture picture_of(NamedDisk& hold) {
  // The journal first: a save in progress shows there.
  DiskPicture picture = {hold.disk().file_status(datadisk::file::journal, ref_steady)};
  for (const std::string& name : datadisk::file::data_disk_files)
    picture.push_back(hold.disk().file_status(name, ref_steady));
  for (const std::string& name : datadisk::file::checkbook_files)
    picture.push_back(hold.disk().file_status(name, ref_steady));
  return picture;
}

bool wait_out_save(NamedDisk& hold, const DiskPicture& now) {
  // A journal nobody holds is a save cut short: the read itself refuses it.
  if (!now.front().exists || hold.disk().holder(ref_steady).empty()) return false;
  if (!hold.disk().wait_until_gone(datadisk::file::journal, save_wait_ms, ref_steady))
    throw datadisk::DiskError(
        datadisk::error::device_unavailable, ref_steady,
        hold.folder() + ": a save by " + holder_of(hold) + " has not finished within a second");
  return true;
}

void refuse_moving_disk(NamedDisk& hold) {
  throw datadisk::DiskError(datadisk::error::device_unavailable, ref_steady,
                            hold.folder() + " changed each time it was read (" +
                                std::to_string(steady_read_attempts) + " times); it is in use by " +
                                holder_of(hold));
}

}  // namespace pwtool
