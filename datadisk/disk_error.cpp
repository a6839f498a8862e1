/*
 * Sorts errno values into the error scheme's numbers with one switch; a value without a case
 * becomes 57.
 */
#include "datadisk/disk_error.hpp"

#include <cerrno>

namespace datadisk {

int error_code_for(int os_error, Access access) {
  switch (os_error) {
    case ENOTDIR:
    case ENOMEDIUM:
      return error::disk_not_ready;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::disk_full;
    case EROFS:
      return error::disk_write_protect;
    case EACCES:
    case EPERM:
      return access == Access::Write ? error::disk_write_protect : error::permission_denied;
    case EBADMSG:
    case EUCLEAN:
      return error::disk_media;
    case ENODEV:
    case ENXIO:
    // A non-blocking flock fails with this while another open descriptor holds the lock, hence 68.
    case EWOULDBLOCK:
      return error::device_unavailable;
    case ETIMEDOUT:
      return error::device_timeout;
    default:
      return error::device_io;
  }
}

}  // namespace datadisk
