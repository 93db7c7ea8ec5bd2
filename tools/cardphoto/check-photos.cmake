# The committed photographs are what the generator draws from the page: draws them again into
# a scratch folder and fails unless both are byte for byte the committed ones.
#   cmake -DGENERATOR=make-card-photo -DPAGE=card.page.xml -DEXPECTED=template -DSCRATCH=dir -P check-photos.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${PAGE}" "${SCRATCH}/card.jpg"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-card-photo ended with ${status}: ${said}")
endif()
set(stale)
foreach(name card.jpg card@2x.jpg)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${EXPECTED}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  list(JOIN stale " and " stale)
  message(FATAL_ERROR "${stale} differ from what make-card-photo draws from ${PAGE} (drawn into ${SCRATCH})")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
