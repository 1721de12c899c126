# The hardening a Debian package is expected to have: checked buffers in the
# C library's string and memory functions (they need the optimizer, so not
# in a Debug build), and relocations resolved at start-up and then made
# read-only. Left out of the sanitizer and fuzzing builds, whose own checks
# stand in for them.
# On Windows the program is laid out anew at each start and its data never
# runs, as Windows expects.
if(WIN32)
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
elseif(NOT FLONKARD_SANITIZE AND NOT FLONKARD_FUZZ)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
