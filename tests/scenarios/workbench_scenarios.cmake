# Whole-program scenarios of the workbench.
vord_scenario_tests(workbench_scenarios workbench workbench_scenarios.cpp)
# The graphics scenarios read the snapshots' pixels.
find_package(PNG REQUIRED)
target_link_libraries(workbench_scenarios PRIVATE PNG::PNG)
