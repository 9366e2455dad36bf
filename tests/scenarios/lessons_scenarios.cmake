# Whole-program scenarios of the lessons.
vord_scenario_tests(lessons_scenarios lessons lessons_scenarios.cpp)
