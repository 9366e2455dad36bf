# Seeded random input for both programs (the scripts come from tools/monkey):
# 100,000 events a program in the sanitized tree, a short run in the plain
# tree. Short scripts keep the workbench's desktop from filling with result
# windows, which makes every event dearer.
vord_tests(monkey_scenarios SOURCES monkey_scenarios.cpp LIBS vord_monkey)
if(VORD_SANITIZE)
  set(monkey_runs 100)
  set(monkey_events 1000)
else()
  set(monkey_runs 10)
  set(monkey_events 1000)
endif()
target_compile_definitions(monkey_scenarios PRIVATE
  VORD_WORKBENCH="$<TARGET_FILE:workbench>" VORD_LESSONS="$<TARGET_FILE:lessons>"
  VORD_MONKEY="$<TARGET_FILE:monkey>"
  VORD_MONKEY_RUNS=${monkey_runs} VORD_MONKEY_EVENTS=${monkey_events})
add_dependencies(monkey_scenarios workbench lessons monkey)
