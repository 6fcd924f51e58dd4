# The long tests of listovane_preview_tests: see tests/slow_tests.cmake.
set_tests_properties(preview.ArbitraryBytes.NeverOffTheSheetAndAlwaysDrawn PROPERTIES LABELS slow)
