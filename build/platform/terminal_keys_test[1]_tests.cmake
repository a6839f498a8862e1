add_test([=[TerminalKeys.DecodesTheKeysOfTheTable]=]  /work/main/build/platform/terminal_keys_test [==[--gtest_filter=TerminalKeys.DecodesTheKeysOfTheTable]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[TerminalKeys.DecodesTheKeysOfTheTable]=]  PROPERTIES WORKING_DIRECTORY /work/main/build/platform SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==])
set(  terminal_keys_test_TESTS TerminalKeys.DecodesTheKeysOfTheTable)
