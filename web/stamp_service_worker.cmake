# Writes the site's service worker: the list of the site's files and a version that is the digest
# of all of them, so that every build that changes a file changes the worker.
#   cmake -DSITE=folder -DTEMPLATE=service_worker.js.in -P stamp_service_worker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.css ${SITE}/*.js ${SITE}/*.wasm)
list(REMOVE_ITEM names service_worker.js)
list(SORT names)
set(digests "")
set(SITE_FILES "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(SITE_FILES)
    string(APPEND SITE_FILES ", ")
  endif()
  string(APPEND SITE_FILES "\"${name}\"")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
