# ctest starts the costliest tests first (the COST property): on a machine
# of few cores a long program that started last would hold the run open
# alone. A fresh clone has no timings of its own yet
# (Testing/Temporary/CTestCostData.txt), so these seconds, measured on a
# Debug build with the sanitizers, stand in for them; once a build has run
# its tests, ctest's own timings take over.
set(TAVIK_TEST_COSTS
  complugins_tests 337
  deviceinterface_tests 151
  datamodel_handlers_tests 104
  printwatch 89
  printwatch_popups 28
  tavik_host_printroad 55
  printwatch_jobs 21
  complugins_renps_tests 64
  complugins_savedsettings_tests 63
  tavik_host_settingsidentity 60
  tavik_host_settings 60
  tavik_host_print 59
  tavik_host_jobmatrix 70
  tavik_host_optionwalk 135
  tavik_host_sheets 44
  workflow_traditional_tests 54
  complugins_tavikui_tests 51
  complugins_features_tests 49
  tavik_host_orientation 44
  complugins_features_lanfax_tests 41
  complugins_pdlencryption_tests 33
  tavik_host_devmode 31
  tavik_host_settingsreach 38
  complugins_ptpcprovider_tests 31
  datamodel_specialpages_tests 31
  complugins_renbase_tests 30
  complugins_tavikui_documentevents_tests 29
  tavik_host_defaultpaper 29
  toolbelt_tests 28
  complugins_tavikui_printerevents_tests 26
  tavik_host_jobheader 26
  lanfax_ldapphonebook_tests 24
)

# tavik_test_cost(<test>): the test's COST from the table above, if it has
# one. Called where the test is added: a test's properties can only be set
# in the folder that adds it.
function(tavik_test_cost name)
  list(FIND TAVIK_TEST_COSTS ${name} at)
  if(at GREATER_EQUAL 0)
    math(EXPR at "${at} + 1")
    list(GET TAVIK_TEST_COSTS ${at} cost)
    set_tests_properties(${name} PROPERTIES COST ${cost})
  endif()
endfunction()
