// MFC's internet classes: a session, an HTTP connection to a server and a request on it. The
// stand-in speaks real HTTP; a server name may be mapped to a local address (the tests' server).
// Redirects are followed; the body is read from the network as it is asked for. Failures are
// thrown as CInternetException pointers, as MFC does.
#pragma once
#include "afx.h"
#include <memory>
#include <string>
HOST_API_BEGIN

typedef WORD INTERNET_PORT;
#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000
#define HTTP_ADDREQ_FLAG_ADD_IF_NEW 0x10000000
#define HTTP_ADDREQ_FLAG_ADD 0x20000000
#define HTTP_ADDREQ_FLAG_REPLACE 0x80000000
#define HTTP_STATUS_OK 200
#define HTTP_STATUS_NOT_FOUND 404
// Options in milliseconds. The connect timeout bounds connecting; the receive timeout bounds
// each call that waits for the server's answer, as a whole: SendRequest until the head of the
// final answer is in (connecting and redirects included), each read until it returns. A call
// that takes longer fails with ERROR_INTERNET_TIMEOUT and the request is cancelled.
#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_SEND_TIMEOUT 5
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6
#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define ERROR_HTTP_REDIRECT_FAILED 12156
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157

class CInternetException : public CException {
 public:
  explicit CInternetException(DWORD error) : m_dwError(error) {}
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
  DWORD m_dwError;
  DWORD_PTR m_dwContext = 0;
};
[[noreturn]] void AfxThrowInternetException(DWORD_PTR context, DWORD error = 0);

namespace standin {
struct InternetSettings;
class HttpTransfer;
}  // namespace standin

class CHttpFile;
class CHttpConnection;

class CInternetSession : public CObject {
 public:
  explicit CInternetSession(LPCTSTR agent = nullptr, DWORD_PTR context = 1,
                            DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG, LPCTSTR proxyName = nullptr,
                            LPCTSTR proxyBypass = nullptr, DWORD flags = 0);
  ~CInternetSession() override;
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
  BOOL QueryOption(DWORD option, DWORD& value) const;
  // No connection is made yet (as with HTTP on Windows): failures come with the request. The
  // caller deletes the object.
  CHttpConnection* GetHttpConnection(LPCTSTR server, INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                     LPCTSTR userName = nullptr, LPCTSTR password = nullptr);
  virtual void Close();
  DWORD_PTR GetContext() const { return m_context; }

 private:
  std::shared_ptr<standin::InternetSettings> m_settings;
  DWORD_PTR m_context;
};

class CInternetConnection : public CObject {
 public:
  virtual void Close() { m_open = false; }
  CString GetServerName() const { return m_server; }

 protected:
  CInternetConnection(std::shared_ptr<standin::InternetSettings> settings, LPCTSTR server,
                      INTERNET_PORT port);
  std::shared_ptr<standin::InternetSettings> m_settings;
  CString m_server;
  INTERNET_PORT m_port;
  bool m_open = true;
};

class CHttpConnection : public CInternetConnection {
 public:
  enum { HTTP_VERB_MIN = 0, HTTP_VERB_POST = 0, HTTP_VERB_GET = 1, HTTP_VERB_HEAD = 2, HTTP_VERB_MAX = 6 };
  ~CHttpConnection() override;
  // The caller deletes the request.
  CHttpFile* OpenRequest(int verb, LPCTSTR objectName, LPCTSTR referer = nullptr, DWORD_PTR context = 1,
                         LPCTSTR* acceptTypes = nullptr, LPCTSTR version = nullptr,
                         DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
  CHttpFile* OpenRequest(LPCTSTR verb, LPCTSTR objectName, LPCTSTR referer = nullptr, DWORD_PTR context = 1,
                         LPCTSTR* acceptTypes = nullptr, LPCTSTR version = nullptr,
                         DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);

 private:
  friend class CInternetSession;
  using CInternetConnection::CInternetConnection;
};

class CHttpFile : public CObject {
 public:
  ~CHttpFile() override;
  // Header lines, "\r\n" or "\n" apart; blank lines are ignored.
  BOOL AddRequestHeaders(LPCTSTR headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int length = -1);
  // The request's own options (it takes the session's when it is opened).
  BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
  BOOL QueryOption(DWORD option, DWORD& value) const;
  // Sends the request and waits for the head of the answer, following redirects (301, 302, 303,
  // 307, 308; five at most; to http and https only) unless INTERNET_FLAG_NO_AUTO_REDIRECT was
  // given; throws CInternetException on a network error.
  BOOL SendRequest(LPCTSTR headers = nullptr, DWORD headersLength = 0, LPVOID optional = nullptr,
                   DWORD optionalLength = 0);
  BOOL QueryInfoStatusCode(DWORD& statusCode) const;
  // Up to max - 1 characters of the body's 8-bit text, ending after a line feed (kept); null at
  // the end of the body.
  virtual LPTSTR ReadString(LPTSTR buffer, UINT max);
  // The next line without its line end; FALSE at the end of the body.
  virtual BOOL ReadString(CString& line);
  UINT Read(void* buffer, UINT count);
  virtual void Close();
  CString GetObject() const { return m_object; }

 private:
  friend class CHttpConnection;
  CHttpFile(const standin::InternetSettings& settings, const CString& verb, const CString& server,
            INTERNET_PORT port, const CString& object, DWORD flags);
  std::unique_ptr<standin::InternetSettings> m_settings;
  CString m_verb, m_server, m_object;
  INTERNET_PORT m_port;
  DWORD m_flags;
  std::string m_headers;
  std::unique_ptr<standin::HttpTransfer> m_transfer;
  bool m_sent = false, m_open = true;
};

HOST_API_END
