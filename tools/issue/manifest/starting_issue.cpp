// Writing the starting issue's files into a new folder.
#include "tools/issue/manifest/starting_issue.h"

#include "tools/issue/sources/files.h"

namespace pelko::issue {

void WriteStartingIssue(const std::filesystem::path& folder,
                        const std::vector<StartingIssueFile>& files) {
  std::vector<FolderFile> whole;
  for (const StartingIssueFile& file : files) whole.push_back({file.name, file.bytes});
  WriteNewFolder(folder, whole);
}

}  // namespace pelko::issue
