# Run by cpack before it writes the package: every time stamp in the .deb (the ar members, the
# tar members' mtimes) is SOURCE_DATE_EPOCH, which cpack honours. Unless the caller chose one,
# it is the time of the source tree's last commit, so that two runs of the same build give the
# same bytes. A tree outside git keeps the current time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "@CMAKE_SOURCE_DIR@" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    RESULT_VARIABLE status)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
