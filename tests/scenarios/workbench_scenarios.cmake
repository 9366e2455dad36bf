# Whole-program scenarios of the workbench.
vord_scenario_tests(workbench_scenarios workbench workbench_scenarios.cpp)
# The printing scenario renders the printer file.
target_link_libraries(workbench_scenarios PRIVATE vord_printview)
