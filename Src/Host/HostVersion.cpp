// The host library's version text, shown by lwrun --help.
namespace lw {
const char* HostVersion() { return "8.0"; }
}  // namespace lw
