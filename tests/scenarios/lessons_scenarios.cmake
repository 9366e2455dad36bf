# Whole-program scenarios of the lessons.
vord_scenario_tests(lessons_scenarios lessons lessons_scenarios.cpp)
# The tests read the graphics snapshots.
find_package(PNG REQUIRED)
target_link_libraries(lessons_scenarios PRIVATE PNG::PNG)
