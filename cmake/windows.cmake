# The Windows program, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake).
#
# A folder of src/ may hold a win32/ folder: there, a file stands in for the
# file of the same name beside it (win32/serial_device.cpp for
# serial_device.cpp), and a file of its own is simply added. The headers stay
# the folder's: both sides implement the same interfaces. A file without a
# Win32 counterpart builds as it is, so it must not need POSIX.

set(KT3_BUILD_BENCH OFF)  # the benchmarks drive processes on pseudo-terminals

# Called by kt3_library once the folder's library exists.
function(kt3_win32_library name folder)
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${_dir}/win32)
    return()
  endif()
  file(GLOB _win32 CONFIGURE_DEPENDS ${_dir}/win32/*.cpp)
  get_target_property(_sources ${name} SOURCES)
  foreach(_file ${_win32})
    get_filename_component(_base ${_file} NAME)
    list(REMOVE_ITEM _sources ${_dir}/${_base})
  endforeach()
  list(APPEND _sources ${_win32})
  set_property(TARGET ${name} PROPERTY SOURCES ${_sources})
  # The few POSIX types the shared headers name (termios, sigaction).
  if(IS_DIRECTORY ${_dir}/win32/include)
    target_include_directories(${name} SYSTEM BEFORE PUBLIC ${_dir}/win32/include)
  endif()
  target_compile_definitions(${name} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                             _WIN32_WINNT=0x0A00)
  # winmm: the timer resolution that lets short waits be short; shell32:
  # the command line split into its arguments.
  target_link_libraries(${name} PUBLIC winmm shell32)
endfunction()

# dist/kt3prog-windows.zip: the program (without its debugging symbols),
# its two data files and a short French note, all at the top of the archive,
# to be unpacked into one folder.
set(KT3_WINDOWS_ZIP ${PROJECT_SOURCE_DIR}/dist/kt3prog-windows.zip)
set(_stage ${PROJECT_BINARY_DIR}/package)
add_custom_command(
  OUTPUT ${KT3_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage} ${PROJECT_SOURCE_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kt3prog> ${PROJECT_SOURCE_DIR}/data/PROGDEF.KT3
          ${PROJECT_SOURCE_DIR}/data/aide.hlp ${PROJECT_SOURCE_DIR}/cmake/windows/LISEZMOI.TXT
          ${_stage}
  COMMAND ${CMAKE_STRIP} ${_stage}/kt3prog.exe
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KT3_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${_stage} ${CMAKE_COMMAND} -E tar cf ${KT3_WINDOWS_ZIP}
          --format=zip kt3prog.exe PROGDEF.KT3 aide.hlp LISEZMOI.TXT
  DEPENDS kt3prog ${PROJECT_SOURCE_DIR}/data/PROGDEF.KT3 ${PROJECT_SOURCE_DIR}/data/aide.hlp
          ${PROJECT_SOURCE_DIR}/cmake/windows/LISEZMOI.TXT
  COMMENT "dist/kt3prog-windows.zip"
  VERBATIM)
add_custom_target(windows_zip DEPENDS ${KT3_WINDOWS_ZIP})
