// MFC's internet classes over real HTTP, against the tests' loopback server: the mapped host,
// status codes, reading the body line by line or in limited parts, and the errors thrown.
#include "tchar_test.h"
#include "ScopedState.h"
#include "LoopbackHttpServer.h"
#include "afxinet.h"
#include "standin_internet.h"
#include "shellapi.h"
#include "standin_shell.h"
#include <functional>

namespace {
// Each test starts with maker.example.com mapped to the loopback server's port and ends with every
// mapping cleared, so extra mappings a test adds never reach the next test.
class Internet : public ::testing::Test {
 protected:
  void SetUp() override { standin::mapWebHost("maker.example.com", "127.0.0.1", server.port()); }
  void TearDown() override { standin::clearWebHostMaps(); }

  // The request sent; the caller deletes it.
  CHttpFile* get(const char* path) {
    // The mixed-case host still finds the lowercase mapping. Keeping the connection in
    // m_connection makes it outlive the returned file, and the next call deletes the previous
    // connection.
    m_connection.reset(m_session.GetHttpConnection(_T("MAKER.example.com")));
    CHttpFile* file = m_connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, T(path));
    file->SendRequest();
    return file;
  }
  // The error code a failing request throws; 0 when it does not throw.
  DWORD failure(const char* host, DWORD timeoutMs = 2000) {
    // A session of its own keeps the shorter timeouts off the fixture's session.
    CInternetSession session;
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, timeoutMs);
    session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, timeoutMs);
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(T(host)));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, _T("/list.txt")));
    // Failures arrive as a thrown CInternetException pointer; its code is copied before Delete
    // frees it.
    try {
      file->SendRequest();
    } catch (CInternetException* e) {
      DWORD code = e->m_dwError;
      e->Delete();
      return code;
    }
    return 0;
  }

  LoopbackHttpServer server;

 private:
  CInternetSession m_session;
  std::unique_ptr<CHttpConnection> m_connection;
};

TEST_F(Internet, AMappedHostReachesTheLocalServer) {
  // The body mixes CRLF, LF, an empty line and a last line without a line feed; ReadString strips
  // either ending and still returns the unterminated "last".
  server.serve("/list.txt", {200, "one\r\ntwo\n\nlast", false});
  // The path has no leading slash, yet the logged request asks for "/list.txt".
  std::unique_ptr<CHttpFile> file(get("list.txt"));
  DWORD status = 0;
  ASSERT_TRUE(file->QueryInfoStatusCode(status));
  EXPECT_EQ(status, 200u);
  std::vector<std::string> lines;
  CString line;
  while (file->ReadString(line)) lines.push_back(U(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /list.txt HTTP/1.1"});
}

TEST_F(Internet, ABufferReadStopsAfterTheLineFeedOrAtItsSize) {
  server.serve("/list.txt", {200, "abcdefgh\nxy\n", false});
  std::unique_ptr<CHttpFile> file(get("/list.txt"));
  // A buffer of 6 holds at most 5 characters plus the terminator, and a read stops after a line
  // feed, which it keeps: "abcdefgh\n" gives "abcde", then "fgh\n".
  TCHAR buffer[6];
  std::vector<std::string> parts;
  while (file->ReadString(buffer, 6)) parts.push_back(U(buffer));
  EXPECT_EQ(parts, (std::vector<std::string>{"abcde", "fgh\n", "xy\n"}));
}

TEST_F(Internet, AnotherStatusIsReportedNotThrown) {
  // Nothing is served at this path; the 404 comes back as a status and SendRequest does not throw.
  std::unique_ptr<CHttpFile> file(get("/missing.txt"));
  DWORD status = 0;
  ASSERT_TRUE(file->QueryInfoStatusCode(status));
  EXPECT_EQ(status, 404u);
}

TEST_F(Internet, NetworkFailuresAreThrownWithTheirCodes) {
  server.serve("/list.txt", {200, "", true});
  standin::mapWebHost("silent.example.com", "127.0.0.1", server.port());
  // Port 9 is expected to refuse the connection, giving CANNOT_CONNECT. The silent host reaches
  // the same server, whose answer is configured with the third field set, and only hits the 1000
  // ms timeout.
  standin::mapWebHost("closed.example.com", "127.0.0.1", 9);
  EXPECT_EQ(failure("closed.example.com"), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  EXPECT_EQ(failure("silent.example.com", 1000), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
}

// Redirects as the platform follows them: the statuses that move a request, relative and
// absolute targets, how many hops, and the schemes a request may be moved to.
struct RedirectRow {
  const char* name;
  std::vector<std::pair<std::string, LoopbackHttpServer::Response>> routes;
  // Passed as the dwFlags of OpenRequest.
  DWORD flags;
  DWORD error;  // 0: the request is answered
  // The status read after an answered request; 0 when the request throws.
  DWORD status;
  std::vector<std::string> requests;  // paths asked for, "TLS" for a secure connection
};
// Lets googletest print a row by its name in failure messages.
void PrintTo(const RedirectRow& r, std::ostream* out) {
  *out << r.name;
}

using Response = LoopbackHttpServer::Response;
// The fourth field of the response carries the redirect target; the body is "moved\n".
Response moved(int status, const char* to) {
  return Response{status, "moved\n", false, to};
}
const Response kAnswer{200, "the answer\n"};
// kFollow does not set INTERNET_FLAG_NO_AUTO_REDIRECT, so redirects are followed; only the
// NotFollowed row sets that flag. Loop expects six requests for "/a" before
// ERROR_HTTP_REDIRECT_FAILED, while FiveHops succeeds after five redirects.
const DWORD kFollow = INTERNET_FLAG_EXISTING_CONNECT;

// clang-format off
const RedirectRow kRedirects[] = {
    {"Moved301", {{"/a", moved(301, "/b")}, {"/b", kAnswer}}, kFollow, 0, 200, {"/a", "/b"}},
    {"Found302Absolute", {{"/a", moved(302, "http://maker.example.com/b")}, {"/b", kAnswer}}, kFollow, 0, 200, {"/a", "/b"}},
    {"SeeOther303", {{"/a", moved(303, "/b")}, {"/b", kAnswer}}, kFollow, 0, 200, {"/a", "/b"}},
    {"Temporary307Relative", {{"/dir/a", moved(307, "b")}, {"/dir/b", kAnswer}}, kFollow, 0, 200, {"/dir/a", "/dir/b"}},
    {"Permanent308", {{"/a", moved(308, "/b")}, {"/b", kAnswer}}, kFollow, 0, 200, {"/a", "/b"}},
    {"FiveHops", {{"/a", moved(301, "/b")}, {"/b", moved(302, "/c")}, {"/c", moved(307, "/d")}, {"/d", moved(308, "/e")},
                  {"/e", moved(301, "/f")}, {"/f", kAnswer}}, kFollow, 0, 200, {"/a", "/b", "/c", "/d", "/e", "/f"}},
    {"Loop", {{"/a", moved(302, "/a")}}, kFollow, ERROR_HTTP_REDIRECT_FAILED, 0, {"/a", "/a", "/a", "/a", "/a", "/a"}},
    {"ToFtp", {{"/a", moved(301, "ftp://maker.example.com/b")}}, kFollow, ERROR_HTTP_REDIRECT_FAILED, 0, {"/a"}},
    {"ToFile", {{"/a", moved(302, "file:///etc/passwd")}}, kFollow, ERROR_HTTP_REDIRECT_FAILED, 0, {"/a"}},
    // Followed to https: this plain server sees the secure handshake and turns it away.
    {"ToHttps", {{"/a", moved(301, "https://maker.example.com/b")}}, kFollow, ERROR_INTERNET_SECURITY_CHANNEL_ERROR, 0,
     {"/a", "TLS"}},
    {"WithoutTarget", {{"/a", Response{302, "nowhere\n"}}}, kFollow, 0, 302, {"/a"}},
    {"NotFollowed", {{"/a", moved(301, "/b")}, {"/b", kAnswer}}, INTERNET_FLAG_NO_AUTO_REDIRECT, 0, 301, {"/a"}},
};
// clang-format on

class Redirects : public Internet, public ::testing::WithParamInterface<RedirectRow> {};

TEST_P(Redirects, AreFollowedAsThePlatformDoes) {
  const RedirectRow& r = GetParam();
  // Every route of the row is served before the first request goes out.
  for (const auto& [path, response] : r.routes) server.serve(path, response);
  CInternetSession session;
  std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(_T("maker.example.com")));
  // 1 is the request's context value; the row's flags decide whether redirects are followed.
  std::unique_ptr<CHttpFile> file(connection->OpenRequest(
      CHttpConnection::HTTP_VERB_GET, T(r.routes[0].first.c_str()), nullptr, 1, nullptr, nullptr, r.flags));
  DWORD error = 0;
  try {
    file->SendRequest();
  } catch (CInternetException* e) {
    error = e->m_dwError;
    e->Delete();
  }
  EXPECT_EQ(error, r.error);
  DWORD status = 0;
  // For an answered request the first body line is checked: "the answer" when status is 200,
  // otherwise the first route's body without its final line feed, such as "nowhere" for
  // WithoutTarget or "moved" for NotFollowed.
  if (!error) {
    ASSERT_TRUE(file->QueryInfoStatusCode(status));
    CString line;
    ASSERT_TRUE(file->ReadString(line));
    EXPECT_EQ(U(line), status == 200
                           ? "the answer"
                           : std::string(r.routes[0].second.body, 0, r.routes[0].second.body.size() - 1));
  }
  EXPECT_EQ(status, r.status);
  std::vector<std::string> asked;
  for (const std::string& request : server.requests())
    asked.push_back(request == "TLS" ? request : request.substr(4, request.rfind(' ') - 4));
  EXPECT_EQ(asked, r.requests);
}
// Each instance is named after its row, for example
// Statuses/Redirects.AreFollowedAsThePlatformDoes/Loop.
INSTANTIATE_TEST_SUITE_P(Statuses, Redirects, ::testing::ValuesIn(kRedirects),
                         [](const ::testing::TestParamInfo<RedirectRow>& info) {
                           return std::string(info.param.name);
                         });

// The body is taken from the network as it is read: an endless or huge answer costs what the
// reads ask for, and closing the request leaves the rest unsent.
TEST_F(Internet, ALongBodyIsReadAsItArrives) {
  // Each line is 101 bytes and is read back as 100 characters without its line feed.
  const std::string line = std::string(100, 'x') + "\n";
  // The fifth response field gives the body length: endless, or 256 << 20 = 268,435,456 bytes.
  for (uint64_t length : {LoopbackHttpServer::kEndless, uint64_t(256) << 20}) {
    SCOPED_TRACE(length);
    server.serve("/long.txt", Response{200, line, false, "", length});
    // bytesSent accumulates across requests, so only the difference belongs to this round.
    uint64_t before = server.bytesSent();
    std::unique_ptr<CHttpFile> file(get("/long.txt"));
    CString read;
    // 1000 lines are 101,000 bytes of body, far below the 64 MiB bound checked after Close.
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(file->ReadString(read));
      ASSERT_EQ(read.GetLength(), 100);
    }
    file->Close();
    // What the sockets hold besides the lines read.
    EXPECT_LT(server.bytesSent() - before, uint64_t(64) << 20);
  }
}

// A server that drips its answer a byte at a time ends a call that waits longer than the
// receive timeout, wherever it drips; the request is cancelled with it.
TEST_F(Internet, ADrippingServerTimesOutEachCall) {
  // Only /head.txt sets the last field; it fails already in SendRequest, while /body.txt fails
  // only in the reads.
  server.serve("/head.txt", Response{200, "x", false, "", LoopbackHttpServer::kEndless, 20, true});
  server.serve("/body.txt", Response{200, "x", false, "", LoopbackHttpServer::kEndless, 20});
  // Turns a call into the code it throws, or 0 when it returns normally.
  auto code = [](const std::function<void()>& call) {
    try {
      call();
    } catch (CInternetException* e) {
      DWORD error = e->m_dwError;
      e->Delete();
      return error;
    }
    return DWORD(0);
  };
  CInternetSession session;
  // Requests opened on this session use the 200 ms receive timeout unless they set their own.
  session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 200);
  std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(_T("maker.example.com")));
  std::unique_ptr<CHttpFile> head(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, _T("/head.txt")));
  EXPECT_EQ(code([&] { head->SendRequest(); }), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));

  std::unique_ptr<CHttpFile> body(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, _T("/body.txt")));
  // The head comes at once (the server may first notice that the last client left).
  body->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 5000);
  ASSERT_EQ(code([&] { body->SendRequest(); }), 0u);
  body->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 200);
  // A 259-character buffer lets each read wait for up to 258 characters or a line feed, more than
  // the dripping server delivers within 200 ms.
  TCHAR buffer[259];
  EXPECT_EQ(code([&] { body->ReadString(buffer, 259); }), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  // The second read fails with the same code instead of returning more of the drip.
  EXPECT_EQ(code([&] { body->ReadString(buffer, 259); }), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
}

TEST_F(Internet, TheExceptionReportsItsOwnText) {
  TCHAR text[128];
  // A known code gives its own text; the unknown 12345 falls back to "Internet error 12345.".
  CInternetException e(ERROR_INTERNET_TIMEOUT);
  ASSERT_TRUE(e.GetErrorMessage(text, 128));
  EXPECT_EQ(U(text), "The operation timed out.");
  CInternetException other(12345);
  ASSERT_TRUE(other.GetErrorMessage(text, 128));
  EXPECT_EQ(U(text), "Internet error 12345.");
}

TEST(WebHostMap, ReadsNameAddressAndPort) {
  struct Row {
    const char* spec;
    const char* error;  // empty: accepted
    const char* name;
    int port;  // where a request for the name on port 80 goes
    const char* address;
  };
  const Row rows[] = {
      {"maker.example.com=127.0.0.1:8080", "", "maker.example.com", 8080, "127.0.0.1"},
      {"Maker.Example.com=localhost", "", "maker.example.com", 80, "localhost"},
      {"maker.example.com", "a web host map reads name=address:port", "maker.example.com", 80,
       "maker.example.com"},
      {"=127.0.0.1:80", "a web host map reads name=address:port", "", 80, ""},
      {"a=127.0.0.1:0", "the port of a web host map is a number from 1 to 65535", "a", 80, "a"},
      {"a=127.0.0.1:http", "the port of a web host map is a number from 1 to 65535", "a", 80, "a"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spec);
    // Cleared before each row so a row never sees an earlier row's mapping.
    standin::clearWebHostMaps();
    std::string error;
    // Parsing succeeds exactly when the row's expected error text is empty.
    EXPECT_EQ(standin::parseWebHostMap(r.spec, error), *r.error == 0);
    EXPECT_EQ(error, r.error);
    int port = 80;
    EXPECT_EQ(standin::webHostAddress(r.name, port), r.address);
    EXPECT_EQ(port, r.port);
  }
  standin::clearWebHostMaps();
}

TEST(ShellExecute, RecordsEveryOpenAndTellsTheHandler) {
  standin::clearShellOpenLog();
  std::vector<std::string> told;
  HINSTANCE ok, none;
  {
    standin::setShellOpenHandler([&](const standin::ShellOpenRecord& r) { told.push_back(r.file); });
    // Removes the handler when the block ends, so later tests are not told of their opens.
    ScopeExit noHandler([] { standin::setShellOpenHandler(nullptr); });
    ok = ShellExecute(nullptr, _T("open"), _T("http://maker.example.com"), nullptr, nullptr, SW_SHOW);
    none = ShellExecute(nullptr, _T("open"), _T(""), _T("-x"), _T("/tmp"), SW_SHOWNORMAL);
  }
  // Results above 32 mean success; the empty file fails, yet it is still logged and still told to
  // the handler.
  EXPECT_GT(reinterpret_cast<INT_PTR>(ok), 32);
  EXPECT_LE(reinterpret_cast<INT_PTR>(none), 32);
  ASSERT_EQ(standin::shellOpenLog().size(), 2u);
  EXPECT_EQ(standin::shellOpenLog()[0].showCmd, SW_SHOW);
  EXPECT_EQ(standin::shellOpenLog()[1].parameters, "-x");
  EXPECT_EQ(standin::shellOpenLog()[1].directory, "/tmp");
  EXPECT_EQ(told, (std::vector<std::string>{"http://maker.example.com", ""}));
  standin::clearShellOpenLog();
}
}  // namespace
