# A program of the screen layer answers a request for its controls only in
# a folder of its user that nobody else may write to: there the listing
# comes, elsewhere one line on standard error says why and the request
# stays unanswered.
#   cmake -DPROGRAM=<path> -DFOLDER=<scratch folder> -P control_query_check.cmake
file(REMOVE_RECURSE ${FOLDER})
foreach(kind private shared)
  file(MAKE_DIRECTORY ${FOLDER}/${kind})
  file(WRITE ${FOLDER}/${kind}/request "list\n")
endforeach()
file(CHMOD ${FOLDER}/private DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(CHMOD ${FOLDER}/shared DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE
           GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)

foreach(kind private shared)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MORVANE_CONTROL_QUERY=${FOLDER}/${kind} ${PROGRAM} --quit-after 1500
    RESULT_VARIABLE status
    ERROR_VARIABLE errors_${kind}
    TIMEOUT 60)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${kind}: exit status ${status}; standard error:\n${errors_${kind}}")
  endif()
endforeach()

file(READ ${FOLDER}/private/controls listing)
if(EXISTS ${FOLDER}/private/request OR NOT listing MATCHES "window\t[^\n]*Screen layer demonstration\t.*tree item\t0\t模型 Model\t")
  message(FATAL_ERROR "the private folder's request was not answered with the controls:\n${listing}")
endif()
if(EXISTS ${FOLDER}/shared/controls OR NOT EXISTS ${FOLDER}/shared/request
   OR NOT errors_shared MATCHES "MORVANE_CONTROL_QUERY: .*shared is not a folder of this user that only this user may write to")
  message(FATAL_ERROR "a folder others may write to was answered in; standard error:\n${errors_shared}")
endif()
file(REMOVE_RECURSE ${FOLDER})
