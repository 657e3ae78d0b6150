// cadhost's menu line: a pop-up menu is listed in the transcript and the next "@menu TEXT" or
// "@menu #N" line chooses an item, as a click on it would.
#include "script_reader.h"
#include "standin_host.h"
#include "standin_menus.h"
#include "standin_cstring.h"

namespace {

// The items as the transcript lists them, pop-ups followed by their own items.
void flatten(const std::vector<standin::PopupMenuItem>& items, int depth,
             std::vector<std::pair<const standin::PopupMenuItem*, int>>& out) {
  for (auto& item : items) {
    out.emplace_back(&item, depth);
    flatten(item.items, depth + 1, out);
  }
}

// The text without its mnemonic markers: "&Open" is "Open", "&&" a plain '&'.
CString shownText(const std::string& text) {
  CString in = standin::fromUtf8(text), out;
  for (int i = 0; i < in.GetLength(); ++i) {
    if (in[i] == _T('&') && i + 1 < in.GetLength()) ++i;
    out += in[i];
  }
  return out;
}

}  // namespace

void installMenuLines(ScriptReader& reader) {
  standin::setPopupMenuDriver([&reader](const standin::PopupMenuRequest& request) -> UINT {
    std::vector<std::pair<const standin::PopupMenuItem*, int>> lines;
    flatten(request.items, 1, lines);
    CString shown = _T("\n[Menu]");
    for (auto& [item, depth] : lines) {
      shown += _T("\n") + CString(_T(' '), 2 * depth);
      if (item->separator) {
        shown += _T("----");
        continue;
      }
      shown += standin::fromUtf8(item->text);
      if (item->disabled) shown += _T(" (disabled)");
    }
    standin::hostPrint(shown);
    CString line, choice;
    if (!takeAnswerLine(reader, _T("@menu"), line, choice)) return 0;
    standin::hostPrint(_T("\n") + line);
    const standin::PopupMenuItem* chosen = nullptr;
    // "#N" with at most 9 digits: a longer number names no line of any menu.
    if (choice.Left(1) == _T("#") && choice.GetLength() > 1 && choice.GetLength() <= 10 &&
        choice.Mid(1).SpanIncluding(_T("0123456789")) == choice.Mid(1)) {
      size_t n = static_cast<size_t>(_ttoi(choice.Mid(1)));
      if (n >= 1 && n <= lines.size()) chosen = lines[n - 1].first;
    } else {
      for (auto& entry : lines)
        if (!entry.first->separator && shownText(entry.first->text) == choice) {
          chosen = entry.first;
          break;
        }
    }
    if (!chosen) {
      standin::hostPrint(_T("\n** no menu item ") + choice + _T("."));
      return 0;
    }
    // A separator, a pop-up or a disabled item is passed on as chosen: the menu refuses it.
    return chosen->id;
  });
}
