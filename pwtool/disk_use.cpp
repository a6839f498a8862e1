/*
 * Resolves a typed word to a folder, checks that it is there, and manages a lock that the command
 * may hold on it. lock_ carries the handle from take_lock to release, a negative value meaning
 * none. commit and recover give the lock up before they write, and do not take it again; the
 * destructor gives up what is left.
 */
#include "pwtool/disk_use.hpp"

#include <cerrno>
#include <cstring>

namespace pwtool {

namespace {

std::string resolve(ToolContext& ctx, const std::string& word) {
  std::string error;
  std::string folder = ctx.disk_folder(word, error);
  if (!error.empty()) throw ToolError{error};
  return folder;
}

}  // namespace

DiskUse::DiskUse(ToolContext& ctx, const std::string& word)
    : ctx_(ctx), word_(word), folder_(resolve(ctx, word)), disk_(ctx.file_ops, folder_, 0) {
  int status = folder_.empty() ? -ENOENT : ctx.file_ops.folder_status(folder_);
  if (status == -ENOENT) throw ToolError{word + ": no such folder"};
  if (status == -ENOTDIR) throw ToolError{word + ": not a folder"};
  if (status != 0) throw ToolError{word + ": " + std::strerror(-status)};
}

DiskUse::~DiskUse() { release(); }

void DiskUse::take_lock() {
  // The answer is a handle of 0 or more, or a negated errno; lock_ is set only on success.
  int handle = ctx_.file_ops.try_lock(folder_);
  if (handle == -EWOULDBLOCK) throw ToolError{word_ + ": the disk is in use by another program"};
  if (handle == -EACCES || handle == -EPERM) throw ToolError{word_ + ": no permission to read the folder"};
  if (handle < 0) throw ToolError{word_ + ": " + std::strerror(-handle)};
  lock_ = handle;
}

// Resetting lock_ makes a second call do nothing, as when the destructor follows a commit.
void DiskUse::release() {
  if (lock_ >= 0) ctx_.file_ops.unlock(lock_);
  lock_ = -1;
}

// Each write takes the disk's lock for itself; the command's own lock must
// give way to it first.
void DiskUse::commit(const datadisk::Batch& batch, int reference) {
  release();
  disk_.commit(batch, reference);
}

void DiskUse::recover(int reference) {
  release();
  disk_.recover(reference);
}

}  // namespace pwtool
