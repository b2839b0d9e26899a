// Article texts both ways on arbitrary bytes. As a UTF-8 source: either refused with a message
// naming the file, or an article that start-up and the reader's rules accept. As an entry's
// bytes: either left raw, or a text that builds back to exactly those bytes. The input's size
// picks the code page, so that every page an issue may choose is tried.
#include <cstdint>
#include <string_view>

#include "charset/code_pages.h"
#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "tools/issue/sources/article_text.h"

using namespace pelko;
using namespace pelko::issue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t pick = size % (charset::kDosCodePageNumbers.size() + 1);
  const int code_page =
      pick == 0 ? charset::kIssuesOwnCodePage : charset::kDosCodePageNumbers[pick - 1];
  try {
    const std::vector<uint8_t> article = ArticleFromUtf8(text, "a.txt", code_page);
    fuzz::Expect(SizeFitsKind(EntryKind::kArticle, static_cast<uint32_t>(article.size())));
    fuzz::Expect(!CheckArticle(article));
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with("a.txt:"));
  }
  if (const auto back = ArticleToUtf8(fuzz::Input(data, size), code_page)) {
    const std::vector<uint8_t> rebuilt = ArticleFromUtf8(*back, "a.txt", code_page);
    fuzz::Expect(std::equal(rebuilt.begin(), rebuilt.end(), data, data + size));
  }
  return 0;
}
