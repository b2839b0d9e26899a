# The web page: the magazine and the emulated PC compiled by emscripten, with the web
# backend. The PC's font source and the demo issue come from a native build of the same
# checkout, so this build needs no native package.
set(PELKO_NATIVE_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
  "The native build that made the PC's font source and the demo issue")
set(pc_font_source ${PELKO_NATIVE_BUILD_DIR}/generated/pc_font_8x16.cpp)
set(demo_issue ${PELKO_NATIVE_BUILD_DIR}/app/demo-issue.exe)
set(english_issue ${PELKO_NATIVE_BUILD_DIR}/app/english-issue.exe)
foreach(made IN ITEMS ${pc_font_source} ${demo_issue} ${english_issue}
    ${PELKO_NATIVE_BUILD_DIR}/packaging/web-icons/512x512/apps/pelko.png)
  if(NOT EXISTS ${made})
    message(FATAL_ERROR "${made} is missing: build the release preset first "
      "(cmake --preset release && cmake --build --preset release)")
  endif()
endforeach()

# Exceptions carry the program's exit (ProgramExit) and the page's stop out of the run, and a
# place that a path does not name out of the search for it. Only Run, RunInPage,
# pelko_find_place and pelko_reopening_place catch them: every other function is built without landing pads,
# which keeps the page some 60 KB smaller. The frames they unwind run no destructors, which costs nothing: the
# run's whole PC, and all the program holds, is dropped after it. Link-time optimisation takes
# another 60 KB off.
add_compile_options(-fexceptions -flto)
add_link_options(-fexceptions -flto)
set(catching "'_ZN5pelko3emu3RunERNS0_2PcERNS0_7RunHostERKNSt3__28functionIFvS2_EEE'"
  "'_ZN5pelko3emu9RunInPageERNS0_2PcERKNSt3__28functionIFvS2_EEERKNS3_8optionalINS3_6vectorINS0_11ChoicePointENS3_9allocatorISB_EEEEEE'"
  "'pelko_find_place'" "'pelko_reopening_place'")
list(JOIN catching "," catching)

# As in the native build: the layers below the PC, the PC, then the magazine on it.
pelko_library(pelko_platform DIRS platform)
add_subdirectory(charset)
pelko_library(pelko_vga DIRS vga)
pelko_library(pelko_issue_format DIRS issue_format DEPS pelko_charset)
add_library(pelko_pc_font STATIC ${pc_font_source})
target_include_directories(pelko_pc_font PRIVATE ${CMAKE_BINARY_DIR}/layers/pelko_emu)
target_link_libraries(pelko_pc_font PRIVATE pelko_charset)
add_subdirectory(emu)
pelko_library(pelko_magazine DIRS context shell overlay display input present
  DEPS pelko_emu pelko_charset pelko_issue_format pelko_vga)

set(PELKO_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(page_library ${CMAKE_SOURCE_DIR}/emu/web/page_library.js)
add_executable(pelko_page app/web/main.cpp)
target_link_libraries(pelko_page PRIVATE pelko_magazine pelko_web)
set_target_properties(pelko_page PROPERTIES
  OUTPUT_NAME pelko
  RUNTIME_OUTPUT_DIRECTORY ${PELKO_PAGE_DIR}
  LINK_DEPENDS ${page_library})
target_link_options(pelko_page PRIVATE
  --js-library ${page_library}
  "-sEXCEPTION_CATCHING_ALLOWED=[${catching}]"
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['pelko_sleep','pelko_wait_for_issue']"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  # The issue comes from the page (emu/web/page_issue.h): the program needs no file system.
  -sFILESYSTEM=0
  "-sEXPORTED_FUNCTIONS=['_pelko_run','_pelko_stop','_pelko_set_output_size','_pelko_set_whole_multiple','_pelko_set_fast_forward','_pelko_frame_count','_pelko_largest_file_size','_pelko_choose','_pelko_back','_pelko_skip_intro','_pelko_find_place','_pelko_current_place','_pelko_edition_page','_pelko_issue_language','_pelko_reopening_place']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']")

# The page's own files, its icons and the example issues (?issue=english-issue.exe), fetched
# beside it.
set(web_icons ${PELKO_NATIVE_BUILD_DIR}/packaging/web-icons)
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)
set(copied "")
# The licence goes with the page, so that a site that hosts it carries the text it links to.
foreach(source IN LISTS page_files ITEMS ${demo_issue} ${english_issue} ${CMAKE_SOURCE_DIR}/LICENSE)
  get_filename_component(name ${source} NAME)
  list(APPEND copies "${source}=${name}")
endforeach()
foreach(size IN ITEMS 192 512)
  list(APPEND copies "${web_icons}/${size}x${size}/apps/pelko.png=icon-${size}.png")
endforeach()
set(cached_names pelko.js pelko.wasm)
foreach(copy IN LISTS copies)
  string(REPLACE "=" ";" copy ${copy})
  list(GET copy 0 source)
  list(GET copy 1 name)
  add_custom_command(OUTPUT ${PELKO_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PELKO_PAGE_DIR}/${name}
    DEPENDS ${source})
  list(APPEND copied ${PELKO_PAGE_DIR}/${name})
  list(APPEND cached_names ${name})
endforeach()

# The service worker keeps every file above but the English issue for playing offline, under
# a version made from their contents: every visitor gets the demo issue, the other only on
# asking for it.
list(REMOVE_ITEM cached_names english-issue.exe)
set(service_worker ${PELKO_PAGE_DIR}/service-worker.js)
set(service_worker_template ${CMAKE_SOURCE_DIR}/app/web/service-worker.js.in)
list(JOIN cached_names "," cached_list)
set(service_worker_script ${CMAKE_SOURCE_DIR}/cmake/ServiceWorker.cmake)
add_custom_command(OUTPUT ${service_worker}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${service_worker_template} -DOUTPUT=${service_worker}
    -DDIR=${PELKO_PAGE_DIR} -DFILES=${cached_list}
    -P ${service_worker_script}
  DEPENDS ${copied} pelko_page ${service_worker_template} ${service_worker_script}
  COMMENT "Writing the page's service worker")
add_custom_target(page_files ALL DEPENDS ${copied} ${service_worker})

# The page in headless Chromium against the native headless shots (npm ci in tests/browser
# first). It opens every place of both issues and walks them by mouse and keyboard: some 260 s
# on a loaded machine of many cores, so a two-core machine is given twenty minutes before the
# run counts as hung.
enable_testing()
add_test(NAME browser.web_page COMMAND ${PELKO_NODE} ${CMAKE_SOURCE_DIR}/tests/browser/web_page.test.mjs)
set_tests_properties(browser.web_page PROPERTIES TIMEOUT 1200 ENVIRONMENT
  "PELKO_PAGE_DIR=${PELKO_PAGE_DIR};PELKO_NATIVE_BUILD_DIR=${PELKO_NATIVE_BUILD_DIR}")
