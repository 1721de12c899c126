# flonkard_wine_window_test(NAME SCRIPT ARGUMENT...): a session of the
# window tests (platform/sdl/xvfb_session.sh) with a Windows program under
# wine, which makes its windows X windows on the virtual display; wine runs
# the programs (FLONKARD_RUNNER), one session at a time.
# wine's desktop takes the display of the program that starts it and keeps
# it while wine's server runs, and one started by a program with no display
# (any headless test) opens no windows: each session first ends the build's
# wine server, so that its own program starts wine afresh on its display.
function(flonkard_wine_window_test name script)
  add_test(NAME ${name}
           COMMAND sh -c "\"$0\" wineserver -k; exec sh \"$@\"" ${FLONKARD_RUN_WITH_WINE} ${script}
                   ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 RUN_SERIAL TRUE
                       ENVIRONMENT "WINEPREFIX=${FLONKARD_WINEPREFIX};FLONKARD_RUNNER=${FLONKARD_RUN_WITH_WINE}")
endfunction()
