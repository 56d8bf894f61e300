# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64-x86_64.cmake;
# scripts/build-windows sets it up). Windows 10 is the oldest system served.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
# One program with nothing beside it: the C++ runtime and the threads linked in.
add_link_options(-static)

# Toolkit-free logic, with Windows' platform files instead of the others'.
# Starting at login is the Run key's business on Windows, not the XDG
# autostart folders'.
file(GLOB GLIMLOGIC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/logic/*.cpp)
list(FILTER GLIMLOGIC_SOURCES EXCLUDE REGEX "(Linux|Posix|Gtk|X11|Wayland)\\.cpp$")
list(FILTER GLIMLOGIC_SOURCES EXCLUDE REGEX "/AutostartEntry\\.cpp$")
add_library(glimlogic STATIC ${GLIMLOGIC_SOURCES})
target_include_directories(glimlogic PUBLIC src)
set_source_files_properties(src/common/logic/ProgramIdentity.cpp PROPERTIES
  COMPILE_DEFINITIONS GLIMCLOCK_VERSION="${PROJECT_VERSION}")

# Zones: Windows' rules, CLDR's names for them, from Debian's unicode-cldr-core.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GLIMCLOCK_CLDR_DIR /usr/share/unicode/cldr/common CACHE PATH "CLDR's common/ folder")
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS GLIMCLOCK_WINDOWS_LANGUAGES REGEX "^[^#]")
string(REPLACE " " ";" GLIMCLOCK_WINDOWS_LANGUAGES "${GLIMCLOCK_WINDOWS_LANGUAGES}")
set(zone_table ${CMAKE_BINARY_DIR}/generated/ZoneTableMsw.inc)
add_custom_command(
  OUTPUT ${zone_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_zone_table.py
          ${GLIMCLOCK_CLDR_DIR} ${zone_table} ${GLIMCLOCK_WINDOWS_LANGUAGES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_zone_table.py
          ${GLIMCLOCK_CLDR_DIR}/supplemental/windowsZones.xml
  VERBATIM)
add_library(glimzonedb STATIC src/common/ZoneDatabase.cpp src/common/ZoneDatabaseMsw.cpp
            src/common/ZoneTableMsw.cpp src/common/LoadedLibraryMsw.cpp ${zone_table})
target_include_directories(glimzonedb PUBLIC src PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(glimzonedb PUBLIC glimlogic)

if(GLIMCLOCK_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
