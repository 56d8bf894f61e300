# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64-x86_64.cmake;
# scripts/build-windows sets it up). Windows 10 is the oldest system served.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
# One program with nothing beside it: the C++ runtime and the threads linked in.
add_link_options(-static)

# Toolkit-free logic, with Windows' platform files instead of the others'.
file(GLOB GLIMLOGIC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/logic/*.cpp)
list(FILTER GLIMLOGIC_SOURCES EXCLUDE REGEX "(Linux|Posix|Gtk|X11|Wayland)\\.cpp$")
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

# The vendor's web server, compiled into one small object of its own.
function(glimclock_vendor_server target host)
  add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/src/common/VendorServer.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PRIVATE GLIMCLOCK_VENDOR_HOST="${host}")
  target_compile_options(${target} PRIVATE ${GLIMCLOCK_WX_CXXFLAGS})
endfunction()

# wxMSW, static, from the folder scripts/build-windows built it in.
find_program(GLIMCLOCK_WX_CONFIG wx-config REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${GLIMCLOCK_WX_CONFIG} --cxxflags OUTPUT_VARIABLE wx_cxxflags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GLIMCLOCK_WX_CONFIG} --libs core,base,net OUTPUT_VARIABLE wx_libs
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(GLIMCLOCK_WX_CXXFLAGS UNIX_COMMAND "${wx_cxxflags}")
separate_arguments(GLIMCLOCK_WX_LIBS UNIX_COMMAND "${wx_libs}")

if(GLIMCLOCK_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()

# The wx layer: the same as Linux's, with Windows' platform files.
include(${PROJECT_SOURCE_DIR}/cmake/GlimUiSources.cmake)
list(TRANSFORM GLIMUI_SOURCES REPLACE "(Gtk|Linux|Posix)\\.cpp$" "Msw.cpp")
add_library(glimui STATIC ${GLIMUI_SOURCES})
target_include_directories(glimui PUBLIC src ${PROJECT_SOURCE_DIR}/resources)
target_compile_options(glimui PUBLIC ${GLIMCLOCK_WX_CXXFLAGS})
target_link_libraries(glimui PUBLIC glimlogic glimzonedb ${GLIMCLOCK_WX_LIBS})

glimclock_vendor_server(glimvendor "${GLIMCLOCK_VENDOR_HOST}")
# The program's icon, the artwork it loads by name, its manifest (per-monitor
# DPI, the common controls of today) and its version: resources/windows/,
# made by tools/gen_winres.py from the same artwork as the Linux build.
include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)
glimclock_windows_rc(glimclock_rc)
add_executable(glimclock WIN32 src/app/main.cpp ${glimclock_rc})
target_link_libraries(glimclock PRIVATE glimui glimvendor)
