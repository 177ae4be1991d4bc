// Which interface of a learning management system this copy of the site speaks, and its pass
// mark in per cent. The plain site speaks none, so scorm_runtime.js stays silent; each package
// that tools/scorm_package.mjs builds carries its own copy naming its version ("1.2" or "2004")
// and the mastery score it was built with.
export const scormVersion = null;
export const masteryScore = null;
