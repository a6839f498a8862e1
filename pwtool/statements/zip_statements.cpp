/*
 * Unpacks a ZIP archive held in memory and reads each member that is not a folder as a CAMT
 * statement. A member passes its checks in order: the directory entry, the bytes as they are
 * unpacked, then the form of the content; only then is it parsed. The first member that fails
 * refuses the whole archive, so a caller gets all the statements or none. Sizes are counted on the
 * unpacked bytes, with the directory's claim used just to refuse early.
 */
#include "pwtool/statements/zip_statements.hpp"

#include <zip.h>

#include <memory>

#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/statement_forms.hpp"

namespace pwtool {

namespace {

// Discarding closes the archive without writing anything back, and releases the source it was
// opened from.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Whole MiB, rounded down: 67108864 gives "64 MiB".
std::string megabytes(std::size_t n) { return std::to_string(n >> 20) + " MiB"; }

}  // namespace

// An archive with no members starts with its end record instead, so it does not count as one here.
bool is_zip_archive(const std::string& bytes) { return bytes.rfind("PK\x03\x04", 0) == 0; }

std::vector<Statement> read_zip_statements(const std::string& bytes, const std::string& path,
                                           const StatementLayout& layout) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip reads straight from `bytes`, which must stay
  // unchanged while the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  std::unique_ptr<zip_t, ArchiveCloser> archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error)
                                                       : nullptr);
  if (!archive) {
    // The archive owns the source once it is open; after a failed open it is still to be freed
    // here.
    if (source) zip_source_free(source);
    // Copied before zip_error_fini, because the text belongs to `error`.
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ToolError{path + ": a damaged ZIP archive (" + why + ")"};
  }
  zip_error_fini(&error);
  zip_int64_t members = zip_get_num_entries(archive.get(), 0);
  if (members < 0 || static_cast<std::size_t>(members) > most_zip_members)
    throw ToolError{path + ": a ZIP archive of more than " + std::to_string(most_zip_members) + " members"};
  std::vector<Statement> out;
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < members; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name)
      throw ToolError{path + ": member " + std::to_string(i + 1) + " of the ZIP archive cannot be read"};
    std::string name = st.name, where = path + ":" + name;
    if (!name.empty() && name.back() == '/') continue;  // a folder
    // `valid` says which fields libzip filled in; the others mean nothing and are not tested.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      throw ToolError{where + ": an encrypted member, which it does not read: unpack the archive yourself"};
    if ((st.valid & ZIP_STAT_SIZE) && st.size > largest_zip_member)
      throw ToolError{where + ": a member larger than " + megabytes(largest_zip_member)};
    // Declared inside the loop, so each member is closed before the next is opened and before the
    // archive goes.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file)
      throw ToolError{where + ": cannot be read from the ZIP archive (" +
                      zip_error_strerror(zip_get_error(archive.get())) + ")"};
    // Read to one byte past the limit: a member whose directory entry
    // understates it is caught all the same.
    std::string member;
    char buffer[1 << 16];
    for (;;) {
      zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
      if (n < 0)
        throw ToolError{where + ": damaged in the ZIP archive (" + zip_error_strerror(zip_file_get_error(file.get())) +
                        ")"};
      if (n == 0) break;
      member.append(buffer, static_cast<std::size_t>(n));
      // Tested after each piece, so no more than one 64 KiB buffer is held beyond the limit.
      if (member.size() > largest_zip_member)
        throw ToolError{where + ": a member larger than " + megabytes(largest_zip_member)};
      // `total` covers the members before this one. Four members of 64 MiB make exactly 256 MiB
      // and pass; the first byte of a fifth is refused.
      if (total + member.size() > largest_zip_total)
        throw ToolError{path + ": the ZIP archive's members hold more than " + megabytes(largest_zip_total)};
    }
    total += member.size();
    // Asked before the form is looked up, so that a nested archive gets this message and not one
    // about an unfit form.
    if (is_zip_archive(member))
      throw ToolError{where + ": a ZIP archive inside the archive, which it does not open: unpack it first"};
    const StatementForm& form = statement_form(member, where);
    if (form.kind != StatementKind::Camt)
      throw ToolError{where + ": not a CAMT statement; a ZIP archive is read for its CAMT.052, .053 and .054 files"};
    // The content is moved away here, so `member` must not be used after this.
    out.push_back(form.read(std::move(member), where, layout));
  }
  if (out.empty()) throw ToolError{path + ": the ZIP archive holds no statement"};
  return out;
}

}  // namespace pwtool
