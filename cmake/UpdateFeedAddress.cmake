# The updater reads its feed over HTTPS only, so a build given any other address could never
# check for updates: it is refused when the build is configured, not found out at run time.
function(corvane_require_https_feed url)
  string(TOLOWER "${url}" lower)
  if(NOT lower MATCHES "^https://[^/?#@]+")
    message(FATAL_ERROR
      "CORVANE_UPDATE_FEED_URL must be an HTTPS address such as https://updates.example.com/feed.xml, "
      "not \"${url}\".")
  endif()
endfunction()

# Run as a script (cmake -DCORVANE_UPDATE_FEED_URL=… -P UpdateFeedAddress.cmake), it checks one address.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  corvane_require_https_feed("${CORVANE_UPDATE_FEED_URL}")
endif()
