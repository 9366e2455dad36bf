# Whole-program scenarios of the projection lessons.
vord_scenario_tests(projection_scenarios lessons projection_scenarios.cpp)
find_package(PNG REQUIRED)
target_link_libraries(projection_scenarios PRIVATE PNG::PNG)
