# Whole-program scenarios of the projection lessons.
vord_scenario_tests(projection_scenarios lessons projection_scenarios.cpp)
