// Leak-checker settings for builds with AddressSanitizer; other builds
// never call these functions.
//
// lwrun loads many shared libraries with thread-local storage through its
// packages; once they outgrow the loader's reserve, glibc moves the thread's
// table of TLS blocks, and this leak checker's scan of thread-local storage
// then reads the moved table and crashes. Thread-local storage is therefore
// not scanned. What only thread-local storage still refers to at exit is
// suppressed: the buffers of the dynamic loader's error messages, the
// OpenMP runtime's per-thread data (the image back end) and glib's
// per-thread caches (glib is built without frame pointers, so its
// allocations show no deeper frames to tell them apart by).
//
// fontconfig stores the values of its font patterns through encoded offsets
// that the leak checker cannot follow, so the patterns that pango and cairo
// cache for the PDF back end look unreachable at exit although they are not.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:_dlerror_run\n"
         "leak:_dl_exception_create_format\n"
         "leak:libgomp.so\n"
         "leak:libglib-2.0.so\n";
}
extern "C" const char* __lsan_default_options() { return "use_tls=0:print_suppressions=0"; }
