# Run by `cmake --install` (and cpack): the manual page as installed, its
# paths those of the prefix it is installed under, compressed without a
# time stamp. Expects man_source, man_work, doc_dir and man_dir (both
# relative to the prefix, or absolute).
foreach(dir doc_dir man_dir)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
# Each install its own work folder: two may run at once (the tests do).
string(MD5 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(man_work "${man_work}/${key}")
file(READ "${man_source}" page)
string(REPLACE "/usr/share/doc/flonkard/" "${doc_dir}/" page "${page}")
file(MAKE_DIRECTORY "${man_work}")
file(WRITE "${man_work}/flonkard.6" "${page}")
execute_process(COMMAND gzip -9nf "${man_work}/flonkard.6" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${man_work}/flonkard.6.gz" DESTINATION "${man_dir}/man6")
