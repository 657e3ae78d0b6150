// The update check dialog.
#include "LiveUpdateDlg.h"
#include "ModuleResources.h"
#include "TallyverGlobals.h"
#include "TallyverProduct.h"
#include "UpdateList.h"
#include "afxinet.h"
#include "dbapserv.h"
#include "resource.h"
#include <chrono>
#include <memory>

namespace {
const TCHAR* const kUpdateListPath = _T("updatelist/checkforupdate.txt");

CString downloadPage() {
  return CString(TvProduct::kWebSite) + _T("/download");
}

CString loaded(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// A read gives at most this many characters; a longer line comes in parts.
const UINT kLineChars = 258;
// No update list comes near this many characters: a longer answer is not the list, and is not
// read on to its end.
const int kMaxListChars = 1024 * 1024;

using CheckClock = std::chrono::steady_clock;

// What is left of the check's time, for the next call that waits for the server; none left
// fails the check as the network's own timeout does.
DWORD timeLeft(CheckClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CheckClock::now()).count();
  if (left <= 0) AfxThrowInternetException(1, ERROR_INTERNET_TIMEOUT);
  return static_cast<DWORD>(left);
}

// The list's lines as they arrive, each read within what is left of the check's time.
class CListLines {
 public:
  CListLines(CHttpFile* file, CheckClock::time_point deadline) : m_file(file), m_deadline(deadline) {}
  // The next line without its line end; FALSE at the end of the body, or once the body has
  // passed the size no list reaches.
  BOOL Next(CString& line);
  BOOL TooLong() const { return m_tooLong; }

 private:
  BOOL ReadPart(CString& part);
  CHttpFile* m_file;
  CheckClock::time_point m_deadline;
  int m_chars = 0;
  BOOL m_tooLong = FALSE;
};

BOOL CListLines::ReadPart(CString& part) {
  m_file->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, timeLeft(m_deadline));
  TCHAR buffer[kLineChars + 1];
  if (!m_file->ReadString(buffer, kLineChars + 1)) return FALSE;
  part = buffer;
  m_chars += part.GetLength();
  if (m_chars > kMaxListChars) m_tooLong = TRUE;
  return !m_tooLong;
}

BOOL CListLines::Next(CString& line) {
  CString part;
  if (!ReadPart(part)) return FALSE;
  line = part;
#ifdef TALLYVER_R16
  // Release 16 takes a line whole, however many reads it needs.
  auto ended = [](const CString& text) { return !text.IsEmpty() && text[text.GetLength() - 1] == _T('\n'); };
  while (!ended(line) && ReadPart(part)) line += part;
  if (m_tooLong) return FALSE;
#endif
  line.Remove(_T('\r'));
  line.TrimRight(_T('\n'));
  return TRUE;
}

// Closes and deletes a connection or a request that the session gave.
struct CInternetHandleCloser {
  template <class T>
  void operator()(T* handle) const {
    handle->Close();
    delete handle;
  }
};
template <class T>
using InternetHandle = std::unique_ptr<T, CInternetHandleCloser>;

// What the server answered for the update list.
struct CListAnswer {
  bool connected = false;
  DWORD status = 0;
  // Only read when the status is OK.
  UpdateListReading reading;
  BOOL tooLong = FALSE;
};

// The list's lines, taken in turn until no later one can change the reading.
void readListAnswer(CHttpFile* file, CheckClock::time_point deadline, CListAnswer& answer) {
  const CString key =
      updateListKey(g_hostKind, acdbHostApplicationServices()->releaseMajorVersion(), TvProduct::kName);
  CListLines lines(file, deadline);
  CString line;
  while (lines.Next(line) && takeUpdateListLine(answer.reading, line, key)) {
  }
  answer.tooLong = lines.TooLong();
}

// Asks the maker's server for the update list and reads it. The request, the connection and the
// session are closed, in that order, before it returns or throws.
CListAnswer fetchUpdateList(DWORD timeoutMs, CheckClock::time_point deadline) {
  CListAnswer answer;
  CInternetSession session(nullptr, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, timeoutMs);
  session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, timeoutMs);
  InternetHandle<CHttpConnection> connection(
      session.GetHttpConnection(TvProduct::kWebHost, INTERNET_INVALID_PORT_NUMBER, nullptr, nullptr));
  if (!connection) return answer;
  answer.connected = true;
  InternetHandle<CHttpFile> file(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, kUpdateListPath,
                                                         nullptr, 1, nullptr, nullptr,
                                                         INTERNET_FLAG_EXISTING_CONNECT));
  file->AddRequestHeaders(_T("\n"), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  file->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, timeLeft(deadline));
  file->SendRequest();
  file->QueryInfoStatusCode(answer.status);
  if (answer.status == HTTP_STATUS_OK) readListAnswer(file.get(), deadline, answer);
  return answer;
}
}  // namespace

BEGIN_MESSAGE_MAP(CLiveUpdateDlg, CDialog)
ON_BN_CLICKED(IDC_CHECK_UP, &CLiveUpdateDlg::OnBnClickedCheckUp)
END_MESSAGE_MAP()

CLiveUpdateDlg::CLiveUpdateDlg(CWnd* pParent)
    : CDialog(_T("6C2D8E41-93B7-4F1A-B5E2-0A7D3C9F8E14"), pParent) {}

void CLiveUpdateDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UPDATE_STATUS, m_status);
  DDX_Control(pDX, IDC_UPDATE_LINK_PLACE, m_linkPlace);
  DDX_Control(pDX, IDC_UPDATE_DOWNLOAD, m_download);
}

BOOL CLiveUpdateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitHyperlink();
  m_link.ShowWindow(SW_HIDE);
  m_download.ShowWindow(SW_HIDE);
  return TRUE;
}

void CLiveUpdateDlg::InitHyperlink() {
  // Red while hovered, blue otherwise, on the dialog's face.
  m_link.SetColors(RGB(255, 0, 0), RGB(0, 0, 255), GetSysColor(COLOR_BTNFACE));
  m_link.SetLinkText(downloadPage());
  m_link.SetLinkCursor(LoadCursor(nullptr, IDC_HAND));
  m_link.SetLinkUrl(downloadPage());
  m_link.SetUnderline(TRUE);
  m_link.CreateFromStatic(&m_linkPlace, IDC_UPDATE_LINK);
}

void CLiveUpdateDlg::OnBnClickedCheckUp() {
  // Disabled while the check runs, so that it cannot start twice.
  CWnd* checkUp = GetDlgItem(IDC_CHECK_UP);
  CWnd* close = GetDlgItem(IDOK);
  if (checkUp) checkUp->EnableWindow(FALSE);
  if (close) close->EnableWindow(FALSE);
  m_link.ShowWindow(SW_HIDE);
  m_download.ShowWindow(SW_HIDE);
  CheckForUpdate();
  if (checkUp) checkUp->EnableWindow(TRUE);
  if (close) close->EnableWindow(TRUE);
}

void CLiveUpdateDlg::SetStatus(const CString& text) {
  m_status.SetWindowText(text);
}

BOOL CLiveUpdateDlg::CompareVersion(LPCTSTR newVersion) const {
  return isVersionCurrent(TvProduct::kVersion, newVersion);
}

void CLiveUpdateDlg::ReportResult(const CString& newVersion) {
  CString text;
  if (CompareVersion(newVersion)) {
    text.Format(loaded(IDS_UPDATE_CURRENT), TvProduct::kName);
    SetStatus(text);
    return;
  }
  text.Format(loaded(IDS_UPDATE_AVAILABLE), newVersion.GetString());
  SetStatus(text);
  m_link.ShowWindow(SW_SHOW);
}

BOOL CLiveUpdateDlg::CheckForUpdate() {
  // The whole check, connecting, the answer and reading the list, ends by this time: the user
  // waits at a blocked dialog meanwhile, whatever the server does.
  const CheckClock::time_point deadline = CheckClock::now() + std::chrono::milliseconds(m_timeoutMs);
  SetStatus(loaded(IDS_UPDATE_CONNECTING));
  CListAnswer answer;
  try {
    answer = fetchUpdateList(m_timeoutMs, deadline);
  } catch (CInternetException* e) {
    SetStatus(loaded(IDS_UPDATE_FAILED));
    e->ReportError();
    e->Delete();
    return FALSE;
  }
  if (!answer.connected) {
    SetStatus(loaded(IDS_UPDATE_FAILED));
    return FALSE;
  }
  if (answer.status != HTTP_STATUS_OK) {
    CString text;
    text.Format(loaded(IDS_UPDATE_HTTP_FAILED), static_cast<long>(answer.status));
    SetStatus(text);
    return FALSE;
  }
  // A page that is not the list (a portal's login page, say) says nothing of the version;
  // nor does an answer longer than any list.
  if (answer.tooLong || !answer.reading.isList) {
    SetStatus(loaded(IDS_UPDATE_NOT_A_LIST));
    return FALSE;
  }
  ReportResult(answer.reading.version.IsEmpty() ? CString(TvProduct::kVersion) : answer.reading.version);
  return TRUE;
}

void showLiveUpdate() {
  CModuleResources resources;
  CLiveUpdateDlg dlg(nullptr);
  dlg.DoModal();
}
