/*
 * Holds the icon names in one fixed list and passes each of them to the host at registration, so a
 * name is added or dropped in one place.
 */
#include "PlugIns/FileAndMiscPackage/LWFileIcons.h"

#include "Host/Icons.h"

namespace lw {

// The list is built on the first call and lives as long as the library's statics, so the returned
// reference stays valid between calls.
const std::vector<std::string>& LWFileIconNames() {
  // clang-format off
  static const std::vector<std::string> names = {
      "CLOSEPROCESS", "CRC32", "EXTRACTFILEINFO", "FILECOMPARE", "FILESETCOPY", "FILESIZE",
      "FOLDERITERATOR", "HCHECKFILE", "HCONCAT", "HCOPYFILES", "HCREATEFILE", "HCREATE_DIR",
      "HDATETIME", "HDELETE_DIR", "HDELETE_FILE", "HDISKSPACE", "HEXECUTEPROG", "HFILEITERATOR",
      "HIFCOMREG", "HMOVEDIR", "HMOVEFILES", "HREADINI", "HRENAMEFILE", "HRUNDOS",
      "HSETFILEATTRIB", "HSHELLEXECUTE", "HSORT", "HTOUCHFILES", "HWRITEINI", "HXCOPY",
      "IMAGEACTION", "INIFILEITERATOR", "LISTITERATOR", "LOADVARFROMINI", "LOGVARIABLEVALS", "LWDELREG",
      "LWREADREG", "LWSETREG", "MD5", "MUTEXACTION", "READTEXTFILE", "READTEXTFILEITERATOR",
      "REPLACEVARS", "ROBOCOPYICON", "ROBOCOPYJOB", "ROBOCOPYMIRROR", "ROBOCOPYMOVE", "SAVEVARTOINI",
      "SCRIPTACTION", "TEXTFIND", "TEXTREPLACE", "WRITETOTEXTFILE"};
  // clang-format on
  return names;
}

void RegisterLWFileIcons(IPackageLoadContext& context) {
  for (const std::string& name : LWFileIconNames()) context.RegisterNamedTileIcon(name);
}

}  // namespace lw
