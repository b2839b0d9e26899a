# pelko_library(NAME DIRS dir... [EXCLUDE file...] [DEPS target...]): a static library of every
# .cpp in the folders (main.cpp and the excluded files, relative to the root, left out), or an
# interface library while the folders hold none. A file named *_windows.cpp is built only for
# Windows and *_posix.cpp only elsewhere: the one function that differs between the two.
#
# A library is a layer: it sees its own headers and those of the libraries it names in DEPS,
# and nothing else, so that an include that runs against the layering fails to build.
function(pelko_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    if(WIN32)
      list(FILTER found EXCLUDE REGEX "_posix\\.cpp$")
    else()
      list(FILTER found EXCLUDE REGEX "_windows\\.cpp$")
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  pelko_layer_headers(${name} ${ARG_DIRS})
endfunction()

# pelko_layer_headers(TARGET dir...): TARGET and whatever links it include the headers of these
# folders (not of their sub-folders, which are layers of their own) as "dir/name.h", through a
# folder of links in the build tree that holds those headers only.
function(pelko_layer_headers name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    file(MAKE_DIRECTORY ${root}/${dir})
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${dir}/${header_name} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()
