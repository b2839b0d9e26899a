// The banner the program greets with: the issue's own, where its words entry carries one, else
// the program's. It is read before the Overlay is opened, since the program greets before it
// names its file; nothing is reported here, as opening the Overlay tells every fault after.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelko {

struct Magazine;

// The issue's banner as DOS prints it, ended by "$"; empty when the issue has none.
std::vector<uint8_t> IssueBanner(Magazine& m);

}  // namespace pelko
