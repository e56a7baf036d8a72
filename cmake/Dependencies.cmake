# Finds the libraries the project builds on. A missing one stops the configure with a
# single line naming the Debian package that provides it (scripts/setup.sh installs
# them all).

# tesvindo_missing(<what> <package>): the one-line stop for a missing dependency.
function(tesvindo_missing what package)
  # The leading space keeps CMake from wrapping the line.
  message(FATAL_ERROR " ${what} not found: install the Debian package ${package} "
    "(apt-get install ${package}, or run scripts/setup.sh)")
endfunction()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  tesvindo_missing("pkg-config" pkg-config)
endif()
pkg_check_modules(PCRE2 QUIET IMPORTED_TARGET libpcre2-8)
if(NOT PCRE2_FOUND AND WIN32)
  message(FATAL_ERROR " PCRE2 for Windows not found: run scripts/windows.sh")
elseif(NOT PCRE2_FOUND)
  tesvindo_missing("PCRE2 (libpcre2-8)" libpcre2-dev)
endif()
add_library(tesvindo::pcre2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(tesvindo::pcre2 INTERFACE PkgConfig::PCRE2)
if(WIN32)
  # The static PCRE2 that scripts/windows.sh builds: its pkg-config file does not say
  # that a static library wants PCRE2_STATIC. The system converts and shows texts
  # itself, so no iconv.
  target_compile_definitions(tesvindo::pcre2 INTERFACE PCRE2_STATIC)
  target_link_directories(tesvindo::pcre2 INTERFACE ${PCRE2_LIBRARY_DIRS})
  set(TESVINDO_SYSTEM_LIBRARIES shell32)  # CommandLineToArgvW
else()
  find_package(Iconv QUIET)
  if(NOT Iconv_FOUND)
    tesvindo_missing("iconv" libc6-dev)
  endif()
  set(TESVINDO_SYSTEM_LIBRARIES Iconv::Iconv)
endif()

# FLTK is found by its header and library, not through its CMake export: that export
# names the fluid program, which comes from a package libfltk1.3-dev only recommends.
# The shared library carries its own X11, Xft and fontconfig dependencies; the window
# code itself calls Xlib.
function(tesvindo_find_fltk)
  find_path(TESVINDO_FLTK_INCLUDE_DIR FL/Fl.H)
  find_library(TESVINDO_FLTK_LIBRARY fltk)
  if(NOT TESVINDO_FLTK_INCLUDE_DIR OR NOT TESVINDO_FLTK_LIBRARY)
    tesvindo_missing("FLTK 1.3" libfltk1.3-dev)
  endif()
  find_package(X11 QUIET)
  if(NOT X11_FOUND)
    tesvindo_missing("Xlib" libx11-dev)
  endif()
  add_library(tesvindo::fltk INTERFACE IMPORTED GLOBAL)
  target_include_directories(tesvindo::fltk INTERFACE ${TESVINDO_FLTK_INCLUDE_DIR})
  target_link_libraries(tesvindo::fltk INTERFACE ${TESVINDO_FLTK_LIBRARY} X11::X11)
endfunction()
