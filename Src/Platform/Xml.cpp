/*
 * Wraps libxml2 trees in node handles and a document object that load, walk, change, select by
 * XPath and save. A handle holds its document and a bare libxml2 node pointer, so nodes must stay
 * allocated while the document object lives. For that reason a node taken out of a tree goes into
 * the document's detached set, and a tree replaced by a load goes onto its retired list; both are
 * freed in the destructor. InsertBefore takes a node out of the detached set again, which keeps
 * one owner for each node.
 */
#include "Platform/Xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"

namespace lw {

// Owns the libxml2 memory that handles point into; XmlDocument's destructor frees it.
struct XmlDocument::Impl {
  // The current tree. Each load puts a new one here, a failed load an empty one.
  xmlDocPtr doc = nullptr;
  // Documents replaced by a later load; kept so that old handles stay valid.
  std::vector<xmlDocPtr> retired;
  // Nodes outside any tree (created, removed), each the root of its subtree.
  std::unordered_set<xmlNodePtr> detached;
  // The SelectionNamespaces value as it was set, for GetProperty; the list below is its parsed
  // form, which SelectNodes registers.
  std::string selectionNamespaces;
  std::vector<std::pair<std::string, std::string>> namespaces;  // prefix, uri
};

namespace {

// The result points into s and is good only while s lives unchanged. libxml2 reads it up to the
// first zero byte.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
// libxml2 uses null for an absent string; here it becomes an empty one.
std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// Takes ownership of a string libxml2 allocated.
std::string TakeString(xmlChar* s) {
  std::string result = S(s);
  xmlFree(s);
  return result;
}

// libxml2's document and node structures begin with the same fields (type, name, children, parent
// and siblings), so a document can pass as a node. Fields beyond those differ, hence the
// IsDocumentType checks.
xmlNodePtr AsNode(xmlDocPtr doc) { return reinterpret_cast<xmlNodePtr>(doc); }

bool IsDocumentType(xmlElementType t) { return t == XML_DOCUMENT_NODE || t == XML_HTML_DOCUMENT_NODE; }

// Splits at the first colon: "a:b" gives "a" and "b", and a name without a colon has an empty
// prefix.
void SplitQualifiedName(const std::string& name, std::string& prefix, std::string& local) {
  size_t colon = name.find(':');
  if (colon == std::string::npos) {
    prefix.clear();
    local = name;
  } else {
    prefix = name.substr(0, colon);
    local = name.substr(colon + 1);
  }
}

// libxml2 keeps the prefix in the namespace and not in the name, so the written name is put
// together here. A name stored whole, such as "a:b" without a namespace, comes back as it is.
std::string QualifiedName(xmlNodePtr node) {
  std::string name = S(node->name);
  if (node->ns && node->ns->prefix) return S(node->ns->prefix) + ":" + name;
  return name;
}

// Compares the name as written, prefix included, not the namespace URI. Namespace declarations are
// not among the properties, so they are not found here.
xmlAttrPtr FindAttribute(xmlNodePtr node, const std::string& name) {
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    if (QualifiedName(reinterpret_cast<xmlNodePtr>(a)) == name) return a;
  }
  return nullptr;
}

// Walks up from node, which counts as its own ancestor; InsertBefore uses it to keep cycles out of
// the tree.
bool IsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node) {
  for (xmlNodePtr n = node; n; n = n->parent) {
    if (n == candidate) return true;
  }
  return false;
}

// Points every node of the subtree that uses from at to instead.
void RetargetNamespace(xmlNodePtr node, xmlNsPtr from, xmlNsPtr to) {
  if (node->type != XML_ELEMENT_NODE) return;
  if (node->ns == from) node->ns = to;
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    if (a->ns == from) a->ns = to;
  }
  for (xmlNodePtr c = node->children; c; c = c->next) RetargetNamespace(c, from, to);
}

// A created element declares its own namespace; once inserted where the
// same prefix already means the same URI, the declaration is dropped so the
// saved text does not repeat it on every new element.
void DropRedundantNamespaceDeclarations(xmlDocPtr doc, xmlNodePtr node) {
  if (node->type != XML_ELEMENT_NODE) return;
  // Points at the pointer that leads to the current declaration, so the first and a later one are
  // unlinked in the same way.
  xmlNsPtr* link = &node->nsDef;
  while (*link) {
    xmlNsPtr ns = *link;
    // The search starts at the parent; from the node itself it would find the very declaration
    // being tested.
    xmlNsPtr outer = node->parent ? xmlSearchNs(doc, node->parent, ns->prefix) : nullptr;
    if (outer && xmlStrEqual(outer->href, ns->href)) {
      // Must come before the declaration is freed, or elements and attributes below would keep
      // pointing at it.
      RetargetNamespace(node, ns, outer);
      *link = ns->next;
      ns->next = nullptr;
      xmlFreeNs(ns);
    } else {
      link = &ns->next;
    }
  }
  // The children come after the node's own declarations, so they are compared with what is left
  // above them.
  for (xmlNodePtr c = node->children; c; c = c->next) DropRedundantNamespaceDeclarations(doc, c);
}

// Collects the first error libxml2 reports on this thread while it lives.
class ErrorCapture {
 public:
  // Remembers the handler in place, so that captures can nest and the destructor can put it back.
  // libxml2 holds the address of this object, which is why it cannot be copied.
  ErrorCapture() {
    oldContext_ = xmlStructuredErrorContext;
    oldHandler_ = xmlStructuredError;
    xmlSetStructuredErrorFunc(this, &ErrorCapture::Handler);
  }
  ~ErrorCapture() { xmlSetStructuredErrorFunc(oldContext_, oldHandler_); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  bool HasError() const { return has_; }
  int Code() const { return code_; }
  const std::string& Message() const { return message_; }
  int Line() const { return line_; }
  int Column() const { return column_; }

  static void Handler(void* self, xmlErrorPtr error) { static_cast<ErrorCapture*>(self)->Record(error); }

 private:
  void Record(xmlErrorPtr error) {
    // Warnings are passed over, and later errors do not replace the first, which is nearest to the
    // cause.
    if (has_ || !error || error->level < XML_ERR_ERROR) return;
    has_ = true;
    code_ = error->code;
    // libxml2 ends its messages with a line break.
    message_ = Trim(error->message ? error->message : "unknown error");
    line_ = error->line;
    // For parser errors libxml2 passes the column in int2.
    column_ = error->int2;
  }

  void* oldContext_;
  xmlStructuredErrorFunc oldHandler_;
  bool has_ = false;
  int code_ = 0;
  std::string message_;
  int line_ = 0;
  int column_ = 0;
};

// The line of the first element that declares a namespace name the
// writer could not give back: libxml2 writes a declaration's name without
// escaping "<", tabs or line breaks, so the saved document would not parse,
// or would read back as another name. No URI holds such a character. 0
// when every name is fine.
long FirstUnwritableNamespaceLine(xmlDocPtr doc) {
  // A list of its own instead of recursion, so the depth of the document costs no call stack.
  std::vector<xmlNodePtr> pending;
  if (xmlNodePtr root = xmlDocGetRootElement(doc)) pending.push_back(root);
  while (!pending.empty()) {
    xmlNodePtr node = pending.back();
    pending.pop_back();
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
      // At least 1, because libxml2 may not know the line and 0 is the answer for a document
      // without such a name.
      for (const xmlChar* c = ns->href; c && *c; ++c)
        if (*c == '<' || *c < 0x20) return std::max(1L, xmlGetLineNo(node));
    }
    for (xmlNodePtr child = node->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE) pending.push_back(child);
  }
  return 0;
}

// Lines count from 1. A line of 0 or beyond the end gives an empty text, and the "\r" of a Windows
// line end is cut off.
std::string SourceLine(const std::string& bytes, int line) {
  if (line <= 0) return {};
  size_t start = 0;
  for (int i = 1; i < line; ++i) {
    size_t nl = bytes.find('\n', start);
    if (nl == std::string::npos) return {};
    start = nl + 1;
  }
  size_t end = bytes.find('\n', start);
  std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// Writes one subtree as UTF-8, or the whole document when node is null.
std::string Serialize(xmlDocPtr doc, xmlNodePtr node, bool withDeclaration) {
  xmlBufferPtr buffer = xmlBufferCreate();
  int options = XML_SAVE_AS_XML | (withDeclaration ? 0 : XML_SAVE_NO_DECL);
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", options);
  if (!save) {
    xmlBufferFree(buffer);
    throw XmlError("XML: cannot create the serializer");
  }
  if (node) {
    xmlSaveTree(save, node);
  } else {
    xmlSaveDoc(save, doc);
  }
  // Closing flushes what the serializer still holds, so the buffer may only be read after it.
  xmlSaveClose(save);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return text;
}

// Sets libxml2 up once for the process, even when several threads make their first document
// together. Callers run it before they use the library.
void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace

// ---------------------------------------------------------------- XmlNode

xmlNodePtr XmlNode::Check(const char* operation) const {
  // Each public operation that needs a node begins here, so an empty handle gives an error naming
  // the operation instead of a null access.
  if (!node_) throw XmlError(std::string("XML: ") + operation + " called on an empty node");
  return node_;
}

// No node gives an empty handle, so walking past the last sibling or child ends in a handle whose
// IsNull is true and not in an error.
XmlNode XmlNode::Wrap(xmlNodePtr node) const {
  if (!node) return XmlNode();
  return XmlNode(doc_, node);
}

XmlNodeType XmlNode::NodeType() const {
  xmlNodePtr n = Check("NodeType");
  switch (n->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE: return NODE_ENTITY_REFERENCE;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return NODE_ENTITY;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return NODE_DOCUMENT;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return NODE_DOCUMENT_TYPE;
    case XML_DOCUMENT_FRAG_NODE: return NODE_DOCUMENT_FRAGMENT;
    case XML_NOTATION_NODE: return NODE_NOTATION;
    default: return NODE_INVALID;
  }
}

std::string XmlNode::NodeName() const {
  xmlNodePtr n = Check("NodeName");
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return QualifiedName(n);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "#document";
    case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
    default: return S(n->name);
  }
}

std::string XmlNode::LocalName() const {
  xmlNodePtr n = Check("LocalName");
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
      std::string name = S(n->name);
      // An element or attribute without a namespace may hold its prefix in the name itself (see
      // CreateNode and SetAttribute), so the name is cut here as well.
      size_t colon = name.find(':');
      return colon == std::string::npos ? name : name.substr(colon + 1);
    }
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: return S(n->name);
    default: return {};
  }
}

std::string XmlNode::Prefix() const {
  xmlNodePtr n = Check("Prefix");
  if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns) return S(n->ns->prefix);
  return {};
}

std::string XmlNode::NamespaceURI() const {
  xmlNodePtr n = Check("NamespaceURI");
  if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns) return S(n->ns->href);
  return {};
}

std::string XmlNode::Text() const {
  xmlNodePtr n = Check("Text");
  return TakeString(xmlNodeGetContent(n));
}

void XmlNode::SetText(const std::string& text) {
  xmlNodePtr n = Check("SetText");
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE: {
      // Children are taken out rather than freed: handles to them may live.
      while (xmlNodePtr child = n->children) {
        // Unlinking moves n->children on to the next child, which is what ends the loop.
        xmlUnlinkNode(child);
        doc_->Adopt(child);
      }
      if (!text.empty()) {
        // Made as a text node from the raw characters, so "&" and "<" in the text stay plain text
        // and are escaped on saving.
        xmlNodePtr textNode = xmlNewDocTextLen(n->doc, X(text), static_cast<int>(text.size()));
        if (!textNode) throw XmlError("XML: cannot create a text node");
        // Comes before AppendChild, which expects a node without a parent to be in the detached
        // set; if it throws, the node still has an owner.
        doc_->Adopt(textNode);
        AppendChild(Wrap(textNode));
      }
      break;
    }
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: throw XmlError("XML: the text of the document node cannot be set");
    default: xmlNodeSetContentLen(n, X(text), static_cast<int>(text.size())); break;
  }
}

std::string XmlNode::Xml() const {
  xmlNodePtr n = Check("Xml");
  // libxml2 keeps standalone at -1 for a document without an XML declaration. A document loaded
  // without one is therefore written without one, and so is a newly created document.
  if (IsDocumentType(n->type)) return Serialize(n->doc, nullptr, reinterpret_cast<xmlDocPtr>(n)->standalone != -1);
  std::string text = Serialize(n->doc, n, false);
  // libxml2 writes an attribute as it stands in a tag, with a space in front.
  if (n->type == XML_ATTRIBUTE_NODE && !text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

long XmlNode::LineNumber() const {
  xmlNodePtr n = Check("LineNumber");
  // Neither a document nor an attribute carries a line of its own in libxml2, so both give 0, the
  // value for an unknown line.
  if (IsDocumentType(n->type) || n->type == XML_ATTRIBUTE_NODE) return 0;
  long line = xmlGetLineNo(n);
  return line > 0 ? line : 0;
}

// A missing attribute gives nullopt and one with an empty value an empty string, so callers can
// tell them apart. Nodes other than elements have no attributes.
std::optional<std::string> XmlNode::GetAttribute(const std::string& name) const {
  xmlNodePtr n = Check("GetAttribute");
  if (n->type != XML_ELEMENT_NODE) return std::nullopt;
  if (xmlAttrPtr a = FindAttribute(n, name)) return TakeString(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a)));
  // Namespace declarations read as the attributes they were written as.
  if (name == "xmlns" || name.rfind("xmlns:", 0) == 0) {
    // "xmlns:a" gives "a". Plain "xmlns" gives an empty prefix, which matches the default
    // declaration because S turns its null prefix into an empty string.
    std::string prefix = name.size() > 6 ? name.substr(6) : std::string();
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
      if (S(ns->prefix) == prefix) return S(ns->href);
    }
  }
  return std::nullopt;
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
  xmlNodePtr n = Check("SetAttribute");
  if (n->type != XML_ELEMENT_NODE)
    throw XmlError("XML: cannot set attribute \"" + name + "\" on a " + NodeName() + " node");
  if (name.empty()) throw XmlError("XML: an attribute needs a name");
  if (xmlAttrPtr a = FindAttribute(n, name)) {
    // Changes the value of the existing attribute node, so handles to it stay valid, and passing
    // its own namespace keeps its prefix.
    xmlSetNsProp(n, a->ns, a->name, X(value));
    return;
  }
  std::string prefix, local;
  SplitQualifiedName(name, prefix, local);
  xmlNsPtr ns = prefix.empty() ? nullptr : xmlSearchNs(n->doc, n, X(prefix));
  if (ns) {
    xmlNewNsProp(n, ns, X(local), X(value));
  } else {
    // With no prefix, or one that is not declared here or above, the whole name is stored without
    // a namespace. FindAttribute still finds "a:b" by that name later.
    xmlNewProp(n, X(name), X(value));
  }
}

// A missing attribute is not an error. A removed one is kept in the detached set, as handles to it
// may live.
void XmlNode::RemoveAttribute(const std::string& name) {
  xmlNodePtr n = Check("RemoveAttribute");
  if (n->type != XML_ELEMENT_NODE) return;
  if (xmlAttrPtr a = FindAttribute(n, name)) {
    xmlNodePtr attr = reinterpret_cast<xmlNodePtr>(a);
    xmlUnlinkNode(attr);
    doc_->Adopt(attr);
  }
}

// Lists the properties only; namespace declarations are left out, although GetAttribute can read
// them.
XmlNodeList XmlNode::Attributes() const {
  xmlNodePtr n = Check("Attributes");
  XmlNodeList list;
  if (n->type != XML_ELEMENT_NODE) return list;
  for (xmlAttrPtr a = n->properties; a; a = a->next) list.push_back(Wrap(reinterpret_cast<xmlNodePtr>(a)));
  return list;
}

// The list is built in full before it is returned, so a caller may insert or remove nodes while
// going through it.
XmlNodeList XmlNode::ChildNodes() const {
  xmlNodePtr n = Check("ChildNodes");
  XmlNodeList list;
  // libxml2 hangs an attribute's value below it as text nodes, and the entity's declaration below
  // an entity reference. Neither is shown as a child, here or in FirstChild and LastChild.
  if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_ENTITY_REF_NODE) return list;
  for (xmlNodePtr c = n->children; c; c = c->next) list.push_back(Wrap(c));
  return list;
}

XmlNode XmlNode::FirstChild() const {
  xmlNodePtr n = Check("FirstChild");
  if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_ENTITY_REF_NODE) return {};
  return Wrap(n->children);
}

XmlNode XmlNode::LastChild() const {
  xmlNodePtr n = Check("LastChild");
  if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_ENTITY_REF_NODE) return {};
  return Wrap(n->last);
}

XmlNode XmlNode::NextSibling() const {
  xmlNodePtr n = Check("NextSibling");
  // libxml2 chains an element's attributes through next and prev, so without this test the next
  // attribute would pass for a sibling.
  if (n->type == XML_ATTRIBUTE_NODE) return {};
  return Wrap(n->next);
}

XmlNode XmlNode::PreviousSibling() const {
  xmlNodePtr n = Check("PreviousSibling");
  if (n->type == XML_ATTRIBUTE_NODE) return {};
  return Wrap(n->prev);
}

XmlNode XmlNode::ParentNode() const {
  xmlNodePtr n = Check("ParentNode");
  // libxml2 sets an attribute's parent to its element; here an attribute has no parent, as in the
  // DOM.
  if (n->type == XML_ATTRIBUTE_NODE) return {};
  return Wrap(n->parent);
}

XmlDocumentPtr XmlNode::OwnerDocument() const {
  Check("OwnerDocument");
  return doc_;
}

bool XmlNode::HasChildNodes() const { return !FirstChild().IsNull(); }

XmlNode XmlNode::AppendChild(const XmlNode& child) { return InsertBefore(child, XmlNode()); }

// Inserts child before ref, or at the end when ref is empty. A node that is already in the tree is
// moved. All checks stand before the first change, so a refused insert leaves everything as it
// was.
XmlNode XmlNode::InsertBefore(const XmlNode& child, const XmlNode& ref) {
  xmlNodePtr parent = Check("InsertBefore");
  xmlNodePtr c = child.Check("InsertBefore (new child)");
  xmlNodePtr before = ref.node_;
  // The second test catches handles of one XmlDocument whose nodes come from different loads: a
  // node of a retired tree cannot go into the current one.
  if (child.doc_ != doc_ || c->doc != parent->doc) throw XmlError("XML: the node belongs to another document");
  bool parentIsDocument = IsDocumentType(parent->type);
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_FRAG_NODE && !parentIsDocument) {
    throw XmlError("XML: a " + NodeName() + " node cannot have children");
  }
  switch (c->type) {
    case XML_ELEMENT_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
      if (parentIsDocument) throw XmlError("XML: text cannot be inserted at the top level of a document");
      break;
    default: throw XmlError("XML: a " + child.NodeName() + " node cannot be inserted as a child");
  }
  // Otherwise the tree would get a cycle, and walks up or down it would not end.
  if (IsAncestorOrSelf(c, parent)) throw XmlError("XML: a node cannot be inserted below itself");
  if (before && before->parent != parent) throw XmlError("XML: the reference node is not a child of this node");
  // A node placed before itself stays where it is. Going on would unlink it and then link it to
  // itself.
  if (before == c) return child;
  if (parentIsDocument && c->type == XML_ELEMENT_NODE) {
    xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
    // The root itself may pass, so that it can be moved among the comments and processing
    // instructions beside it.
    if (root && root != c) throw XmlError("XML: the document already has a root element <" + QualifiedName(root) + ">");
  }

  // A node with a parent is owned through that parent and only needs unlinking. One without is in
  // the detached set and must leave it, or it would be freed twice, once by the set and once with
  // the tree. This also comes before the neighbours are read below, as unlinking may change
  // before->prev or parent->last.
  if (c->parent) {
    xmlUnlinkNode(c);
  } else {
    doc_->Release(c);
  }
  // Linked by hand: xmlAddChild merges adjacent text nodes and frees the
  // inserted one, which would leave the caller's handle dangling.
  c->parent = parent;
  // Besides c's own links, each neighbour must point back at c; where there is none, the parent's
  // children or last takes its place. The last child stays the same here, since before comes after
  // c.
  if (before) {
    c->next = before;
    c->prev = before->prev;
    if (before->prev) {
      before->prev->next = c;
    } else {
      parent->children = c;
    }
    before->prev = c;
  } else {
    c->next = nullptr;
    c->prev = parent->last;
    if (parent->last) {
      parent->last->next = c;
    } else {
      parent->children = c;
    }
    parent->last = c;
  }
  if (c->type == XML_ELEMENT_NODE) {
    // A moved subtree may use namespaces declared above its old place. They are first matched or
    // declared anew for the new place, and only then are declarations dropped that the new
    // ancestors make needless.
    xmlReconciliateNs(c->doc, c);
    DropRedundantNamespaceDeclarations(c->doc, c);
  }
  return child;
}

XmlNode XmlNode::RemoveChild(const XmlNode& child) {
  xmlNodePtr parent = Check("RemoveChild");
  xmlNodePtr c = child.Check("RemoveChild (child)");
  // An attribute's parent is its element too, so the type is tested as well; attributes go through
  // RemoveAttribute.
  if (c->parent != parent || c->type == XML_ATTRIBUTE_NODE)
    throw XmlError("XML: the node to remove is not a child of this node");
  xmlUnlinkNode(c);
  // The tree no longer owns the node, so the document takes it over; the returned handle can be
  // inserted again.
  doc_->Adopt(c);
  return child;
}

// Evaluates the expression with this node as the context node, so a relative path such as "a/b"
// starts here, while one that starts with "/" begins at the top of the tree.
XmlNodeList XmlNode::SelectNodes(const std::string& xpath) const {
  xmlNodePtr n = Check("SelectNodes");
  InitLibrary();
  xmlXPathContextPtr ctx = xmlXPathNewContext(n->doc);
  if (!ctx) throw XmlError("XML: cannot create an XPath context");
  ErrorCapture errors;
  ctx->node = n;
  // Errors raised through the context go to the same capture as those from the global handler, so
  // the message below can give the reason.
  ctx->error = &ErrorCapture::Handler;
  ctx->userData = &errors;
  // Only the prefixes set through SelectionNamespaces are registered, not those the document
  // declares. A name without a prefix matches only elements in no namespace.
  for (const auto& [prefix, uri] : doc_->impl_->namespaces) xmlXPathRegisterNs(ctx, X(prefix), X(uri));
  xmlXPathObjectPtr result = xmlXPathEvalExpression(X(xpath), ctx);
  // The result does not depend on the context, so it is freed here, once for all the ways out
  // below.
  xmlXPathFreeContext(ctx);
  if (!result) {
    std::string reason = errors.HasError() ? errors.Message() : "invalid expression";
    throw XmlError("XPath \"" + xpath + "\": " + reason);
  }
  // An expression such as count(//a) is valid XPath but gives a number.
  if (result->type != XPATH_NODESET) {
    xmlXPathFreeObject(result);
    throw XmlError("XPath \"" + xpath + "\": the expression does not select nodes");
  }
  XmlNodeList list;
  // The set may be null when nothing matched; the list then stays empty.
  if (xmlNodeSetPtr set = result->nodesetval) {
    list.reserve(set->nodeNr);
    for (int i = 0; i < set->nodeNr; ++i) {
      xmlNodePtr found = set->nodeTab[i];
      // Namespace nodes are copies owned by the result; they are not DOM nodes.
      if (found && found->type != XML_NAMESPACE_DECL) list.push_back(Wrap(found));
    }
  }
  xmlXPathFreeObject(result);
  return list;
}

// Evaluates the whole expression and takes the first entry of the list. No match gives an empty
// handle, but a bad expression throws as in SelectNodes.
XmlNode XmlNode::SelectSingleNode(const std::string& xpath) const {
  XmlNodeList list = SelectNodes(xpath);
  return list.empty() ? XmlNode() : list.front();
}

// ------------------------------------------------------------ XmlDocument

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {
  InitLibrary();
  impl_->doc = xmlNewDoc(BAD_CAST "1.0");
}

// Handles share ownership of the document, so this runs only after the last of them is gone.
XmlDocument::~XmlDocument() {
  // Detached nodes first: freeing them may consult their document.
  for (xmlNodePtr n : impl_->detached) xmlFreeNode(n);
  for (xmlDocPtr d : impl_->retired) xmlFreeDoc(d);
  if (impl_->doc) xmlFreeDoc(impl_->doc);
}

XmlDocumentPtr NewXMLDocument(bool /*freeThreaded*/) { return XmlDocumentPtr(new XmlDocument()); }

// The node must be the root of its subtree. A node inside an adopted subtree would be freed with
// its root and then again by itself.
void XmlDocument::Adopt(xmlNodePtr node) { impl_->detached.insert(node); }
void XmlDocument::Release(xmlNodePtr node) { impl_->detached.erase(node); }

// Leaves an empty document after a failed load. The old tree is retired rather than freed, so
// handles into it still work.
void XmlDocument::Reset() {
  impl_->retired.push_back(impl_->doc);
  impl_->doc = xmlNewDoc(BAD_CAST "1.0");
}

bool XmlDocument::LoadFromFile(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(path), bytes, &error)) {
    Reset();
    parseError_ = XmlParseError{};
    // No parser ran, so there is no libxml2 code; -1 marks an error found outside it.
    parseError_.ErrorCode = -1;
    parseError_.Reason = error;
    parseError_.Url = path;
    return false;
  }
  return Load(bytes, path);
}

bool XmlDocument::LoadXML(const std::string& text) {
  // The text is UTF-8 whatever its declaration says.
  std::string_view body = text;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  // The empty url tells Load that the input is a text and not the contents of a file.
  return Load(std::string(body), std::string());
}

// Replaces the current tree in either case, by the parsed one or by an empty one. Malformed input
// returns false with the details in parseError_; only a failure to create the parser throws.
bool XmlDocument::Load(const std::string& bytes, const std::string& url) {
  parseError_ = XmlParseError{};
  parseError_.Url = url;
  const bool fromText = url.empty();
  // No network, no DTD loading, no entity substitution: nothing outside the
  // text is ever read.
  int options = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // Without this an encoding="UTF-16" in the declaration would make the parser misread text that
  // is already UTF-8.
  if (fromText) options |= XML_PARSE_IGNORE_ENC;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw XmlError("XML: cannot create a parser");
  xmlDocPtr parsed = nullptr;
  bool wellFormed = false;
  int line = 0, column = 0, code = 0;
  std::string message;
  {
    // The block ends the capture as soon as parsing is done; what it found is copied out first.
    ErrorCapture errors;
    parsed = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), fromText ? nullptr : url.c_str(),
                               fromText ? "UTF-8" : nullptr, options);
    wellFormed = parsed && ctxt->wellFormed;
    if (errors.HasError()) {
      code = errors.Code();
      message = errors.Message();
      line = errors.Line();
      column = errors.Column();
    }
  }
  xmlFreeParserCtxt(ctxt);
  if (wellFormed) {
    // Needs a finished tree, so it runs only after a successful parse; a hit turns the load into
    // an ordinary failure with a line.
    if (long nsLine = FirstUnwritableNamespaceLine(parsed)) {
      wellFormed = false;
      code = -1;
      message = "a namespace name holds a character no URI may hold (\"<\", a tab or a line break)";
      line = static_cast<int>(nsLine);
      column = 0;
    }
  }
  if (!wellFormed) {
    // No handle to this tree exists yet, so it can be freed at once instead of being retired.
    if (parsed) xmlFreeDoc(parsed);
    Reset();
    // A failure without a code from libxml2 still gets a value other than 0.
    parseError_.ErrorCode = code ? code : -1;
    parseError_.Reason = message.empty() ? "the document is not well-formed XML" : message;
    // The parser's own text for its depth limit names an option we never
    // set; say what the limit is instead.
    if (message.find("Excessive depth") != std::string::npos) {
      parseError_.TooDeep = true;
      parseError_.Reason = "elements nest deeper than " + std::to_string(kXmlMaxDepth) + " levels";
    }
    parseError_.Line = line;
    parseError_.LinePos = column;
    // SourceLine looks for single "\n" bytes and returns raw bytes, which does not work for
    // UTF-16, so input with such a byte-order mark gives no source line.
    bool utf16 =
        bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    if (!utf16) parseError_.SrcText = SourceLine(bytes, line);
    return false;
  }
  // Handles from before the load keep pointing into the old tree; DocumentNode and DocumentElement
  // lead into the new one.
  impl_->retired.push_back(impl_->doc);
  impl_->doc = parsed;
  return true;
}

XmlNode XmlDocument::DocumentNode() { return XmlNode(shared_from_this(), AsNode(impl_->doc)); }

XmlNode XmlDocument::DocumentElement() {
  xmlNodePtr root = xmlDocGetRootElement(impl_->doc);
  if (!root) return {};
  return XmlNode(shared_from_this(), root);
}

// Parses the whole value into a list of its own and puts it in place at the end, so a bad value
// throws and leaves the earlier namespaces in force.
void XmlDocument::SetProperty(const std::string& name, const std::string& value) {
  if (SameText(name, "SelectionLanguage")) {
    if (!SameText(value, "XPath")) throw XmlError("XML: unsupported selection language \"" + value + "\"");
    return;
  }
  if (!SameText(name, "SelectionNamespaces")) throw XmlError("XML: unknown document property \"" + name + "\"");
  // Declarations: xmlns:prefix='uri' or xmlns:prefix="uri", separated by
  // blanks. A default declaration (xmlns='uri') is accepted and, XPath 1.0
  // having no default namespace, has no effect.
  std::vector<std::pair<std::string, std::string>> parsed;
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    // i is captured by reference, so the message names the place the parser has reached, counted
    // from 1. As this throws, the code after each call can rely on its check.
    throw XmlError("XML: SelectionNamespaces \"" + value + "\": " + why + " at position " + std::to_string(i + 1));
  };
  while (true) {
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    if (i >= value.size()) break;
    // compare takes what is left when fewer than five characters remain, so a cut-off "xml" is
    // simply unequal.
    if (value.compare(i, 5, "xmlns") != 0) fail("expected xmlns");
    i += 5;
    std::string prefix;
    if (i < value.size() && value[i] == ':') {
      size_t start = ++i;
      while (i < value.size() && value[i] != '=' && static_cast<unsigned char>(value[i]) > ' ') ++i;
      // The prefix runs up to "=" or a blank: "xmlns:a = 'u'" gives "a".
      prefix = value.substr(start, i - start);
      if (prefix.empty()) fail("empty prefix");
    }
    while (i < value.size() && value[i] == ' ') ++i;
    if (i >= value.size() || value[i] != '=') fail("expected =");
    ++i;
    while (i < value.size() && value[i] == ' ') ++i;
    if (i >= value.size() || (value[i] != '\'' && value[i] != '"')) fail("expected a quoted URI");
    char quote = value[i++];
    // Only the same kind of quote ends the URI, so the other kind may stand inside it.
    size_t end = value.find(quote, i);
    if (end == std::string::npos) fail("unterminated URI");
    std::string uri = value.substr(i, end - i);
    i = end + 1;
    if (!prefix.empty()) parsed.emplace_back(prefix, uri);
  }
  // The new list replaces the old one and does not add to it; an empty value clears it.
  impl_->namespaces = std::move(parsed);
  impl_->selectionNamespaces = value;
}

std::string XmlDocument::GetProperty(const std::string& name) const {
  if (SameText(name, "SelectionLanguage")) return "XPath";
  if (SameText(name, "SelectionNamespaces")) return impl_->selectionNamespaces;
  throw XmlError("XML: unknown document property \"" + name + "\"");
}

XmlNode XmlDocument::CreateElement(const std::string& name) { return CreateNode(NODE_ELEMENT, name, std::string()); }

// For an element, name is its name; for text, CDATA and comments it is the content. The new node
// belongs to no tree until InsertBefore places it, and the document owns it meanwhile.
XmlNode XmlDocument::CreateNode(XmlNodeType type, const std::string& name, const std::string& namespaceURI) {
  xmlNodePtr node = nullptr;
  switch (type) {
    case NODE_ELEMENT: {
      if (name.empty()) throw XmlError("XML: an element needs a name");
      std::string prefix, local;
      SplitQualifiedName(name, prefix, local);
      if (namespaceURI.empty()) {
        // Without a URI a prefix cannot be bound, so "a:b" is kept whole as the node's name.
        node = xmlNewDocNode(impl_->doc, nullptr, X(name), nullptr);
      } else {
        if (local.empty()) throw XmlError("XML: bad element name \"" + name + "\"");
        node = xmlNewDocNode(impl_->doc, nullptr, X(local), nullptr);
        // The element has no ancestors yet, so it must declare the namespace itself. InsertBefore
        // drops the declaration where the new place already has the same one.
        xmlNsPtr ns = xmlNewNs(node, X(namespaceURI), prefix.empty() ? nullptr : X(prefix));
        xmlSetNs(node, ns);
      }
      break;
    }
    case NODE_TEXT: node = xmlNewDocTextLen(impl_->doc, X(name), static_cast<int>(name.size())); break;
    case NODE_CDATA_SECTION: node = xmlNewCDataBlock(impl_->doc, X(name), static_cast<int>(name.size())); break;
    case NODE_COMMENT: node = xmlNewDocComment(impl_->doc, X(name)); break;
    default: throw XmlError("XML: CreateNode does not create nodes of type " + std::to_string(static_cast<int>(type)));
  }
  if (!node) throw XmlError("XML: cannot create node \"" + name + "\"");
  Adopt(node);
  return XmlNode(shared_from_this(), node);
}

XmlNode XmlDocument::CreateTextNode(const std::string& text) { return CreateNode(NODE_TEXT, text, std::string()); }
XmlNode XmlDocument::CreateComment(const std::string& text) { return CreateNode(NODE_COMMENT, text, std::string()); }

std::string XmlDocument::SaveToString() const { return Serialize(impl_->doc, nullptr, impl_->doc->standalone != -1); }

void XmlDocument::SaveToFile(const std::string& path, bool withBOM) const {
  std::string bytes = withBOM ? "\xEF\xBB\xBF" : "";
  // The document is serialized in full before the file is touched, so an error there leaves the
  // file on disk as it was.
  bytes += SaveToString();
  std::string error;
  if (!ReplaceFileContents(NativePath(path), bytes, &error)) throw XmlError("XML: cannot save " + path + ": " + error);
}

}  // namespace lw
