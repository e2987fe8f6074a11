// XML documents (Platform/Xml.h), the layer every XML reader of the system
// parses through: loaded, walked node by node, saved, loaded again and
// saved again to the same text.
#include "FuzzSupport.h"

#include "Platform/Xml.h"

#include <stdexcept>
#include <vector>

namespace {

void Walk(const lw::XmlNode& root) {
  std::vector<lw::XmlNode> pending{root};
  while (!pending.empty()) {
    lw::XmlNode node = pending.back();
    pending.pop_back();
    node.NodeName();
    node.LocalName();
    node.NamespaceURI();
    if (node.NodeType() == lw::NODE_ELEMENT) {
      for (const lw::XmlNode& attribute : node.Attributes()) attribute.Text();
      node.GetAttribute("Condition");
    }
    for (const lw::XmlNode& child : node.ChildNodes()) pending.push_back(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::XmlDocumentPtr document = lw::NewXMLDocument();
  if (!document->LoadXML(lwfuzz::Text(data, size))) {
    document->ParseError().Reason.size();
    return 0;
  }
  Walk(document->DocumentNode());
  try {
    document->SelectNodes("//*[@Include]");
    document->SelectSingleNode("/Project/PropertyGroup");
  } catch (const std::runtime_error&) {
  }
  const std::string saved = document->SaveToString();
  lw::XmlDocumentPtr reloaded = lw::NewXMLDocument();
  if (!reloaded->LoadXML(saved)) lwfuzz::Fail("a saved document does not load: " + reloaded->ParseError().Reason);
  lwfuzz::RequireSame(saved, reloaded->SaveToString(), "XML save, load and save");
  return 0;
}
