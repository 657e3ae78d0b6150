// MFC's internet classes over real HTTP, against the tests' loopback server: the mapped host,
// status codes, reading the body line by line or in limited parts, and the errors thrown.
#include "tchar_test.h"
#include "LoopbackHttpServer.h"
#include "afxinet.h"
#include "standin_internet.h"
#include "shellapi.h"
#include "standin_shell.h"

namespace {
class Internet : public ::testing::Test {
 protected:
  void SetUp() override { standin::mapWebHost("maker.example.com", "127.0.0.1", server.port()); }
  void TearDown() override { standin::clearWebHostMaps(); }

  // The request sent; the caller deletes it.
  CHttpFile* get(const char* path) {
    m_connection.reset(m_session.GetHttpConnection(_T("MAKER.example.com")));
    CHttpFile* file = m_connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, T(path));
    file->SendRequest();
    return file;
  }
  // The error code a failing request throws; 0 when it does not throw.
  DWORD failure(const char* host, DWORD timeoutMs = 2000) {
    CInternetSession session;
    session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, timeoutMs);
    session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, timeoutMs);
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(T(host)));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, _T("/list.txt")));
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
  server.serve("/list.txt", {200, "one\r\ntwo\n\nlast", false});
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
  TCHAR buffer[6];
  std::vector<std::string> parts;
  while (file->ReadString(buffer, 6)) parts.push_back(U(buffer));
  EXPECT_EQ(parts, (std::vector<std::string>{"abcde", "fgh\n", "xy\n"}));
}

TEST_F(Internet, AnotherStatusIsReportedNotThrown) {
  std::unique_ptr<CHttpFile> file(get("/missing.txt"));
  DWORD status = 0;
  ASSERT_TRUE(file->QueryInfoStatusCode(status));
  EXPECT_EQ(status, 404u);
}

TEST_F(Internet, NetworkFailuresAreThrownWithTheirCodes) {
  server.serve("/list.txt", {200, "", true});
  standin::mapWebHost("silent.example.com", "127.0.0.1", server.port());
  standin::mapWebHost("closed.example.com", "127.0.0.1", 9);
  EXPECT_EQ(failure("closed.example.com"), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  EXPECT_EQ(failure("silent.example.com", 1000), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
}

TEST_F(Internet, TheExceptionReportsItsOwnText) {
  TCHAR text[128];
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
    standin::clearWebHostMaps();
    std::string error;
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
  standin::setShellOpenHandler([&](const standin::ShellOpenRecord& r) { told.push_back(r.file); });
  HINSTANCE ok = ShellExecute(nullptr, _T("open"), _T("http://maker.example.com"), nullptr, nullptr, SW_SHOW);
  HINSTANCE none = ShellExecute(nullptr, _T("open"), _T(""), _T("-x"), _T("/tmp"), SW_SHOWNORMAL);
  standin::setShellOpenHandler(nullptr);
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
