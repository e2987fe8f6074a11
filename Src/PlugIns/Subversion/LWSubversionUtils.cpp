/*
 * Takes a repository URL apart into protocol, host, port and path, and puts it together again.
 * SetURL or the single setters fill the four fields of TSubversionURL; GetURL and GetEncodedURL
 * check them with IsValid and join them through Compose, the second one escaping the path with
 * HTTPEncode. LWSVNBuildConnectionString takes that same route from separate option values. The
 * setters accept unusable parts without complaint, which show up only as an empty URL later. The
 * remaining functions work on plain text and keep no state.
 */
#include "PlugIns/Subversion/LWSubversionUtils.h"

#include "Platform/Format.h"
#include "Platform/Quoting.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"

#include <cctype>

namespace lw {
namespace {

// The option set every regular expression of the package is given.
const RegExOptions kOptions = RegExOptions(roIgnoreCase);

// Port 0 stands for "none given" and counts as the default for every protocol. The other pairs let
// Compose drop a redundant number: http with 80 is written without a port, http with 8080 keeps
// it.
bool IsDefaultPort(const std::string& protocol, int port) {
  return port == 0 || (port == 80 && protocol == "http") || (port == 443 && protocol == "https") ||
         (port == 3690 && protocol == "svn") || (port == 22 && protocol == "svn+ssh");
}

class TSubversionURL : public ILWSubversionURL {
 public:
  std::string GetURL() const override {
    if (!IsValid()) return "";
    return Compose(path_);
  }

  std::string GetEncodedURL(bool& valid) const override {
    valid = IsValid();
    if (!valid) return "";
    // An svn+ssh path stays unescaped, so a blank can survive in it and the whole URL is put in
    // quotes below. Other tunnels, such as "svn+" with a custom name, get the escaped path like
    // http does.
    std::string path = protocol_ == "svn+ssh" ? path_ : HTTPEncode(path_, true);
    std::string url = Compose(path);
    if (protocol_ == "svn+ssh" && url.find(' ') != std::string::npos) url = "\"" + url + "\"";
    RegExMatch unc = RegEx::Match(url, "^file:/{5}(\\w+)/(\\w+)", kOptions);
    if (unc.Success())
      url = "file://" + unc.Group(1).Value + "\\" + unc.Group(2).Value + url.substr(unc.Index() - 1 + unc.Length());
    return url;
  }

  void SetURL(const std::string& text) override {
    RegExMatch unc = RegEx::Match(text, "^file://(\\w+\\\\\\w+/?.*)", kOptions);
    if (unc.Success()) {
      protocol_ = "file";
      host_.clear();
      port_ = 0;
      path_ = "\\\\" + HTTPDecode(unc.Group(1).Value);
      return;
    }
    // Quotes are stripped because GetEncodedURL puts them around an svn+ssh URL with a blank.
    std::string rest = Trim(StripQuotes(Trim(text)));
    protocol_.clear();
    size_t scheme = rest.find("://");
    if (scheme != std::string::npos) {
      SetAccessProtocol(rest.substr(0, scheme));
      rest = rest.substr(scheme + 3);
    }
    std::string hostPart;
    size_t slash = rest.find('/');
    if (slash == std::string::npos) {
      hostPart = rest;
      path_.clear();
    } else {
      hostPart = rest.substr(0, slash);
      if (SameText(protocol_, "file") && hostPart != "localhost") {
        hostPart.clear();
        path_ = rest;
      } else {
        // The slash itself is dropped, since Compose writes its own between host and path.
        path_ = rest.substr(slash + 1);
      }
    }
    port_ = 0;
    size_t colon = hostPart.find(':');
    if (colon != std::string::npos) {
      int64_t port;
      // A port that is not a number counts as none given.
      port_ = TryStrToInt64(hostPart.substr(colon + 1), port) ? static_cast<int>(port) : 0;
      hostPart = hostPart.substr(0, colon);
    }
    host_ = Trim(hostPart);
  }

  std::string GetAccessProtocol() const override { return protocol_; }
  void SetAccessProtocol(const std::string& protocol) override { protocol_ = LowerCase(Trim(protocol)); }
  std::string GetHost() const override { return host_; }
  void SetHost(const std::string& host) override { host_ = Trim(host); }
  int GetPort() const override { return port_; }
  void SetPort(int port) override { port_ = port; }
  std::string GetPath() const override { return path_; }
  void SetPath(const std::string& path) override { path_ = path; }

  bool IsValid() const override {
    bool protocolOk = protocol_ == "http" || protocol_ == "https" || protocol_ == "file" || protocol_ == "svn" ||
                      protocol_.rfind("svn+", 0) == 0;
    // Only a file URL may lack a host; Compose leaves host and port out of it altogether.
    bool hostOk = !host_.empty() || protocol_ == "file";
    return protocolOk && hostOk && port_ < 65536;
  }

 private:
  std::string Compose(const std::string& path) const {
    if (protocol_ == "file") return "file:///" + path;
    // With an explicit port the slash is written even when the path is empty; without one, an
    // empty path ends the URL at the host.
    if (!IsDefaultPort(protocol_, port_)) return protocol_ + "://" + host_ + ":" + std::to_string(port_) + "/" + path;
    if (!path.empty()) return protocol_ + "://" + host_ + "/" + path;
    return protocol_ + "://" + host_;
  }

  std::string protocol_;
  std::string host_;
  int port_ = 0;
  std::string path_;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::shared_ptr<ILWSubversionURL> CreateLWSubversionURL() { return std::make_shared<TSubversionURL>(); }

void LWSVNBuildConnectionString(TSVNAccessMethod method, bool useSSHTunnel, const std::string& customTunnel,
                                std::string& url, const std::string& path, int port, const std::string& host) {
  auto model = CreateLWSubversionURL();
  static const char* const kSchemes[] = {"file", "http", "https", "svn"};
  // The array is indexed by the enum value, so its order must follow TSVNAccessMethod. A value
  // outside the range gives an empty scheme, which IsValid rejects, and url ends up empty.
  std::string scheme = method >= amFile && method <= amSvn ? kSchemes[method] : "";
  if (useSSHTunnel) scheme = "svn+ssh";
  // Coming last, a custom tunnel wins over SSH, and either one replaces the scheme of the method.
  if (!customTunnel.empty()) scheme = "svn+" + customTunnel;
  model->SetAccessProtocol(scheme);
  model->SetHost(host);
  model->SetPort(port);
  model->SetPath(path);
  bool valid;
  url = model->GetEncodedURL(valid);
}

std::string HTTPEncode(const std::string& text, bool backslashToSlash) {
  std::string out;
  for (char c : text) {
    // The unsigned value is needed twice: std::isalnum is undefined for negative arguments, and a
    // byte above 127 must print as two digits.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::string_view("*-./@\\_").find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += Format("%%%%%.2X", {static_cast<unsigned>(u)});
    }
  }
  // With the flag set, "a b\c" becomes "a%%20b/c".
  if (backslashToSlash) out = ReplaceAll(out, "\\", "/");
  return out;
}

std::string HTTPDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both percent signs and both digits must be there: "a%%20b" becomes "a b", while "a%20b"
    // passes through unchanged. HexValue returns -1 for anything that is not a digit.
    if (text[i] == '%' && i + 3 < text.size() + 0 && text[i + 1] == '%' && HexValue(text[i + 2]) >= 0 &&
        HexValue(text[i + 3]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool LWStringContainsVariable(const std::string& text) { return RegEx::IsMatch(text, "%[^%]+%", kOptions); }

bool LWIsValidURL(const std::string& text) {
  return RegEx::IsMatch(text, "^(https?|ftp|file)://[\\w.-]*[A-Za-z]+(:\\d+)?(/.*)?$", kOptions);
}

TUriParts SplitUri(const std::string& url) {
  TUriParts parts;
  std::string rest = url;
  size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    parts.Protocol = rest.substr(0, scheme);
    rest = rest.substr(scheme + 3);
    size_t slash = rest.find('/');
    parts.Host = rest.substr(0, slash);
    rest = slash == std::string::npos ? "" : rest.substr(slash);
  }
  size_t query = rest.find_first_of("?#");
  parts.Path = rest.substr(0, query);
  return parts;
}

}  // namespace lw
