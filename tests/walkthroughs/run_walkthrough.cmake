# Plays one walkthrough: a fresh data folder, NAME.save beside the script (when there is one) as
# its stored settings, then the program; fails on a non-zero exit. The folder stays on failure.
get_filename_component(folder ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(EXISTS ${folder}/${name}.save)
  file(COPY_FILE ${folder}/${name}.save ${DATA}/settings.txt)
endif()
execute_process(COMMAND ${PROGRAM} --trace --data ${DATA} --script ${SCRIPT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "walkthrough ${name} failed (exit ${status}); its data: ${DATA}")
endif()
file(REMOVE_RECURSE ${DATA})
