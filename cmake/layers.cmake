# Each layer is a library whose headers are reachable only through its own
# include root, so code can include a layer only when it links it.
function(pw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(PW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(PW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# pw_layer(NAME FOLDER SOURCES... DEPS ... [HEADERS ... | EXCLUDE ...]): FOLDER
# is the path below the source root, which is also the include prefix
# ("pwmain/shell/..."). With HEADERS only those files of FOLDER are reachable,
# not its subfolders: a folder whose rooms are layers of their own. With
# EXCLUDE every header of FOLDER is but those, which belong to a layer beside
# it (the terminal backend, the test doubles).
function(pw_layer name folder)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;EXTERNAL;HEADERS;EXCLUDE" ${ARGN})
  if(L_EXCLUDE)
    file(GLOB L_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*.hpp)
    list(REMOVE_ITEM L_HEADERS ${L_EXCLUDE})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  # Made anew each time, so a header that left the layer is no longer reachable.
  if(IS_SYMLINK ${root}/${folder})
    file(REMOVE ${root}/${folder})
  elseif(IS_DIRECTORY ${root}/${folder})
    file(REMOVE_RECURSE ${root}/${folder})
  endif()
  if(L_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${L_HEADERS})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_DEPS} ${L_EXTERNAL})
  pw_warnings(${name})
endfunction()

# pw_unit_test(NAME SOURCES... LIBS ...)
function(pw_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  pw_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
