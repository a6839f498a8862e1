# CMake generated Testfile for 
# Source directory: /work/main/platform
# Build directory: /work/main/build/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/platform/platform_test[1]_include.cmake")
include("/work/main/build/platform/terminal_keys_test[1]_include.cmake")
