#pragma once
#include <string>
#include <vector>

#include "pwtool/statements/statement_reader.hpp"

namespace pwtool {

// What a ZIP archive of statements may hold: so much and no more is read,
// whatever its own directory claims.
constexpr std::size_t largest_zip_member = 64u << 20;
constexpr std::size_t largest_zip_total = 256u << 20;
constexpr std::size_t most_zip_members = 10000;

// Whether the bytes are a ZIP archive (a local file header first).
bool is_zip_archive(const std::string& bytes);

// The CAMT statements of a ZIP archive at `path`, one for each member in
// the archive's order, each named "archive.zip:member". Refuses an
// encrypted member, an archive inside the archive, a member of another form
// and the limits above passed; folders are read past.
std::vector<Statement> read_zip_statements(const std::string& bytes, const std::string& path,
                                           const StatementLayout& layout);

}  // namespace pwtool
