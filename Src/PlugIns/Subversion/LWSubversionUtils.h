// The repository URL model of the designer (a URL taken apart into access
// protocol, host, port and path, and put together again), the connection
// string of the global defaults, path escaping, the variable-reference
// test, and the split of a URL into scheme, authority and path.
#pragma once

#include <memory>
#include <string>

namespace lw {

enum TSVNAccessMethod { amFile, amHttp, amHttps, amSvn };

class ILWSubversionURL {
 public:
  virtual ~ILWSubversionURL() = default;
  // The URL without escaping; empty when the parts are not valid.
  virtual std::string GetURL() const = 0;
  // The URL with the path escaped, an "svn+ssh" URL with a blank quoted,
  // and a UNC path repaired; valid tells whether the parts are valid.
  virtual std::string GetEncodedURL(bool& valid) const = 0;
  virtual void SetURL(const std::string& text) = 0;
  virtual std::string GetAccessProtocol() const = 0;
  virtual void SetAccessProtocol(const std::string& protocol) = 0;  // trimmed, lower case
  virtual std::string GetHost() const = 0;
  virtual void SetHost(const std::string& host) = 0;  // trimmed
  virtual int GetPort() const = 0;
  virtual void SetPort(int port) = 0;
  virtual std::string GetPath() const = 0;
  virtual void SetPath(const std::string& path) = 0;
  virtual bool IsValid() const = 0;
};

std::shared_ptr<ILWSubversionURL> CreateLWSubversionURL();

// The URL of the parts kept in the global options (GetEncodedURL text).
void LWSVNBuildConnectionString(TSVNAccessMethod method, bool useSSHTunnel, const std::string& customTunnel,
                                std::string& url, const std::string& path, int port, const std::string& host);

// Letters, digits and * - . / @ \ _ are kept; every other byte becomes
// "%%" and two hexadecimal digits (the doubled percent survives variable
// expansion as one). backslashToSlash turns "\" into "/" afterwards.
std::string HTTPEncode(const std::string& text, bool backslashToSlash);
// "%%" followed by two hexadecimal digits becomes that byte.
std::string HTTPDecode(const std::string& text);
// True when the text holds a variable reference "%NAME%".
bool LWStringContainsVariable(const std::string& text);
bool LWIsValidURL(const std::string& text);

// A URL split as "scheme://authority/path"; fields empty where absent.
struct TUriParts {
  std::string Protocol;
  std::string Host;  // the authority: user, host and port as written
  std::string Path;  // from the "/" after the authority, without query
};
TUriParts SplitUri(const std::string& url);

}  // namespace lw
