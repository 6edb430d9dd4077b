# The project's folders under src/ (and tests/), in build order; each joins once it has a CMakeLists.txt.
set(CORVANE_FOLDERS
  access disk storage storage/fingerprints storage/owned cleanup ui navigation status selfupdate
  tools/lifecycle tools/scanning tools/applications tools/maintenance tools/developercleanup
  tools/simulators tools/junk tools/smartscan tools/uninstaller tools/leftovers tools/developer tools/aiclutter
  tools/tuneup tools/startup tools/permissions tools/updates tools/duplicates tools/photos
  tools/largefiles tools/screenshots tools/veviroduz tools/status tools/health tools/performance
  menubar/nudges menubar settings helper docktile)

macro(corvane_add_folders)
  foreach(folder ${CORVANE_FOLDERS})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endmacro()
