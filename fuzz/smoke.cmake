# ctest's brief run of one fuzz target: a fixed number of runs from its seeds, in a fresh corpus
# folder, so that no earlier run changes the outcome. -DFUZZER= -DSEEDS= -DWORK=
# The targets write files on every run: in memory when the system has a folder for that.
if(NOT DEFINED ENV{TMPDIR} AND IS_DIRECTORY /dev/shm)
  set(ENV{TMPDIR} /dev/shm)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(COMMAND ${FUZZER} -runs=500 -seed=1 -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}")
endif()
