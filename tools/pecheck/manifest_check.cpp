#include "manifest_check.hpp"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

namespace orvex::pecheck {
namespace {

// Vista, 7, 8, 8.1, 10 and 11.
const std::set<std::string> kSupportedOs = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

struct Namespace {
  const char* prefix;
  const char* uri;
};
constexpr Namespace kNamespaces[] = {
    {"v1", "urn:schemas-microsoft-com:asm.v1"},
    {"v3", "urn:schemas-microsoft-com:asm.v3"},
    {"compat", "urn:schemas-microsoft-com:compatibility.v1"},
    {"ws2005", "http://schemas.microsoft.com/SMI/2005/WindowsSettings"},
    {"ws2016", "http://schemas.microsoft.com/SMI/2016/WindowsSettings"},
    {"ws2017", "http://schemas.microsoft.com/SMI/2017/WindowsSettings"},
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

class Query {
 public:
  explicit Query(xmlDocPtr doc) : context_(xmlXPathNewContext(doc), xmlXPathFreeContext) {
    for (const Namespace& ns : kNamespaces) {
      xmlXPathRegisterNs(context_.get(), reinterpret_cast<const xmlChar*>(ns.prefix),
                         reinterpret_cast<const xmlChar*>(ns.uri));
    }
  }
  // The text of every node the expression selects (attributes: their values).
  std::vector<std::string> values(const char* expression) const {
    std::vector<std::string> out;
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context_.get()), xmlXPathFreeObject);
    if (!result || !result->nodesetval) return out;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
      out.push_back(text ? trim(reinterpret_cast<const char*>(text)) : "");
      xmlFree(text);
    }
    return out;
  }

 private:
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context_;
};

std::string parse_error_text() {
  const xmlError* e = xmlGetLastError();
  if (!e || !e->message) return "unknown error";
  return "line " + std::to_string(e->line) + ": " + trim(e->message);
}

void expect_one(const Query& q, const char* expression, const std::string& wanted, const std::string& what,
                std::vector<std::string>& problems) {
  const std::vector<std::string> found = q.values(expression);
  if (found.size() != 1) {
    problems.push_back("manifest has " + std::to_string(found.size()) + " " + what + ", expected one \"" + wanted + "\"");
  } else if (lower(found[0]) != lower(wanted)) {
    problems.push_back("manifest " + what + " is \"" + found[0] + "\", expected \"" + wanted + "\"");
  }
}

}  // namespace

std::vector<std::string> CheckManifest(std::span<const std::uint8_t> xml, const ManifestExpectation& expected) {
  std::vector<std::string> problems;
  if (xml.empty()) {
    problems.push_back("manifest is not well-formed XML (it is empty)");
    return problems;
  }
  xmlResetLastError();
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(reinterpret_cast<const char*>(xml.data()), static_cast<int>(xml.size()), "manifest.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!doc) {
    problems.push_back("manifest is not well-formed XML (" + parse_error_text() + ")");
    return problems;
  }
  const Query q(doc.get());
  expect_one(q, "/v1:assembly/@manifestVersion", "1.0", "assembly manifestVersion", problems);
  expect_one(q, "/v1:assembly/v1:assemblyIdentity/@type", "win32", "assembly identity type", problems);
  expect_one(q, "/v1:assembly/v1:assemblyIdentity/@version", expected.version, "assembly identity version", problems);
  expect_one(q, "/v1:assembly/v1:assemblyIdentity/@processorArchitecture", expected.architecture,
             "processor architecture", problems);
  expect_one(q, "/v1:assembly/v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel/@level",
             "asInvoker", "requested execution level", problems);
  expect_one(q, "/v1:assembly/v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel/@uiAccess",
             "false", "uiAccess", problems);
  const std::vector<std::string> levels = q.values("//*[local-name()='requestedExecutionLevel']");
  if (levels.size() > 1) problems.push_back("manifest requests an execution level more than once");

  std::set<std::string> os;
  for (const std::string& id : q.values("/v1:assembly/compat:compatibility/compat:application/compat:supportedOS/@Id")) {
    os.insert(lower(id));
  }
  if (os != kSupportedOs) {
    problems.push_back("manifest lists " + std::to_string(os.size()) +
                       " supported Windows versions, expected exactly Vista, 7, 8, 8.1 and 10/11");
  }

  const char* settings = "/v1:assembly/v3:application/v3:windowsSettings/";
  expect_one(q, (std::string(settings) + "ws2005:dpiAware").c_str(), "false", "dpiAware", problems);
  expect_one(q, (std::string(settings) + "ws2016:dpiAwareness").c_str(), "unaware", "dpiAwareness", problems);
  expect_one(q, (std::string(settings) + "ws2017:gdiScaling").c_str(), "true", "gdiScaling", problems);
  if (!q.values("//*[local-name()='activeCodePage']").empty()) {
    problems.push_back("manifest sets an active code page (the programs use the system's ANSI code page)");
  }
  if (!q.values("//*[local-name()='assemblyIdentity' and @name='Microsoft.Windows.Common-Controls']").empty()) {
    problems.push_back("manifest asks for common controls 6 (the windows are laid out for the classic controls)");
  }
  return problems;
}

}  // namespace orvex::pecheck
