# Plays the recorded game headless in a scratch folder and compares its
# trace with the one checked by hand. Arguments: FLONKARD, SOURCE, WORK, and
# RUNNER, what runs a cross-built program here (wine), if anything.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/flonkard.ini ${SOURCE}/board.dat ${SOURCE}/figures.dat DESTINATION ${WORK})
execute_process(
  COMMAND ${RUNNER} ${FLONKARD} --headless --keys ${SOURCE}/game.keys --trace trace.txt
          flonkard.ini
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game ended with exit code ${code}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/game.trace ${WORK}/trace.txt
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the trace differs: diff ${SOURCE}/game.trace ${WORK}/trace.txt")
endif()
