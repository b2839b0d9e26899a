// The issue's words: the banner the program greets with (the issue's own, where its words entry
// carries one, else the program's) and the code page its texts are in. They are read before the
// Overlay is opened, since the program greets before it names its file; nothing is reported
// here, as opening the Overlay tells every fault after.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "issue_format/issue_words.h"

namespace pelko {

struct Magazine;

// The issue's words, read quietly from its file; the words of an issue without them (no banner,
// the issue's own code page) where it has none or they cannot be read.
IssueWords ReadOwnWords(Magazine& m);

// The banner as DOS prints it, ended by "$"; empty when the words carry none.
std::vector<uint8_t> BannerToPrint(const IssueWords& words);

}  // namespace pelko
