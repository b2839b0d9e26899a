# cmake -DFOLDER=DIR -DOUTPUT=FILE.cpp -P EmbedFolder.cmake: every file under DIR as the bytes of
# pelko::issue::StartingIssueFiles(), named by its path relative to DIR.
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
set(arrays "")
set(table "")
set(n 0)
foreach(name IN LISTS files)
  file(READ ${FOLDER}/${name} hex HEX)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kFile${n}[] = {${bytes}};\n")
  string(APPEND table "      {\"${name}\", {kFile${n}, sizeof kFile${n}}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Made by cmake/EmbedFolder.cmake from the starting issue's folder.
#include \"tools/issue/manifest/starting_issue.h\"

namespace pelko::issue {
namespace {
${arrays}
}  // namespace

std::vector<StartingIssueFile> StartingIssueFiles() {
  return {
${table}  };
}

}  // namespace pelko::issue
")
