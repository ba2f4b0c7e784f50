# Fails when a catalogue is out of date with the sources (a text added, changed or removed
# since the last `--target update_translations`), or when a text has no finished translation.
# Run with -DLUPDATE=... -DSOURCES_LIST=<file, one source a line> -DTS_FILES=<list>
# -DOPTIONS=<lupdate options> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK}/${name}")
    execute_process(
        COMMAND "${LUPDATE}" "@${SOURCES_LIST}" ${OPTIONS} -ts "${WORK}/${name}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(APPEND failures "${name}: lupdate failed:\n${output}\n")
        continue()
    endif()
    file(READ "${ts}" committed)
    file(READ "${WORK}/${name}" updated)
    if(NOT committed STREQUAL updated)
        string(APPEND failures "${name} is out of date with the sources; run "
            "`cmake --build build --target update_translations` and translate what it marks "
            "unfinished.\n${output}\n")
    endif()
    # Every message has a finished, non-empty translation.
    string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation( type=\"[a-z]+\")?>[ \t\r\n]*</translation>|<source>[^<]*</source>[ \t\r\n]*<translation type=\"[a-z]+\">"
           unfinished "${committed}")
    foreach(entry IN LISTS unfinished)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${entry}")
        string(APPEND failures "${name}: no finished translation for \"${source}\"\n")
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
