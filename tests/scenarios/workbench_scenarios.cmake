# Whole-program scenarios of the workbench.
vord_scenario_tests(workbench_scenarios workbench workbench_scenarios.cpp)
