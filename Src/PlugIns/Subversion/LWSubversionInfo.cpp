/*
 * Runs "svn info" with XML output and copies fields of the answer into project variables. The
 * constructor sets the default switches, GetCommandLine adds the path and the XML flag, and
 * BeforeExecute empties a text buffer. OnStdOutData fills that buffer while the process runs, and
 * InterpretResult parses it once the exit code is known. The order matters: the buffer must be
 * empty when a run starts and is a whole document only when the run has ended.
 */
#include "PlugIns/Subversion/LWSubversionInfo.h"

#include "Platform/Xml.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"

namespace lw {

TLWCustomSubversionInfo::TLWCustomSubversionInfo() {
  SetCommand(svcInfo);
  // SubversionOptions() gives nullptr when no options object is registered, hence the empty
  // fallback. The directory is copied at construction; this class does not look it up again.
  ILWSubversionOptions* global = SubversionOptions();
  SetArgumentOption(svoConfigDir, global ? global->GetConfigDir() : "");
  SetFlagOption(svoNonRecursive, true);
  SetFlagOption(svoNonInteractive, true);
}

bool TLWCustomSubversionInfo::GetCommandLine(ICommandLineBuilder& builder) {
  // AddPath is skipped when the base class already failed. The XML flag is added either way and
  // has no effect on the result.
  bool result = TLWSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
  builder.AddFlag("--xml");
  return result;
}

void TLWCustomSubversionInfo::BeforeExecute(ICommandLineBuilder& builder) {
  TLWSubversionBaseAction::BeforeExecute(builder);
  // Text left from an earlier run would put two documents in one buffer, which is not well-formed
  // XML.
  output_.clear();
}

void TLWCustomSubversionInfo::OnStdOutData(IProcess&, const std::string& line) { output_ += line; }

bool TLWCustomSubversionInfo::StoreField(const std::string& caption, const std::string& variable,
                                         const std::string& value) {
  // An empty variable name means the field is not wanted, which counts as success and logs
  // nothing.
  if (variable.empty()) return true;
  bool ok = true;
  // An undefined variable makes the result false, but the value is still passed on and logged.
  if (!IsVariableDefined(variable)) {
    SendMessage(caption + ": Variable '" + variable + "' is not defined.", stError);
    ok = false;
  }
  SetVariable(variable, value);
  SendMessage(caption + ": " + value, stInfo);
  return ok;
}

bool TLWCustomSubversionInfo::InterpretResult(uint32_t exitCode) {
  // When the base class rejects the exit code, nothing is parsed and the target variables are not
  // touched.
  if (!TLWSubversionBaseAction::InterpretResult(exitCode)) return false;
  XmlDocumentPtr doc = NewXMLDocument(true);
  if (!doc->LoadXML(output_)) {
    SendMessage("Failed to load Subversion output as XML: " + output_, stError);
    return false;
  }
  struct TField {
    const char* caption;
    const char* xpath;
    const char* attribute;  // nullptr: the element's text
    const std::string* variable;
  };
  // For an entry with kind="dir" and revision="42" the second and third rows yield "dir" and "42".
  // The last row reads the revision of the commit element instead, which can be lower, say 40.
  const TField fields[] = {
      {"Path", "/info/entry", "path", &PathTargetVariable},
      {"Node Kind", "/info/entry", "kind", &NodeTargetVariable},
      {"Revision", "/info/entry", "revision", &RevisionTargetVariable},
      {"URL", "/info/entry/url", nullptr, &URLTargetVariable},
      {"Repository UUID", "/info/entry/repository/uuid", nullptr, &UUIDTargetVariable},
      {"Repository Root", "/info/entry/repository/root", nullptr, &RootTargetVariable},
      {"Last Changed Author", "/info/entry/commit/author", nullptr, &AuthorTargetVariable},
      {"Last Changed Date", "/info/entry/commit/date", nullptr, &ChangedTargetVariable},
      {"Last Changed Rev", "/info/entry/commit", "revision", &ChangedRevisionTargetVariable},
  };
  bool ok = true;
  for (const TField& f : fields) {
    XmlNode node = doc->SelectSingleNode(f.xpath);
    // A missing element leaves its variable as it was, whereas a missing attribute on an element
    // that exists stores an empty string.
    if (!node) continue;
    std::string value = f.attribute ? node.GetAttribute(f.attribute).value_or("") : node.Text();
    // The loop goes on after a failure, so one run reports each undefined variable and still
    // stores the other fields.
    if (!StoreField(f.caption, *f.variable, value)) ok = false;
  }
  return ok;
}

const TClassInfo& TLWSubversionInfo::ClassInfo() {
  using T = TLWSubversionInfo;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionInfo", "action.svn.info", [](auto& c) {
    c.Variable("AuthorTargetVariable", &T::AuthorTargetVariable);
    c.Variable("ChangedRevisionTargetVariable", &T::ChangedRevisionTargetVariable);
    c.Variable("ChangedTargetVariable", &T::ChangedTargetVariable);
    c.Variable("NodeTargetVariable", &T::NodeTargetVariable);
    c.Variable("RevisionTargetVariable", &T::RevisionTargetVariable);
    c.Variable("RootTargetVariable", &T::RootTargetVariable);
    c.Variable("PathTargetVariable", &T::PathTargetVariable);
    c.Variable("UUIDTargetVariable", &T::UUIDTargetVariable);
    c.Variable("URLTargetVariable", &T::URLTargetVariable);
    c.Path();
    c.Argument(svoFile);
    // This flag and svoNonInteractive are registered with true and are also switched on in the
    // constructor; change both places together.
    c.Flag(svoNonRecursive, true);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Argument(svoEncoding);
    c.Flag(svoAutoprops);
    c.Flag(svoNoAutoprops);
    c.Argument(svoRevision);
  });
  return info;
}

}  // namespace lw
