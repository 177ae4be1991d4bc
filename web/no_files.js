// The browser build has no file system: the page starts the programs with no file to read or
// write (no --script, --trace or --result), their output goes to the page and their calculator
// is linked in. So the module is linked without emscripten's file system (-sFILESYSTEM=0), whose
// stand-ins for these calls would answer as if they had worked; here each fails as it would on a
// system without the file, so that a program that does ask for one says it cannot have it.
mergeInto(LibraryManager.library, {
  __syscall_open: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_openat: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_stat64: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_lstat64: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_fstatat64: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_readlink: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_getcwd: function() { return -{{{ cDefine('ENOENT') }}}; },
  __syscall_fstat64: function() { return -{{{ cDefine('EBADF') }}}; },
  fd_read: function() { return {{{ cDefine('EBADF') }}}; },
  fd_pread: function() { return {{{ cDefine('EBADF') }}}; },
  fd_seek: function() { return {{{ cDefine('ESPIPE') }}}; },
});
