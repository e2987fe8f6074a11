/*
 * Gives each output-file editor the filter and default extension of its format's output page, so
 * the inspector and the page offer the same file types. The derived editors pass theirs through
 * the protected constructor, which supplies the shared dialog title.
 */
#include "PlugIns/HelpAndManualPackage/LWHMEditors.h"

#include "PlugIns/HelpAndManualPackage/LWHMOutputPages.h"

namespace lw {

THM3WinHelpFileNameEdit::THM3WinHelpFileNameEdit()
    : THM3WinHelpFileNameEdit(WinHelpOutputFormat().filter, WinHelpOutputFormat().defaultExtension) {}
THM3WinHelpFileNameEdit::THM3WinHelpFileNameEdit(const char* filter, const char* defaultExtension)
    : THMFileNameEdit("Select Output File", filter, defaultExtension) {}
THM3HTMLHelpFileNameEdit::THM3HTMLHelpFileNameEdit()
    : THM3WinHelpFileNameEdit(HTMLHelpOutputFormat().filter, HTMLHelpOutputFormat().defaultExtension) {}
// Passes its own literals for filter and extension, where the sibling editors ask an output format
// for them.
THM3MSHelp2FileNameEdit::THM3MSHelp2FileNameEdit() : THM3WinHelpFileNameEdit("", "") {}
THM3PDFFileNameEdit::THM3PDFFileNameEdit()
    : THM3WinHelpFileNameEdit(PDFOutputFormat().filter, PDFOutputFormat().defaultExtension) {}
THM3RTFFileNameEdit::THM3RTFFileNameEdit()
    : THM3WinHelpFileNameEdit(ManualOutputFormat().filter, ManualOutputFormat().defaultExtension) {}
THM3MMHelpFileNameEdit::THM3MMHelpFileNameEdit()
    : THM3WinHelpFileNameEdit(MMHelpOutputFormat().filter, MMHelpOutputFormat().defaultExtension) {}

}  // namespace lw
