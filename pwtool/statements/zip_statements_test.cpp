// ZIP archives of CAMT files, as banks deliver them, written here with
// libzip.
#include <gtest/gtest.h>
#include <zip.h>

#include <list>

#include "support/checkbook_workspace.hpp"
#include "support/statement_expectations.hpp"
#include "pwtool/statements/zip_statements.hpp"

using namespace pwtool;
using checkbook_testing::Workspace;
using statement_testing::refusal;

namespace {

// One entry for zip_of to write. A name ending in "/" makes a folder, and its `bytes` are ignored.
struct Member {
  std::string name, bytes;
  bool encrypted = false;
};

// Writes an archive into the workspace and returns its path. An archive of the same name is
// replaced, which lets a loop use one name for all its cases. Member names must not be empty,
// since the last character is looked at.
std::string zip_of(const Workspace& w, const std::string& name, const std::vector<Member>& members) {
  std::string path = w.path(name);
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(z, nullptr);
  for (const Member& m : members) {
    if (m.name.back() == '/') {
      zip_dir_add(z, m.name.c_str(), 0);
      continue;
    }
    // libzip keeps a pointer to the bytes and reads them at zip_close, so `members` must stay
    // alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, m.bytes.data(), m.bytes.size(), 0);
    zip_int64_t at = zip_file_add(z, m.name.c_str(), s, 0);
    EXPECT_GE(at, 0) << m.name;
    // Encryption is set by index, so the member has to be added first.
    if (m.encrypted) {
      EXPECT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(at), ZIP_EM_AES_256, "pw"), 0);
    }
  }
  // Nothing reaches the disk before this call; a failure to compress or encrypt shows here.
  EXPECT_EQ(zip_close(z), 0);
  return path;
}

std::string camt(const std::string& day, const std::string& line_two = "") {
  return "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">" + line_two +
         "\n<BkToCstmrStmt><Stmt><Acct><Id><IBAN>DE01</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
         "<Ntry><Amt Ccy=\"EUR\">3.20</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>" +
         day + "</Dt></BookgDt></Ntry>\n</Stmt></BkToCstmrStmt></Document>\n";
}

// No [columns] and no [format]: the CAMT members here are read without either.
const CheckbookRules rules = parse_checkbook_rules("default = \"1600\"\n", "rules.toml");

}  // namespace

// Goes through read_statements with a path, so recognising the file as an archive is tested too.
// Three entries give two statements, since the folder is passed over.
TEST(ZipStatements, EachCamtMemberIsAStatementNamedInTheArchive) {
  Workspace w;
  std::string path = zip_of(w, "a.zip", {{"one.xml", camt("2026-04-01")}, {"dir/", ""}, {"dir/two.xml", camt("2026-04-02")}});
  std::vector<Statement> got = read_statements(path, rules.layout);
  // Stops here on a wrong count, because the checks below index into the result.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].file, path + ":one.xml");
  EXPECT_EQ(got[1].file, path + ":dir/two.xml");
  ASSERT_EQ(got[1].lines.size(), 1u);
  EXPECT_EQ(got[1].lines[0].date, (StatementDate{2026, 4, 2}));
  EXPECT_EQ(*got[1].lines[0].file, path + ":dir/two.xml");
}

// Each archive must be refused whole. The first case puts a good statement ahead of the bad
// member, to show that it is not returned by itself.
TEST(ZipStatements, WhatAnArchiveMayNotHoldIsRefused) {
  Workspace w;
  struct Case {
    const char* what;
    std::vector<Member> members;
    std::string message;  // after the archive's path
  };
  // A real archive, written and read back, because a nested one is recognised by its first bytes
  // and not by its name.
  zip_of(w, "inner.zip", {{"one.xml", camt("2026-04-01")}});
  const datadisk::Bytes inner = w.read("inner.zip");
  const std::string nested_bytes(inner.begin(), inner.end());
  // The big member is exactly the limit in blanks plus the document around them, so it is over by
  // the document's own length. The blanks compress well, and the archive on disk stays small.
  const Case cases[] = {
      {"a member of another form", {{"one.xml", camt("2026-04-01")}, {"notes.qif", "!Type:Bank\nD1/2'26\nT-1\n^\n"}},
       ":notes.qif: not a CAMT statement; a ZIP archive is read for its CAMT.052, .053 and .054 files"},
      {"an archive in the archive", {{"inner.zip", nested_bytes}},
       ":inner.zip: a ZIP archive inside the archive, which it does not open: unpack it first"},
      {"an encrypted member", {{"one.xml", camt("2026-04-01"), true}},
       ":one.xml: an encrypted member, which it does not read: unpack the archive yourself"},
      {"a damaged statement", {{"bad.xml", camt("2026-02-30")}},
       ":bad.xml line 4: the booking date \"2026-02-30\" is no date"},
      {"a member past the limit", {{"big.xml", camt("2026-04-01", std::string(largest_zip_member, ' '))}},
       ":big.xml: a member larger than 64 MiB"},
      {"nothing but a folder", {{"dir/", ""}}, ": the ZIP archive holds no statement"},
  };
  for (const Case& c : cases) {
    std::string path = zip_of(w, "a.zip", c.members);
    EXPECT_EQ(refusal([&] { read_statements(path, rules.layout); }), path + c.message) << c.what;
  }
}
