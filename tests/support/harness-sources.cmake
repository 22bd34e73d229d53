# The app harness (included by tests/support/CMakeLists.txt).
set(APP_HARNESS_SOURCES
  AppHarness.cpp
)
# The lists part of the harness (drags, rows, items) joins when it exists.
if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/AppHarnessLists.cpp")
  list(APPEND APP_HARNESS_SOURCES AppHarnessLists.cpp)
endif()

add_library(app_harness STATIC ${APP_HARNESS_SOURCES})
target_include_directories(app_harness PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(app_harness PRIVATE
  VELMORTA_HARNESS_RESOURCES_DIR="${VELMORTA_RESOURCES_DIR}")
target_link_libraries(app_harness PUBLIC net sdk ui foundation scripted_server GTest::gtest)
