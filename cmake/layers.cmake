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

# pw_layer(NAME FOLDER SOURCES... DEPS ... [HEADERS ...]): FOLDER is the path
# below the source root, which is also the include prefix ("pwmain/shell/...").
# With HEADERS only those files of FOLDER are reachable, not its subfolders:
# a folder whose rooms are layers of their own.
function(pw_layer name folder)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;EXTERNAL;HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  if(L_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${L_HEADERS})
      if(NOT EXISTS ${root}/${folder}/${header})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
      endif()
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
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
