# The test entries that take longest, with their seconds in a run of every
# entry on a two-core machine (the larger of the plain and the sanitized
# run). CTest starts entries of a higher cost first where it has no times of
# its own yet, as in a fresh clone: on few cores a long entry that started
# last would run on alone while the other cores stood idle.
set(KV_LONG_ENTRIES
  bench_smoke.bench_large_database=196
  kv_shell.MainWinEditTest=156
  kv_shell.OptionsTest=141
  kill.KillUpgradeFromVersion1=137
  kill.KillUpgradeFromVersion5=122
  kv_documents.MeasuresVolumeShownTest=101
  kv_shell.BadTemplateTest=71
  kv_shell.MainWinHeldDatabaseTest=65
  kv_shell.BatchCommandLine=59
  kv_db.AccessFileConverterTest=53
  kill.KillOpensRepair=51
  kv_data.SampleDatabaseTest=45
  kv_shell.WindowLayoutTest.1920x1080=42
  kv_shell.ListingFilterTest=39
  kill.KillLabelPublishing=38
  kv_shell.HelpCommandsTest=37
  kv_shell.MainWinPropertiesTest=36
  kv_shell.MainWinCookedFoodsTest=35
  kv_shell.WindowLayoutTest.1280x800=35
  kv_shell.SeveralProgramsTest=30
  kv_shell.MainWinTypedQuantitiesTest=28
  kv_shell.MainWinNewDocumentFolder=27
  kv_imaging.NipCleanUpTest=25
  kill.KillUsdaImportIntoTheSample=25)

# Gives the entries of the calling folder that the list names their cost.
function(kv_start_long_entries_first)
  get_property(_entries DIRECTORY PROPERTY TESTS)
  foreach(_pair IN LISTS KV_LONG_ENTRIES)
    string(REGEX MATCH "^(.*)=([0-9]+)$" _matched "${_pair}")
    if(CMAKE_MATCH_1 IN_LIST _entries)
      set_tests_properties(${CMAKE_MATCH_1} PROPERTIES COST ${CMAKE_MATCH_2})
    endif()
  endforeach()
endfunction()
