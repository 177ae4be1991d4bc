# The page's run-time for learning management systems, and the site as two packages for them:
# build-web/courseware-scorm12.zip and build-web/courseware-scorm2004.zip, each with an
# imsmanifest.xml made from the exercise list (tools/scorm_package.mjs).
set(COURSEWARE_MASTERY_SCORE 70 CACHE STRING
    "The pass mark in per cent that the LMS packages give for every exercise")

foreach(file IN ITEMS scorm_runtime.js scorm_elements.js scorm_package.js)
  configure_file(${file} ${CMAKE_BINARY_DIR}/site/${file} COPYONLY)
endforeach()

# emscripten runs on Node.js, so the browser build always has it. advzip (Debian's advancecomp,
# which ./courseware.sh installs) makes the zips about 5 % smaller; without it they stay as
# cmake writes them.
find_program(COURSEWARE_NODE NAMES node nodejs REQUIRED)
find_program(COURSEWARE_ADVZIP advzip)
if(NOT COURSEWARE_ADVZIP)
  set(COURSEWARE_ADVZIP "")
endif()

# The packages hold the site as it stands, so they are made again on every build, after
# everything that writes into the site.
set(scorm_zips ${CMAKE_BINARY_DIR}/courseware-scorm12.zip ${CMAKE_BINARY_DIR}/courseware-scorm2004.zip)
add_custom_target(scorm_packages ALL
  COMMAND ${COURSEWARE_NODE} ${PROJECT_SOURCE_DIR}/tools/scorm_package.mjs
          ${CMAKE_BINARY_DIR}/site ${CMAKE_BINARY_DIR} ${COURSEWARE_MASTERY_SCORE} ${CMAKE_COMMAND}
          ${COURSEWARE_ADVZIP}
  BYPRODUCTS ${scorm_zips}
  COMMENT "Packaging the site for learning management systems"
  VERBATIM)
add_dependencies(scorm_packages courseware)
if(TARGET service_worker)
  add_dependencies(scorm_packages service_worker)
endif()
