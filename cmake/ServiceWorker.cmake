# Writes the page's service worker (cmake -P): TEMPLATE to OUTPUT, with the page's FILES (names
# in DIR, separated by commas) and a version made from their contents, so that any change to them
# names a new cache.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND names "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PELKO_PAGE_VERSION)
list(JOIN names ", " PELKO_PAGE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
