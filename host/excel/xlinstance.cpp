// A running stand-in Excel: its process and main window in the system tables, its open
// workbooks, and its end (Quit, the last reference released, or its process terminated).
#include "xlobject.h"
#include "xlsxfile.h"
#include "objbase.h"
#include "standin_win.h"
#include "standin_wintables.h"
#include <algorithm>
#include <filesystem>

namespace xl {

// Every live instance, held here with shared ownership; Instance::end removes it.
std::vector<std::shared_ptr<Instance>>& instances() {
  static std::vector<std::shared_ptr<Instance>> list;
  return list;
}

// Running totals of instance starts and workbook file opens; nothing here resets them.
Counters& counters() {
  static Counters c;
  return c;
}

std::shared_ptr<Instance> startInstance(bool visible) {
  ++counters().starts;
  auto instance = std::make_shared<Instance>();
  std::weak_ptr<Instance> weak = instance;
  // The callback holds only a weak pointer, so it never keeps the instance alive, and a process
  // that ends after the instance is gone does nothing.
  instance->processId = standin::createProcess("EXCEL.EXE", [weak](UINT) {
    if (auto i = weak.lock()) i->end();
  });
  instance->visible = visible;
  // An instance started visible is under the user's control from the start.
  instance->userControl = visible;
  instance->window = standin::createWindow("XLMAIN", instance->shownCaption(), instance->processId, visible);
  instances().push_back(instance);
  return instance;
}

std::shared_ptr<OpenBook> Instance::addBook() {
  auto book = std::make_shared<OpenBook>();
  // New books are named Book1, Book2 and so on from the instance's counter, which only grows, so a
  // number is not reused after a close.
  book->name = book->fullName = "Book" + std::to_string(nextBookNumber++);
  auto sheet = std::make_shared<Sheet>();
  sheet->name = "Sheet1";
  book->book.sheets.push_back(sheet);
  books.push_back(book);
  active = book;
  return book;
}

std::shared_ptr<OpenBook> Instance::open(const std::string& path, bool readOnly) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string full = fs::absolute(fs::path(path), ec).lexically_normal().string();
  // If the path cannot be made absolute, or is empty, it is used as given.
  if (ec || path.empty()) full = path;
  std::string name = fs::path(full).filename().string();
  for (const auto& b : books) {
    // Opening the same full path again, in any letter case, only activates the open book and is
    // not counted.
    if (equalNoCase(b->fullName, full)) {
      active = b;
      return b;
    }
    if (equalNoCase(b->name, name))
      throw XlError{
          "A document with the name '" + name +
          "' is already open. You cannot open two documents with the same name, even if the documents are "
          "in different folders.\nTo open the second document, either close the document that's currently "
          "open, or rename one of the documents."};
  }
  if (!fs::is_regular_file(fs::path(full), ec))
    throw XlError{"Sorry, we couldn't find " + full + ". Is it possible it was moved, renamed or deleted?"};
  // The open is counted before parsing, so a file that fails to read still counts as opened.
  ++counters().workbookOpens;
  auto book = std::make_shared<OpenBook>();
  std::string reason;
  if (!readXlsx(full, book->book, reason))
    throw XlError{"Excel cannot open the file '" + name +
                  "' because the file format or file extension is not valid (" + reason +
                  "). Verify that the file has not been corrupted and that the file extension matches the "
                  "format of the file."};
  book->fullName = full;
  book->name = name;
  book->readOnly = readOnly;
  books.push_back(book);
  active = book;
  return book;
}

void Instance::close(const std::shared_ptr<OpenBook>& book) {
  // Objects still holding this book see it as closed through this flag.
  book->open = false;
  books.erase(std::remove(books.begin(), books.end(), book), books.end());
  // The active book falls back to the most recently added one that is left.
  if (active == book) active = books.empty() ? nullptr : books.back();
}

void Instance::activate(const std::shared_ptr<OpenBook>& book) {
  active = book;
}

void Instance::end() {
  // Runs once; later calls, such as Quit after the process has ended, do nothing.
  if (!alive) return;
  alive = false;
  // Holds a reference so that erasing this instance from the list below cannot destroy it while
  // end() still runs.
  std::shared_ptr<Instance> keep;
  for (auto& i : instances())
    if (i.get() == this) keep = i;
  for (auto& b : books) b->open = false;
  books.clear();
  active.reset();
  standin::destroyWindow(window);
  standin::endProcess(processId);
  if (runningEntry) {
    DWORD entry = runningEntry;
    // The field is cleared before revoking, so the entry is revoked only once.
    runningEntry = 0;
    RevokeActiveObject(entry, nullptr);
  }
  auto& list = instances();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& i) { return i.get() == this; }),
             list.end());
}

}  // namespace xl
