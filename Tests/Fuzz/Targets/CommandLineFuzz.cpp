// Command lines (Platform/CommandLine.h) as the tools' settings give them:
// split into arguments; joining those and splitting again gives the same
// arguments, and a program started from a builder holding them as paths
// receives them byte for byte (a value already in double quotes excepted:
// the builder writes it as it stands).
#include "FuzzSupport.h"

#include "Platform/CommandLine.h"

#include <vector>

namespace {

std::string Listed(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "]";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = lwfuzz::Text(data, size);
  const std::vector<std::string> arguments = lw::SplitCommandLine(text);
  const std::string joined = lw::JoinCommandLine(arguments);
  lwfuzz::RequireSame(Listed(arguments), Listed(lw::SplitCommandLine(joined)), "split, join and split");

  lw::TCommandLine builder;
  std::vector<std::string> added;
  for (const std::string& argument : arguments) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') continue;
    builder.AddArgument("", argument, lw::kArgPath);
    added.push_back(argument);
  }
  builder.GetCommandText();
  lwfuzz::RequireSame(Listed(added), Listed(builder.GetArguments()), "arguments through the builder");
  return 0;
}
