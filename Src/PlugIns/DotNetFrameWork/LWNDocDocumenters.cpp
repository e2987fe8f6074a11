/*
 * Holds the table of documenters and the property names each one takes, and completes a stored
 * property list with the names it lacks. Each name list is built once at its first use and handed
 * out by reference through DocumenterPropertyNames. CompleteDocumenterProperties compares that
 * list with the lines it is given, leaves those untouched and appends the rest as "name=".
 * Spelling is part of the data: a property renamed here counts as a new one, and is added beside
 * the stored line with the old name.
 */
#include "PlugIns/DotNetFrameWork/LWNDocDocumenters.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lw {

namespace {

using Names = std::vector<std::string>;

// The common properties of the documenters, in their order.
const Names kCommon = {"ShowMissingSummaries",
                       "ShowMissingRemarks",
                       "ShowMissingParams",
                       "ShowMissingReturns",
                       "ShowMissingValues",
                       "DocumentInternals",
                       "DocumentProtected",
                       "DocumentPrivates",
                       "DocumentProtectedInternalAsProtected",
                       "DocumentEmptyNamespaces",
                       "IncludeAssemblyVersion",
                       "CopyrightText",
                       "CopyrightHref",
                       "ReferencesPath",
                       "SkipNamespacesWithoutSummaries",
                       "UseNamespaceDocSummaries",
                       "AutoPropertyBackerSummaries",
                       "AutoDocumentConstructors",
                       "DocumentAttributes",
                       "ShowTypeIdInAttributes",
                       "DocumentedAttributes",
                       "GetExternalSummaries",
                       "EditorBrowsableFilter",
                       "UseNDocXmlFile"};

// The properties of the documenters of NDoc 1.3's newer members.
const Names kLater = {"DocumentInheritedMembers",
                      "DocumentInheritedFrameworkMembers",
                      "DocumentExplicitInterfaceImplementations",
                      "DocumentSealedProtected",
                      "AssemblyVersionInfo",
                      "FeedbackEmailAddress",
                      "Preliminary",
                      "SdkDocVersion",
                      "SdkDocLanguage",
                      "DocumentInheritedAttributes",
                      "IncludeDefaultThreadSafety",
                      "StaticMembersDefaultToSafe",
                      "InstanceMembersDefaultToSafe",
                      "CleanIntermediates"};

// Keeps the order of the parts and does not remove repeats. The order matters, because missing
// names are appended to a stored list in the order of the result.
Names Join(std::initializer_list<Names> parts) {
  Names all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Takes the list by value, so the shared list passed in stays whole. The comparison is exact, case
// included.
Names Without(Names names, const std::string& name) {
  std::erase(names, name);
  return names;
}

// The static is filled at the first call from kCommon, so that call must come after the constants
// of this file are initialised. The same holds for the other lists made with Join.
const Names& HtmlHelp2() {
  static const Names names = Join({{"CharacterSet",
                                    "LangID",
                                    "DeleteCHM",
                                    "AugmentXmlDataIslands",
                                    "RegisterTitleWithNamespace",
                                    "ParentCollectionNamespace",
                                    "RegisterTitleAsCollection",
                                    "OutputDirectory",
                                    "HtmlHelpName",
                                    "IncludeFavorites",
                                    "Title",
                                    "SplitTOCs",
                                    "DefaulTOC",
                                    "IncludeHierarchy",
                                    "ShowVisualBasic",
                                    "RootPageContainsNamespaces",
                                    "SortTOCByNamespace",
                                    "OutputTarget",
                                    "HeaderHtml",
                                    "FooterHtml",
                                    "FilesToInclude",
                                    "LinkToSdkDocVersion"},
                                   kCommon});
  return names;
}

// 2 own names, 24 common ones, 4 more of its own and 14 later ones make 44.
const Names& LaTeX() {
  static const Names names = Join({{"Title", "OutputDirectory"},
                                   kCommon,
                                   {"TextFileFullName", "TexFileBaseName", "LatexCompiler", "TexFileFullPath"},
                                   kLater});
  return names;
}

const Names& MSDN() {
  static const Names names =
      Join({{"OutputDirectory", "TextFileFullName", "TexFileBaseName", "LatexCompiler", "TexFileFullPath"},
            kCommon,
            {"HtmlHelpName", "Title", "ShowVisualBasic", "OutputTarget", "SdkLinksOnWeb", "IncludeFavorites",
             "RootPageTOCName", "RootPageFileName", "RootPageContainsNamespaces", "BinaryTOC", "HeaderHtml",
             "FooterHtml", "FilesToInclude", "AdditionalContentResourceDirectory", "ExtensibilityStylesheet", "LangID"},
            kLater});
  return names;
}

// Written out in full because its order mixes the two shared groups: DocumentInheritedMembers
// stands between ShowMissingValues and DocumentInternals. It also lacks some common names, such as
// ReferencesPath. A name added to kCommon or kLater does not reach this list and must be added
// here by hand.
const Names& MSDN2003() {
  static const Names names = {"OutputDirectory",
                              "HtmlHelpName",
                              "Title",
                              "OutputTarget",
                              "SdkLinksOnWeb",
                              "IncludeFavorites",
                              "RootPageTOCName",
                              "RootPageFileName",
                              "RootPageContainsNamespaces",
                              "BinaryTOC",
                              "HeaderHtml",
                              "FooterHtml",
                              "FilesToInclude",
                              "AdditionalContentResourceDirectory",
                              "ExtensibilityStylesheet",
                              "LangID",
                              "ShowMissingSummaries",
                              "ShowMissingRemarks",
                              "ShowMissingParams",
                              "ShowMissingReturns",
                              "ShowMissingValues",
                              "DocumentInheritedMembers",
                              "DocumentInheritedFrameworkMembers",
                              "DocumentExplicitInterfaceImplementations",
                              "DocumentInternals",
                              "DocumentProtected",
                              "DocumentSealedProtected",
                              "DocumentPrivates",
                              "DocumentProtectedInternalAsProtected",
                              "DocumentEmptyNamespaces",
                              "SkipNamespacesWithoutSummaries",
                              "EditorBrowsableFilter",
                              "AssemblyVersionInfo",
                              "CopyrightText",
                              "CopyrightHref",
                              "FeedbackEmailAddress",
                              "UseNamespaceDocSummaries",
                              "AutoPropertyBackerSummaries",
                              "AutoDocumentConstructors",
                              "Preliminary",
                              "SdkDocVersion",
                              "SdkDocLanguage",
                              "DocumentAttributes",
                              "DocumentInheritedAttributes",
                              "ShowTypeIdInAttributes",
                              "DocumentedAttributes",
                              "IncludeDefaultThreadSafety",
                              "StaticMembersDefaultToSafe",
                              "InstanceMembersDefaultToSafe",
                              "UseNDocXmlFile",
                              "CleanIntermediates"};
  return names;
}

// Join keeps the repeats, so the list has 47 entries for 45 different names.
// CompleteDocumenterProperties skips the second occurrence, and a new list gets 45 lines.
const Names& LinearHtml() {
  // AutoPropertyBackerSummaries and AutoDocumentConstructors are offered a
  // second time; being there already, they keep their first place.
  static const Names names =
      Join({{"IncludeTypeMemberDetails", "OutputDirectory", "MethodParametersInTable", "TypeIncludeRegexp",
             "NamespaceExcludeRegexp", "Title", "IncludeHierarchy", "SortTOCByNamespace", "HeaderHtml", "FooterHtml",
             "FilesToInclude"},
            kCommon,
            {"DocumentExplicitInterfaceImplementations", "DocumentSealedProtected", "AssemblyVersionInfo",
             "AutoPropertyBackerSummaries", "AutoDocumentConstructors", "SdkDocVersion", "SdkDocLanguage",
             "DocumentInheritedAttributes", "IncludeDefaultThreadSafety", "StaticMembersDefaultToSafe",
             "InstanceMembersDefaultToSafe", "CleanIntermediates"}});
  return names;
}

// Takes the later names except AssemblyVersionInfo, so a name added to kLater shows up here too.
const Names& JavaDoc() {
  static const Names names =
      Join({{"OutputDirectory", "HtmlHelpName", "IncludeFavorites", "Title", "SplitTOCs", "DefaulTOC",
             "IncludeHierarchy", "ShowVisualBasic", "RootPageContainsNamespaces", "SortTOCByNamespace", "OutputTarget",
             "HeaderHtml", "FooterHtml", "FilesToInclude", "LinkToSdkDocVersion"},
            kCommon,
            Without(kLater, "AssemblyVersionInfo")});
  return names;
}

const Names& Xml() {
  static const Names names = Join({{"OutputFile"}, kCommon, kLater});
  return names;
}

// Has every name of kCommon and kLater, but in an order of its own, so it is written out and has
// to be kept up by hand as well.
const Names& VSDotNet2003() {
  static const Names names = {"OutputDirectory",
                              "HtmlHelpName",
                              "Title",
                              "IncludeHierarchy",
                              "RegisterTitleWithNamespace",
                              "CollectionNamespace",
                              "RegisterTitleAsCollection",
                              "GenerateCollectionFiles",
                              "PlugInNamespace",
                              "CollectionTOCStyle",
                              "LinkToSdkDocVersion",
                              "CharacterSet",
                              "LangID",
                              "BuildSeparateIndexFile",
                              "DocSetList",
                              "Version",
                              "CreateFullTextIndex",
                              "IncludeDefaultStopWordList",
                              "UseHelpNamespaceMappingFile",
                              "HeaderHtml",
                              "FooterHtml",
                              "OmitSyntaxSection",
                              "IntroductionPage",
                              "AboutPageInfo",
                              "EmptyIndexTermPage",
                              "NavFailPage",
                              "AboutPageIconPage",
                              "AdditionalContentResourceDirectory",
                              "ExtensibilityStylesheet",
                              "ShowMissingSummaries",
                              "ShowMissingRemarks",
                              "ShowMissingParams",
                              "ShowMissingReturns",
                              "ShowMissingValues",
                              "DocumentExplicitInterfaceImplementations",
                              "DocumentInternals",
                              "DocumentProtected",
                              "DocumentSealedProtected",
                              "DocumentPrivates",
                              "DocumentProtectedInternalAsProtected",
                              "DocumentEmptyNamespaces",
                              "SkipNamespacesWithoutSummaries",
                              "EditorBrowsableFilter",
                              "IncludeAssemblyVersion",
                              "CopyrightText",
                              "CopyrightHref",
                              "ReferencesPath",
                              "FeedbackEmailAddress",
                              "UseNamespaceDocSummaries",
                              "AutoPropertyBackerSummaries",
                              "AutoDocumentConstructors",
                              "GetExternalSummaries",
                              "Preliminary",
                              "UseNDocXmlFile",
                              "CleanIntermediates",
                              "DocumentAttributes",
                              "ShowTypeIdInAttributes",
                              "DocumentedAttributes",
                              "InheritPlatformSupport",
                              "DefaultOSSupport",
                              "SupportCompactFrameworkByDefault",
                              "SupportMONOFrameworkByDefault",
                              "AdditionalFrameworkList",
                              "AdditionalOSList",
                              "AssemblyVersionInfo",
                              "DocumentInheritedAttributes",
                              "DocumentInheritedFrameworkMembers",
                              "DocumentInheritedMembers",
                              "IncludeDefaultThreadSafety",
                              "InstanceMembersDefaultToSafe",
                              "SdkDocLanguage",
                              "SdkDocVersion",
                              "StaticMembersDefaultToSafe"};
  return names;
}

// The two texts are kept apart because they can differ: "MSDN_2003" goes on the command line,
// "MSDN 2003" is displayed.
struct TDocumenterRow {
  TDocumenter documenter;
  const char* commandName;
  const char* displayName;
};

// The docDefault row must stay first, as Row falls back to index 0.
const TDocumenterRow kDocumenters[] = {
    {docDefault, "", "<unspecified>"},
    {docHtmlHelp2, "HtmlHelp2", "HTML Help 2"},
    {docJavaDoc, "JavaDoc", "JavaDoc"},
    {docLaTeX, "LaTeX", "LaTeX"},
    {docLinearHtml, "LinearHtml", "LinearHtml"},
    {docMSDN, "MSDN", "MSDN"},
    {docMSDN2003, "MSDN_2003", "MSDN 2003"},
    {docXML, "XML", "XML"},
    {docVSDotNet2003, "VS.NET_2003", "VS.NET 2003"},
};

// Never fails: a value without a row gets the first one, with an empty command name.
const TDocumenterRow& Row(TDocumenter documenter) {
  for (const auto& row : kDocumenters)
    if (row.documenter == documenter) return row;
  return kDocumenters[0];
}

// The name part of a "name=value" line; a line without "=" has none.
std::string NameOf(const std::string& line) {
  // Stricter than taking the whole line as the name: a stored line "Title" without "=" does not
  // count as the property Title, so "Title=" is still added.
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

}  // namespace

// The pointer leads to a string literal and stays valid for the whole run.
const char* DocumenterCommandName(TDocumenter documenter) { return Row(documenter).commandName; }
const char* DocumenterDisplayName(TDocumenter documenter) { return Row(documenter).displayName; }

// The match is exact, case included. When nothing matches, documenter keeps the value it had;
// "<unspecified>" does match and gives docDefault.
bool DocumenterFromDisplayName(const std::string& name, TDocumenter& documenter) {
  for (const auto& row : kDocumenters)
    if (name == row.displayName) {
      documenter = row.documenter;
      return true;
    }
  return false;
}

// The reference leads to a static list, so it stays valid and must not be used to change the
// names. docDefault, and a value outside the enumerators, get the empty list.
const std::vector<std::string>& DocumenterPropertyNames(TDocumenter documenter) {
  static const Names none;
  switch (documenter) {
    case docHtmlHelp2: return HtmlHelp2();
    case docJavaDoc: return JavaDoc();
    case docLaTeX: return LaTeX();
    case docLinearHtml: return LinearHtml();
    case docMSDN: return MSDN();
    case docMSDN2003: return MSDN2003();
    case docXML: return Xml();
    case docVSDotNet2003: return VSDotNet2003();
    case docDefault: break;
  }
  return none;
}

namespace {

// An empty text counts as ASCII. The cast matters where char is signed, since bytes from 0x80 up
// would be negative there and pass the test.
bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Existing lines keep their place, value and spelling. With docLaTeX and the single line
// "title=Guide", Title is found despite its case and the other 43 of the 44 names are added, which
// makes 44 lines. A second call adds nothing, so it can run both when an action is made and after
// it is loaded.
void CompleteDocumenterProperties(TDocumenter documenter, std::vector<std::string>& lines) {
  // Every action completes its lists when it is made, so the ASCII names
  // present are kept in a small hash table (the hash of the lower-case
  // letters) and each is looked up once; a name outside ASCII is compared
  // with every other by the full case rules.
  const std::vector<std::string>& offered = DocumenterPropertyNames(documenter);
  // Owns the text that the views below point into, so it must not grow or change once they are
  // taken. Views into lines would not do, because lines grows at the end.
  std::vector<std::string> stored;  // the names of the lines already there
  stored.reserve(lines.size());
  for (const auto& line : lines) stored.push_back(NameOf(line));

  // Views into stored and into the static offered list, both of which outlive this vector.
  std::vector<std::string_view> names;  // every name present
  std::vector<std::string_view> other;  // those outside ASCII
  // The upper limit of names in the table, reached when none of the offered names is present.
  const size_t most = stored.size() + offered.size();
  names.reserve(most);
  // A power of two at least twice as large as most, so the table is never more than half full and
  // a search always meets a free slot. For 39 offered names and no lines, 2 * 39 = 78 gives 128;
  // with no names at all it stays 16.
  size_t capacity = 16;
  while (capacity < 2 * most) capacity *= 2;
  // Cannot be mistaken for an index, as names never gets near that size.
  constexpr uint32_t kFree = UINT32_MAX;
  std::vector<uint32_t> slots(capacity, kFree);  // indexes into names
  // Works as a remainder only because capacity is a power of two: with 128 slots the mask is 127,
  // and the slot after 127 is 0.
  const size_t mask = capacity - 1;
  // The 32-bit FNV-1a hash. Names that differ only in ASCII case must get the same hash, or a
  // search would start in the wrong slot and miss them.
  auto hashOf = [](std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
      // Adding 32 turns 'T' (84) into 't' (116); other characters keep their value.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      // The product wraps modulo 2^32, which is well defined for an unsigned type and part of the
      // hash.
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
  };
  auto present = [&](std::string_view name, bool ascii, uint32_t hash) {
    // Comes first for every name, since the names in other have no slot and a search of the table
    // cannot find them.
    for (std::string_view o : other)
      if (SameText(o, name)) return true;
    // The hash covers ASCII only, so a name outside it has to be compared with all names. The
    // lists in this file are ASCII throughout; this serves a list that gains another kind of name.
    if (!ascii) return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return SameText(n, name); });
    // Searches slot by slot from the hash position. The first free slot proves the name absent,
    // which holds because nothing is ever removed from the table. SameText decides, as different
    // names can share a slot.
    for (size_t k = hash & mask; slots[k] != kFree; k = (k + 1) & mask)
      if (SameText(names[slots[k]], name)) return true;
    return false;
  };
  // Does not look for repeats: two stored lines of the same name both go in, and a search stops at
  // the first match.
  auto add = [&](std::string_view name, bool ascii, uint32_t hash) {
    if (ascii) {
      size_t k = hash & mask;
      while (slots[k] != kFree) k = (k + 1) & mask;
      // The index the name is about to get, so this must run before names.push_back.
      slots[k] = static_cast<uint32_t>(names.size());
    } else {
      other.push_back(name);
    }
    // Done for both kinds, because the comparison with all names walks this vector.
    names.push_back(name);
  };
  // The stored names go in before any offered one is looked up. A line without "=" enters as an
  // empty name, which matches no offered name.
  for (const auto& name : stored) {
    const bool ascii = IsAsciiText(name);
    // The 0 is a filler; add and present do not use the hash of a name outside ASCII.
    add(name, ascii, ascii ? hashOf(name) : 0);
  }
  lines.reserve(lines.size() + offered.size());
  for (const auto& name : offered) {
    const bool ascii = IsAsciiText(name);
    const uint32_t hash = ascii ? hashOf(name) : 0;
    // Leaves the stored line alone, whether or not it has a value.
    if (present(name, ascii, hash)) continue;
    // The "=" is needed even without a value, or NameOf would find no name in the line next time
    // and the property would be added again.
    lines.push_back(name + "=");
    // Makes a name that the offered list repeats count as present the second time.
    add(name, ascii, hash);
  }
}

}  // namespace lw
