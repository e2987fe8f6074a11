// Leak-checker suppressions for builds with AddressSanitizer. fontconfig
// stores the values of its font patterns through encoded offsets that the
// leak checker cannot follow, so the patterns that pango and cairo cache
// for the PDF back end look unreachable at exit although they are not.
// The PDF tests lay out text in process too. Other builds never call this
// function.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
