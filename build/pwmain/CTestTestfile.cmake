# CMake generated Testfile for 
# Source directory: /work/main/pwmain
# Build directory: /work/main/build/pwmain
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("shell")
