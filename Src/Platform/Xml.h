// XML documents with the DOM of the Windows XML library the settings
// loaders were written against, built on libxml2.
//
// A document is created with NewXMLDocument() and shared; every node handle
// holds a reference to its document, so a handle stays valid for as long as
// it exists, also after the node was removed from the tree (removed and
// not-yet-inserted nodes are owned by the document and freed with it).
//
// Parsing never touches the network and never loads a DTD or an external
// entity. Whitespace between elements is kept, so a saved file keeps the
// layout it was loaded with; ChildNodes therefore lists whitespace text
// nodes too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct _xmlNode;

namespace lw {

// The DOM node type numbers.
enum XmlNodeType : int {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12,
};

// A failed DOM call: a bad XPath, a call on an empty node, a node inserted
// where it cannot go, a file that cannot be written.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the last load failed. Line and LinePos are 1-based (0 when unknown);
// SrcText is the text of the offending source line.
// How deep elements may nest in a document the parser reads (the root
// element is level 1): libxml2's limit without its "huge" option.
constexpr int kXmlMaxDepth = 257;

struct XmlParseError {
  int ErrorCode = 0;
  bool TooDeep = false;  // the elements nest deeper than kXmlMaxDepth
  std::string Reason;
  int Line = 0;
  int LinePos = 0;
  std::string SrcText;
  std::string Url;
};

class XmlDocument;
class XmlNode;
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;
using XmlNodeList = std::vector<XmlNode>;

// A handle to one node; a default-constructed handle is empty (what a
// selection that found nothing returns). Calls on an empty handle raise
// XmlError, except IsNull and the bool conversion.
class XmlNode {
 public:
  XmlNode() = default;

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const XmlNode& other) const { return node_ == other.node_; }

  XmlNodeType NodeType() const;
  // Qualified name ("def:Project"), or "#text", "#comment", "#document"...
  std::string NodeName() const;
  std::string LocalName() const;
  std::string Prefix() const;
  std::string NamespaceURI() const;

  // Concatenated text of the subtree (comments and processing instructions
  // left out); the value of an attribute, text or comment node.
  std::string Text() const;
  // Replaces the children of an element with one text node; sets the value
  // of any other node.
  void SetText(const std::string& text);
  // The node as XML text (outer XML).
  std::string Xml() const;
  // The source line the node was parsed from; 0 for created nodes.
  long LineNumber() const;

  // Attributes of an element, looked up by qualified name.
  std::optional<std::string> GetAttribute(const std::string& name) const;
  void SetAttribute(const std::string& name, const std::string& value);
  // Removing an absent attribute does nothing.
  void RemoveAttribute(const std::string& name);
  // The attribute nodes in document order (namespace declarations are not
  // listed).
  XmlNodeList Attributes() const;

  XmlNodeList ChildNodes() const;
  XmlNode FirstChild() const;
  XmlNode LastChild() const;
  XmlNode NextSibling() const;
  XmlNode PreviousSibling() const;
  // Empty for the document node and for attributes.
  XmlNode ParentNode() const;
  XmlDocumentPtr OwnerDocument() const;
  bool HasChildNodes() const;

  // Moves child (from wherever it is, also another document's created
  // nodes are refused) to the end of this node's children; returns child.
  XmlNode AppendChild(const XmlNode& child);
  // Inserts child before ref (an empty ref appends).
  XmlNode InsertBefore(const XmlNode& child, const XmlNode& ref);
  // Takes a child out of the tree; the handle stays usable.
  XmlNode RemoveChild(const XmlNode& child);

  // XPath 1.0 from this node, with the prefixes of the document's
  // "SelectionNamespaces" property. Raises XmlError for a bad expression
  // or one that does not give nodes.
  XmlNodeList SelectNodes(const std::string& xpath) const;
  // The first selected node, or an empty handle.
  XmlNode SelectSingleNode(const std::string& xpath) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<XmlDocument> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}
  _xmlNode* Check(const char* operation) const;
  XmlNode Wrap(_xmlNode* node) const;

  std::shared_ptr<XmlDocument> doc_;
  _xmlNode* node_ = nullptr;
};

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
 public:
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replace the content. On failure the document is empty, false is
  // returned and ParseError() tells why. The file is read whole (path
  // through NativePath); a byte-order mark selects UTF-8 or UTF-16.
  bool LoadFromFile(const std::string& path);
  bool LoadXML(const std::string& text);
  const XmlParseError& ParseError() const { return parseError_; }

  // The document node and its root element (empty when there is none).
  XmlNode DocumentNode();
  XmlNode DocumentElement();

  // "SelectionLanguage" (only "XPath") and "SelectionNamespaces" (a list of
  // declarations "xmlns:a='uri' xmlns:b=\"uri2\""). Other names raise.
  void SetProperty(const std::string& name, const std::string& value);
  std::string GetProperty(const std::string& name) const;

  XmlNodeList SelectNodes(const std::string& xpath) { return DocumentNode().SelectNodes(xpath); }
  XmlNode SelectSingleNode(const std::string& xpath) { return DocumentNode().SelectSingleNode(xpath); }
  XmlNode AppendChild(const XmlNode& child) { return DocumentNode().AppendChild(child); }
  XmlNode InsertBefore(const XmlNode& child, const XmlNode& ref) { return DocumentNode().InsertBefore(child, ref); }
  XmlNode RemoveChild(const XmlNode& child) { return DocumentNode().RemoveChild(child); }

  // New nodes, owned by this document until inserted. The name may carry a
  // prefix ("a:Item"); with a namespace URI the element (or attribute) is
  // in that namespace. CreateNode takes NODE_ELEMENT, NODE_ATTRIBUTE,
  // NODE_TEXT, NODE_CDATA_SECTION or NODE_COMMENT.
  XmlNode CreateElement(const std::string& name);
  XmlNode CreateNode(XmlNodeType type, const std::string& name, const std::string& namespaceURI);
  XmlNode CreateTextNode(const std::string& text);
  XmlNode CreateComment(const std::string& text);

  // The document as UTF-8 text. The XML declaration is written when the
  // loaded text had one (with encoding="UTF-8").
  std::string SaveToString() const;
  // Writes SaveToString() through ReplaceFileContents, after a UTF-8
  // byte-order mark when withBOM is set. Raises XmlError on failure.
  void SaveToFile(const std::string& path, bool withBOM = false) const;

 private:
  friend class XmlNode;
  friend XmlDocumentPtr NewXMLDocument(bool freeThreaded);
  XmlDocument();
  bool Load(const std::string& bytes, const std::string& url);
  void Reset();
  void Adopt(_xmlNode* node);    // the document owns a node outside the tree
  void Release(_xmlNode* node);  // the node went into the tree

  struct Impl;
  std::unique_ptr<Impl> impl_;
  XmlParseError parseError_;
};

// A new empty document. The flag (free-threaded or not) is accepted for the
// callers that pass it; documents may be read from several threads at once,
// but changed from one at a time.
XmlDocumentPtr NewXMLDocument(bool freeThreaded = false);

}  // namespace lw
