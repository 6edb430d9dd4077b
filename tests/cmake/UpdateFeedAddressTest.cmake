cmake_minimum_required(VERSION 3.21)
# Each address, configured as the update feed, is accepted or refused with the sentence that
# names it.
set(cases
  "https://updates.example.com/feed.xml|accepted"
  "HTTPS://updates.example.com/feed.xml|accepted"
  "http://updates.example.com/feed.xml|refused"
  "ftp://updates.example.com/feed.xml|refused"
  "https://|refused"
  "updates.example.com/feed.xml|refused"
  "|refused")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 url)
  list(GET parts 1 expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DCORVANE_UPDATE_FEED_URL=${url}" -P "${SOURCE_DIR}/cmake/UpdateFeedAddress.cmake"
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(result EQUAL 0)
    set(outcome accepted)
  elseif(error MATCHES "must be an HTTPS address")
    set(outcome refused)
  else()
    set(outcome "failed otherwise: ${error}")
  endif()
  if(NOT outcome STREQUAL expected)
    string(APPEND failures "\"${url}\": ${outcome}, expected ${expected}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
