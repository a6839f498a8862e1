#pragma once
#include <span>
#include <string>

namespace datadisk {

// In words, what a prompt that comes back after error `code` on the disk in
// `folder` waits for: the folder itself, the first of `files` missing there,
// or a journal left there that could not be applied.
std::string waiting_for(const std::string& folder, int code, std::span<const std::string> files);

}  // namespace datadisk
