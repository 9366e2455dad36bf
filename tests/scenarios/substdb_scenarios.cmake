# Whole-program scenarios of the substance database in the workbench.
vord_scenario_tests(substdb_scenarios workbench substdb_scenarios.cpp)
target_compile_definitions(substdb_scenarios PRIVATE VORD_DATABASE_FILE="${VORD_DATA_DIR}/VordDane.TVF")
