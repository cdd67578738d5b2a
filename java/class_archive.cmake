# Packs the compiled stand-ins into a jar and dumps a class-data archive of them and of the JDK
# classes a VM start loads: a VM mapping it starts several ms sooner. The archive only maps
# with the jar (not a folder) on the class path, and only into the VM that dumped it.
# Arguments: JAVA, JAR, CLASSES (the compiled classes), OUT (the folder of the jar and archive).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB_RECURSE class_files RELATIVE ${CLASSES} ${CLASSES}/*.class)
set(jar_entries)
foreach(class_file ${class_files})
  list(APPEND jar_entries -C ${CLASSES} ${class_file})
endforeach()
execute_process(COMMAND ${JAR} cf ${OUT}/standins.jar ${jar_entries} COMMAND_ERROR_IS_FATAL ANY)
# The JDK classes of a start, as the launcher loads them, then every stand-in class.
execute_process(COMMAND ${JAVA} -XX:DumpLoadedClassList=${OUT}/classes.txt -version
  OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
list(TRANSFORM class_files REPLACE "\\.class$" "")
list(JOIN class_files "\n" class_names)
file(APPEND ${OUT}/classes.txt "${class_names}\n")
execute_process(COMMAND ${JAVA} -Xshare:dump -XX:SharedClassListFile=${OUT}/classes.txt
  -XX:SharedArchiveFile=${OUT}/standins.jsa -cp ${OUT}/standins.jar
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
