# cmake -DSOURCE=<assets> -DDEST=<program folder> -P LayOutProgramFolder.cmake
file(MAKE_DIRECTORY "${DEST}")

# The starter library goes in only when the user has no library yet.
if(NOT EXISTS "${DEST}/songs" AND EXISTS "${SOURCE}/songs")
  file(COPY "${SOURCE}/songs" DESTINATION "${DEST}")
endif()

# The program's own files are kept up to date.
file(GLOB program_files LIST_DIRECTORIES false "${SOURCE}/program/*")
foreach(f IN LISTS program_files)
  get_filename_component(name "${f}" NAME)
  if(name STREQUAL "config.ini" OR name STREQUAL "out.html")
    continue()
  endif()
  file(COPY_FILE "${f}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
endforeach()

# The program's icon and a desktop entry that starts this program folder.
if(EXISTS "${SOURCE}/program/pictures/varelkon.svg")
  file(COPY_FILE "${SOURCE}/program/pictures/varelkon.svg" "${DEST}/varelkon.svg" ONLY_IF_DIFFERENT)
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/varelkon.desktop.in" "${DEST}/varelkon.desktop" @ONLY)
