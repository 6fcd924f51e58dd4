# The long tests of listovane_tests (3 s or more each in the sanitized build): the
# exhaustive and randomized ones, and those that wait on a child. They carry the CTest
# label "slow", so that `ctest -LE slow` is a quick loop; scripts/test and CI run them.
# CTest reads this file after the discovered tests, so a name here must be a discovered
# test's name.
set_tests_properties(
  CopyScan.FindsAMarkAtEveryPositionOfEveryLength
  CopyScan.KeepsWhatAByteByByteScanKeepsOfRandomSources
  CopyCompilesEndToEnd.EveryCopyCompilesAndMeansTheSameProgram
  EarlyWriteback.AFileReplacingAnEarlierOneGetsEveryByteWritten
  HighlightNames.EveryWayGivesTheResultOfTheRoundsInLinesOfCode
  LineSearch.ScanFindsWordsAtTheEdgesOfItsSteps
  MemoryEndToEnd.AGigabyteSourceLineIsListedAndCopiedInConstantMemory
  MarkCaseBlocks.AgreesWithTheStageAsFirstWrittenOnRandomLines
  NameIndex.OneWalkForTwoIndexesGivesWhatEachGivesAlone
  NestingTracker.AgreesWithTheStageAsFirstWritten
  PrinterCommandTest.ACommandThatIgnoresSigtermIsKilled
  SourceEncoding.TheBytesDecideAsTheLinesWould
  TextReaderChunks.DecodedLinesAreTheDecodingsOfTheRawLines
  TextReaderChunks.LineMarksAreThoseOfTheLinesBytes
  TextReaderChunks.LineMarksAtTheBufferEnd
  TextReaderChunks.RawLinesAreWholeWhereverTheReadsEnd
  Utf8.TextInPiecesCountsAsTheWholeText
  WordRuns.FindsTheRunsOfTheWalkWithTheirLengths
  PROPERTIES LABELS slow)
