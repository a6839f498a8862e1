# CMake generated Testfile for 
# Source directory: /work/main/pwmain/shell
# Build directory: /work/main/build/pwmain/shell
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
