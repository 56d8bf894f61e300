# The program's Windows resources: its icon, the artwork it loads by name,
# the version resource and the manifest. The committed templates come from
# tools/gen_winres.py; the version is the project's.
#
#   glimclock_windows_rc(<out-var>)
#
# writes glimclock.rc and glimclock.manifest into a folder of the current
# binary directory and sets <out-var> to the .rc's path, ready to be added to
# a target's sources (the toolchain's windres compiles it). The .rc includes
# the toolkit's wx/msw/wx.rc, so the target's include path must reach the
# wxMSW headers; define GLIMCLOCK_WITHOUT_WX_RC to leave that out.
function(glimclock_windows_rc out_var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
  cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_FUNCTION_LIST_DIR NORMALIZE OUTPUT_VARIABLE here)
  cmake_path(GET here PARENT_PATH top)
  set(GLIMCLOCK_WINRES_DIR ${top}/resources/windows)
  set(GLIMCLOCK_MANIFEST ${dir}/glimclock.manifest)
  # Windows wants four numbers: 3.2 is 3.2.0.0.
  string(REPLACE "." ";" parts "${PROJECT_VERSION}")
  list(LENGTH parts n)
  while(n LESS 4)
    list(APPEND parts 0)
    math(EXPR n "${n} + 1")
  endwhile()
  list(JOIN parts "," GLIMCLOCK_VERSION_COMMAS)
  list(JOIN parts "." GLIMCLOCK_VERSION_DOTS)
  configure_file(${GLIMCLOCK_WINRES_DIR}/glimclock.manifest.in ${GLIMCLOCK_MANIFEST} @ONLY)
  configure_file(${GLIMCLOCK_WINRES_DIR}/glimclock.rc.in ${dir}/glimclock.rc @ONLY)
  # windres reads the pictures itself: a changed picture must rebuild the object.
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${GLIMCLOCK_WINRES_DIR}/*.ico ${GLIMCLOCK_WINRES_DIR}/*.bmp)
  set_source_files_properties(${dir}/glimclock.rc PROPERTIES OBJECT_DEPENDS "${pictures};${GLIMCLOCK_MANIFEST}")
  set(${out_var} ${dir}/glimclock.rc PARENT_SCOPE)
endfunction()
